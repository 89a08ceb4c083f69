/*
 * Sets up the shared data module: table names and the datasets' SQL at construction, then the
 * connection made before login.
 */
#include "connection/data_module.h"

#include "data/connection_string.h"

TDataModule6::TDataModule6(QObject* parent) : QObject(parent)
{
    ver.setTableName("ver");
    msm.setTableName("cmn_msm.msm");
    setupSharedDatasets(*this);
}

void TDataModule6::openServiceConnection(const DeploymentSettings& settings, const QString& server,
                                         const QString& database)
{
    // Both arguments must be non-empty to be used; a server given without a database falls back to
    // the server and the database from the settings.
    const bool fromArguments = !server.isEmpty() && !database.isEmpty();
    ADO_DB.setConnectionString(connection_string::compose(
        fromArguments ? server : settings.server, fromArguments ? database : settings.database,
        settings.serviceUser, settings.servicePassword, settings.port, settings.tls));
    ADO_DB.setLimits(settings.limits);
    ADO_DB.open();
}
