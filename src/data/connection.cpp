#include "data/connection.h"

#include "data/connection_string.h"
#include "data/db_error.h"
#include "data/server_wait.h"

#include <libpq-fe.h>

#include <QDeadlineTimer>

#include <thread>
#include <vector>

namespace {

QString lostText()
{
    return QObject::tr("Нет связи с сервером. Данные не сохранены, повторите действие.");
}

bool isRollback(const QByteArray& sql) { return sql.trimmed().compare("ROLLBACK", Qt::CaseInsensitive) == 0; }

// What the server reports as worth one more try of a statement that ran on its own.
bool isTransient(const PGresult* result)
{
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return state && (qstrcmp(state, "40P01") == 0 || qstrcmp(state, "40001") == 0);
}

bool isCancelled(const PGresult* result)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state && qstrcmp(state, "57014") == 0;
}

bool failed(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
}

// PQcancel opens a connection of its own and waits for the server to close it, without a
// time limit: a server that accepts and never answers would hold the window for good. So the
// request goes from a thread of its own; the statement's wait goes on up to the cancel grace,
// after which the connection is given up (runOnce). The thread owns its cancel object alone.
void cancelOnServer(PGconn* conn)
{
    PGcancel* cancel = PQgetCancel(conn);
    if (!cancel) return;
    std::thread([cancel] {
        char message[256];
        PQcancel(cancel, message, sizeof message);
        PQfreeCancel(cancel);
    }).detach();
}

// Marks the connection busy for one statement or connect; a close asked for meanwhile (a
// window closing from a timer) happens once it is over.
class BusyScope {
public:
    BusyScope(bool& busy, bool& closeRequested, Connection& connection)
        : busy_(busy), closeRequested_(closeRequested), connection_(connection)
    {
        busy_ = true;
    }
    ~BusyScope()
    {
        busy_ = false;
        if (closeRequested_) {
            closeRequested_ = false;
            connection_.close();
        }
    }

private:
    bool& busy_;
    bool& closeRequested_;
    Connection& connection_;
};

}  // namespace

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection()
{
    closeRequested_ = false;
    busy_ = false;
    close();
}

void Connection::setConnectionString(const QString& text) { connectionString_ = text; }

void Connection::open()
{
    if (busy_) throw DbError(tr("Дождитесь окончания выполняемого запроса и повторите действие."), "55006");
    close();
    parameters_ = connection_string::toLibpq(connectionString_);
    const auto add = [this](const char* key, const QByteArray& value) { parameters_.append({key, value}); };
    add("client_encoding", "UTF8");
    add("application_name", "erp-client");
    add("connect_timeout", QByteArray::number(limits_.connectTimeoutSeconds));
    // A peer that vanished without closing (cable, power) is found by the keepalives.
    add("keepalives", "1");
    add("keepalives_idle", QByteArray::number(limits_.keepaliveIdleSeconds));
    add("keepalives_interval", QByteArray::number(limits_.keepaliveIntervalSeconds));
    add("keepalives_count", QByteArray::number(limits_.keepaliveCount));

    BusyScope busy(busy_, closeRequested_, *this);
    conn_ = connectWithinLimit();
    transactionOpen_ = transactionLost_ = abandoned_ = false;
    emit opened();
}

