/*
 * Routes every message box through show(). With a responder installed, the box is logged and
 * answered by the responder; otherwise a modal QMessageBox is built and run. The public helpers
 * differ only in the ShownDialog they fill. The dbError helpers turn a DbError into the text and
 * detail, and pass the parent window's title for grant refusals.
 */
#include "widgets/dialogs.h"

#include "data/db_error.h"
#include "widgets/db_error_text.h"

#include <QWidget>

namespace {

// A function-local static is created on first use, so the responder exists before any box,
// whatever the order of static initialisation.
Dialogs::Responder& responder()
{
    static Dialogs::Responder instance;
    return instance;
}

QList<ShownDialog>& shownLog()
{
    static QList<ShownDialog> instance;
    return instance;
}

QMessageBox::Icon iconOf(ShownDialog::Kind kind)
{
    switch (kind) {
    case ShownDialog::Error: return QMessageBox::Critical;
    case ShownDialog::Question: return QMessageBox::Question;
    case ShownDialog::Information: return QMessageBox::Information;
    case ShownDialog::Warning: return QMessageBox::Warning;
    }
    // Reached only by a Kind value that the switch does not list.
    return QMessageBox::NoIcon;
}

}  // namespace

QMessageBox::StandardButton Dialogs::show(QWidget* parent, const ShownDialog& box)
{
    // An empty std::function tests false, so installing an empty function brings back the real
    // boxes.
    if (responder()) {
        shownLog().append(box);
        return responder()(box);
    }
    QMessageBox message(iconOf(box.kind), box.caption, box.text, box.buttons, parent);
    // Making Yes the default lets Enter answer a question with Yes.
    if (box.buttons.testFlag(QMessageBox::Yes)) message.setDefaultButton(QMessageBox::Yes);
    // The server's own text, for the administrator, behind the box's details button.
    if (!box.detail.isEmpty()) message.setDetailedText(box.detail);
    return static_cast<QMessageBox::StandardButton>(message.exec());
}

void Dialogs::error(QWidget* parent, const QString& text)
{
    show(parent, {ShownDialog::Error, QStringLiteral("Ошибка"), text, QMessageBox::Ok});
}

void Dialogs::error(QWidget* parent, const QString& caption, const QString& text)
{
    show(parent, {ShownDialog::Error, caption, text, QMessageBox::Ok});
}

namespace {
// A refusal of the server's grants names the window whose action it was.
QString refusingWindow(QWidget* parent) { return parent ? parent->window()->windowTitle() : QString(); }
}  // namespace

void Dialogs::dbError(QWidget* parent, const DbError& error)
{
    show(parent, {ShownDialog::Error, QStringLiteral("Ошибка"), dbErrorText(error, refusingWindow(parent)), QMessageBox::Ok,
                  dbErrorDetail(error)});
}

void Dialogs::dbError(QWidget* parent, const QString& text, const DbError& error)
{
    // The window's own text comes first, then a blank line, then the sentence for the error.
    show(parent, {ShownDialog::Error, QStringLiteral("Ошибка"), text + QStringLiteral("\n\n") + dbErrorText(error, refusingWindow(parent)),
                  QMessageBox::Ok, dbErrorDetail(error)});
}

bool Dialogs::question(QWidget* parent, const QString& caption, const QString& text)
{
    const ShownDialog box{ShownDialog::Question, caption, text,
                          QMessageBox::Yes | QMessageBox::No};
    return show(parent, box) == QMessageBox::Yes;
}

void Dialogs::information(QWidget* parent, const QString& caption, const QString& text)
{
    show(parent, {ShownDialog::Information, caption, text, QMessageBox::Ok});
}

void Dialogs::warning(QWidget* parent, const QString& caption, const QString& text)
{
    show(parent, {ShownDialog::Warning, caption, text, QMessageBox::Ok});
}

Dialogs::Responder Dialogs::setResponder(Responder next)
{
    // The old responder is moved out before the new one goes in and is handed back, so the caller
    // can restore it later.
    Responder previous = std::move(responder());
    responder() = std::move(next);
    return previous;
}

const QList<ShownDialog>& Dialogs::log() { return shownLog(); }

void Dialogs::clearLog() { shownLog().clear(); }
