#include "production/timesheet_day.h"

#include "data/command.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/transaction.h"

#include <array>
#include <stdexcept>
#include <tuple>

namespace timesheet {
namespace {

// The day column comes from this list only, never from text.
constexpr std::array<const char*, 31> kDayColumns = {
    "d1",  "d2",  "d3",  "d4",  "d5",  "d6",  "d7",  "d8",  "d9",  "d10", "d11",
    "d12", "d13", "d14", "d15", "d16", "d17", "d18", "d19", "d20", "d21", "d22",
    "d23", "d24", "d25", "d26", "d27", "d28", "d29", "d30", "d31"};

QString dayColumn(const QDate& date) { return QString::fromLatin1(kDayColumns.at(date.day() - 1)); }

void requireDate(const DayCell& cell)
{
    if (!cell.date.isValid()) throw std::invalid_argument("Не задана дата табеля");
}

template <class Statement>
void bindMonthRow(Statement& statement, const DayCell& cell)
{
    statement.setParam("w_id", cell.worker);
    statement.setParam("smena", cell.shift);
    statement.setParam("month", cell.date.month());
    statement.setParam("year", cell.date.year());
}

auto monthKey(const DayCell& cell)
{
    return std::make_tuple(cell.worker, cell.shift, cell.date.year(), cell.date.month());
}

// Held until the outermost transaction ends.
void lockMonthRow(Connection& connection, const DayCell& cell)
{
    Command lock(&connection);
    lock.setSql("select pg_advisory_xact_lock(hashtextextended('accounts_dep.h_tabel ' || :w_id::text"
                " || ' ' || :smena::text || ' ' || :month::text || ' ' || :year::text, 0))");
    bindMonthRow(lock, cell);
    lock.execute();
}

int monthRowCount(Connection& connection, const DayCell& cell)
{
    Query control(&connection);
    control.setSql("select count(w_id) as cnt from accounts_dep.h_tabel where w_id=:w_id and smena=:smena"
                   " and month=:month and year=:year");
    bindMonthRow(control, cell);
    control.open();
    return control.field("cnt").asInt();
}

void writeCell(Connection& connection, const DayCell& cell, long long hours)
{
    Command h_tabel(&connection);
    h_tabel.setSql("update accounts_dep.h_tabel set " + dayColumn(cell.date)
                   + "=:hours where w_id=:w_id and smena=:smena and month=:month and year=:year");
    bindMonthRow(h_tabel, cell);
    h_tabel.setParam("hours", QVariant::fromValue(hours));
    h_tabel.execute();
}

void insertMonthRow(Connection& connection, const DayCell& cell, long long hours)
{
    Command h_tabel(&connection);
    h_tabel.setSql("insert into accounts_dep.h_tabel(smena, w_id, month, year, " + dayColumn(cell.date)
                   + ") values(:smena, :w_id, :month, :year, :hours)");
    bindMonthRow(h_tabel, cell);
    h_tabel.setParam("hours", QVariant::fromValue(hours));
    h_tabel.execute();
}

}  // namespace

long long daySum(Connection& connection, const DayCell& cell)
{
    requireDate(cell);
    Query control(&connection);
    control.setSql("select sum(time) as tim from accounts_dep.smena where w_id=:w_id and smena=:smena"
                   " and data=:data group by w_id, smena, data");
    control.setParam("w_id", cell.worker);
    control.setParam("smena", cell.shift);
    control.setParam("data", cell.date);
    control.open();
    return control.isEmpty() ? 0 : control.field("tim").asInt64();
}

void updateAfterSave(Connection& connection, const DayCell& cell)
{
    requireDate(cell);
    Transaction transaction(connection);
    lockMonthRow(connection, cell);
    const int rows = monthRowCount(connection, cell);
    const long long hours = daySum(connection, cell);
    if (rows != 0)
        writeCell(connection, cell, hours);
    else
        insertMonthRow(connection, cell, hours);
    transaction.commit();
}

void updateAfterDeletion(Connection& connection, const DayCell& cell)
{
    requireDate(cell);
    Transaction transaction(connection);
    lockMonthRow(connection, cell);
    writeCell(connection, cell, daySum(connection, cell));
    transaction.commit();
}

void updateAfterChange(Connection& connection, const DayCell& former, const DayCell& current)
{
    requireDate(former);
    requireDate(current);
    if (former == current) {
        updateAfterSave(connection, current);
        return;
    }
    Transaction transaction(connection);
    // Both month rows in one order on every workstation, so that two opposite moves wait
    // for each other instead of deadlocking.
    const bool formerFirst = monthKey(former) < monthKey(current);
    lockMonthRow(connection, formerFirst ? former : current);
    lockMonthRow(connection, formerFirst ? current : former);
    updateAfterSave(connection, current);
    updateAfterDeletion(connection, former);
    transaction.commit();
}

}  // namespace timesheet
