#pragma once

#include "connection/deployment_settings.h"
#include "data/command.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/table.h"

#include <QObject>
#include <QString>

// The data module: the one database connection every window works through, the shared
// command cmd_all and the shared datasets. Windows fill the SQL of the datasets they own (shared_datasets.cpp).
class TDataModule6 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule6(QObject* parent = nullptr);

    // The connection made before login, with the deployment's service account, to the
    // command-line server and database when both are given, else to the defaults.
    void openServiceConnection(const DeploymentSettings& settings, const QString& server,
                               const QString& database);

    Connection ADO_DB;
    Command cmd_all{&ADO_DB};
    // The separator ver names, as the version check reads it. Typed numbers are bound as
    // exact decimals and do not depend on it.
    QString DecimalDelim = QStringLiteral(".");

    Table ver{&ADO_DB};

    // Reference books
    Query department{&ADO_DB};
    Query staffpos{&ADO_DB};
    Query role{&ADO_DB};
    Query jur_person{&ADO_DB};
    Query nomenclature{&ADO_DB};
    Query operation_type{&ADO_DB};
    Query workers{&ADO_DB};
    Query inventory_items{&ADO_DB};
    // Technology
    Query proc_tech{&ADO_DB};
    Query operation{&ADO_DB};
    // Warehouse
    Query stock{&ADO_DB};
    Query stock_in{&ADO_DB};
    Query spec_in{&ADO_DB};
    Table msm{&ADO_DB};
    // Production requests
    Query app_doc{&ADO_DB};
    Query app_spec{&ADO_DB};
    // Production accounting
    Query Smena1{&ADO_DB};
    Query Smena2{&ADO_DB};
    Query Smena3{&ADO_DB};
    Query Smena4{&ADO_DB};
    Query Control{&ADO_DB};
    Command DelSmena{&ADO_DB};
    Command H_Tabel_ins{&ADO_DB};
    Command H_Tabel_1{&ADO_DB};
    Command H_Tabel_2{&ADO_DB};
    Command H_Tabel_3{&ADO_DB};
};

// Each subsystem's SQL of the shared datasets it owns.
void setupSharedDatasets(TDataModule6& dm);
