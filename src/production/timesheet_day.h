#pragma once

#include <QDate>

class Connection;

// The time-sheet day cell of accounts_dep.h_tabel: for one worker (w_id), shift and day, the
// column d<day> of the row (worker, shift, month, year) holds the hours (`time`) of that
// worker's shift records of that shift and day.
//
// Callers run these inside the transaction that changed the shift records, after changing
// them, so that the cell and the records commit or fail together: the journal after a deletion,
// the shift record editor after a save (and, when a change moved a record, for its former cell
// too). The cell is summed by the server (accounts_dep.h_tabel_refresh_day), the same routine
// its own crew division uses: it takes the month row's transaction lock first and sums after,
// so writers of one month row run one after another on every workstation and the last one's
// sum sees the others' committed records. Every call throws DbError; std::invalid_argument for
// a null date.
namespace timesheet {

struct DayCell {
    int worker = 0;   // w_id: the person's s_code read as a number
    int shift = 0;    // 1..4
    QDate date;

    friend bool operator==(const DayCell&, const DayCell&) = default;
};

// After a record was stored: the cell := the day's sum; the month row is created when the
// worker has none yet for that shift (the other days keep the table's defaults).
void updateAfterSave(Connection& connection, const DayCell& cell);

// After a record was deleted: the cell := the day's sum (0 when no record is left). A month
// row is created only for a day that still has records.
void updateAfterDeletion(Connection& connection, const DayCell& cell);

// After a stored record was changed from `former` to `current`: `current` as after a save,
// and, when the change moved the record to another worker, shift or day, `former` as after a
// deletion, so that the old cell loses the hours that moved away.
void updateAfterChange(Connection& connection, const DayCell& former, const DayCell& current);

}  // namespace timesheet
