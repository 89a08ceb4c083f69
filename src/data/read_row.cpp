/*
 * Runs a command bound to the list row's id and row_version; when execute returns zero, re-reads
 * the list and throws RowChangedError.
 */
#include "data/read_row.h"

#include "data/command.h"
#include "data/query.h"

ReadRow ReadRow::current(const Query& list)
{
    return {list.field("id").asInt64(), list.field("row_version").asString()};
}

RowChangedError::RowChangedError()
    : std::runtime_error("Запись изменена или удалена другим пользователем. Список прочитан заново: "
                         "откройте запись снова и проверьте её значения.")
{
}

void executeOnReadRow(Command& command, const ReadRow& row, Query& list)
{
    command.setParam(QStringLiteral("id"), row.id);
    command.setParam(QStringLiteral("row_version"), row.version);
    if (command.execute() != 0) return;
    // Refreshing before the throw leaves the list re-read when the error is shown.
    list.refresh();
    throw RowChangedError();
}
