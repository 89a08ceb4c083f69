#pragma once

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

    // Writes the file and ends the workbook; returns the library's message on failure.
    QString save();

private:
    XlsxWorkbook(lxw_workbook* workbook, const QString& path);

    lxw_workbook* workbook_;
    QString path_;
    QList<lxw_worksheet*> sheets_;
};
