/*
 * Runs one statement with named parameters. setSql parses the text once and values collect in
 * params_. execute binds the values in the parsed order, sends them through Connection::exec,
 * keeps the first returned cell and returns the count of affected rows.
 */
#include "data/command.h"

#include "data/connection.h"
#include "data/db_error.h"

#include <libpq-fe.h>

#include <memory>

namespace {
struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;
}  // namespace

void Command::setSql(const QString& sql)
{
    sql_ = sql;
    parsed_ = parseNamedParameters(sql);
}

void Command::setParam(const QString& name, const QVariant& value) { params_.setValue(name, value); }

QVariant Command::param(const QString& name) const { return params_.value(name); }

long long Command::execute()
{
    if (!connection_) throw DbError(QObject::tr("Нет подключения к БД"));
    QList<QByteArray> values;
    QList<bool> nulls;
    QList<unsigned> types;
    params_.bind(parsed_.names, values, nulls, types);
    ResultPtr result;
    try {
        result.reset(connection_->exec(parsed_.text, values, nulls, types));
    } catch (DbError& e) {
        e.setStatement(sql_);
        throw;
    }
    returned_.reset();
    if (PQresultStatus(result.get()) == PGRES_TUPLES_OK && PQntuples(result.get()) > 0
        && PQnfields(result.get()) > 0 && !PQgetisnull(result.get(), 0, 0))
        returned_ = QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
    const char* affected = PQcmdTuples(result.get());
    // PQcmdTuples gives the count as text ("3" after "UPDATE 3") and an empty string for
    // statements that report none, which yields 0.
    return (affected && *affected) ? std::strtoll(affected, nullptr, 10) : 0;
}

long long Command::executeReturningId()
{
    execute();
    bool ok = false;
    // ok stays false when nothing came back or the text is not an integer, so both cases end in
    // the throw.
    const long long id = returned_ ? returned_->toLongLong(&ok) : 0;
    if (!ok) throw DbError(QObject::tr("Команда не вернула ключ записи"));
    return id;
}
