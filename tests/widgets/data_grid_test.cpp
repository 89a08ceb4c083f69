/*
 * Exercises DataGrid against a live query of three literal rows. The tests cover column set-up,
 * row colouring by content, resets when the query is filtered, closed or reopened, and the current
 * row following the query's recNo in both directions. They also cover multi-selection, the signals
 * for title clicks, double clicks and cell buttons, and a million-row query. The fixture opens the
 * query, gives the grid four columns, attaches the query and shows the grid at 400×200. Showing it
 * gives visualRect and the simulated mouse clicks real geometry.
 */
#include "query_fixture.h"
#include "widgets/data_grid.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

const char* const threeRows =
    "select * from (values (1, 'первая', 10), (2, 'вторая', 0), (3, 'третья', 5)) v(id, s, n)";

class DataGridTest : public QueryFixture {
protected:
    void SetUp() override
    {
        query = openQuery(threeRows);
        // As the tests below show, the column with the first flag set ("Код") is hidden, and the
        // one with the second flag set is the text-less button column.
        grid.setColumns({
            {"Наименование", "s", 150, Qt::AlignLeft | Qt::AlignVCenter, false, false},
            {"Код", "id", 40, Qt::AlignRight | Qt::AlignVCenter, true, false},
            {"Кол-во", "n", 60, Qt::AlignRight | Qt::AlignVCenter, false, false},
            {"", "", 24, Qt::AlignCenter, false, true},
        });
        grid.setQuery(query.get());
        grid.resize(400, 200);
        grid.show();
    }

    QString shown(int row, int column) const
    {
        return grid.model()->index(row, column).data().toString();
    }
    QPoint cellCentre(int row, int column) const
    {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }

    std::unique_ptr<Query> query;
    DataGrid grid;
};

TEST_F(DataGridTest, ShowsTheGivenColumns)
{
    ASSERT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Наименование");
    EXPECT_EQ(shown(1, 0), "вторая");
    EXPECT_EQ(shown(2, 2), "5");
    EXPECT_EQ(shown(0, 3), "");                 // the button column has no text
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_FALSE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.columnWidth(0), 150);
    EXPECT_EQ(grid.model()->index(0, 2).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));

    grid.setTitleAlignment(Qt::AlignCenter);
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignCenter));
}

TEST_F(DataGridTest, RowColourFollowsTheRowsContentAlsoWhenSorted)
{
    const QColor pale(255, 238, 238);
    grid.setRowColor([&](const Query& q, int row) {
        // The row number passed in is the query's row in its current order, so the colour follows
        // the content after sorting.
        return q.fieldAt(row, q.fieldIndex("n")).asInt() > 0 ? pale : QColor();
    });
    query->setSort("n ASC");   // 0, 5, 10
    ASSERT_EQ(shown(0, 2), "0");
    // After the sort, row 0 holds n = 0 and gets no background; rows 1 and 2 are pale in every
    // column, the button column included.
    EXPECT_FALSE(grid.model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(grid.model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), pale);
    EXPECT_EQ(grid.model()->index(2, 3).data(Qt::BackgroundRole).value<QBrush>().color(), pale);
}

TEST_F(DataGridTest, ResetsWithTheQuery)
{
    // Filtering on n > 0 leaves the records with n = 10 and n = 5, so the second row shown is
    // "третья".
    query->setFilter("n>0");
    query->setFiltered(true);
    ASSERT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(shown(1, 0), "третья");

    query->close();
    // A closed query empties the model instead of leaving old rows on screen.
    EXPECT_EQ(grid.model()->rowCount(), 0);
    query->setSql("select 7 as n, 'другая' as s");
    query->open();
    ASSERT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(shown(0, 0), "другая");
    EXPECT_EQ(shown(0, 1), "");                 // a field the query no longer has
    // After the reopen, the current row is the first.
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(DataGridTest, CurrentRowFollowsTheQueryBothWays)
{
    // Record 3 is model row 2, and it also becomes the whole selection.
    query->setRecNo(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(grid.selectedRecNos(), QList<int>{3});

    // A click on row 1 makes it record 2; Down moves to 3; Ctrl+Home returns to 1.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    EXPECT_EQ(query->recNo(), 2);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(query->recNo(), 3);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(query->recNo(), 1);

    // A re-read keeps the row number; the grid shows it.
    query->setRecNo(2);
    // The refresh keeps record 2, which the grid shows as row 1.
    query->refresh();
    EXPECT_EQ(grid.currentIndex().row(), 1);
}

TEST_F(DataGridTest, MultiRowSelectionListsTheSelectedRecNos)
{
    grid.setMultiSelect(true);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(2, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(0, 0));
    // Ctrl-click adds to the selection, and the list comes back ascending whatever the click
    // order; the query follows the last click, record 1.
    EXPECT_EQ(grid.selectedRecNos(), QList<int>({1, 3}));
    EXPECT_EQ(query->recNo(), 1);

    grid.setMultiSelect(false);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(2, 0));
    // Without multi-select, Ctrl-click replaces the selection instead of adding to it.
    EXPECT_EQ(grid.selectedRecNos(), QList<int>{3});
}

TEST_F(DataGridTest, ReportsTitleClicksDoubleClicksAndCellButtons)
{
    QSignalSpy titles(&grid, &DataGrid::titleClicked);
    QSignalSpy doubles(&grid, &DataGrid::rowDoubleClicked);
    QSignalSpy buttons(&grid, &DataGrid::cellButtonClicked);
    QHeaderView* header = grid.horizontalHeader();

    // The column after the hidden one is still reported by its own index.
    const int x = header->sectionViewportPosition(2) + header->sectionSize(2) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    ASSERT_EQ(titles.size(), 1);
    // Index 2 and field "n" are reported even though column 1 before it is hidden.
    EXPECT_EQ(titles[0][0].toInt(), 2);
    EXPECT_EQ(titles[0][1].toString(), "n");
    EXPECT_EQ(query->recNo(), 1);   // a title click does not sort or move

    // A real double click: press and release, then the double-click event.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    EXPECT_EQ(doubles.size(), 1);
    EXPECT_EQ(query->recNo(), 2);

    // Row 2 is record 3 and the button column has index 3, so both signal arguments read 3.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(2, 3));
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0][0].toInt(), 3);
    EXPECT_EQ(buttons[0][1].toInt(), 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(0, 0));
    // A click on an ordinary cell emits no cell-button signal.
    EXPECT_EQ(buttons.size(), 1);
}

// Speed itself is measured in bench/; here the grid keeps what makes a large list cheap:
// fixed row heights (no per-row measuring) and column widths that are not fitted to contents.
TEST_F(DataGridTest, AMillionRowsShowWithFixedRowHeights)
{
    auto big = openQuery("select g as id, 'строка ' || g as s, g % 7 as n "
                         "from generate_series(1, 1000000) g");
    grid.setQuery(big.get());
    grid.setRowColor([](const Query& q, int row) {
        return q.fieldAt(row, 2).asInt() == 0 ? QColor(255, 238, 238) : QColor();
    });
    // Pending events are handled before and after moving to the last record, so the grid has
    // processed the large model before the current row is set.
    QCoreApplication::processEvents();
    big->last();
    QCoreApplication::processEvents();
    big->setRecNo(500000);
    grid.repaint();

    EXPECT_EQ(grid.model()->rowCount(), 1000000);
    // Record 500000 is model row 499999.
    EXPECT_EQ(grid.currentIndex().row(), 499999);
    EXPECT_EQ(shown(999999, 0), "строка 1000000");
    EXPECT_EQ(grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_NE(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
}

}  // namespace
