#pragma once

#include "data/command.h"
#include "data/connection.h"
#include "data/db_error.h"
#include "data/query.h"
#include "data/transaction.h"
#include "support/concurrent_sessions.h"
#include "support/test_db.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>
#include <memory>
#include <utility>

// Small helpers for the tests of the reference database: one value of a statement, and a
// statement run for its effect, both with named parameters bound as the client binds them.
namespace sqltest {

using Binds = std::vector<std::pair<const char*, QVariant>>;

inline void bind(Query& q, const Binds& params)
{
    for (const auto& [name, value] : params) q.setParam(QString::fromUtf8(name), value);
}

inline QVariant scalar(Connection& c, const QString& sql, const Binds& params = {})
{
    Query q(&c);
    q.setSql(sql);
    bind(q, params);
    q.open();
    if (q.isEmpty()) return {};
    return q.field(0).value();
}

inline long long number(Connection& c, const QString& sql, const Binds& params = {})
{
    Query q(&c);
    q.setSql(sql);
    bind(q, params);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInt64();
}

inline double real(Connection& c, const QString& sql, const Binds& params = {})
{
    Query q(&c);
    q.setSql(sql);
    bind(q, params);
    q.open();
    return q.isEmpty() ? 0.0 : q.field(0).asDouble();
}

inline long long exec(Connection& c, const QString& sql, const Binds& params = {})
{
    Command cmd(&c);
    cmd.setSql(sql);
    for (const auto& [name, value] : params) cmd.setParam(QString::fromUtf8(name), value);
    return cmd.execute();
}

inline long long insertId(Connection& c, const QString& sql, const Binds& params = {})
{
    Command cmd(&c);
    cmd.setSql(sql);
    for (const auto& [name, value] : params) cmd.setParam(QString::fromUtf8(name), value);
    return cmd.executeReturningId();
}

// A connection as a plant login, with the password the test cluster gives every login.
inline std::unique_ptr<Connection> logIn(const QString& name)
{
    auto c = std::make_unique<Connection>();
    c->setConnectionString(test_db::connectionStringFor(name, test_db::rolePassword()));
    c->open();
    return c;
}

// SQLSTATE of the error the statement raises, empty when it succeeds.
inline std::string errorState(Connection& c, const QString& sql, const Binds& params = {})
{
    try {
        exec(c, sql, params);
    } catch (const DbError& e) {
        return e.sqlState().toStdString();
    }
    return {};
}

// Shift records of a test go whatever their state. Accepted records, their consumption and
// their crew are kept by the database for good; the test's own are removed with the session's
// triggers off, so their consumption and crew are removed first by hand.
inline void purgeShiftRecords(Connection& c, const QString& where, const Binds& params = {})
{
    Transaction purge(c);
    exec(c, "set local session_replication_role = replica");
    const QString records = "select id from accounts_dep.smena where " + where;
    exec(c, "delete from accounts_dep.smena_gds_use where id_smena in (" + records + ")", params);
    exec(c, "delete from accounts_dep.person_temp where id_smena in (" + records + ")", params);
    exec(c, "delete from accounts_dep.smena where " + where, params);
    purge.commit();
}

// Two workstations at the point of a race: `hold` runs on a connection of its own, in a
// transaction left open; then `act` runs here and uses `waiter`. The held transaction commits
// once `waiter` waits for a lock, or when `act` ends without ever waiting. Returns whether it
// waited; an error of `hold` is reported in `holdError` and `act` does not run.
inline bool race(Connection& waiter, const std::function<void(Connection&)>& hold, const std::function<void()>& act,
                 QString* holdError = nullptr)
{
    auto other = test_db::open();
    try {
        other->execSimple("BEGIN");
        hold(*other);
    } catch (const DbError& e) {
        if (holdError) *holdError = e.message();
        return false;
    }
    return concurrent_sessions::actWhileHolding(*other, concurrent_sessions::backendPid(waiter), act);
}

}  // namespace sqltest
