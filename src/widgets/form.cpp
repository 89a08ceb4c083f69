/*
 * Base dialog that sets the icon and window flags, freezes its size on first show, and enables
 * buttons according to the grants kept in the form registry. offerWhenGranted records a button
 * with its object and privileges and applies the rule at once. showEvent applies the whole list
 * again on each show, so grants read later still take effect.
 */
#include "widgets/form.h"

#include "widgets/form_registry.h"
#include "widgets/widget_resources.h"

#include <QAbstractButton>
#include <QIcon>
#include <QKeyEvent>

Form::Form(QWidget* parent, Border border) : QDialog(parent)
{
    initWidgetResources();
    setWindowIcon(QIcon(QStringLiteral(":/Icon_1")));
    switch (border) {
    case Border::Fixed:
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint);
        break;
    case Border::NoSystemMenu:
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        break;
    case Border::IconOnly:
        // IconOnly keeps QDialog's default flags.
        break;
    }
}

void Form::showEvent(QShowEvent* event)
{
    // By now the window has its laid-out (or explicitly set) size; that size stays.
    if (!sizeFixed_) {
        // setFixedSize sets both the minimum and the maximum size, which stops resizing.
        setFixedSize(size());
        sizeFixed_ = true;
    }
    offerGrantedActions();
    QDialog::showEvent(event);
}

void Form::offerWhenGranted(QAbstractButton* button, const QString& object, int privileges)
{
    // A button already listed has its entry replaced rather than added twice, so only the latest
    // rule governs it.
    for (GrantedAction& action : grantedActions_) {
        if (action.button == button) {
            action.object = object;
            action.privileges = privileges;
            button->setEnabled(granted(object, privileges));
            return;
        }
    }
    grantedActions_.append({button, object, privileges});
    button->setEnabled(granted(object, privileges));
}

void Form::offerTableWrites(QAbstractButton* add, QAbstractButton* change, QAbstractButton* remove,
                            const QString& table)
{
    const std::pair<QAbstractButton*, int> writes[] = {
        {add, GrantedRights::Insert}, {change, GrantedRights::Update}, {remove, GrantedRights::Delete}};
    for (const auto& [button, privilege] : writes)
        if (button) offerWhenGranted(button, table, privilege);
}

bool Form::granted(const QString& object, int privileges)
{
    // An empty object means no rule, so the action is always allowed.
    return object.isEmpty() || forms().granted.allows(object, privileges);
}

void Form::offerGrantedActions()
{
    // QPointer becomes null when its button is deleted, so entries for destroyed buttons are
    // skipped.
    for (const GrantedAction& action : grantedActions_)
        if (action.button) action.button->setEnabled(granted(action.object, action.privileges));
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Esc goes to the cancel button only when it is visible and enabled. Otherwise QDialog's own
    // Esc handling runs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancelButton_
        && cancelButton_->isVisible() && cancelButton_->isEnabled()) {
        cancelButton_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
