// The shell against the real database: login with rights, connection failure, version
// check through the windows, menu actions with their datasets, Esc in the main window.
#include "widgets/form_registry.h"
#include "app/main_window.h"
#include "connection/build_stamp.h"
#include "connection/data_module.h"
#include "connection/login_window.h"
#include "connection/version_guard.h"
#include "data/db_error.h"
#include "data/transaction.h"
#include "production/production_journal.h"
#include "refbooks/items_list.h"
#include "support/app_fixture.h"
#include "support/test_db.h"
#include "support/user_input.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture for the shell tests: SetUp makes sure the windows exist, drains any program-end requests
// already queued, and takes the login, main and journal windows from the form registry, so each
// test sees the same instances.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_fixture::ensureWindows();
        // With the queue drained first, each test's takeProgramEndRequests sees only the requests
        // its own steps made, e.g. exactly QList<int>{1} after one failed login.
        app_fixture::takeProgramEndRequests();
        login = forms().Form23;
        main = forms().Form1;
        journal = forms().Form45;
    }

    // Snapshot of the journal's controls and the main window's menus, recorded inside the script
    // step while the main window is up; mainShown stays false when the login never opens it.
    struct Seen {
        bool mainShown = false;
        QString journalCaption;
        bool add = false, accept = false, grid = false, refBooks = false, timesheet = false, reports = false,
             history = false;
    };

    // Logs in with the given texts; the main window, if it opens, is closed by its Esc.
    Seen logIn(const QString& user, const QString& password)
    {
        Seen seen;
        ModalScript script;
        // This step runs while Button1's click is being handled, once the main window shows; by
        // the time click() returns the window is closed and seen holds what the user would have
        // seen.
        script.expect<TForm1>([&](TForm1* w) {
            seen.mainShown = true;
            seen.journalCaption = journal->windowTitle();
            seen.add = journal->Button1->isEnabled();
            seen.accept = journal->Button5->isEnabled();
            seen.grid = journal->DBGrid2->isEnabled();
            seen.refBooks = w->N2->menuAction()->isEnabled();
            seen.timesheet = w->N11->isEnabled();
            seen.reports = w->N7->menuAction()->isEnabled();
            // An enabled item under a hidden admin menu still reads false: both must hold for
            // history to count.
            seen.history = w->adminMenu->menuAction()->isVisible() && w->changeHistoryItem->isEnabled();
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible()) << "Esc closes the main window";
        });
        login->Edit1->setText(user);
        login->Edit2->setText(password);
        login->Button1->click();
        return seen;
    }

    // Re-enables the journal controls before each case, so a false in the next snapshot can only
    // come from that login and not from one made earlier.
    void restoreJournalControls()
    {
        for (QWidget* w : QList<QWidget*>{journal->Button1, journal->Button2, journal->Button3, journal->Button5,
                                          journal->DBGrid2, journal->DateT, journal->Button8})
            w->setEnabled(true);
    }

    TForm23* login = nullptr;
    TForm1* main = nullptr;
    TForm45* journal = nullptr;
};

}  // namespace

TEST_F(ShellTest, LoginWindowShowsServerBuildAndMasterCode)
{
    login->FormActivate();
    // With the fixture's login window both names are blank, which is why the label, the journal
    // caption and the connect error below all read "Сервер: , БД: ".
    EXPECT_EQ(login->Label3->text(), "Сервер: , БД: ");
    // Test programs check with the fixture's stamp in place of their own.
    EXPECT_EQ(login->windowTitle(),
              QString("Авторизация (build: %1.%2)").arg(app_fixture::kBuildDate).arg(app_fixture::kBuildTime));
    EXPECT_EQ(main->BuildDate, app_fixture::kBuildDate);
    EXPECT_EQ(login->Edit2->text(), app_fixture::settings().masterCode);
    // The login window's timer is set but idle; the version check starts it when it wants the
    // program ended.
    EXPECT_EQ(login->Timer1->interval(), 5500);
    EXPECT_FALSE(login->Timer1->isActive());
    EXPECT_EQ(main->Timer1->interval(), 30000);
    EXPECT_TRUE(main->Timer1->isActive()) << "the version check runs from creation, before any login";
}

