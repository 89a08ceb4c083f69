#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

// The labels the windows show for the columns of a table, so that an error of the server
// that names a column or a constraint can name the field as the user sees it ("Склад").
// A window registers the labels of the table it writes once (again is harmless; a later
// label of the same column wins). Tables are named "schema.table".
void registerFieldLabels(const QString& table,
                         std::initializer_list<std::pair<QString, QString>> labels);

// The label of the column, empty when no window has named it.
QString fieldLabel(const QString& schema, const QString& table, const QString& column);
