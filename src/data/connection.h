#pragma once

#include <QHash>
#include <QObject>
#include <QString>

struct pg_conn;
struct pg_result;

// The one database connection of the client. Opening maps the connection string's keys to
// libpq (connection_string.h). Errors are raised as DbError with the server's message.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    void setConnectionString(const QString& text);
    QString connectionString() const { return connectionString_; }

    void open();   // throws DbError; a failed open leaves the connection closed
    void close();
    bool isOpen() const;

    // Executes SQL with positional parameters ($1...). Values are text (nullptr = NULL);
    // types are OIDs (0 lets the server infer the type from the context).
    // Returns the result on success (caller owns it) and throws DbError otherwise.
    pg_result* exec(const QByteArray& sql, const QList<QByteArray>& values = {},
                    const QList<bool>& isNull = {}, const QList<unsigned>& types = {});

    // Runs statements without parameters and without a result (BEGIN, COMMIT...).
    void execSimple(const QByteArray& sql);

    bool inTransaction() const;
    pg_conn* handle() const { return conn_; }

signals:
    void opened();
    void closed();

private:
    void ensureOpen() const;

    QString connectionString_;
    pg_conn* conn_ = nullptr;
};