TEST_F(ShellTest, RightsFollowTheUserWhoLogsIn)
{
    const QString pw = test_db::rolePassword();
    struct Case {
        QString user, password, expectedName;
        bool add, accept, grid, refBooks, timesheet, reports, history;
    };
    // Each row: the typed user, the password, the name the journal then shows, and the seven flags
    // in Seen's order. "anyone" with the master code becomes sys; the spaces around lumirova show
    // the typed name is trimmed.
    const Case cases[] = {
        {"anyone", app_fixture::settings().masterCode, "sys", true, true, true, true, true, true, true},
        {"irlena", pw, "irlena", true, true, true, true, true, true, true},
        {"  lumirova  ", pw, "lumirova", false, true, true, false, false, false, false},
        {"master", pw, "master", true, false, true, true, true, true, false},
        {"econom", pw, "econom", false, false, false, false, false, true, false},
    };
    // Hidden actions read as disabled: show them, as a deployment that shows them would.
    main->N11->setVisible(true);
    main->N7->menuAction()->setVisible(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        restoreJournalControls();
        const Seen seen = logIn(c.user, c.password);
        ASSERT_TRUE(seen.mainShown);
        EXPECT_EQ(journal->UserName, c.expectedName);
        EXPECT_EQ(seen.journalCaption, "Табель (Сервер: , БД: , пользователь: " + c.expectedName + ")");
        EXPECT_EQ(journal->CurrentShift, 1);
        EXPECT_EQ(forms().DataModule6->Smena1.param("OK").toString(), "ta");
        EXPECT_EQ(seen.add, c.add);
        EXPECT_EQ(seen.accept, c.accept);
        EXPECT_EQ(seen.grid, c.grid);
        EXPECT_EQ(seen.refBooks, c.refBooks);
        EXPECT_EQ(seen.timesheet, c.timesheet);
        EXPECT_EQ(seen.reports, c.reports);
        EXPECT_EQ(seen.history, c.history);
        // Each login followed by Esc on the main window queues exactly one end request, with code
        // 0.
        EXPECT_EQ(app_fixture::takeProgramEndRequests(), QList<int>{0}) << "closing the main window ends the program";
    }
    // Hidden again so the delivered-visibility test holds whatever order the tests run in;
    // endLogin then ends the last session.
    main->N11->setVisible(false);
    main->N7->menuAction()->setVisible(false);
    app_fixture::endLogin();
}

// A refused password shows one box naming server and database, never opens the main window and
// asks for an end with code 1, not the 0 of a normal close.
TEST_F(ShellTest, WrongPasswordNamesTheArgumentsAndEndsWithoutTheMainWindow)
{
    DialogsRecorder boxes;
    const Seen seen = logIn("master", "not-the-password");
    EXPECT_FALSE(seen.mainShown);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().caption, "Ошибка");
    EXPECT_EQ(boxes.shown().first().text, "Подключение к БД отсутсвует (сервер: , БД: )");
    EXPECT_EQ(app_fixture::takeProgramEndRequests(), QList<int>{1});

    // Back to a working connection for the tests that follow.
    logIn("x", app_fixture::settings().masterCode);
    // Drains the 0 queued by Esc on the main window of the relogin above.
    app_fixture::takeProgramEndRequests();
}

