/*
 * Builds DbError values. The plain constructor keeps the message and SQLSTATE. fromResult fills
 * these, and the named schema, table, column and constraint, from a failed libpq result.
 * fromDelete reads the statement that setStatement recorded.
 */
#include "data/db_error.h"

#include <libpq-fe.h>

DbError::DbError(const QString& message, const QString& sqlState)
    : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState)
{
}

bool DbError::fromDelete() const
{
    return statement_.trimmed().startsWith(QLatin1String("delete"), Qt::CaseInsensitive);
}

DbError DbError::fromResult(const pg_result* result, const QString& fallback)
{
    // Without a result, only the fallback text remains and the SQLSTATE is empty.
    if (!result) return DbError(fallback.trimmed());
    auto fieldOf = [result](int code) {
        const char* v = PQresultErrorField(result, code);
        return v ? QString::fromUtf8(v) : QString();
    };
    QString message = fieldOf(PG_DIAG_MESSAGE_PRIMARY);
    // The primary field can be absent, so the whole error text and then the fallback are tried in
    // turn.
    if (message.isEmpty()) message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    if (message.isEmpty()) message = fallback.trimmed();
    const QString detail = fieldOf(PG_DIAG_MESSAGE_DETAIL);
    if (!detail.isEmpty()) message += "\n" + detail;
    DbError error(message, fieldOf(PG_DIAG_SQLSTATE));
    error.schema_ = fieldOf(PG_DIAG_SCHEMA_NAME);
    error.table_ = fieldOf(PG_DIAG_TABLE_NAME);
    error.column_ = fieldOf(PG_DIAG_COLUMN_NAME);
    error.constraint_ = fieldOf(PG_DIAG_CONSTRAINT_NAME);
    // The server's source function names a PL/pgSQL RAISE whatever language it speaks.
    error.raisedByRoutine_ = fieldOf(PG_DIAG_SOURCE_FUNCTION) == QLatin1String("exec_stmt_raise");
    return error;
}
