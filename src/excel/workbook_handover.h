#pragma once

#include <QString>
#include <functional>

// Hands a written workbook to the desktop's spreadsheet program.
//
// Test seam: setWorkbookOpener() installs a function that receives the file instead of the
// desktop (an empty function restores the desktop); it returns the one it replaces.
using WorkbookOpener = std::function<bool(const QString& path)>;
WorkbookOpener setWorkbookOpener(WorkbookOpener opener);

// True when a program took the file.
bool openWorkbook(const QString& path);
