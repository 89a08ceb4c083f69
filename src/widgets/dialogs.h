#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>

class DbError;
class QWidget;

// A message box as it is (or would be) shown.
struct ShownDialog {
    enum Kind { Error, Question, Information, Warning };
    Kind kind;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
    QString detail = {};  // the box's "Подробнее" (the server's own text), empty for none
};

// The one way the client shows a message box.
//
// Test seam: setResponder() installs a function that receives each box instead of the
// user and returns the button pressed; no QMessageBox is created and no event loop runs.
// While a responder is installed every box is also appended to log(). Without a responder
// a real, application-modal QMessageBox is executed.
class Dialogs {
public:
    using Responder = std::function<QMessageBox::StandardButton(const ShownDialog&)>;

    // Error icon, caption "Ошибка", one OK button.
    static void error(QWidget* parent, const QString& text);
    // Error icon with a caption of its own, one OK button.
    static void error(QWidget* parent, const QString& caption, const QString& text);
    // Error box of a failure of the server or the connection: a Russian sentence that says
    // what to do (widgets/db_error_text.h), the server's own text as the box's detail.
    static void dbError(QWidget* parent, const DbError& error);
    // The same, after a text of the window that says what it was doing.
    static void dbError(QWidget* parent, const QString& text, const DbError& error);
    // Question icon, Yes and No; true when the answer is Yes.
    static bool question(QWidget* parent, const QString& caption, const QString& text);
    static void information(QWidget* parent, const QString& caption, const QString& text);
    static void warning(QWidget* parent, const QString& caption, const QString& text);

    // Installs a responder (an empty function removes it); returns the one it replaces.
    static Responder setResponder(Responder responder);
    static const QList<ShownDialog>& log();
    static void clearLog();

private:
    static QMessageBox::StandardButton show(QWidget* parent, const ShownDialog& box);
};
