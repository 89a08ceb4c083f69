/*
 * Builds a two-sheet workbook from a report definition and its open query. Sheet 1 gets the column
 * titles in row 1 and each query row from row 2. Sheet 2 gets a bar chart over the rows that are
 * not totals. Every workbook call returns an error string, and the lambda keeps only the first
 * one. If any call failed, an error dialog is shown and the workbook is dropped; otherwise it goes
 * to showWorkbook. If newWorkbook gives no workbook, nothing is written or shown.
 */
#include "reports/report_workbook.h"

#include "data/query.h"
#include "excel/excel_writer.h"
#include "excel/xlsx_workbook.h"
#include "reports/summary_reports.h"
#include "widgets/dialogs.h"

namespace {
constexpr int kDataSheet = 1;
constexpr int kChartSheet = 2;

// Gives the 1-based sheet column of a field, or 1 when the report has no such column. In the pay
// report, "fio" gives 1 and "summa" gives 7.
int columnOf(const ReportDefinition& report, const QString& field)
{
    for (int i = 0; i < report.columns.size(); ++i)
        if (report.columns[i].field == field) return i + 1;
    return 1;
}
}  // namespace

void exportReport(const ReportDefinition& report, Query& rows, const QString& caption)
{
    std::unique_ptr<XlsxWorkbook> book = newWorkbook({QStringLiteral("Отчет"), QStringLiteral("Диаграмма")});
    if (!book) return;
    QString failure;
    const auto keep = [&failure](const QString& error) {
        // Only the first error is kept. Writing goes on after a failure, so the message names the
        // earliest fault.
        if (failure.isEmpty()) failure = error;
    };
    for (int c = 0; c < report.columns.size(); ++c) {
        keep(book->writeText(kDataSheet, c + 1, 1, report.columns[c].title));
        keep(book->setColumnPixels(kDataSheet, c + 1, report.columns[c].width));
    }
    const int count = rows.recordCount();
    int dataRows = 0;
    for (int r = 0; r < count; ++r) {
        // Row 1 holds the titles, so query row 0 lands on sheet row 2.
        const int sheetRow = r + 2;
        // Counts the rows whose is_total is 0. The chart range below covers sheet rows 2 to
        // dataRows+1, so it matches those rows only when the totals come after all of them.
        if (rows.fieldAt(r, rows.fieldIndex(QStringLiteral("is_total"))).asInt() == 0) ++dataRows;
        for (int c = 0; c < report.columns.size(); ++c) {
            const ReportColumn& column = report.columns[c];
            const Field value = rows.fieldAt(r, rows.fieldIndex(column.field));
            // Null values leave their cell empty instead of writing 0 or an empty string.
            if (value.isNull()) continue;
            if (column.number) keep(book->write(kDataSheet, c + 1, sheetRow, value.asDouble()));
            else keep(book->writeText(kDataSheet, c + 1, sheetRow, value.asString()));
        }
    }
    if (dataRows > 0) {
        XlsxWorkbook::BarChart chart;
        chart.dataSheet = kDataSheet;
        chart.labelColumn = columnOf(report, report.labelField);
        for (const QString& field : report.chartFields) chart.valueColumns.append(columnOf(report, field));
        chart.firstRow = 2;
        // With 5 ordinary rows and one totals row, the chart covers rows 2 to 6 and leaves out the
        // totals on row 7.
        chart.lastRow = dataRows + 1;
        chart.title = caption;
        keep(book->insertBarChart(kChartSheet, chart));
    }
    // One failed call anywhere drops the whole workbook rather than showing a partial one.
    if (!failure.isEmpty()) {
        Dialogs::error(nullptr, QStringLiteral("Экспорт"),
                       QStringLiteral("Не удалось составить книгу отчета. Повторите экспорт; если ошибка "
                                      "останется, сообщите администратору.\n%1")
                           .arg(failure));
        return;
    }
    showWorkbook(std::move(book));
}
