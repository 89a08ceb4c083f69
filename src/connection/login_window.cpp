/*
 * Builds the login window and drives the start of a session. Each show or activation runs the
 * version check and refreshes the server line, the build caption and the style chooser. The login
 * button reconnects the shared connection, opens the main window's session, applies the rights and
 * then shows the main window modally. endRequested_ keeps the end of the program to one request
 * per login, and styleChooserFilling_ keeps changes made by code from reaching ComboBox1Change.
 * Closing the window in any way requests the end of the program.
 */
#include "connection/login_window.h"

#include "widgets/form_registry.h"
#include "widgets/style_file.h"
#include "widgets/styles.h"
#include "connection/data_module.h"
#include "connection/main_window_link.h"
#include "connection/user_rights.h"
#include "connection/version_guard.h"
#include "data/connection_string.h"
#include "data/db_error.h"
#include "data/granted_rights.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"
#include "widgets/program_end.h"
#include "widgets/show_modal.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

TForm23::TForm23(const DeploymentSettings& settings, const QString& serverArgument,
                 const QString& databaseArgument, QWidget* parent)
    : Form(parent), settings_(settings), serverArgument_(serverArgument), databaseArgument_(databaseArgument)
{
    setObjectName("TForm23");
    setWindowTitle(QStringLiteral("Авторизация"));

    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label1 = new QLabel(QStringLiteral("Логин"), this);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Label2 = new QLabel(QStringLiteral("Пароль"), this);
    Label2->setObjectName("Label2");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setText(settings_.masterCode);   // empty when the deployment has no master code
    Label4 = new QLabel(QStringLiteral("Стиль"), this);
    Label4->setObjectName("Label4");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setFocusPolicy(Qt::ClickFocus);  // the Tab key passes it by
    bindLabel(Label1, Edit1);
    bindLabel(Label2, Edit2);
    bindLabel(Label4, ComboBox1);

    Button1 = new QPushButton(QStringLiteral("Вход"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName("Button2");
    setCancelButton(Button2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The timer is started only by runVersionCheck after it finds a newer build; its tick requests
    // the end of the program.
    Timer1->setInterval(5500);

    auto* fields = new QFormLayout;
    fields->addRow(Label1, Edit1);
    fields->addRow(Label2, Edit2);
    fields->addRow(Label4, ComboBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(380, 200);

    // The style chooser: "Windows" first, then the linked styles; shown sorted.
    styleChooserFilling_ = true;
    QStringList names = knownStyleNames();
    names.sort();
    ComboBox1->addItems(names);
    // The chooser starts with no row selected; FormActivate later selects the style that is
    // active.
    ComboBox1->setCurrentIndex(-1);
    styleChooserFilling_ = false;

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, guarded(this, [this] { ComboBox1Change(); }));
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

bool TForm23::event(QEvent* e)
{
    // Every activation runs FormActivate, so the version check repeats whenever the window gains
    // activation, not only when it is shown.
    if (e->type() == QEvent::WindowActivate) runGuarded(this, [this] { FormActivate(); });
    return Form::event(e);
}

void TForm23::closeEvent(QCloseEvent* e)
{
    // The base handler runs first; after it, the end is requested whichever way the window closed:
    // through Отмена, the title bar, or after the main window returns.
    Form::closeEvent(e);
    endProgram(0);
}

void TForm23::showEvent(QShowEvent* e)
{
    // A new show begins a new login, so the flag is cleared and a later close can request the end
    // again.
    endRequested_ = false;
    Form::showEvent(e);
    // Not every desktop activates a window that appears: the server line, the build and the
    // version check must not wait for the first activation.
    runGuarded(this, [this] { FormActivate(); });
}

void TForm23::endProgram(int status)
{
    // Button1Click calls close() and then endProgram itself, and closeEvent calls it too; this
    // flag makes the second call do nothing.
    if (endRequested_) return;
    endRequested_ = true;
    requestProgramEnd(status);
}

void TForm23::FormActivate()
{
    // This runs first because it stores the build stamp that the caption below reads. A DbError
    // from it leaves the server line, the caption and the chooser unchanged.
    runVersionCheck();
    Label3->setText("Сервер: " + serverArgument_ + ", БД: " + databaseArgument_);
    setWindowTitle(QStringLiteral("Авторизация (build: %1.%2)").arg(forms().mainWindow->BuildDate).arg(forms().mainWindow->BuildTime));
    styleChooserFilling_ = true;
    // findText gives -1 when the active style is not in the list, which clears the selection; the
    // flag keeps this from applying or saving a style.
    ComboBox1->setCurrentIndex(ComboBox1->findText(activeStyleName(), Qt::MatchExactly));
    styleChooserFilling_ = false;
}

void TForm23::ComboBox1Change()
{
    // Skips changes made by code and the cleared state (index -1), so only a style the user picks
    // is applied and written.
    if (styleChooserFilling_ || ComboBox1->currentIndex() < 0) return;
    const QString name = ComboBox1->currentText();
    trySetStyle(name);
    writeStyleFile(styleFilePath(), name);   // also when the style could not be applied
}

void TForm23::Button1Click()
{
    // Clears the once-per-login flag, so this attempt can request the end even if an earlier
    // attempt already requested it.
    endRequested_ = false;
    // An older build logs nobody in, even if the end it requested has not come yet.
    if (newerBuildSeen()) {
        endProgram(0);
        return;
    }
    FormRegistry& f = forms();
    QString userName = Edit1->text().trimmed();
    QString password = Edit2->text().trimmed();
    // Example: with a master code set, typing it as the password logs in as sys with sysPassword.
    // With no master code this branch never runs, so an empty password never selects sys.
    if (!settings_.masterCode.isEmpty() && password == settings_.masterCode) {
        userName = QStringLiteral("sys");
        password = settings_.sysPassword;
    }

    // Both arguments, or the defaults for both.
    const bool fromArguments = !serverArgument_.isEmpty() && !databaseArgument_.isEmpty();
    // Example: a server argument without a database argument falls back to the server and database
    // of settings_, not to a mix of the two.
    const QString server = fromArguments ? serverArgument_ : settings_.server;
    const QString database = fromArguments ? databaseArgument_ : settings_.database;
    Connection& db = f.DataModule6->ADO_DB;
    try {
        // The open connection is closed before the limits and connection string are replaced. A
        // DbError from any of these steps shows the box and ends the program with status 1.
        db.close();
        db.setLimits(settings_.limits);
        db.setConnectionString(connection_string::compose(server, database, userName, password, settings_.port,
                                                          settings_.tls));
        db.open();
    } catch (const DbError&) {
        Dialogs::error(this, "Подключение к БД отсутсвует (сервер: " + serverArgument_ + ", БД: "
                                 + databaseArgument_ + ")");
        endProgram(1);
        return;
    }

    // The session begins before applyRights, the order MainWindowLink asks for.
    f.mainWindow->beginSession(userName, password,
                               "Табель (Сервер: " + serverArgument_ + ", БД: " + databaseArgument_
                                   + ", пользователь: " + userName + ")");
    applyRights(userName);
    // Binds the OK parameter of all four shift queries to the value their ok filter leaves out.
    for (Query* shift : {&f.DataModule6->Smena1, &f.DataModule6->Smena2, &f.DataModule6->Smena3, &f.DataModule6->Smena4})
        shift->setParam("OK", QStringLiteral("ta"));
    // Hidden before the modal run, so that only the main window is on screen while it is open.
    hide();
    showModal(f.mainWindow);
    // Hidden since step 9, the window may get no close event: the end is requested here.
    close();
    // close() on a hidden window may bring no closeEvent, so the end is requested here; if
    // closeEvent did run, the flag turns this call into nothing.
    endProgram(0);
}

void TForm23::applyRights(const QString& userName)
{
    // The per-name table gives the wanted rights; withGrants then drops whatever the server's
    // grants do not allow.
    UserRights r = rightsFor(userName);
    // The server has the last word: what it would refuse is not offered. Read once here; every
    // window offers its writes from this value when it shows.
    GrantedRights& granted = forms().granted;
    try {
        granted = GrantedRights::read(forms().DataModule6->ADO_DB);
    } catch (const DbError&) {
        // A DbError while reading the grants does not fail the login: granted takes
        // GrantedRights::none() instead.
        granted = GrantedRights::none();
    }
    r = withGrants(r, granted);
    forms().mainWindow->applyRights(r);
}

void TForm23::Button2Click() { close(); }

// Calls requestProgramEnd directly rather than endProgram, so the once-per-login flag cannot hold
// this end back.
void TForm23::Timer1Timer() { requestProgramEnd(0); }
