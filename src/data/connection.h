#pragma once

#include "data/connection_limits.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

struct pg_conn;
struct pg_result;
class DbError;

// The one database connection of the client. Opening maps the connection string's keys to
// libpq (connection_string.h). Errors are raised as DbError with the server's message.
//
// Nothing waits forever: the connect gives up after the connect timeout, TCP keepalives find
// a silent peer, and a statement running longer than the delay shows the wait presenter
// (wait_presenter.h), whose cancel stops it on the server. A connection found broken before
// an action is opened again; a read that breaks is repeated once, a change is reported as a
// lost connection (SQLSTATE 08006). A deadlock or serialization failure of a statement outside
// a transaction is repeated once. One statement at a time: a statement asked for while
// another waits (a timer firing meanwhile) is refused with SQLSTATE 55006.
class Connection : public QObject {
    Q_OBJECT
public:
    // A read may be repeated on a new connection when the old one breaks under it.
    enum class Statement { Changes, Reads };

    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    void setConnectionString(const QString& text);
    QString connectionString() const { return connectionString_; }
    void setLimits(const ConnectionLimits& limits) { limits_ = limits; }
    const ConnectionLimits& limits() const { return limits_; }

    void open();   // throws DbError; a failed open leaves the connection closed
    void close();
    bool isOpen() const;

    // Executes SQL with positional parameters ($1...). Values are text (nullptr = NULL);
    // types are OIDs (0 lets the server infer the type from the context).
    // Returns the result on success (caller owns it) and throws DbError otherwise.
    pg_result* exec(const QByteArray& sql, const QList<QByteArray>& values = {},
                    const QList<bool>& isNull = {}, const QList<unsigned>& types = {},
                    Statement kind = Statement::Changes);

    // Runs statements without parameters and without a result (BEGIN, COMMIT...).
    void execSimple(const QByteArray& sql);

    bool inTransaction() const;
    pg_conn* handle() const { return conn_; }

signals:
    void opened();
    void closed();

private:
    enum class Outcome { Done, Lost, Cancelled };
    struct Attempt {
        Outcome outcome = Outcome::Done;
        pg_result* result = nullptr;
    };

    void ensureOpen() const;
    pg_conn* connectWithinLimit() const;
    void reconnect();
    void healBeforeAction();
    void readWhileIdle();
    Attempt runOnce(const QByteArray& sql, const QList<QByteArray>& values, const QList<bool>& isNull,
                    const QList<unsigned>& types);
    void dropConnection();
    [[noreturn]] void throwLost();

    QString connectionString_;
    ConnectionLimits limits_;
    QList<QPair<QByteArray, QByteArray>> parameters_;   // libpq keywords of the last open
    pg_conn* conn_ = nullptr;
    bool busy_ = false;
    bool closeRequested_ = false;
    bool transactionOpen_ = false;   // as the server last reported it
    bool transactionLost_ = false;   // broken inside a transaction, until its ROLLBACK
    bool abandoned_ = false;         // given up (a cancel the server never ended); opened again before use
};
