// Rules of the connection layer that need no window: build stamp,
// rights by user name, deployment settings, and the version check over a real ver table.
#include "connection/build_stamp.h"
#include "connection/deployment_settings.h"
#include "connection/user_rights.h"
#include "connection/version_check.h"
#include "data/connection.h"
#include "data/table.h"
#include "data/transaction.h"
#include "support/test_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Tests rules of the connection layer that run without a window. buildDateFromText and
// buildTimeFromText turn the compiler's date and time texts into a yyyymmdd number and a count of
// seconds since midnight. rightsFor maps a user name to six permission flags by exact spelling.
// DeploymentSettings::load keeps the delivered behaviour for absent keys and reads quoted values
// whole. checkVersion compares a build stamp with the one row of ver: it moves an older stamp
// forward, reports a newer one, and validates the decimal separator. VersionCheckTest runs each of
// these checks inside a transaction that is rolled back, holding the same advisory lock as the
// server's routine.
TEST(BuildStamp, ReadsTheCompilersDateAndTimeTexts)
{
    const struct {
        const char* date;
        int expected;
    } dates[] = {
        {"Nov  2 2022", 20221102}, {"Jan  9 2023", 20230109}, {"Jun 30 2021", 20210630},
        {"Mar 15 2024", 20240315}, {"Apr  1 2024", 20240401}, {"May 31 2025", 20250531},
        {"Jul  4 2025", 20250704}, {"Aug 12 2025", 20250812}, {"Sep  9 2025", 20250909},
        {"Oct 10 2025", 20251010}, {"Dec 25 2026", 20261225}, {"Feb 28 2026", 20260228},
        {"??? ?? ????", 19000101},
    };
    // Each month's abbreviation appears once. "Nov  2 2022" gives 2022*10000 + 11*100 + 2 =
    // 20221102, and the text of question marks gives 19000101.
    for (const auto& d : dates) EXPECT_EQ(buildDateFromText(d.date), d.expected) << d.date;
    // Seconds since midnight: 21*3600 + 42*60 + 4 = 75600 + 2520 + 4 = 78124, and 09:05:07 gives
    // 32400 + 300 + 7 = 32707.
    EXPECT_EQ(buildTimeFromText("21:42:04"), 78124);
    EXPECT_EQ(buildTimeFromText("09:05:07"), 32707);
    EXPECT_EQ(buildTimeFromText("00:00:00"), 0);
    // Reads the running build's own date, so the only check is that it is no earlier than 2026.
    EXPECT_GT(thisBuildDate(), 20260000);
}

TEST(UserRights, FollowTheExactUserName)
{
    const struct {
        const char* user;
        // Per user, the expected journal edit, accept and browse flags, then reference books,
        // reports and change history.
        bool edit, accept, browse, refBooks, reports, history;
    } cases[] = {
        {"lumirova", false, true, true, false, false, false}, {"vashtina", false, true, true, false, false, false},
        {"ulmerova", false, true, true, false, false, false}, {"sys", true, true, true, true, true, true},
        {"irlena", true, true, true, true, true, true},       {"econom", false, false, false, false, true, false},
        {"Econom", true, false, true, true, true, false},     {"petrov", true, false, true, true, true, false},
        {"Sys", true, false, true, true, true, false},
    };
    // Names are matched by exact spelling: "Econom" and "Sys" get the same set as an unlisted name
    // such as "petrov", not the rights of "econom" and "sys".
    for (const auto& c : cases) {
        const UserRights r = rightsFor(c.user);
        EXPECT_EQ(r.journalEdit, c.edit) << c.user;
        EXPECT_EQ(r.journalAccept, c.accept) << c.user;
        EXPECT_EQ(r.journalBrowse, c.browse) << c.user;
        EXPECT_EQ(r.refBooks, c.refBooks) << c.user;
        EXPECT_EQ(r.reports, c.reports) << c.user;
        EXPECT_EQ(r.changeHistory, c.history) << c.user;
    }
}

TEST(DeploymentSettingsFile, AbsentKeysKeepTheDeliveredBehaviour)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("erp.ini");
    // No file exists at path, so every value comes from the delivered defaults.
    DeploymentSettings none = DeploymentSettings::load(path);
    EXPECT_TRUE(none.masterCode.isEmpty());
    EXPECT_FALSE(none.showHiddenMenuItems);
    EXPECT_EQ(none.database, "tav_erp_dev");

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // service_password is quoted and holds a semicolon and a comma, and sys_password has an
    // unquoted comma; both must come back exactly as written.
    f.write("[connection]\nserver=/tmp/x\ndatabase=plant\nservice_user=svc\nservice_password=\"p;w,x\"\n"
            "[login]\nmaster_code=1234\nsys_password=a,b\n[show]\nhidden_menu_items=true\n");
    f.close();
    const DeploymentSettings s = DeploymentSettings::load(path);
    EXPECT_EQ(s.server, "/tmp/x");
    EXPECT_EQ(s.database, "plant");
    EXPECT_EQ(s.servicePassword, "p;w,x");
    EXPECT_EQ(s.sysPassword, "a,b");
    EXPECT_EQ(s.masterCode, "1234");
    EXPECT_TRUE(s.showHiddenMenuItems);
    // journal_actions isn't in the file and reads false.
    EXPECT_FALSE(s.showJournalActions);
}

