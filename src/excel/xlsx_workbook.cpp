/*
 * Wraps a libxlsxwriter workbook: create starts one for a path and adds the named sheets, the
 * writing, column, freeze, print and chart calls fill it in memory, and save writes the file once.
 * Positions arrive 1-based and are converted to the library's 0-based rows and columns after a
 * range check. Formats are made on demand and cached per distinct CellStyle. Library errors come
 * back as their message text, an empty text meaning success. After save the library handle is
 * nulled, so neither the destructor nor a second save touches it.
 */
#include "excel/xlsx_workbook.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <xlsxwriter.h>

namespace {

QString message(lxw_error error)
{
    // Empty text for success lets callers test failure with isEmpty().
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

bool inRange(int column, int row)
{
    // Checks 1-based positions against the library's limits, so column 1..LXW_COL_MAX maps to
    // 0..LXW_COL_MAX-1.
    return column >= 1 && column <= LXW_COL_MAX && row >= 1 && row <= LXW_ROW_MAX;
}

QString outOfRange() { return message(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE); }

lxw_datetime dateTimeOf(const QDate& date, const QTime& time)
{
    // Milliseconds become a fraction of the second: 14:30:05.250 gives seconds 5.25.
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(),
            time.second() + time.msec() / 1000.0};
}

}  // namespace

XlsxWorkbook::XlsxWorkbook(lxw_workbook* workbook, const QString& path)
    : workbook_(workbook), path_(path)
{
}

XlsxWorkbook* XlsxWorkbook::create(const QString& path, const QStringList& sheetNames)
{
    // The path is passed in the file system's encoding, not as UTF-8.
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook) return nullptr;
    auto* result = new XlsxWorkbook(workbook, path);
    for (const QString& name : sheetNames) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.toUtf8().constData());
        if (!sheet) {
            // Deleting the wrapper frees the library workbook through the destructor, so a sheet
            // name the library rejects leaves no file behind.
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

lxw_worksheet* XlsxWorkbook::sheetAt(int sheet) const
{
    return sheet >= 1 && sheet <= sheetCount() ? sheets_[sheet - 1] : nullptr;
}

lxw_format* XlsxWorkbook::format(const CellStyle& style)
{
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(style.bold)
                            .arg(style.fill.isValid() ? style.fill.name() : QString())
                            .arg(style.numberFormat)
                            .arg(style.border);
    // A default style gives this key (false prints as 0, an invalid fill and an empty format as
    // nothing), so plain cells get no format at all.
    if (key == QStringLiteral("0|||0")) return nullptr;
    // Equal styles share one library format instead of adding a new one per cell.
    if (lxw_format* known = formats_.value(key)) return known;
    lxw_format* f = workbook_add_format(workbook_);
    if (style.bold) format_set_bold(f);
    if (style.fill.isValid()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        // Only the red, green and blue bytes are kept; the alpha byte of QColor::rgb() is masked
        // off.
        format_set_bg_color(f, static_cast<lxw_color_t>(style.fill.rgb() & 0xFFFFFF));
    }
    if (!style.numberFormat.isEmpty()) format_set_num_format(f, style.numberFormat.toUtf8().constData());
    if (style.border) format_set_border(f, LXW_BORDER_THIN);
    formats_.insert(key, f);
    return f;
}

QString XlsxWorkbook::writeText(int sheet, int column, int row, const QString& text)
{
    if (!sheetAt(sheet)) return QStringLiteral("no such sheet");
    return write(sheet, column, row, text);
}

QString XlsxWorkbook::write(int sheet, int column, int row, const QVariant& value, const CellStyle& style)
{
    lxw_worksheet* ws = sheetAt(sheet);
    if (!ws) return QStringLiteral("no such sheet");
    if (!inRange(column, row)) return outOfRange();
    // Range-checked above, so row 1 becomes 0 without underflow.
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(column - 1);
    // A copy, so the default date formats below do not change the caller's style.
    CellStyle shown = style;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return message(worksheet_write_blank(ws, r, c, format(shown)));
    case QMetaType::QDate: {
        // A date with no format of its own is shown like the grids show it; it is written as
        // midnight of that day.
        if (shown.numberFormat.isEmpty()) shown.numberFormat = QStringLiteral("dd.mm.yyyy");
        lxw_datetime when = dateTimeOf(value.toDate(), QTime(0, 0));
        return message(worksheet_write_datetime(ws, r, c, &when, format(shown)));
    }
    case QMetaType::QDateTime: {
        if (shown.numberFormat.isEmpty()) shown.numberFormat = QStringLiteral("dd.mm.yyyy hh:mm:ss");
        const QDateTime at = value.toDateTime();
        lxw_datetime when = dateTimeOf(at.date(), at.time());
        return message(worksheet_write_datetime(ws, r, c, &when, format(shown)));
    }
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return message(worksheet_write_number(ws, r, c, value.toDouble(), format(shown)));
    default:
        // Strings and every other type are written as text through toString, so writeText's "007"
        // stays "007" rather than becoming a number.
        return message(worksheet_write_string(ws, r, c, value.toString().toUtf8().constData(), format(shown)));
    }
}

