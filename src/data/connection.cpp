#include "data/connection.h"

#include "data/connection_string.h"
#include "data/db_error.h"

#include <libpq-fe.h>

#include <vector>

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() { close(); }

void Connection::setConnectionString(const QString& text) { connectionString_ = text; }

void Connection::open()
{
    close();
    const auto pairs = connection_string::toLibpq(connectionString_);
    std::vector<const char*> keys;
    std::vector<const char*> values;
    for (const auto& [k, v] : pairs) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    keys.push_back("application_name");
    values.push_back("erp-client");
    keys.push_back(nullptr);
    values.push_back(nullptr);

    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq's text names the host and the user, never the password.
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw DbError(message.isEmpty() ? tr("Не удалось подключиться к БД") : message);
    }
    conn_ = conn;
    emit opened();
}

void Connection::close()
{
    if (!conn_) return;
    PQfinish(conn_);
    conn_ = nullptr;
    emit closed();
}

bool Connection::isOpen() const { return conn_ != nullptr && PQstatus(conn_) == CONNECTION_OK; }

void Connection::ensureOpen() const
{
    if (!conn_) throw DbError(tr("Нет подключения к БД"));
}

PGresult* Connection::exec(const QByteArray& sql, const QList<QByteArray>& values,
                           const QList<bool>& isNull, const QList<unsigned>& types)
{
    ensureOpen();
    const int n = static_cast<int>(values.size());
    std::vector<const char*> vals(n);
    std::vector<Oid> oids(n, 0);
    for (int i = 0; i < n; ++i) {
        vals[i] = (i < isNull.size() && isNull[i]) ? nullptr : values[i].constData();
        if (i < types.size()) oids[i] = types[i];
    }
    PGresult* res = PQexecParams(conn_, sql.constData(), n, oids.data(), vals.data(), nullptr,
                                 nullptr, 0);
    // A connection lost between statements is re-established once, so that the next action
    // of the user works again; the failed statement itself still reports its error.
    if (PQstatus(conn_) == CONNECTION_BAD) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        if (res) PQclear(res);
        PQreset(conn_);
        throw DbError(message);
    }
    const ExecStatusType status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        DbError error = DbError::fromResult(res, QString::fromUtf8(PQerrorMessage(conn_)));
        PQclear(res);
        throw error;
    }
    return res;
}

void Connection::execSimple(const QByteArray& sql) { PQclear(exec(sql)); }

bool Connection::inTransaction() const
{
    return conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE;
}
