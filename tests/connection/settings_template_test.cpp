// The settings template written on the first run: where none is, commented out so that the
// program behaves as delivered, showing the true defaults, and never over an existing file.
#include "connection/deployment_settings.h"
#include "connection/settings_template.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Tests that writeSettingsTemplateIfMissing creates the ini template only where no file exists,
// makes it unreadable to group and others, and writes it so that DeploymentSettings::load gives
// the same values whether the lines stay commented out or are uncommented. expectDefaults is the
// shared check: it compares a loaded DeploymentSettings field by field with a default-constructed
// one and tags each failure with which file was read. The other tests load small hand-written
// files. They check that a comma-separated server list comes back whole with or without quotes.
// They also check that sslmode is kept as typed but refused, with a message naming the key, when
// it is not one of the accepted values.
void expectDefaults(const DeploymentSettings& s, const char* which)
{
    const DeploymentSettings d;
    EXPECT_EQ(s.server, d.server) << which;
    EXPECT_EQ(s.database, d.database) << which;
    EXPECT_EQ(s.port, d.port) << which;
    EXPECT_EQ(s.serviceUser, d.serviceUser) << which;
    EXPECT_EQ(s.servicePassword, d.servicePassword) << which;
    EXPECT_EQ(s.tls.mode, d.tls.mode) << which;
    EXPECT_EQ(s.tls.rootCert, d.tls.rootCert) << which;
    // refusal is compared with empty rather than with the default, so any refusal message from
    // loading the template fails the test.
    EXPECT_TRUE(s.refusal.isEmpty()) << which;
    EXPECT_EQ(s.masterCode, d.masterCode) << which;
    EXPECT_EQ(s.sysPassword, d.sysPassword) << which;
    EXPECT_EQ(s.showHiddenMenuItems, d.showHiddenMenuItems) << which;
    EXPECT_EQ(s.showJournalActions, d.showJournalActions) << which;
    EXPECT_EQ(s.showExcelButton, d.showExcelButton) << which;
    EXPECT_EQ(s.showRequestLineChange, d.showRequestLineChange) << which;
    EXPECT_EQ(s.showReceiptLineChange, d.showReceiptLineChange) << which;
    EXPECT_EQ(s.limits.connectTimeoutSeconds, d.limits.connectTimeoutSeconds) << which;
    EXPECT_EQ(s.limits.keepaliveIdleSeconds, d.limits.keepaliveIdleSeconds) << which;
    EXPECT_EQ(s.limits.waitBoxDelayMs, d.limits.waitBoxDelayMs) << which;
}

// Returns an empty array when the file can't be opened, so a missing file never equals the
// non-empty content expected below.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(SettingsTemplate, WrittenOnceWhereNoneIsAndChangesNothingUntilEdited)
{
    QTemporaryDir dir;
    // The path runs through directories that don't exist yet, so the ASSERT passes only if the
    // write creates them.
    const QString path = dir.filePath("config/erp-client/erp-client.ini");
    ASSERT_TRUE(writeSettingsTemplateIfMissing(path));
    // After masking the group and other read bits nothing may remain, since the file has keys for
    // the service and sys passwords.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // Every key in the written file is commented out, so loading it must give exactly the
    // defaults.
    expectDefaults(DeploymentSettings::load(path), "as written");

    // Every key is there, and the value shown is the one used without it.
    QString uncommented = QString::fromUtf8(readAll(path));
    // MultilineOption makes ^ match at every line start. Only lines of the form ";word=" lose
    // their semicolon: ";port=" becomes "port=", while a prose comment such as "; The server"
    // doesn't match, because a space follows the semicolon.
    uncommented.replace(QRegularExpression("^;(\\w+=)", QRegularExpression::MultilineOption), "\\1");
    // Written to a second file so the template itself stays in place for the overwrite check at
    // the end.
    const QString edited = dir.filePath("uncommented.ini");
    QFile out(edited);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(uncommented.toUtf8());
    out.close();
    // The uncommented values must also equal the defaults, so a template showing a value other
    // than the built-in default fails here.
    expectDefaults(DeploymentSettings::load(edited), "uncommented");
    // Sorted so the comparison doesn't depend on the order of the groups and keys in the file.
    QStringList keys = QSettings(edited, QSettings::IniFormat).allKeys();
    keys.sort();
    // Exactly these seventeen group/key names: a key left out of the template, or an extra one,
    // fails the test.
    EXPECT_EQ(keys, QStringList({"connection/connect_timeout", "connection/database",
                                 "connection/keepalive_idle", "connection/port", "connection/server",
                                 "connection/service_password", "connection/service_user",
                                 "connection/sslmode", "connection/sslrootcert",
                                 "connection/wait_box_delay_ms",
                                 "login/master_code", "login/sys_password", "show/excel_button",
                                 "show/hidden_menu_items", "show/journal_actions",
                                 "show/receipt_line_change", "show/request_line_change"}));

    // The administrator's file is never replaced.
    QFile own(path);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // Truncates the template and writes one line in its place, standing for an administrator's own
    // file.
    own.write("[connection]\nserver=plant-db\n");
    own.close();
    // Where a file exists the call returns false and must leave its bytes exactly as written.
    EXPECT_FALSE(writeSettingsTemplateIfMissing(path));
    EXPECT_EQ(readAll(path), QByteArray("[connection]\nserver=plant-db\n"));
}

