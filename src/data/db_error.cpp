#include "data/db_error.h"

#include <libpq-fe.h>

DbError::DbError(const QString& message, const QString& sqlState)
    : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState)
{
}

DbError DbError::fromResult(const pg_result* result, const QString& fallback)
{
    if (!result) return DbError(fallback.trimmed());
    auto fieldOf = [result](int code) {
        const char* v = PQresultErrorField(result, code);
        return v ? QString::fromUtf8(v) : QString();
    };
    QString message = fieldOf(PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty()) message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    if (message.isEmpty()) message = fallback.trimmed();
    const QString detail = fieldOf(PG_DIAG_MESSAGE_DETAIL);
    if (!detail.isEmpty()) message += "\n" + detail;
    return DbError(message, fieldOf(PG_DIAG_SQLSTATE));
}
