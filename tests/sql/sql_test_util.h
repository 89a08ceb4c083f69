#pragma once

#include "data/command.h"
#include "data/connection.h"
#include "data/db_error.h"
#include "data/query.h"
#include "support/test_db.h"

#include <QString>
#include <QVariant>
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

}  // namespace sqltest
