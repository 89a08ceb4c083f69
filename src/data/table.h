#pragma once

#include "query.h"

#include <QHash>
#include <QVariant>

// A whole table opened as a dataset, with append, edit and post. Rows are identified by
// their physical row id (ctid), so tables without a key column (ver) are editable too.
class Table : public Query {
    Q_OBJECT
public:
    explicit Table(Connection* connection = nullptr, QObject* parent = nullptr);

    // "ver" or "schema.table"; the name is the program's own constant, quoted as identifier.
    void setTableName(const QString& name);
    QString tableName() const { return tableName_; }

    enum class State { Browse, Edit, Insert };
    State state() const { return state_; }

    void edit();     // edit the current row (appends when the table is empty)
    void append();   // start a new row
    void setFieldValue(const QString& name, const QVariant& value);
    void post();     // throws DbError; re-reads the table and keeps the row current
    void cancel();

private:
    QString tableName_;
    State state_ = State::Browse;
    QHash<QString, QVariant> pending_;
    QString editedCtid_;
};
