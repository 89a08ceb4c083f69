/*
 * Checks that a data grid's export writes an .xlsx workbook matching what the grid shows. The
 * fixture opens a two-row query holding text, numeric, date, timestamp, float and null values and
 * shows it in a grid inside a dialog. Each test starts a capture, triggers the export by menu or
 * by Ctrl+E, and reads the captured workbook back with xlsx_cells to compare cells, formats and
 * widths.
 */
#include "connection/data_module.h"
#include "data/query.h"
#include "excel/xlsx_cells.h"
#include "support/app_fixture.h"
#include "support/grid_export_capture.h"
#include "widgets/dialogs_recorder.h"

#include <QDialog>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A grid over one query holding a value of every type the client reads, in a window of its own.
class GridExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_fixture::ensureWindows();   // the program's start-up installs the export
        query.setConnection(&app_fixture::dataModule().ADO_DB);
        // The second row has nulls in price, made, booked and share, and a caption of "0012" that
        // must not turn into the number 12.
        query.setSql("select * from (values "
                     "(1, 'Болт М6'::text, 12.5::numeric(15,4), date '2047-03-05', "
                     " timestamp '2047-03-05 14:30:00', 0.25::float8, 'скрыто'::text), "
                     "(2, '0012', null, null, null, null, 'скрыто')) "
                     "as t(id, caption, price, made, booked, share, secret)");
        query.open();
        grid = new DataGrid(&window);
        // The second and fourth entries are expected to be absent from the sheet, so the remaining
        // six land in columns A to F.
        grid->setColumns({
            {"Номер", "id", 60},
            {"Скрытый", "secret", 80, Qt::AlignLeft, true},
            {"Наименование", "caption", 220},
            {QString(), QString(), 24, Qt::AlignCenter, false, true},
            {"Цена", "price", 90},
            {"Дата", "made", 90},
            {"Принят", "booked", 140},
            {"Доля", "share", 70},
        });
        grid->setQuery(&query);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        window.resize(900, 300);
        window.show();
    }

    QDialog window;
    Query query;
    DataGrid* grid = nullptr;
};

TEST_F(GridExport, WritesTheShownColumnsWithTheirTitlesWidthsAndTypes)
{
    // The capture is created before the export so that it collects the written workbook.
    GridExportCapture capture;
    DialogsRecorder boxes;
    ASSERT_TRUE(GridExportCapture::exportByMenu(grid));
    // Any message box shown during the export fails the test and prints its text.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join("\n").toStdString();
    ASSERT_EQ(capture.workbooks().size(), 1);
    const QString book = capture.workbooks()[0];

    // The hidden column and the button column are left out; the text "0012" stays text.
    const QMap<QString, QString> expected{
        {"A1", "Номер"}, {"B1", "Наименование"}, {"C1", "Цена"}, {"D1", "Дата"}, {"E1", "Принят"}, {"F1", "Доля"},
        {"A2", "n:1"}, {"B2", "Болт М6"}, {"C2", "n:12.5"}, {"D2", "n:53756"}, {"E2", "n:53756.60416666666"},
        {"F2", "n:0.25"},
        {"A3", "n:2"}, {"B3", "0012"},
    };
    // The time part of E2 is 14:30, that is 870 of 1440 minutes, or about 0.604167. Row 3 has no
    // C3 to F3 because null cells write no value.
    EXPECT_EQ(xlsx_cells::read(book), expected);

    const QMap<QString, xlsx_cells::Look> looks = xlsx_cells::looks(book);
    EXPECT_EQ(looks.value("D2").numberFormat, "dd.mm.yyyy");
    EXPECT_EQ(looks.value("E2").numberFormat, "dd.mm.yyyy hh:mm:ss");
    EXPECT_TRUE(looks.value("A1").bold);

    // Excel's width unit is about 7 pixels of its default font plus 5 pixels of padding.
    const QMap<int, double> widths = xlsx_cells::columnWidths(book);
    const int pixels[] = {60, 220, 90, 90, 140, 70};
    for (int column = 1; column <= 6; ++column) {
        SCOPED_TRACE(column);
        // For the 220-pixel caption column, a width of about 30.7 gives 30.7 × 7 + 5 ≈ 220. The
        // tolerance of 7 allows about one width unit.
        EXPECT_NEAR(widths.value(column) * 7 + 5, pixels[column - 1], 7);
    }
}

TEST_F(GridExport, CtrlEOnTheFocusedGridExports)
{
    GridExportCapture capture;
    GridExportCapture::exportByKeys(grid);
    ASSERT_EQ(capture.workbooks().size(), 1);
    EXPECT_EQ(xlsx_cells::read(capture.workbooks()[0]).value("B2"), "Болт М6");
}

}  // namespace
