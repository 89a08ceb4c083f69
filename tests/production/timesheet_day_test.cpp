// The time-sheet day cell kept in step with the shift records: first save of a month, sums
// after saves and deletions, the day columns, a change that moves a record, the caller's
// transaction, first saves of one month row from two workstations at once, the server's
// division racing a workstation's save, and four workstations at random.
#include "data/transaction.h"
#include "production/timesheet_day.h"
#include "production_fixture.h"

#include <QThread>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

using sqltest::exec;
using timesheet::DayCell;

namespace {

constexpr int kWorker = 9101;   // no person: the time-sheet only needs the number

class TimesheetDayTest : public ProductionTest {
protected:
    void remove(long long record) { exec(*db, "delete from accounts_dep.smena where id=:id", {{"id", record}}); }
};

}  // namespace

TEST_F(TimesheetDayTest, FirstSaveOfAMonthCreatesTheRowWithOnlyThatDay)
{
    const QDate day(2041, 3, 14);
    newRecord(kWorker, day, 2, 8);
    timesheet::updateAfterSave(*db, {kWorker, 2, day});
    EXPECT_EQ(monthRows(kWorker, 2, day), 1);
    EXPECT_EQ(cell(kWorker, 2, day), 8);
    EXPECT_EQ(monthTotal(kWorker, 2, day), 8);
    EXPECT_EQ(monthRows(kWorker, 1, day), 0) << "another shift has a row of its own";
}

TEST_F(TimesheetDayTest, SavesAddUpAndDeletionsRecalculateTheDay)
{
    const QDate day(2041, 4, 9);
    const DayCell at{kWorker, 1, day};
    const long long eight = newRecord(kWorker, day, 1, 8);
    timesheet::updateAfterSave(*db, at);
    const long long three = newRecord(kWorker, day, 1, 3);
    timesheet::updateAfterSave(*db, at);
    EXPECT_EQ(cell(kWorker, 1, day), 11);

    remove(three);
    timesheet::updateAfterDeletion(*db, at);
    EXPECT_EQ(cell(kWorker, 1, day), 8);
    remove(eight);
    timesheet::updateAfterDeletion(*db, at);
    EXPECT_EQ(cell(kWorker, 1, day), 0);
    EXPECT_EQ(monthRows(kWorker, 1, day), 1) << "the month row stays";
}

TEST_F(TimesheetDayTest, ZeroHoursStillWriteTheDaySum)
{
    const QDate day(2041, 5, 5);
    newRecord(kWorker, day, 3, 0);
    timesheet::updateAfterSave(*db, {kWorker, 3, day});
    EXPECT_EQ(cell(kWorker, 3, day), 0) << "a zero-hour record creates its row";

    // A cell left stale is corrected by the next save, even of zero hours.
    exec(*db, "update accounts_dep.h_tabel set d5=7 where w_id=:w and year=2041", {{"w", kWorker}});
    newRecord(kWorker, day, 3, 0);
    timesheet::updateAfterSave(*db, {kWorker, 3, day});
    EXPECT_EQ(cell(kWorker, 3, day), 0);
}

