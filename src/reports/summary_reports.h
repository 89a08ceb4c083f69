#pragma once

#include "widgets/grid_column.h"

#include <QList>
#include <QString>

// The three summary reports: what each reads, the columns it shows and exports, and the
// figure its chart draws. Pure description; the window and the export read it.
enum class ReportKind { Pay = 0, Output = 1, Consumption = 2 };

struct ReportColumn {
    QString title;
    QString field;
    int width = 100;
    bool number = false;   // right-aligned, exported as a number
};

struct ReportDefinition {
    ReportKind kind;
    QString title;
    const char* sql;
    QList<ReportColumn> columns;
    QString firstSortField;   // the order the report opens in
    QString labelField;       // what each bar of the chart is labelled with
    QStringList chartFields;  // the main figure(s), one series each
};

const QList<ReportDefinition>& summaryReports();
const ReportDefinition& summaryReport(ReportKind kind);

QList<GridColumn> gridColumns(const ReportDefinition& report);

// The sort after a click on the title of `field`: ascending, or descending when the report is
// already sorted ascending by it. The totals row stays last whatever the order.
QString reportTitleSort(const QString& field, const QString& currentSort);
// The sort a report opens in.
QString reportFirstSort(const ReportDefinition& report);