TEST_F(ShellTest, LoginToAServerThatNeverAnswersGivesUpWithinTheConnectTimeout)
{
    // Accepts the connection and never says a word.
    QTcpServer silent;
    // A listener on a free loopback port: the client's TCP connect succeeds but nothing ever
    // answers, so only the connect timeout can end the wait.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    DeploymentSettings settings = app_fixture::settings();
    settings.server = "127.0.0.1";
    settings.port = silent.serverPort();
    settings.masterCode.clear();
    settings.limits.connectTimeoutSeconds = 2;
    TForm23 silentLogin(settings, QString(), QString());
    silentLogin.show();
    DialogsRecorder boxes;
    user_input::typeInto(silentLogin.Edit1, "master");
    user_input::typeInto(silentLogin.Edit2, "secret");
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(silentLogin.Button1, Qt::LeftButton);
    const qint64 took = clock.elapsed();
    std::printf("login to a silent server gave up after %lld ms (connect timeout 2 s)\n", took);
    // The wait must be close to the 2 s timeout: not under 1.9 s, and under 3.5 s.
    EXPECT_GE(took, 1900);
    EXPECT_LT(took, 3500);
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(boxes.shown().first().caption, "Ошибка");
    EXPECT_TRUE(boxes.shown().first().text.startsWith("Подключение к БД отсутсвует"));
    EXPECT_EQ(app_fixture::takeProgramEndRequests(), QList<int>{1});
    silentLogin.hide();

    // Back to a working connection for the tests that follow.
    logIn("x", app_fixture::settings().masterCode);
    app_fixture::takeProgramEndRequests();
}

TEST_F(ShellTest, VersionCheckMovesVerForwardAndEndsAnOlderBuild)
{
    TDataModule6& dm = app_fixture::dataModule();
    // Rolled back at the end, so that other suites keep the real stamp and separator. The
    // login is an administrator, who may change the separator but not the stamp.
    Transaction keepVer(dm.ADO_DB);
    // Holds a transaction-scoped advisory lock keyed on the name public.ver, so this test and any
    // session taking the same lock change ver one at a time; it is released with keepVer.
    dm.ADO_DB.execSimple("select pg_advisory_xact_lock(hashtextextended('public.ver', 0))");
    dm.ADO_DB.execSimple("update ver set delim = ','");
    {
        // The refused update has its own Transaction scope; the outer transaction is used
        // afterwards for the check and the query below.
        Transaction refused(dm.ADO_DB);
        EXPECT_THROW(dm.ADO_DB.execSimple("update ver set d = 20000101"), DbError);
    }

    // The check now runs as a build one time unit newer than ver's stamp, so it moves ver forward
    // to that stamp and takes up delim ',' on the way.
    fixVersionCheckStamp(app_fixture::kBuildDate, app_fixture::kBuildTime + 1);
    main->Timer1Timer();
    Query q(&dm.ADO_DB);
    q.setSql("select d, t from ver");
    q.open();
    EXPECT_EQ(q.field("d").asInt(), app_fixture::kBuildDate);
    EXPECT_EQ(q.field("t").asInt(), app_fixture::kBuildTime + 1);
    EXPECT_EQ(dm.DecimalDelim, ",");
    EXPECT_TRUE(app_fixture::takeProgramEndRequests().isEmpty());

    // Puts ver ahead of any build, so the next check finds this program older.
    dm.ADO_DB.execSimple("select ver_advance(99991231, 0)");
    {
        DialogsRecorder boxes;
        main->Timer1Timer();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text, "Версия программы не соответсвует БД! Запустите программу через 5 мин.");
        EXPECT_EQ(boxes.shown().first().caption, "Ошибка");
    }
    EXPECT_TRUE(login->Timer1->isActive()) << "the end comes even if the box stays unanswered";
    EXPECT_EQ(app_fixture::takeProgramEndRequests(), QList<int>{0});
    // Firing the end timer by hand asks for the same end again, code 0, whether or not the box was
    // answered.
    login->Timer1Timer();
    EXPECT_EQ(app_fixture::takeProgramEndRequests(), QList<int>{0});
    // Stopped so it cannot end the program during later tests.
    login->Timer1->stop();

    // Restores the stamp and separator this test changed; keepVer's rollback undoes the changes to
    // ver.
    fixVersionCheckStamp(app_fixture::kBuildDate, app_fixture::kBuildTime);
    dm.DecimalDelim = ".";
}

