#include "widgets/dialogs.h"

#include "data/db_error.h"

#include <QWidget>

namespace {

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
    return QMessageBox::NoIcon;
}

}  // namespace

QMessageBox::StandardButton Dialogs::show(QWidget* parent, const ShownDialog& box)
{
    if (responder()) {
        shownLog().append(box);
        return responder()(box);
    }
    QMessageBox message(iconOf(box.kind), box.caption, box.text, box.buttons, parent);
    if (box.buttons.testFlag(QMessageBox::Yes)) message.setDefaultButton(QMessageBox::Yes);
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
// A refusal of the server's grants says so first, naming the window whose action it was; the
// server's text follows as the detail.
QString refusalText(QWidget* parent, const DbError& error)
{
    if (error.sqlState() != QLatin1String("42501")) return error.message();
    const QString window = parent ? parent->window()->windowTitle() : QString();
    return QStringLiteral("Недостаточно прав: сервер не разрешил вам это действие%1. "
                          "Если оно нужно вам по работе, обратитесь к администратору.\n\n")
               .arg(window.isEmpty() ? QString() : QStringLiteral(" в окне «%1»").arg(window))
           + error.message();
}
}  // namespace

void Dialogs::dbError(QWidget* parent, const DbError& error)
{
    Dialogs::error(parent, refusalText(parent, error));
}

void Dialogs::dbError(QWidget* parent, const QString& text, const DbError& error)
{
    Dialogs::error(parent, text + QStringLiteral("\n\n") + refusalText(parent, error));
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
    Responder previous = std::move(responder());
    responder() = std::move(next);
    return previous;
}

const QList<ShownDialog>& Dialogs::log() { return shownLog(); }

void Dialogs::clearLog() { shownLog().clear(); }
