#pragma once

#include <functional>

class DataGrid;

// "Экспорт в Excel" of every grid hands the grid to the exporter installed here: the widgets
// know no spreadsheet format, so the spreadsheet library installs it at start-up. Without an
// exporter the grids offer no export.
using GridExporter = std::function<void(DataGrid& grid)>;

// Installs the exporter (an empty function removes it); returns the one it replaces.
GridExporter setGridExporter(GridExporter exporter);
const GridExporter& gridExporter();
