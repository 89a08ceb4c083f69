#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

class Command;
class LookupCombo;
class Query;
struct ReadRow;

using StatementParams = std::initializer_list<std::pair<const char*, QVariant>>;

// Puts a statement with its bound values into a command and executes it (throws DbError).
void executeStatement(Command& command, const QString& sql, StatementParams params);

// The data module's shared command cmd_all.
void executeShared(const QString& sql, StatementParams params);

// A change or deletion of the row as read (its SQL names :id and :row_version): throws
// RowChangedError, after reading `list` again, when the row was changed or deleted meanwhile.
void executeOnReadRow(Command& command, const QString& sql, StatementParams params, const ReadRow& row,
                      Query& list);
void executeSharedOnReadRow(const QString& sql, StatementParams params, const ReadRow& row, Query& list);

// The id a lookup stands for in a statement: its key, or 0 when it shows no row.
qlonglong keyOrZero(const LookupCombo* lookup);