TEST_F(TimesheetDayTest, TheDayPicksItsColumn)
{
    for (const QDate day : {QDate(2041, 1, 1), QDate(2041, 1, 31), QDate(2041, 12, 31), QDate(2041, 2, 28)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        newRecord(kWorker, day, 4, 5);
        timesheet::updateAfterSave(*db, {kWorker, 4, day});
        EXPECT_EQ(cell(kWorker, 4, day), 5);
    }
    EXPECT_EQ(monthTotal(kWorker, 4, QDate(2041, 1, 1)), 10) << "1 and 31 January share one row";
    EXPECT_EQ(monthTotal(kWorker, 4, QDate(2041, 12, 1)), 5);
}

TEST_F(TimesheetDayTest, DeletionCreatesNoMissingRow)
{
    const QDate day(2041, 6, 2);
    timesheet::updateAfterDeletion(*db, {kWorker, 1, day});
    EXPECT_EQ(monthRows(kWorker, 1, day), 0);
}

TEST_F(TimesheetDayTest, AChangeThatMovesARecordEmptiesItsFormerCell)
{
    struct Case {
        const char* what;
        DayCell to;
    };
    const DayCell from{kWorker, 1, QDate(2041, 7, 10)};
    const Case cases[] = {
        {"worker", {kWorker + 1, 1, from.date}},
        {"day", {kWorker, 1, QDate(2041, 7, 11)}},
        {"month", {kWorker, 1, QDate(2041, 8, 10)}},
        {"shift", {kWorker, 2, from.date}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(*db, "delete from accounts_dep.smena where extract(year from data) = 2041");
        const long long record = newRecord(from.worker, from.date, from.shift, 6);
        newRecord(from.worker, from.date, from.shift, 2);   // stays behind
        timesheet::updateAfterSave(*db, from);
        ASSERT_EQ(cell(from.worker, from.shift, from.date), 8);

        exec(*db, "update accounts_dep.smena set w_id=:w, smena=:s, data=:d where id=:id",
             {{"w", c.to.worker}, {"s", c.to.shift}, {"d", c.to.date}, {"id", record}});
        timesheet::updateAfterChange(*db, from, c.to);
        EXPECT_EQ(cell(from.worker, from.shift, from.date), 2);
        EXPECT_EQ(cell(c.to.worker, c.to.shift, c.to.date), 6);
    }
}

TEST_F(TimesheetDayTest, AChangeInPlaceIsASave)
{
    const DayCell at{kWorker, 1, QDate(2041, 9, 3)};
    const long long record = newRecord(kWorker, at.date, 1, 8);
    timesheet::updateAfterSave(*db, at);
    exec(*db, "update accounts_dep.smena set time=5 where id=:id", {{"id", record}});
    timesheet::updateAfterChange(*db, at, at);
    EXPECT_EQ(cell(kWorker, 1, at.date), 5);
}

TEST_F(TimesheetDayTest, RunsInsideTheCallersTransaction)
{
    const QDate day(2041, 10, 20);
    {
        Transaction saving(*db);
        newRecord(kWorker, day, 1, 8);
        timesheet::updateAfterSave(*db, {kWorker, 1, day});
        EXPECT_EQ(cell(kWorker, 1, day), 8);
    }   // the save fails after the update: nothing of either stays
    EXPECT_EQ(monthRows(kWorker, 1, day), 0);
}

TEST_F(TimesheetDayTest, ANullDateIsRefusedBeforeAnyStatement)
{
    EXPECT_THROW(timesheet::updateAfterSave(*db, {kWorker, 1, QDate()}), std::invalid_argument);
    EXPECT_THROW(timesheet::updateAfterDeletion(*db, {kWorker, 1, QDate()}), std::invalid_argument);
}

// Two workstations save the first records of one worker's month at once: the second waits for
// the first to commit, then finds its row and writes its own day into it.
TEST_F(TimesheetDayTest, ConcurrentFirstSavesOfAMonthLeaveOneRow)
{
    const QDate first(2041, 11, 10), second(2041, 11, 11);
    newRecord(kWorker, first, 1, 8);
    newRecord(kWorker, second, 1, 3);
    auto a = test_db::open();
    auto b = test_db::open();
    const long long bPid = sqltest::number(*b, "select pg_backend_pid()");

    Transaction savingA(*a);
    timesheet::updateAfterSave(*a, {kWorker, 1, first});

    QString bError;
    std::thread workstationB([&] {
        try {
            Transaction savingB(*b);
            timesheet::updateAfterSave(*b, {kWorker, 1, second});
            savingB.commit();
        } catch (const DbError& e) {
            bError = e.message();
        }
    });
    // Commit only once B waits on the lock, so that B's count really races A's insert.
    bool waiting = false;
    for (int i = 0; i < 500 && !waiting; ++i) {
        waiting = sqltest::number(*db, "select count(*) from pg_locks where pid=:pid and locktype='advisory' and not granted",
                                  {{"pid", bPid}}) == 1;
        if (!waiting) QThread::msleep(10);
    }
    EXPECT_TRUE(waiting);
    savingA.commit();
    workstationB.join();

    EXPECT_TRUE(bError.isEmpty()) << bError.toStdString();
    EXPECT_EQ(monthRows(kWorker, 1, first), 1);
    EXPECT_EQ(cell(kWorker, 1, first), 8);
    EXPECT_EQ(cell(kWorker, 1, second), 3);
}

// The server's division gives a crew member 7 h while a workstation's save of 3 h for the same
// cell is not yet committed: the division waits for the save and sums both records.
TEST_F(TimesheetDayTest, DivisionWaitsForASaveOfTheSameCell)
{
    const QDate day(2041, 12, 5);
    constexpr int kCrew = 17;   // Павлов К. А., worker code 17
    const long long divided = newRecord(kWorker, day, 1, 7);
    exec(*db, "insert into accounts_dep.person_temp(id_smena, id_person) values(:s, :p)", {{"s", divided}, {"p", kCrew}});

    QString saveError;
    const bool waited = sqltest::race(
        *db,
        [&](Connection& other) {
            newRecordOn(other, kCrew, day, 1, 3);
            timesheet::updateAfterSave(other, {kCrew, 1, day});
        },
        [&] { exec(*db, "select accounts_dep.divide_between_person(:s)", {{"s", divided}}); }, &saveError);
    EXPECT_TRUE(saveError.isEmpty()) << saveError.toStdString();
    EXPECT_TRUE(waited);
    EXPECT_EQ(cell(kCrew, 1, day), 10);
}

// Four workstations add, change, delete, accept and divide records of a few workers, shifts
// and days at random for two seconds; then every cell holds the hours of its records.
TEST_F(TimesheetDayTest, FourWorkstationsAtRandomKeepEveryCellTheSumOfItsRecords)
{
    const QList<int> workers{17, 28, kWorker};   // 17 and 28 are people, so they also join crews
    const QList<QDate> days{QDate(2041, 12, 20), QDate(2041, 12, 21)};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::atomic<int> done{0};
    QStringList errors;
    std::mutex errorsMutex;

    const auto workstation = [&](unsigned seed) {
        std::mt19937 rng(seed);
        const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto c = test_db::open();
        const auto someRecord = [&](const char* lock) {
            return sqltest::number(*c, QString("select id from accounts_dep.smena where data between '2041-12-20' and "
                                               "'2041-12-21' and ok <> 'ok' order by random() limit 1 %1").arg(lock));
        };
        while (std::chrono::steady_clock::now() < deadline) {
            const DayCell to{workers[pick(workers.size())], 1 + pick(2), days[pick(days.size())]};
            const int hours = pick(13);
            try {
                Transaction transaction(*c);
                switch (pick(5)) {
                case 0:   // a new record
                    newRecordOn(*c, to.worker, to.date, to.shift, hours);
                    timesheet::updateAfterSave(*c, to);
                    break;
                case 1: {   // a change, which may move the record to another cell
                    const long long id = someRecord("for update");
                    if (id == 0) break;
                    Query former(c.get());
                    former.setSql("select w_id, smena, data from accounts_dep.smena where id = :id");
                    former.setParam("id", id);
                    former.open();
                    const DayCell from{former.field("w_id").asInt(), former.field("smena").asInt(),
                                       former.field("data").asDate()};
                    exec(*c, "update accounts_dep.smena set w_id=:w, smena=:s, data=:d, time=:h where id=:id",
                         {{"w", to.worker}, {"s", to.shift}, {"d", to.date}, {"h", hours}, {"id", id}});
                    timesheet::updateAfterChange(*c, from, to);
                    break;
                }
                case 2: {   // a deletion
                    Query gone(c.get());
                    gone.setSql("delete from accounts_dep.smena where id = :id and ok <> 'ok' returning w_id, smena, data");
                    gone.setParam("id", someRecord(""));
                    gone.open();
                    if (!gone.isEmpty())
                        timesheet::updateAfterDeletion(
                            *c, {gone.field("w_id").asInt(), gone.field("smena").asInt(), gone.field("data").asDate()});
                    break;
                }
                case 3:   // an acceptance
                    exec(*c, "select accounts_dep.smena__accept_row_hwo(:id)", {{"id", someRecord("")}});
                    break;
                default: {   // a division among a crew of one, the record locked first as the editor does
                    const long long id = someRecord("for update");
                    if (id == 0) break;
                    exec(*c, "insert into accounts_dep.person_temp(id_smena, id_person) values(:s, :p)",
                         {{"s", id}, {"p", workers[pick(2)]}});
                    exec(*c, "select accounts_dep.divide_between_person(:s)", {{"s", id}});
                }
                }
                transaction.commit();
                ++done;
            } catch (const DbError& e) {
                // Another workstation accepted or deleted the record first: refused, as it should be.
                if (e.sqlState() == "55000" || e.sqlState() == "23503" || e.message().contains(QStringLiteral("принята")))
                    continue;
                const std::lock_guard<std::mutex> lock(errorsMutex);
                errors << e.message();
            }
        }
    };
    std::vector<std::thread> stations;
    for (unsigned i = 0; i < 4; ++i) stations.emplace_back(workstation, 1000 + i);
    for (std::thread& t : stations) t.join();

    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_GT(done.load(), 40);
    for (const int worker : workers)
        for (const int shift : {1, 2})
            for (const QDate& day : days) {
                SCOPED_TRACE(QString("%1 / %2 / %3").arg(worker).arg(shift).arg(day.day()).toStdString());
                const long long hours = sqltest::number(
                    *db, "select coalesce(sum(time), 0) from accounts_dep.smena where w_id=:w and smena=:s and data=:d",
                    {{"w", worker}, {"s", shift}, {"d", day}});
                const long long stored = cell(worker, shift, day);
                EXPECT_EQ(stored < 0 ? 0 : stored, hours);
            }
}
