#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

class Command;
class LookupCombo;

using StatementParams = std::initializer_list<std::pair<const char*, QVariant>>;

// Puts a statement with its bound values into a command and executes it (throws DbError).
void executeStatement(Command& command, const QString& sql, StatementParams params);

// The data module's shared command cmd_all.
void executeShared(const QString& sql, StatementParams params);

// The id a lookup stands for in a statement: its key, or 0 when it shows no row.
qlonglong keyOrZero(const LookupCombo* lookup);
