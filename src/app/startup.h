#pragma once

#include "connection/deployment_settings.h"

#include <QString>

// Creates the main window (which creates the data module and shows the login window) and
// then one instance of every other window, in the order the windows expect. A data module
// that cannot connect shows the server's message and returns false.
bool createWindows(const DeploymentSettings& settings, const QString& server, const QString& database);
