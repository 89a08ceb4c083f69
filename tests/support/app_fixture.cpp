/*
 * Builds every window of the client once per test program against the test database. Program-end
 * requests are collected into a process-wide list instead of ending the process, and the version
 * check is held to a fixed stamp. ensureWindows sets the end handler, the stamp and the wait box
 * before createWindows, since the windows use them from creation on. dataModule goes through
 * ensureWindows, so any caller gets created windows. endLogin undoes what a login test changed,
 * and takeProgramEndRequests hands over the recorded statuses and clears them.
 */
#include "support/app_fixture.h"

#include "widgets/form_registry.h"
#include "app/startup.h"
#include "connection/data_module.h"
#include "connection/version_guard.h"
#include "data/granted_rights.h"
#include "production/production_journal.h"
#include "support/test_db.h"
#include "widgets/program_end.h"
#include "widgets/wait_box.h"

#include <QList>
#include <stdexcept>

namespace app_fixture {

namespace {
// A function-local static, so the end handler and takeProgramEndRequests share one list for the
// whole process.
QList<int>& endRequests()
{
    static QList<int> requests;
    return requests;
}
}  // namespace

DeploymentSettings settings()
{
    DeploymentSettings s;
    s.server = test_db::server();
    s.database = test_db::database();
    // qEnvironmentVariableIntValue gives 0 when ERP_TEST_PORT is unset or not a number, and 0
    // falls back to 5432.
    s.port = qEnvironmentVariableIntValue("ERP_TEST_PORT") ? qEnvironmentVariableIntValue("ERP_TEST_PORT") : 5432;
    s.serviceUser = qEnvironmentVariable("ERP_TEST_USER", "postgres");
    s.servicePassword = qEnvironmentVariable("ERP_TEST_PASSWORD");
    s.masterCode = "4242";
    s.sysPassword = test_db::rolePassword();
    return s;
}

void ensureWindows()
{
    // Form1 being set means the windows already exist, so later calls do nothing.
    if (forms().Form1) return;
    setProgramEndHandler([](int status) { endRequests().append(status); });
    fixVersionCheckStamp(kBuildDate, kBuildTime);  // before the login window's first check
    // The windows wait on the server with the program's own box.
    static WaitBoxPresenter waitBox;
    setWaitPresenter(&waitBox);
    if (!createWindows(settings(), QString(), QString()))
        throw std::runtime_error("the windows could not be created: no connection to the test database");
}

TDataModule6& dataModule()
{
    ensureWindows();
    return *forms().DataModule6;
}

void endLogin()
{
    TDataModule6& dm = dataModule();
    // The grants of no login are restored before the data module is switched back from the login's
    // connection to the service connection.
    forms().granted = GrantedRights();
    dm.ADO_DB.close();
    dm.openServiceConnection(settings(), QString(), QString());
    TForm45* journal = forms().Form45;
    for (QWidget* w : QList<QWidget*>{journal->Button1, journal->Button2, journal->Button3, journal->Button5,
                                      journal->Button6, journal->RadioButton1, journal->RadioButton2,
                                      journal->RadioButton3, journal->RadioButton4, journal->CBox1, journal->Button8,
                                      journal->DBGrid2, journal->DateT})
        w->setEnabled(true);
    // End requests raised during the login are dropped, so the next test starts with none.
    takeProgramEndRequests();
}

QList<int> takeProgramEndRequests()
{
    QList<int> taken = endRequests();
    endRequests().clear();
    return taken;
}

}  // namespace app_fixture
