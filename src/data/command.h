#pragma once

#include "sql_params.h"

#include <QString>
#include <optional>

class Connection;

// A statement that returns no rows the caller browses: INSERT, UPDATE, DELETE, a call of a
// server routine. Named parameters as in Query; values survive between executions.
class Command {
public:
    explicit Command(Connection* connection = nullptr) : connection_(connection) {}

    void setConnection(Connection* connection) { connection_ = connection; }
    void setSql(const QString& sql);
    QString sql() const { return sql_; }
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;

    // Executes; throws DbError. Returns the number of rows affected.
    long long execute();
    // Executes a statement ending in "returning id" and gives the first column of its first
    // row; throws DbError when it returns no row.
    long long executeReturningId();
    // First column of the first row the last execution returned ("returning ..."), if any.
    std::optional<QString> returnedValue() const { return returned_; }

private:
    Connection* connection_ = nullptr;
    QString sql_;
    ParsedSql parsed_;
    Params params_;
    std::optional<QString> returned_;
};
