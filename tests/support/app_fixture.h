#pragma once

#include "connection/deployment_settings.h"

class TDataModule6;

// Every window of the client, created once per test program as at start-up, with the data
// module connected to the test database as its superuser. The program-end requests of the
// windows are recorded instead of ending the test program, and the version check uses a
// fixed build stamp.
namespace app_fixture {

// The deployment settings the windows were made with (master code "4242").
DeploymentSettings settings();

// The build stamp every test program's windows check the database with, in place of the
// program's own: test programs linked at different moments then pass each other's check.
// Later than any real build, so that only a test's own stamp in ver ends the windows.
constexpr int kBuildDate = 20991231;
constexpr int kBuildTime = 0;

// Creates the windows on the first call; later calls return at once.
void ensureWindows();

TDataModule6& dataModule();

// After a test logged in through the login window: the data module back on the service
// connection, the grants of no login, the journal's controls enabled as the windows were
// made, program-end requests forgotten.
void endLogin();

// Program-end requests since the last call (status codes), then forgets them.
QList<int> takeProgramEndRequests();

}  // namespace app_fixture
