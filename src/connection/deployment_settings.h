#pragma once

#include "data/connection_limits.h"
#include "data/connection_string.h"

#include <QString>

// The deployment's settings, one INI file read through QSettings. Nothing secret is compiled
// into the program: the account of the connection made before login, the master code and
// the sys password come from here. Absent keys keep the delivered behaviour (hidden items
// stay hidden, no master code).
struct DeploymentSettings {
    // [connection]
    QString server;              // default server: host, address or socket folder
    QString database = QStringLiteral("tav_erp_dev");
    int port = 5432;
    QString serviceUser;         // account of the connection made before login
    QString servicePassword;
    connection_string::Tls tls;  // sslmode (as today: allow) and sslrootcert
    // [login]
    QString masterCode;          // empty: the master code feature is off
    QString sysPassword;
    // [show] what the delivered configuration hides
    bool showHiddenMenuItems = false;   // "Производство", "Табель по времени", "Отчеты", "Импорт"
    bool showJournalActions = false;    // the production journal's action buttons
    bool showExcelButton = false;       // the tech process list's export button
    bool showRequestLineChange = false; // "Изменить" of a production request's lines
    bool showReceiptLineChange = false; // "Изменить" in a receipt order's lines window
    // [connection] waits on the server: connect_timeout and keepalive_idle in seconds,
    // wait_box_delay_ms before a running statement shows the wait box
    ConnectionLimits limits;

    // The file named by --config, else erp-client.ini in the user's config folder
    // (QStandardPaths::GenericConfigLocation/erp-client/). ERP_CLIENT_SETTINGS overrides the
    // default location.
    static QString defaultPath();
    static DeploymentSettings load(const QString& path);

    // Why the program must not start with these settings, in the user's words; empty when
    // nothing is wrong.
    QString refusal;
};
