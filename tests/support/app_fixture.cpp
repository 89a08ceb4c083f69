#include "support/app_fixture.h"

#include "widgets/form_registry.h"
#include "app/startup.h"
#include "connection/data_module.h"
#include "connection/version_guard.h"
#include "support/test_db.h"
#include "widgets/program_end.h"
#include "widgets/wait_box.h"

#include <QList>
#include <stdexcept>

namespace app_fixture {

namespace {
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
    s.port = qEnvironmentVariableIntValue("ERP_TEST_PORT") ? qEnvironmentVariableIntValue("ERP_TEST_PORT") : 5432;
    s.serviceUser = qEnvironmentVariable("ERP_TEST_USER", "postgres");
    s.servicePassword = qEnvironmentVariable("ERP_TEST_PASSWORD");
    s.masterCode = "4242";
    s.sysPassword = test_db::rolePassword();
    return s;
}

void ensureWindows()
{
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

QList<int> takeProgramEndRequests()
{
    QList<int> taken = endRequests();
    endRequests().clear();
    return taken;
}

}  // namespace app_fixture