QString XlsxWorkbook::writeFormula(int sheet, int column, int row, const QString& formula, double value,
                                   const CellStyle& style)
{
    lxw_worksheet* ws = sheetAt(sheet);
    if (!ws) return QStringLiteral("no such sheet");
    if (!inRange(column, row)) return outOfRange();
    return message(worksheet_write_formula_num(ws, static_cast<lxw_row_t>(row - 1),
                                               static_cast<lxw_col_t>(column - 1),
                                               formula.toUtf8().constData(), format(style), value));
}

QString XlsxWorkbook::setColumnPixels(int sheet, int column, int pixels)
{
    lxw_worksheet* ws = sheetAt(sheet);
    if (!ws) return QStringLiteral("no such sheet");
    // Row 1 is passed only so the column alone is range-checked.
    if (!inRange(column, 1)) return outOfRange();
    const auto c = static_cast<lxw_col_t>(column - 1);
    // A negative width is written as 0 pixels.
    return message(worksheet_set_column_pixels(ws, c, c, static_cast<uint32_t>(qMax(pixels, 0)), nullptr));
}

void XlsxWorkbook::freeze(int sheet, int row, int column)
{
    if (lxw_worksheet* ws = sheetAt(sheet))
        worksheet_freeze_panes(ws, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1));
}

void XlsxWorkbook::printA4Landscape(int sheet)
{
    lxw_worksheet* ws = sheetAt(sheet);
    if (!ws) return;
    worksheet_set_landscape(ws);
    worksheet_set_paper(ws, 9);   // A4
    worksheet_fit_to_pages(ws, 1, 0);
}

QString XlsxWorkbook::insertBarChart(int chartSheet, const BarChart& chart)
{
    if (chartSheet < 1 || chartSheet > sheetCount() || chart.dataSheet < 1 || chart.dataSheet > sheetCount())
        return QStringLiteral("no such sheet");
    // Charts are added to the library workbook, so none can be added once save has released it.
    if (!workbook_) return QStringLiteral("the workbook is already saved");
    // Bars across (one per row of the data) read best with long labels such as names.
    lxw_chart* made = workbook_add_chart(workbook_, LXW_CHART_BAR);
    if (!made) return QStringLiteral("no chart");
    const QByteArray dataSheet = sheetNames_[chart.dataSheet - 1].toUtf8();
    const auto first = static_cast<lxw_row_t>(chart.firstRow - 1);
    // A lastRow below firstRow is raised to firstRow, giving a one-row range.
    const auto last = static_cast<lxw_row_t>(std::max(chart.firstRow, chart.lastRow) - 1);
    const auto labels = static_cast<lxw_col_t>(chart.labelColumn - 1);
    for (int column : chart.valueColumns) {
        lxw_chart_series* series = chart_add_series(made, nullptr, nullptr);
        const auto values = static_cast<lxw_col_t>(column - 1);
        chart_series_set_categories(series, dataSheet.constData(), first, labels, last, labels);
        chart_series_set_values(series, dataSheet.constData(), first, values, last, values);
        // The series name is the cell in titleRow of the series' own value column.
        chart_series_set_name_range(series, dataSheet.constData(), static_cast<lxw_row_t>(chart.titleRow - 1), values);
    }
    if (!chart.title.isEmpty()) chart_title_set_name(made, chart.title.toUtf8().constData());
    // A single series needs no legend.
    if (chart.valueColumns.size() < 2) chart_legend_set_position(made, LXW_CHART_LEGEND_NONE);
    // Tall enough that each bar keeps a readable label.
    lxw_chart_options options{};
    options.x_scale = 2;
    // One scale unit per 8 rows, kept between 1.5 and 20: rows 2..41 give 40/8 = 5; 10 rows give
    // 1.25, raised to 1.5.
    options.y_scale = std::max(1.5, std::min(20.0, (chart.lastRow - chart.firstRow + 1) / 8.0));
    const lxw_error error = worksheet_insert_chart_opt(sheets_[chartSheet - 1], 0, 0, made, &options);
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

QString XlsxWorkbook::save()
{
    if (!workbook_) return QStringLiteral("the workbook is already saved");
    lxw_workbook* workbook = workbook_;
    // Cleared first, so the destructor does not free the workbook a second time.
    workbook_ = nullptr;  // workbook_close frees it whatever the outcome
    return message(workbook_close(workbook));
}
