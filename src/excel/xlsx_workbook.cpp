#include "excel/xlsx_workbook.h"

#include <QFile>
#include <QStringList>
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

QString XlsxWorkbook::save()
{
    if (!workbook_) return QStringLiteral("the workbook is already saved");
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;  // workbook_close frees it whatever the outcome
    const lxw_error error = workbook_close(workbook);
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}