PGconn* Connection::connectWithinLimit() const
{
    std::vector<const char*> keys;
    std::vector<const char*> values;
    for (const auto& [k, v] : parameters_) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);

    PGconn* conn = PQconnectStartParams(keys.data(), values.data(), 0);
    const auto fail = [conn](const QString& message, const QString& state = {}) {
        // libpq's text names the host and the user, never the password.
        const QString libpq = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
        PQfinish(conn);
        const QString text = !message.isEmpty() ? message
                             : libpq.isEmpty()  ? tr("Не удалось подключиться к БД")
                                                : libpq;
        return DbError(text, state);
    };
    if (!conn || PQstatus(conn) == CONNECTION_BAD) throw fail({});

    ServerWait wait(limits_.waitBoxDelayMs);
    const QDeadlineTimer deadline(qint64(limits_.connectTimeoutSeconds) * 1000);
    PostgresPollingStatusType polling = PGRES_POLLING_WRITING;
    while (polling != PGRES_POLLING_OK) {
        if (polling == PGRES_POLLING_FAILED) throw fail({});
        switch (wait.waitFor(PQsocket(conn), polling == PGRES_POLLING_WRITING, deadline)) {
        case ServerWait::Outcome::TimedOut:
            throw fail(tr("Сервер не ответил за %1 с. Проверьте сеть и сервер и повторите попытку.")
                           .arg(limits_.connectTimeoutSeconds),
                       "08001");
        case ServerWait::Outcome::Cancelled:
            throw fail(tr("Подключение отменено. Повторите попытку, когда сервер будет доступен."), "08001");
        case ServerWait::Outcome::Ready:
            break;
        }
        polling = PQconnectPoll(conn);
    }
    return conn;
}

void Connection::close()
{
    if (!conn_) return;
    if (busy_) {
        closeRequested_ = true;
        return;
    }
    PQfinish(conn_);
    conn_ = nullptr;
    emit closed();
}

bool Connection::isOpen() const { return conn_ != nullptr && !abandoned_ && PQstatus(conn_) == CONNECTION_OK; }

void Connection::ensureOpen() const
{
    if (!conn_) throw DbError(tr("Нет подключения к БД"));
}

void Connection::throwLost() { throw DbError(lostText(), "08006"); }

void Connection::dropConnection() { abandoned_ = true; }

void Connection::readWhileIdle()
{
    // A server that restarted or ended this session has sent its farewell and closed the
    // socket; reading it now marks the connection broken before the action, not during it.
    for (int i = 0; i < 16 && PQstatus(conn_) == CONNECTION_OK; ++i) {
        ServerWait probe(0);
        const int socket = PQsocket(conn_);
        if (socket < 0) return;
        if (probe.waitFor(socket, false, QDeadlineTimer(0)) != ServerWait::Outcome::Ready) return;
        if (!PQconsumeInput(conn_)) return;
        PQisBusy(conn_);   // parses what came (a notice, the server's farewell)
    }
}

void Connection::reconnect()
{
    PGconn* fresh = nullptr;
    try {
        fresh = connectWithinLimit();
    } catch (const DbError&) {
        throwLost();
    }
    PQfinish(conn_);
    conn_ = fresh;
    abandoned_ = transactionOpen_ = false;
}

void Connection::healBeforeAction()
{
    if (!abandoned_) readWhileIdle();
    if (!abandoned_ && PQstatus(conn_) == CONNECTION_OK) return;
    if (transactionOpen_) {
        // The server rolled the transaction back: its remaining statements must not run on
        // their own on a new connection.
        transactionOpen_ = false;
        transactionLost_ = true;
        throwLost();
    }
    reconnect();
}

