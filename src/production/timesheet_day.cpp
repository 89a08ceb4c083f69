#include "production/timesheet_day.h"

#include "data/command.h"
#include "data/connection.h"
#include "data/transaction.h"

#include <stdexcept>
#include <tuple>

namespace timesheet {
namespace {

void requireDate(const DayCell& cell)
{
    if (!cell.date.isValid()) throw std::invalid_argument("Не задана дата табеля");
}

template <class Statement>
void bindCell(Statement& statement, const DayCell& cell)
{
    statement.setParam("w_id", cell.worker);
    statement.setParam("smena", cell.shift);
    statement.setParam("data", cell.date);
}

auto monthKey(const DayCell& cell)
{
    return std::make_tuple(cell.worker, cell.shift, cell.date.year(), cell.date.month());
}

void lockMonthRow(Connection& connection, const DayCell& cell)
{
    Command lock(&connection);
    lock.setSql("select accounts_dep.h_tabel_lock_month(:w_id, :smena, :data)");
    bindCell(lock, cell);
    lock.execute();
}

// The server sums the cell under the month row's lock, as its own routines do.
void refreshCell(Connection& connection, const DayCell& cell)
{
    requireDate(cell);
    Command refresh(&connection);
    refresh.setSql("select accounts_dep.h_tabel_refresh_day(:w_id, :smena, :data)");
    bindCell(refresh, cell);
    refresh.execute();
}

}  // namespace

void updateAfterSave(Connection& connection, const DayCell& cell) { refreshCell(connection, cell); }

void updateAfterDeletion(Connection& connection, const DayCell& cell) { refreshCell(connection, cell); }

void updateAfterChange(Connection& connection, const DayCell& former, const DayCell& current)
{
    requireDate(former);
    requireDate(current);
    if (former == current) {
        refreshCell(connection, current);
        return;
    }
    Transaction transaction(connection);
    // Both month rows in one order on every workstation, so that two opposite moves wait
    // for each other instead of deadlocking.
    const bool formerFirst = monthKey(former) < monthKey(current);
    lockMonthRow(connection, formerFirst ? former : current);
    lockMonthRow(connection, formerFirst ? current : former);
    refreshCell(connection, current);
    refreshCell(connection, former);
    transaction.commit();
}

}  // namespace timesheet