// At start the check runs as the login window appears, before the program's event loop: the
// box confirmed, the end is requested and Вход no longer logs in.
TEST_F(ShellTest, AnOlderBuildAtStartEndsAfterTheBoxAndLogsNobodyIn)
{
    TDataModule6& dm = app_fixture::dataModule();
    {
        Transaction keepVer(dm.ADO_DB);
        dm.ADO_DB.execSimple("select pg_advisory_xact_lock(hashtextextended('public.ver', 0))");
        dm.ADO_DB.execSimple("select ver_advance(99991231, 0)");
        // Hiding and showing again runs the check that the login window does as it appears.
        login->hide();
        DialogsRecorder boxes;
        login->show();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text, "Версия программы не соответсвует БД! Запустите программу через 5 мин.");
        EXPECT_EQ(app_fixture::takeProgramEndRequests(), QList<int>{0});

        bool mainShown = false;
        ModalScript refused;
        refused.expect<TForm1>([&](TForm1* w) {
            mainShown = true;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        login->Edit1->setText("x");
        login->Edit2->setText(app_fixture::settings().masterCode);
        // After a failed check Вход only repeats the end request; the main window never opens.
        QTest::mouseClick(login->Button1, Qt::LeftButton);
        EXPECT_FALSE(mainShown);
        EXPECT_EQ(app_fixture::takeProgramEndRequests(), QList<int>{0}) << "Вход ends the program again";
        EXPECT_TRUE(dm.ADO_DB.inTransaction()) << "the login did not even reconnect";
        login->Timer1->stop();
    }
    // A new stamp: the next check decides again.
    fixVersionCheckStamp(app_fixture::kBuildDate, app_fixture::kBuildTime);
    // Outside keepVer's scope ver is back to the real stamp, so this login proceeds as usual.
    ModalScript script;
    script.expect<TForm1>([](TForm1* w) { QTest::keyClick(w, Qt::Key_Escape); });
    login->Edit1->setText("x");
    login->Edit2->setText(app_fixture::settings().masterCode);
    QTest::mouseClick(login->Button1, Qt::LeftButton);
    EXPECT_EQ(script.pendingSteps(), 0) << "a build as new as the database logs in";
    app_fixture::takeProgramEndRequests();
}

TEST_F(ShellTest, AnUnknownSeparatorInVerCountsAsPointAndIsReportedOnce)
{
    TDataModule6& dm = app_fixture::dataModule();
    // A temp table named ver comes first in the session's search path, so the checks read the
    // test's rows and public.ver is left alone; dropping it at the end uncovers the real table
    // again.
    dm.ADO_DB.execSimple("create temp table if not exists ver(d int, t int, delim text)");
    struct Case {
        const char* delim;
        const char* separator;
        int boxes;
    };
    // Checks of one run, in order: the first unknown separator is told, later ones are not.
    for (const Case& c : {Case{",", ",", 0}, Case{"0", ".", 1}, Case{"0", ".", 0}, Case{";", ".", 0},
                          Case{".", ".", 0}, Case{",", ",", 0}}) {
        dm.ADO_DB.execSimple("delete from ver");
        Command insert(&dm.ADO_DB);
        insert.setSql("insert into ver values (:d, 0, :delim)");
        insert.setParam("d", app_fixture::kBuildDate);
        insert.setParam("delim", QString::fromLatin1(c.delim));
        insert.execute();
        DialogsRecorder boxes;
        main->Timer1Timer();
        EXPECT_EQ(dm.DecimalDelim, c.separator) << c.delim;
        ASSERT_EQ(boxes.shown().size(), c.boxes) << c.delim;
        if (c.boxes == 1) {
            EXPECT_TRUE(boxes.shown().first().text.startsWith(
                QStringLiteral("В таблице ver задан недопустимый разделитель дробной части «0»")))
                << boxes.shown().first().text.toStdString();
        }
    }
    EXPECT_TRUE(app_fixture::takeProgramEndRequests().isEmpty());
    dm.ADO_DB.execSimple("drop table ver");
    // The last case leaves ',' behind; later tests expect a point.
    dm.DecimalDelim = ".";
}

TEST_F(ShellTest, TestProgramsLinkedLaterDoNotEndTheWindows)
{
    TDataModule6& dm = app_fixture::dataModule();
    dm.ADO_DB.execSimple("create temp table if not exists ver(d int, t int, delim text)");
    dm.ADO_DB.execSimple("delete from ver");
    // The stamp a test program linked a second after this one would have left.
    dm.ADO_DB.execSimple(QString("insert into ver values (%1, %2, '.')")
                             .arg(thisBuildDate())
                             .arg(thisBuildTime() + 1)
                             .toUtf8());
    DialogsRecorder boxes;
    // Both places a check can happen, the main window's timer and the login window's activation,
    // must accept a ver stamp newer than this build.
    main->Timer1Timer();
    login->FormActivate();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(app_fixture::takeProgramEndRequests().isEmpty());
    // Not even the end timer is started for a newer stamp.
    EXPECT_FALSE(login->Timer1->isActive());
    dm.ADO_DB.execSimple("drop table ver");
}

TEST_F(ShellTest, MenuOpensAListWithItsDatasetAndClosesItAfter)
{
    TDataModule6& dm = app_fixture::dataModule();
    // Set to non-browse values first, so the checks in the step show that the menu item itself
    // sets Tag to 0 and shows Button1.
    forms().Form3->Tag = 3;
    forms().Form3->Button1->setVisible(false);
    bool openWhileShown = false;
    {
        ModalScript script;
        script.expect<TForm3>([&](TForm3* w) {
            // Read inside the step because the dataset is closed again once the window has gone.
            openWhileShown = dm.inventory_items.isOpen();
            EXPECT_EQ(w->Tag, 0) << "browse mode";
            EXPECT_FALSE(w->Button1->isHidden());
            // Closes the modal list as Cancel would, ending the menu action.
            w->reject();
        });
        main->N3->trigger();
        EXPECT_EQ(script.pendingSteps(), 0);
    }
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(dm.inventory_items.isOpen());
}

TEST_F(ShellTest, HiddenItemsStayHiddenAsDelivered)
{
    EXPECT_FALSE(main->N18->isVisible());
    EXPECT_FALSE(main->N11->isVisible());
    EXPECT_FALSE(main->N7->menuAction()->isVisible());
    EXPECT_FALSE(main->N12->isVisible());
    EXPECT_TRUE(main->N10->isVisible());
    // The journal may not be shown, so isVisible would be false for everything; isHidden and
    // isVisibleTo(journal) read the widgets' own visibility instead.
    EXPECT_TRUE(journal->Button1->isHidden());
    EXPECT_TRUE(journal->Button4->isVisibleTo(journal));
}

TEST(ShellStartUp, ADataModuleThatCannotConnectStopsTheStart)
{
    app_fixture::ensureWindows();
    DeploymentSettings bad = app_fixture::settings();
    bad.servicePassword = "wrong";
    // A main window of its own, built with a wrong service password, so the shared windows keep
    // their working connection.
    TForm1 window(bad);
    TDataModule6* before = forms().DataModule6;
    try {
        window.FormCreate(QString(), QString());
        FAIL() << "expected the connection to fail";
    } catch (const DbError& e) {
        // The refusal names the login in whatever language the server speaks, never the password.
        EXPECT_TRUE(e.message().contains(bad.serviceUser)) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("wrong"));
    }
    // A failed start leaves the registry's data module as it was.
    EXPECT_EQ(forms().DataModule6, before);
}

TEST_F(ShellTest, CancelOnTheLoginWindowEndsTheProgram)
{
    login->show();
    // Cancelling the login ends with code 0, unlike the 1 of a failed connection.
    QTest::keyClick(login, Qt::Key_Escape);
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(app_fixture::takeProgramEndRequests(), QList<int>{0});
}
