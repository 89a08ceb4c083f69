// A primary and its streaming standby, both real servers: the client lists both in SERVER,
// works on the primary, and after the primary fails and the standby is promoted, the next
// action lands on the new primary.
#include "data/command.h"
#include "data/connection.h"
#include "data/connection_string.h"
#include "data/db_error.h"
#include "data/query.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Failover : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The server runs as its own system user and must reach its folders.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadOther | QFileDevice::ExeOther
                                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        ASSERT_EQ(servers("start"), 0);
        QFile password(folder.filePath("primary/.superuser_password"));
        ASSERT_TRUE(password.open(QIODevice::ReadOnly));
        superuserPassword = QString::fromUtf8(password.readAll()).trimmed();
    }

    void TearDown() override { servers("stop"); }

    int servers(const char* command)
    {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start("bash", {QStringLiteral(ERP_SOURCE_DIR "/tests/failover/failover_servers.sh"),
                              QString::fromLatin1(command), folder.path()});
        if (!script.waitForFinished(60000)) return -1;
        return script.exitCode();
    }

    // The port and role of the server the connection works on, "5441 primary".
    static QString serverOf(Connection& c)
    {
        Query q(&c);
        q.setSql("select current_setting('port') || case when pg_is_in_recovery() then ' standby' else ' primary' end as s");
        q.open();
        return q.field("s").asString();
    }

    static void land(Connection& c)
    {
        Command insert(&c);
        insert.setSql("insert into landed values (current_setting('port')::int)");
        insert.execute();
    }

    QTemporaryDir folder;
    QString superuserPassword;
};

TEST_F(Failover, TheClientWorksOnTheWritableServerAndFollowsThePromotion)
{
    // The standby first: the list is tried in order, and only the primary accepts writes.
    const QString server = folder.filePath("standby") + ":5442," + folder.filePath("primary") + ":5441";
    Connection c;
    c.setConnectionString(connection_string::compose(server, "postgres", "erp_admin", superuserPassword));
    c.open();
    EXPECT_EQ(serverOf(c), "5441 primary");
    c.execSimple("create table landed (port int)");
    land(c);

    ASSERT_EQ(servers("fail_over"), 0);
    // Reporting the broken connection once is allowed; the action after it must land.
    int failures = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            land(c);
            break;
        } catch (const DbError& e) {
            ++failures;
            EXPECT_TRUE(e.sqlState().isEmpty() || e.sqlState().startsWith("08") || e.sqlState().startsWith("57P"))
                << e.sqlState().toStdString() << " " << e.message().toStdString();
        }
    }
    EXPECT_LE(failures, 1);
    EXPECT_EQ(serverOf(c), "5442 primary");
    Query rows(&c);
    rows.setSql("select string_agg(port::text, ',' order by port) as ports from landed");
    rows.open();
    EXPECT_EQ(rows.field("ports").asString(), "5441,5442") << "the row of the old primary is there, the new one once";
}

}  // namespace
