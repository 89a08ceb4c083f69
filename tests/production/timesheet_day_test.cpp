// The time-sheet day cell kept in step with the shift records: first save of a month, sums
// after saves and deletions, the day columns, a change that moves a record, the caller's
// transaction, and first saves of one month row from two workstations at once.
#include "data/transaction.h"
#include "production/timesheet_day.h"
#include "production_fixture.h"

#include <QThread>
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