namespace {

// Gives each test a connection, a transaction held open for the whole test, and a Table bound to
// ver.
class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn_ = test_db::open();
        // The real ver, changed inside a transaction that is rolled back, since only the
        // server's routine moves the stamp. Its lock first, as the routine takes it, so that
        // other suites' checks wait instead of deadlocking with this one.
        keep_ = std::make_unique<Transaction>(*conn_);
        // The transaction-scoped lock is released only when keep_ rolls back in TearDown.
        conn_->execSimple("select pg_advisory_xact_lock(hashtextextended('public.ver', 0))");
        // Emptied so each test starts from the row it inserts itself, or from none.
        conn_->execSimple("delete from ver");
        ver_ = std::make_unique<Table>(conn_.get());
        ver_->setTableName("ver");
    }
    void TearDown() override
    {
        // The table goes first, then the transaction, whose end rolls back every change to ver and
        // releases the lock.
        ver_.reset();
        keep_.reset();
    }
    // values is a parenthesised SQL tuple pasted as text, such as "(20221102, 78124, ',')" for
    // date, time and separator.
    void setRow(const char* values) { conn_->execSimple(QByteArray("insert into ver values ") + values); }
    std::pair<int, int> stored()
    {
        Query q(conn_.get());
        // Returns d and t of the row the query opens on.
        q.setSql("select d, t, (select count(*) from ver) as n from ver");
        q.open();
        return {q.field("d").asInt(), q.field("t").asInt()};
    }

    std::unique_ptr<Connection> conn_;
    std::unique_ptr<Transaction> keep_;
    std::unique_ptr<Table> ver_;
};

}  // namespace

TEST_F(VersionCheckTest, EqualStampPassesAndWritesNothing)
{
    setRow("(20221102, 78124, ',')");
    // The stored stamp equals this build's stamp exactly.
    const auto r = checkVersion(*ver_, 20221102, 78124);
    EXPECT_FALSE(r.newerBuildSeen);
    EXPECT_EQ(r.decimalSeparator, ",");
    EXPECT_EQ(stored(), std::make_pair(20221102, 78124));
    // checkVersion leaves the table closed once it has finished with it.
    EXPECT_FALSE(ver_->isOpen());
}

TEST_F(VersionCheckTest, OlderStampMovesForward)
{
    // One row has an earlier date but a later time, and one has the same date but is one second
    // earlier. Both count as older and are overwritten, so the date is compared before the time.
    for (const char* row : {"(20221101, 90000, '.')", "(20221102, 78123, '.')"}) {
        conn_->execSimple("delete from ver");
        setRow(row);
        const auto r = checkVersion(*ver_, 20221102, 78124);
        EXPECT_FALSE(r.newerBuildSeen) << row;
        EXPECT_EQ(stored(), std::make_pair(20221102, 78124)) << row;
    }
}

TEST_F(VersionCheckTest, NewerStampIsReportedAndKept)
{
    for (const char* row : {"(20221103, 0, '.')", "(20221102, 78125, '.')"}) {
        conn_->execSimple("delete from ver");
        setRow(row);
        // Newer by date with time 0, or the same date one second later: both are reported and
        // neither is overwritten.
        EXPECT_TRUE(checkVersion(*ver_, 20221102, 78124).newerBuildSeen) << row;
    }
    // After the last case the row still holds 78125, not this build's 78124.
    EXPECT_EQ(stored(), std::make_pair(20221102, 78125));
}

TEST_F(VersionCheckTest, EmptyTableGetsTheFirstRowAndTheSeparatorDefaultsToPoint)
{
    // With no row at all, checkVersion inserts one carrying this build's stamp.
    const auto r = checkVersion(*ver_, 20221102, 78124);
    EXPECT_FALSE(r.newerBuildSeen);
    EXPECT_EQ(r.decimalSeparator, ".");
    EXPECT_EQ(stored(), std::make_pair(20221102, 78124));
}

TEST_F(VersionCheckTest, OnlyPointAndCommaSeparateFractions)
{
    struct Case {
        const char* delim;      // SQL literal
        const char* separator;
        const char* refused;
    };
    // Only "." and "," are accepted. Any other single character or longer text falls back to "."
    // and is returned in refusedSeparator, while an empty string or null falls back to "." with
    // nothing refused.
    for (const Case& c : {Case{"'.'", ".", ""}, Case{"','", ",", ""}, Case{"'0'", ".", "0"},
                          Case{"';'", ".", ";"}, Case{"' '", ".", " "}, Case{"',,'", ".", ",,"},
                          Case{"''", ".", ""}, Case{"null", ".", ""}}) {
        conn_->execSimple("delete from ver");
        setRow(QByteArray("(20221102, 78124, ") + c.delim + ")");
        const auto r = checkVersion(*ver_, 20221102, 78124);
        EXPECT_EQ(r.decimalSeparator, c.separator) << c.delim;
        EXPECT_EQ(r.refusedSeparator, c.refused) << c.delim;
    }
}
