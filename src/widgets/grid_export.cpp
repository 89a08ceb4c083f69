/*
 * Holds the installed exporter in a function-local static. setGridExporter swaps it and returns
 * the previous one.
 */
#include "widgets/grid_export.h"

namespace {
GridExporter& installed()
{
    static GridExporter exporter;
    return exporter;
}
}  // namespace

GridExporter setGridExporter(GridExporter exporter)
{
    GridExporter previous = std::move(installed());
    installed() = std::move(exporter);
    return previous;
}

const GridExporter& gridExporter() { return installed(); }
