#pragma once

#include <QString>

class Query;
struct ReportDefinition;

// Writes an open report into a new workbook and hands it to the desktop: sheet "Отчет" holds
// the column titles in row 1 and the rows as the grid shows them (sort applied, the totals
// row last), numbers as numbers; sheet "Диаграмма" holds a bar chart of the report's main
// figure, one bar per row above the totals. `caption` (the report and its period) titles the
// chart. The query's current row is kept.
void exportReport(const ReportDefinition& report, Query& rows, const QString& caption);