// A primary and its standbys are one value with commas, written with or without quotes.
TEST(DeploymentSettings, SeveralServersReadAsOneListWithOrWithoutQuotes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("erp-client.ini");
    // In Qt's ini format an unquoted comma splits a value into a string list, so the first form
    // passes only if load joins the parts back with commas. One path serves both lines because
    // their lengths differ, unlike the sslmode cases below.
    for (const char* line : {"server=db1:5432,/run/pg-b:5433", "server=\"db1:5432,/run/pg-b:5433\""}) {
        SCOPED_TRACE(line);
        QFile file(path);
        // Truncate so the second line replaces the first rather than following it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[connection]\n") + line + "\n");
        file.close();
        EXPECT_EQ(DeploymentSettings::load(path).server, "db1:5432,/run/pg-b:5433");
    }
}

TEST(DeploymentSettingsTls, SslmodeTakesLibpqsValuesAndRefusesAnyOther)
{
    QTemporaryDir dir;
    // line is written into the file, mode is what tls.mode must hold afterwards, and refused says
    // whether a refusal message is expected.
    struct Case {
        const char* line;
        const char* mode;
        bool refused;
    };
    // Case matters: "Require" is kept as typed in tls.mode but still refused. An empty value is
    // refused as well and doesn't fall back to a default.
    const Case cases[] = {
        {"sslmode=verify-full", "verify-full", false}, {"sslmode=disable", "disable", false},
        {"sslmode=Require", "Require", true},          {"sslmode=on", "on", true},
        {"sslmode=", "", true},
    };
    int fileNumber = 0;
    for (const Case& c : cases) {
        // A file of its own per case: QSettings keeps a file it read while its size and time
        // look unchanged, and two cases' lines are the same length.
        const QString casePath = dir.filePath(QStringLiteral("erp-client-%1.ini").arg(++fileNumber));
        QFile f(casePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // sslrootcert is written in every file, so each case also checks that a refused mode
        // doesn't drop the other key.
        f.write(QByteArray("[connection]\nsslrootcert=/etc/erp/root.crt\n") + c.line + "\n");
        f.close();
        const DeploymentSettings s = DeploymentSettings::load(casePath);
        // The mode is stored even when refused, so both the value and the message can be checked.
        EXPECT_EQ(s.tls.mode, c.mode) << c.line;
        EXPECT_EQ(s.tls.rootCert, "/etc/erp/root.crt") << c.line;
        EXPECT_EQ(!s.refusal.isEmpty(), c.refused) << c.line;
        if (c.refused) {
            // None of the cases writes "verify-ca", so finding it proves the message lists the
            // accepted values rather than echoing the bad line.
            EXPECT_TRUE(s.refusal.contains("connection/sslmode")) << s.refusal.toStdString();
            EXPECT_TRUE(s.refusal.contains("verify-ca")) << "names the values to write: " << s.refusal.toStdString();
        }
    }
}
