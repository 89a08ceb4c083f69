#pragma once

class DataGrid;

// "Экспорт в Excel" of a grid: its rows as shown (filter and sort applied) and the columns the
// user sees, with their titles and widths; numbers as numbers, dates as dates, the rest as
// text. The workbook is handed to the desktop as every export is (excel_writer.h).
void exportGridToWorkbook(DataGrid& grid);

// Makes every grid of the program offer the export (grid_export.h).
void installGridExport();
