#pragma once

#include <QString>
#include <stdexcept>

class Command;
class Query;

// The row a window read and shows: its id and its version as read with the list row
// (PostgreSQL's xmin, selected as `row_version`). A change or deletion names both in its
// WHERE (`id = :id AND xmin::text = :row_version`), so it acts only on the row as the user
// saw it: another workstation's change or deletion in between makes it touch nothing.
struct ReadRow {
    qlonglong id = 0;
    QString version;

    // The id and row_version of the list's current row.
    static ReadRow current(const Query& list);
};

// A change or deletion touched no row: the row was changed or deleted by another workstation
// after it was read. The text is what the user is shown.
class RowChangedError : public std::runtime_error {
public:
    RowChangedError();
};

// Binds `row` as :id and :row_version and executes. When no row is touched, reads `list`
// again (keeping its row number) so that it shows the row as it is now, and throws
// RowChangedError; the window shows it in the error box and keeps the typed values.
void executeOnReadRow(Command& command, const ReadRow& row, Query& list);
