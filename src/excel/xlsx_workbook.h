#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct lxw_workbook;
struct lxw_worksheet;

// One new .xlsx workbook being filled in memory; the file is written when it is saved.
// A workbook that is dropped unsaved leaves no file behind.
class XlsxWorkbook {
public:
    // Null when libxlsxwriter cannot start a workbook for this path.
    static XlsxWorkbook* create(const QString& path, const QStringList& sheetNames);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    QString path() const { return path_; }
    int sheetCount() const;

    // Sheet, column and row count from 1. Returns the library's message on failure, else empty.
    QString writeText(int sheet, int column, int row, const QString& text);
    // A number cell, so that the spreadsheet sums and charts it.
    QString writeNumber(int sheet, int column, int row, double value);
    // Width in characters of one column.
    void setColumnWidth(int sheet, int column, double width);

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

    lxw_workbook* workbook_;
    QString path_;
    QList<lxw_worksheet*> sheets_;
    QStringList sheetNames_;
};
