#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class XlsxWorkbook;

// The spreadsheet writer: a window fills a new workbook cell by cell and then shows it.
// The workbook is an .xlsx in the writer's folder under the system's temporary folder; it
// is written to disk when it is shown and handed to the desktop's spreadsheet program, where
// the user saves it elsewhere or discards it. Every value is written as text.
//
// An export: ExcelOpen(""); stop on -1; ExcelWrite for every cell; ExcelVisible(true).
// Sheets, columns and rows count from 1; the new workbook has one sheet.

// Starts a new workbook (the file name must be empty: existing workbooks are not opened).
// 1 when the workbook is ready, -1 (after the error boxes) when it is not.
int ExcelOpen(const QString& fileName);

// Writes the text into a cell. An empty text writes nothing. 1 when written or empty,
// -1 (after an error box) on failure. The format flag is accepted and not used.
int ExcelWrite(int sheet, int column, int row, const QString& text, int format);

// True: writes the workbook and hands it to the desktop's spreadsheet program; when no
// program takes it the user is told where the file is. Without a workbook nothing happens.
// Always 1.
int ExcelVisible(bool visible);

// A new workbook with these sheets in the writer's folder, for exports that write numbers and
// charts themselves; null (after the error boxes ExcelOpen shows) when none can be made.
std::unique_ptr<XlsxWorkbook> newWorkbook(const QStringList& sheetNames);

// Writes the workbook and hands it to the desktop as ExcelVisible(true) does.
void showWorkbook(std::unique_ptr<XlsxWorkbook> workbook);

// Test seam: the folder under which the writer makes its own folder (empty: the system's
// temporary folder). Returns the previous value; the writer's folder is made again.
QString setExcelWorkFolderBase(const QString& base);
