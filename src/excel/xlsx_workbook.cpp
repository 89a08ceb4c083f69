#include "excel/xlsx_workbook.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <xlsxwriter.h>

XlsxWorkbook::XlsxWorkbook(lxw_workbook* workbook, const QString& path)
    : workbook_(workbook), path_(path)
{
}

XlsxWorkbook* XlsxWorkbook::create(const QString& path, const QStringList& sheetNames)
{
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook) return nullptr;
    auto* result = new XlsxWorkbook(workbook, path);
    for (const QString& name : sheetNames) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.toUtf8().constData());
        if (!sheet) {
            delete result;
            return nullptr;
        }
        result->sheets_.append(sheet);
        result->sheetNames_.append(name);
    }
    return result;
}

XlsxWorkbook::~XlsxWorkbook()
{
    // Frees without writing: an unsaved workbook must not appear as a file.
    if (workbook_) lxw_workbook_free(workbook_);
}

int XlsxWorkbook::sheetCount() const { return static_cast<int>(sheets_.size()); }

QString XlsxWorkbook::writeText(int sheet, int column, int row, const QString& text)
{
    if (sheet < 1 || sheet > sheetCount()) return QStringLiteral("no such sheet");
    if (column < 1 || column > LXW_COL_MAX || row < 1 || row > LXW_ROW_MAX)
        return QString::fromUtf8(lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE));
    const lxw_error error =
        worksheet_write_string(sheets_[sheet - 1], static_cast<lxw_row_t>(row - 1),
                               static_cast<lxw_col_t>(column - 1), text.toUtf8().constData(), nullptr);
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

QString XlsxWorkbook::writeNumber(int sheet, int column, int row, double value)
{
    if (sheet < 1 || sheet > sheetCount()) return QStringLiteral("no such sheet");
    if (column < 1 || column > LXW_COL_MAX || row < 1 || row > LXW_ROW_MAX)
        return QString::fromUtf8(lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE));
    const lxw_error error = worksheet_write_number(sheets_[sheet - 1], static_cast<lxw_row_t>(row - 1),
                                                   static_cast<lxw_col_t>(column - 1), value, nullptr);
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

void XlsxWorkbook::setColumnWidth(int sheet, int column, double width)
{
    if (sheet < 1 || sheet > sheetCount() || column < 1 || column > LXW_COL_MAX) return;
    const auto col = static_cast<lxw_col_t>(column - 1);
    worksheet_set_column(sheets_[sheet - 1], col, col, width, nullptr);
}

QString XlsxWorkbook::insertBarChart(int chartSheet, const BarChart& chart)
{
    if (chartSheet < 1 || chartSheet > sheetCount() || chart.dataSheet < 1 || chart.dataSheet > sheetCount())
        return QStringLiteral("no such sheet");
    if (!workbook_) return QStringLiteral("the workbook is already saved");
    // Bars across (one per row of the data) read best with long labels such as names.
    lxw_chart* made = workbook_add_chart(workbook_, LXW_CHART_BAR);
    if (!made) return QStringLiteral("no chart");
    const QByteArray dataSheet = sheetNames_[chart.dataSheet - 1].toUtf8();
    const auto first = static_cast<lxw_row_t>(chart.firstRow - 1);
    const auto last = static_cast<lxw_row_t>(std::max(chart.firstRow, chart.lastRow) - 1);
    const auto labels = static_cast<lxw_col_t>(chart.labelColumn - 1);
    for (int column : chart.valueColumns) {
        lxw_chart_series* series = chart_add_series(made, nullptr, nullptr);
        const auto values = static_cast<lxw_col_t>(column - 1);
        chart_series_set_categories(series, dataSheet.constData(), first, labels, last, labels);
        chart_series_set_values(series, dataSheet.constData(), first, values, last, values);
        chart_series_set_name_range(series, dataSheet.constData(), static_cast<lxw_row_t>(chart.titleRow - 1), values);
    }
    if (!chart.title.isEmpty()) chart_title_set_name(made, chart.title.toUtf8().constData());
    if (chart.valueColumns.size() < 2) chart_legend_set_position(made, LXW_CHART_LEGEND_NONE);
    // Tall enough that each bar keeps a readable label.
    lxw_chart_options options{};
    options.x_scale = 2;
    options.y_scale = std::max(1.5, std::min(20.0, (chart.lastRow - chart.firstRow + 1) / 8.0));
    const lxw_error error = worksheet_insert_chart_opt(sheets_[chartSheet - 1], 0, 0, made, &options);
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

QString XlsxWorkbook::save()
{
    if (!workbook_) return QStringLiteral("the workbook is already saved");
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;  // workbook_close frees it whatever the outcome
    const lxw_error error = workbook_close(workbook);
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}
