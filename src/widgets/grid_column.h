#pragma once

#include <QString>
#include <Qt>

// One column of a DataGrid. A column without a field shows nothing; a button column shows a
// "..." button in each cell (DataGrid::cellButtonClicked).
struct GridColumn {
    QString title;
    QString field;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool hidden = false;
    bool button = false;
};
