#pragma once

#include "data/command.h"
#include "data/connection.h"
#include "data/db_error.h"
#include "data/query.h"
#include "data/transaction.h"
#include "support/test_db.h"

#include <QString>
#include <QThread>
#include <QVariant>
#include <exception>
#include <functional>
#include <latch>
#include <string>
#include <thread>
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

// True once the server process `pid` waits for a lock, looked up on `observer` for up to `ms`.
inline bool waitsForLock(Connection& observer, long long pid, int ms)
{
    for (int waited = 0; waited < ms; waited += 10) {
        if (number(observer, "select count(*) from pg_locks where pid = :pid and not granted", {{"pid", pid}}) > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

// Two workstations at the point of a race: `hold` runs on a connection of its own, in a
// transaction left open; then `act` runs here and uses `waiter`. The held transaction commits
// once `waiter` waits for a lock, or after 3 s when it never does. Returns whether it waited;
// an error of `hold` is reported in `holdError`.
inline bool race(Connection& waiter, const std::function<void(Connection&)>& hold, const std::function<void()>& act,
                 QString* holdError = nullptr)
{
    const long long pid = number(waiter, "select pg_backend_pid()");
    std::latch held(1);
    bool waited = false;
    QString error;
    std::thread other([&] {
        bool counted = false;
        try {
            auto c = test_db::open();
            Transaction transaction(*c);
            hold(*c);
            held.count_down();
            counted = true;
            waited = waitsForLock(*c, pid, 3000);
            transaction.commit();
        } catch (const DbError& e) {
            error = e.message();
        }
        if (!counted) held.count_down();
    });
    held.wait();
    std::exception_ptr failure;
    if (error.isEmpty()) {
        try {
            act();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    other.join();
    if (failure) std::rethrow_exception(failure);
    if (holdError) *holdError = error;
    return waited;
}

}  // namespace sqltest
