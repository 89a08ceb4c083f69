#pragma once

#include <QString>

class Query;

// The legacy operation list (operations with their item, kind and price) as the export reads it.
QString legacyOperationsSql();

// Writes the list into a new spreadsheet: a title row "Марка", "Операция", "Цена", "Вид",
// then one row per operation, the price in the user's number format; then shows it.
// The query is opened for the export and closed afterwards.
void exportLegacyOperations(Query& operations);
