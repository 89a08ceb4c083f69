/*
 * Helpers that bind named values into a Command and run it, either plainly or through
 * executeOnReadRow against a row version captured earlier. The Shared variants use the data
 * module's cmd_all.
 */
#include "refbooks/statement.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/command.h"
#include "data/read_row.h"
#include "widgets/lookup_combo.h"

void executeStatement(Command& command, const QString& sql, StatementParams params)
{
    command.setSql(sql);
    // Parameter names come in as const char* and are converted as Latin-1, so they must be plain
    // ASCII identifiers such as "name".
    for (const auto& [name, value] : params) command.setParam(QString::fromLatin1(name), value);
    command.execute();
}

void executeShared(const QString& sql, StatementParams params)
{
    executeStatement(forms().DataModule6->cmd_all, sql, params);
}

void executeOnReadRow(Command& command, const QString& sql, StatementParams params, const ReadRow& row,
                      Query& list)
{
    command.setSql(sql);
    for (const auto& [name, value] : params) command.setParam(QString::fromLatin1(name), value);
    executeOnReadRow(command, row, list);
}

void executeSharedOnReadRow(const QString& sql, StatementParams params, const ReadRow& row, Query& list)
{
    executeOnReadRow(forms().DataModule6->cmd_all, sql, params, row, list);
}

qlonglong keyOrZero(const LookupCombo* lookup) { return lookup->hasChoice() ? lookup->keyValue() : 0; }
