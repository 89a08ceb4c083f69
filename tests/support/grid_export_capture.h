#pragma once

// Exports of grids in a test: workbooks are written under a folder of the test's own and
// recorded instead of being handed to the desktop; the user's ways to ask for an export
// (right click, then a click on the menu item; Ctrl+E on the focused grid) as real events.
#include "excel/excel_writer.h"
#include "excel/workbook_handover.h"
#include "support/user_input.h"
#include "widgets/data_grid.h"

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

class GridExportCapture {
public:
    GridExportCapture()
    {
        previousBase_ = setExcelWorkFolderBase(folder_.path());
        previousOpener_ = setWorkbookOpener([this](const QString& path) {
            workbooks_.append(path);
            return true;
        });
    }
    ~GridExportCapture()
    {
        setWorkbookOpener(previousOpener_);
        setExcelWorkFolderBase(previousBase_);
    }
    GridExportCapture(const GridExportCapture&) = delete;
    GridExportCapture& operator=(const GridExportCapture&) = delete;

    const QStringList& workbooks() const { return workbooks_; }

    // Right click on the grid's first row, then a click on "Экспорт в Excel" of the menu that
    // opened. False when no such menu opened.
    static bool exportByMenu(DataGrid* grid)
    {
        QWidget* window = grid->window();
        const QPoint inGrid(grid->viewport()->width() / 2, grid->rowHeight(0) / 2);
        const QPoint inWindow = grid->viewport()->mapTo(window, inGrid);
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, inWindow);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return false;
        for (QAction* action : menu->actions()) {
            if (action->text() != QStringLiteral("Экспорт в Excel")) continue;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return true;
        }
        menu->close();
        return false;
    }

    // Ctrl+E on the grid, which the user has clicked into focus.
    static void exportByKeys(DataGrid* grid)
    {
        user_input::focus(grid);
        QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
    }

private:
    QTemporaryDir folder_;
    QString previousBase_;
    WorkbookOpener previousOpener_;
    QStringList workbooks_;
};
