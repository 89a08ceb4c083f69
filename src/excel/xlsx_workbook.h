#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

// How a cell looks. A date or a timestamp without a number format is shown as the grids show
// it (dd.mm.yyyy, dd.mm.yyyy hh:mm:ss).
struct CellStyle {
    bool bold = false;
    QColor fill;             // invalid: no fill
    QString numberFormat;    // Excel's format code; empty: General
    bool border = false;

    CellStyle bolded() const { CellStyle s = *this; s.bold = true; return s; }
    CellStyle filled(const QColor& colour) const { CellStyle s = *this; s.fill = colour; return s; }
    CellStyle bordered() const { CellStyle s = *this; s.border = true; return s; }
};

// One new .xlsx workbook being filled in memory; the file is written when it is saved.
// A workbook that is dropped unsaved leaves no file behind.
//
// Sheets, columns and rows count from 1. The writing functions return the library's message
// on failure, else an empty text.
class XlsxWorkbook {
public:
    // Null when libxlsxwriter cannot start a workbook for this path.
    static XlsxWorkbook* create(const QString& path, const QStringList& sheetNames);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    QString path() const { return path_; }
    int sheetCount() const;

    QString writeText(int sheet, int column, int row, const QString& text);
    // The value as its type: text, number (integers, doubles), date, timestamp; an invalid
    // value writes an empty cell carrying the style.
    QString write(int sheet, int column, int row, const QVariant& value, const CellStyle& style = {});
    // A formula with the value it computes, so a reader that does not calculate sees it too.
    QString writeFormula(int sheet, int column, int row, const QString& formula, double value,
                         const CellStyle& style = {});

    QString setColumnPixels(int sheet, int column, int pixels);
    // Rows above `row` and columns left of `column` stay in view while scrolling.
    void freeze(int sheet, int row, int column);
    // Printed on A4 landscape, one page wide.
    void printA4Landscape(int sheet);

    // A bar chart on `chartSheet` of the values of `dataSheet`, rows firstRow..lastRow: one
    // bar per row, labelled by column `labelColumn`, for each of `valueColumns`; each series
    // is named by its column's cell in row `titleRow`. Columns and rows count from 1.
    struct BarChart {
        int dataSheet = 1;
        int labelColumn = 1;
        QList<int> valueColumns;
        int titleRow = 1;
        int firstRow = 2;
        int lastRow = 2;
        QString title;
    };
    QString insertBarChart(int chartSheet, const BarChart& chart);

    // Writes the file and ends the workbook; returns the library's message on failure.
    QString save();

private:
    XlsxWorkbook(lxw_workbook* workbook, const QString& path);
    lxw_worksheet* sheetAt(int sheet) const;
    lxw_format* format(const CellStyle& style);

    lxw_workbook* workbook_;
    QString path_;
    QList<lxw_worksheet*> sheets_;
    QHash<QString, lxw_format*> formats_;   // one per distinct style, owned by the workbook
    QStringList sheetNames_;
};
