/*
 * Edits a table row by its physical row id. setTableName builds a SELECT that adds ctid as text
 * after the table's own columns, and edit remembers the current row's ctid. setFieldValue collects
 * changed columns in pending_. post writes them with one INSERT or UPDATE, then reopens the table
 * on the written row. State goes from Browse to Edit or Insert and back; cancel drops pending
 * values without touching the server.
 */
#include "data/table.h"

#include "data/command.h"
#include "data/db_error.h"

#include <QRegularExpression>

namespace {

// A plain identifier stays as written (the server folds its case); anything else is quoted.
QString identifier(const QString& part)
{
    static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
    // Example: "ver" stays as written, while "Ver" becomes "\"Ver\"" so its case survives.
    if (plain.match(part).hasMatch()) return part;
    QString q = part;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

QString qualified(const QString& name)
{
    QStringList parts;
    // "schema.table" is quoted part by part. Any dot splits the name.
    for (const QString& p : name.split('.')) parts << identifier(p);
    return parts.join('.');
}

}  // namespace

Table::Table(Connection* connection, QObject* parent) : Query(connection, parent) {}

void Table::setTableName(const QString& name)
{
    tableName_ = name;
    // The row id comes last so that the table's own columns keep their positions.
    setSql("SELECT t.*, t.ctid::text AS erp_row_id FROM " + qualified(name) + " t");
}

void Table::edit()
{
    if (state_ != State::Browse) return;
    if (isEmpty()) {
        append();
        return;
    }
    editedCtid_ = field("erp_row_id").asString();
    pending_.clear();
    state_ = State::Edit;
}

void Table::append()
{
    pending_.clear();
    editedCtid_.clear();
    state_ = State::Insert;
}

void Table::setFieldValue(const QString& name, const QVariant& value)
{
    if (state_ == State::Browse) throw DbError(tr("Набор данных не в режиме правки"));
    // Setting the same column again overwrites its value. Columns never set stay out of the
    // statement.
    pending_[name] = value;
}

void Table::cancel()
{
    pending_.clear();
    state_ = State::Browse;
}

void Table::post()
{
    if (state_ == State::Browse) return;
    Command command(connection());
    QStringList columns, placeholders, assignments;
    int n = 0;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it, ++n) {
        // Parameters are named p0, p1… rather than after the column, so any column name gives a
        // valid parameter. Hash order is arbitrary, but columns, placeholders and assignments are
        // built in the same pass and stay paired.
        const QString param = "p" + QString::number(n);
        command.setParam(param, it.value());
        columns << identifier(it.key());
        placeholders << ":" + param;
        assignments << identifier(it.key()) + "=:" + param;
    }
    const bool inserting = state_ == State::Insert;
    if (inserting) {
        command.setSql("INSERT INTO " + qualified(tableName_)
                       + (columns.isEmpty() ? QString(" DEFAULT VALUES")
                                            : "(" + columns.join(',') + ") VALUES(" + placeholders.join(',') + ")")
                       + " RETURNING ctid::text");
    } else if (!assignments.isEmpty()) {
        command.setParam("row_id", editedCtid_);
        command.setSql("UPDATE " + qualified(tableName_) + " SET " + assignments.join(',')
                       + " WHERE ctid=:row_id::tid RETURNING ctid::text");
    }
    QString rowId = editedCtid_;
    if (!command.sql().isEmpty()) {
        if (command.execute() == 0 && !inserting)
            throw DbError(tr("Запись изменена или удалена другим пользователем"));
        // An UPDATE gives the row a new ctid, so the returned value, not editedCtid_, is what to
        // locate after the reopen.
        rowId = command.returnedValue().value_or(QString());
    }
    state_ = State::Browse;
    pending_.clear();
    // Reopening re-reads every row, so the new or changed row shows as the server stored it.
    close();
    open();
    locate("erp_row_id", rowId);
}
