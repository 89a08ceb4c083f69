/*
 * Keeps one process-wide hash from "schema.table.column" to label. Lookup rebuilds the same key
 * from the three parts it is given.
 */
#include "widgets/field_labels.h"

#include <QHash>

namespace {
// "schema.table.column" -> label
QHash<QString, QString>& labels()
{
    static QHash<QString, QString> instance;
    return instance;
}
}  // namespace

void registerFieldLabels(const QString& table,
                         std::initializer_list<std::pair<QString, QString>> list)
{
    // insert replaces an existing key, so the latest label wins.
    for (const auto& [column, label] : list)
        labels().insert(table + '.' + column, label);
}

QString fieldLabel(const QString& schema, const QString& table, const QString& column)
{
    if (column.isEmpty()) return {};
    return labels().value(schema + '.' + table + '.' + column);
}
