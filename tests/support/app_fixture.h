#pragma once

#include "connection/deployment_settings.h"

class TDataModule6;

// Every window of the client, created once per test program as at start-up, with the data
// module connected to the test database as its superuser. The program-end requests of the
// windows are recorded instead of ending the test program.
namespace app_fixture {

// The deployment settings the windows were made with (master code "4242").
DeploymentSettings settings();

// Creates the windows on the first call; later calls return at once.
void ensureWindows();

TDataModule6& dataModule();

// Program-end requests since the last call (status codes), then forgets them.
QList<int> takeProgramEndRequests();

}  // namespace app_fixture
