#include "widgets/form.h"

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
        break;
    }
}

void Form::showEvent(QShowEvent* event)
{
    // By now the window has its laid-out (or explicitly set) size; that size stays.
    if (!sizeFixed_) {
        setFixedSize(size());
        sizeFixed_ = true;
    }
    QDialog::showEvent(event);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancelButton_
        && cancelButton_->isVisible() && cancelButton_->isEnabled()) {
        cancelButton_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