Connection::Attempt Connection::runOnce(const QByteArray& sql, const QList<QByteArray>& values,
                                        const QList<bool>& isNull, const QList<unsigned>& types)
{
    const int n = static_cast<int>(values.size());
    std::vector<const char*> vals(n);
    std::vector<Oid> oids(n, 0);
    for (int i = 0; i < n; ++i) {
        vals[i] = (i < isNull.size() && isNull[i]) ? nullptr : values[i].constData();
        if (i < types.size()) oids[i] = types[i];
    }
    if (!PQsendQueryParams(conn_, sql.constData(), n, oids.data(), vals.data(), nullptr, nullptr, 0))
        return {PQstatus(conn_) == CONNECTION_BAD ? Outcome::Lost : Outcome::Done, nullptr};

    ServerWait wait(limits_.waitBoxDelayMs);
    QDeadlineTimer deadline(QDeadlineTimer::Forever);
    bool cancelSent = false;
    PGresult* kept = nullptr;
    for (;;) {
        if (!PQconsumeInput(conn_)) break;
        if (PQisBusy(conn_)) {
            const ServerWait::Outcome outcome = wait.waitFor(PQsocket(conn_), false, deadline);
            if (outcome == ServerWait::Outcome::Cancelled) {
                cancelOnServer(conn_);
                cancelSent = true;
                deadline.setRemainingTime(qint64(limits_.cancelGraceSeconds) * 1000);
            } else if (outcome == ServerWait::Outcome::TimedOut) {
                // The server does not even end the cancelled statement: give the connection up.
                if (kept) PQclear(kept);
                dropConnection();
                return {Outcome::Cancelled, nullptr};
            }
            continue;
        }
        PGresult* result = PQgetResult(conn_);
        if (!result) break;
        // The first failure is the one to report.
        if (kept && failed(kept)) {
            PQclear(result);
        } else {
            if (kept) PQclear(kept);
            kept = result;
        }
    }
    if (PQstatus(conn_) == CONNECTION_BAD) {
        if (kept) PQclear(kept);
        return {Outcome::Lost, nullptr};
    }
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    transactionOpen_ = status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
    if (cancelSent && isCancelled(kept)) {
        PQclear(kept);
        return {Outcome::Cancelled, nullptr};
    }
    return {Outcome::Done, kept};
}

PGresult* Connection::exec(const QByteArray& sql, const QList<QByteArray>& values,
                           const QList<bool>& isNull, const QList<unsigned>& types, Statement kind)
{
    // A timer or a window's activation must not start a second statement on the busy
    // connection (nor on one being opened).
    if (busy_) throw DbError(tr("Дождитесь окончания выполняемого запроса и повторите действие."), "55006");
    ensureOpen();
    BusyScope busy(busy_, closeRequested_, *this);

    // Nothing of a transaction that broke is left on the server: its ROLLBACK is done.
    const auto rolledBack = [] { return PQmakeEmptyPGresult(nullptr, PGRES_COMMAND_OK); };
    if (transactionLost_) {
        if (!isRollback(sql)) throwLost();
        transactionLost_ = false;
        return rolledBack();
    }
    try {
        healBeforeAction();
    } catch (const DbError&) {
        if (!isRollback(sql)) throw;
        transactionLost_ = false;
        return rolledBack();
    }

    for (int attempt = 0;; ++attempt) {
        const bool inTransaction = transactionOpen_;
        Attempt done = runOnce(sql, values, isNull, types);
        switch (done.outcome) {
        case Outcome::Lost:
            if (inTransaction) {
                transactionOpen_ = false;
                if (isRollback(sql)) return rolledBack();
                transactionLost_ = true;
                throwLost();
            }
            // A read changed nothing: it runs once more on a new connection.
            if (kind == Statement::Reads && attempt == 0) {
                reconnect();
                continue;
            }
            throwLost();
        case Outcome::Cancelled:
            if (abandoned_ && inTransaction) {
                transactionOpen_ = false;
                transactionLost_ = true;
            }
            throw DbError(tr("Запрос отменён, данные не сохранены. Повторите действие, когда будет нужно."),
                          "57014");
        case Outcome::Done:
            break;
        }
        PGresult* result = done.result;
        if (!result) throw DbError::fromResult(nullptr, QString::fromUtf8(PQerrorMessage(conn_)));
        if (!failed(result)) return result;
        // A statement on its own that lost a deadlock or a serialization conflict was rolled
        // back whole; one more run is safe. Inside a transaction the caller decides.
        if (!inTransaction && attempt == 0 && isTransient(result)) {
            PQclear(result);
            continue;
        }
        DbError error = DbError::fromResult(result, QString::fromUtf8(PQerrorMessage(conn_)));
        PQclear(result);
        throw error;
    }
}

void Connection::execSimple(const QByteArray& sql) { PQclear(exec(sql)); }

bool Connection::inTransaction() const { return conn_ && (transactionOpen_ || transactionLost_); }
