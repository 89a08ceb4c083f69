#include "excel/xlsx_workbook.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <xlsxwriter.h>

namespace {

QString message(lxw_error error)
{
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}

bool inRange(int column, int row)
{
    return column >= 1 && column <= LXW_COL_MAX && row >= 1 && row <= LXW_ROW_MAX;
}

QString outOfRange() { return message(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE); }

lxw_datetime dateTimeOf(const QDate& date, const QTime& time)
{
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
    if (key == QStringLiteral("0|||0")) return nullptr;
    if (lxw_format* known = formats_.value(key)) return known;
    lxw_format* f = workbook_add_format(workbook_);
    if (style.bold) format_set_bold(f);
    if (style.fill.isValid()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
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
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(column - 1);
    CellStyle shown = style;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return message(worksheet_write_blank(ws, r, c, format(shown)));
    case QMetaType::QDate: {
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
    if (!inRange(column, 1)) return outOfRange();
    const auto c = static_cast<lxw_col_t>(column - 1);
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

QString XlsxWorkbook::save()
{
    if (!workbook_) return QStringLiteral("the workbook is already saved");
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;  // workbook_close frees it whatever the outcome
    return message(workbook_close(workbook));
}
