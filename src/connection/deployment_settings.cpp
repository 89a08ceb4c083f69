/*
 * Reads the deployment's INI file into DeploymentSettings, where each absent key keeps the
 * struct's own default, so a missing file yields the defaults. An invalid sslmode does not stop
 * the reading: it only fills refusal, which the caller must check.
 */
#include "connection/deployment_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

QString DeploymentSettings::defaultPath()
{
    // A non-empty ERP_CLIENT_SETTINGS wins over the user's config folder.
    const QString fromEnvironment = qEnvironmentVariable("ERP_CLIENT_SETTINGS");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + "/erp-client/erp-client.ini";
}

namespace {
// QSettings reads an unquoted "a,b" as a list: a password may hold commas, so join it back.
// A value holding ";" must be written in double quotes (";" starts a comment in INI files).
QString text(const QSettings& ini, const QString& key, const QString& fallback = {})
{
    const QVariant v = ini.value(key, fallback);
    return v.typeId() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString();
}
}  // namespace

DeploymentSettings DeploymentSettings::load(const QString& path)
{
    DeploymentSettings s;
    QSettings ini(path, QSettings::IniFormat);
    s.server = text(ini, "connection/server", s.server);
    s.database = text(ini, "connection/database", s.database);
    // A port that is not a number reads as 0.
    s.port = ini.value("connection/port", s.port).toInt();
    s.serviceUser = text(ini, "connection/service_user");
    s.servicePassword = text(ini, "connection/service_password");
    // The mode is trimmed before the check, so " allow " passes; an absent key keeps the struct's
    // default mode.
    s.tls.mode = text(ini, "connection/sslmode", s.tls.mode).trimmed();
    s.tls.rootCert = text(ini, "connection/sslrootcert");
    if (!connection_string::tlsModes().contains(s.tls.mode))
        s.refusal = QStringLiteral("В файле настроек %1 ключ connection/sslmode имеет значение «%2». "
                                   "Впишите одно из значений: %3 — или удалите ключ (тогда allow).")
                        .arg(QDir::toNativeSeparators(path), s.tls.mode, connection_string::tlsModes().join(", "));
    s.masterCode = text(ini, "login/master_code");
    s.sysPassword = text(ini, "login/sys_password");
    s.showHiddenMenuItems = ini.value("show/hidden_menu_items", false).toBool();
    s.showJournalActions = ini.value("show/journal_actions", false).toBool();
    s.showExcelButton = ini.value("show/excel_button", false).toBool();
    s.showRequestLineChange = ini.value("show/request_line_change", false).toBool();
    s.showReceiptLineChange = ini.value("show/receipt_line_change", false).toBool();
    // Limits are clamped: connect_timeout and keepalive_idle to at least 1 second and
    // wait_box_delay_ms to at least 0, so connect_timeout=0 becomes 1 and a delay of -5 becomes 0.
    s.limits.connectTimeoutSeconds =
        qMax(1, ini.value("connection/connect_timeout", s.limits.connectTimeoutSeconds).toInt());
    s.limits.keepaliveIdleSeconds = qMax(1, ini.value("connection/keepalive_idle", s.limits.keepaliveIdleSeconds).toInt());
    s.limits.waitBoxDelayMs = qMax(0, ini.value("connection/wait_box_delay_ms", s.limits.waitBoxDelayMs).toInt());
    return s;
}
