// The monthly time-sheet window: a month with a worker in two shifts and a day 31, a cell
// that disagrees with the records, the month's length, and the sheet exported to a workbook.
#include "app/main_window.h"
#include "excel/xlsx_cells.h"
#include "production/timesheet_day.h"
#include "production/timesheet_model.h"
#include "production/timesheet_window.h"
#include "production_fixture.h"
#include "support/grid_export_capture.h"
#include "support/user_input.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

#include <QBrush>
#include <QRegularExpression>
#include <QTest>

using sqltest::exec;

namespace {

constexpr int kYear = 2048;   // no other suite dates shift records in it
constexpr int kAnikin = 9201, kBorisov = 9202;

class TimesheetWindowTest : public ProductionTest {
protected:
    void SetUp() override
    {
        ProductionTest::SetUp();
        // Both the shift records and the accounts_dep.h_tabel rows of the year are removed first,
        // so every sum checked below comes only from the four records added here.
        sqltest::purgeShiftRecords(*db, "extract(year from data) = 2048");
        exec(*db, "delete from accounts_dep.h_tabel where year = 2048");
        // Each worker code is deleted before it is inserted, so cmn_contractor.person holds
        // exactly one person per code and each name is listed once.
        for (const auto& [code, name] : {std::pair{kAnikin, "Аникин А. А."}, std::pair{kBorisov, "Борисов Б. Б."}}) {
            exec(*db, "delete from cmn_contractor.person where s_code = :c", {{"c", QString::number(code)}});
            exec(*db, "insert into cmn_contractor.person (s_caption, s_code) values (:n, :c)",
                 {{"n", QString::fromUtf8(name)}, {"c", QString::number(code)}});
        }
        // Anikin: a Sunday in shift 1, and day 31 in shifts 1 and 2; Borisov: day 10 in shift 3.
        const struct { int worker, day, shift, hours; } records[] = {
            {kAnikin, 5, 1, 8}, {kAnikin, 31, 1, 4}, {kAnikin, 31, 2, 3}, {kBorisov, 10, 3, 6}};
        // Each record is followed by timesheet::updateAfterSave for its worker, shift and day, so
        // Borisov's sheet row is already written when the d10 update below runs; that update only
        // changes rows that exist.
        for (const auto& r : records) {
            const QDate day(kYear, 1, r.day);
            newRecord(r.worker, day, r.shift, r.hours);
            timesheet::updateAfterSave(*db, {r.worker, r.shift, day});
        }
        // The one cell that disagrees with its records.
        exec(*db, "update accounts_dep.h_tabel set d10 = 5 where w_id = :w and year = 2048", {{"w", kBorisov}});
        window = forms().Timesheet;
    }

    // The window as the user sets it: the year typed, the month and the shift chosen.
    void choose(int month, int shift)
    {
        // The year box gets the focus first, so the typed digits go into it. The month and the
        // shift are then picked through their open lists, one by click and one by keys.
        user_input::focus(window->yearBox);
        QTest::keyClicks(window->yearBox, QString::number(kYear));
        // A failed choice ends only this helper, since a gtest fatal assertion returns from the
        // function it is in; the calling test goes on.
        ASSERT_TRUE(user_input::choose(window->monthBox, month, user_input::Choice::ClickInOpenList));
        ASSERT_TRUE(user_input::choose(window->shiftBox, shift, user_input::Choice::KeysInOpenList));
    }
    // Reads the window's model at a row and column; the role picks text, background or tool tip.
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return window->model->data(window->model->index(row, column), role);
    }
    // Day numbers start at 1, so day 1 maps to kFirstDayColumn and day 31 to kFirstDayColumn + 30.
    static int dayColumn(int day) { return TimesheetModel::kFirstDayColumn + day - 1; }

    TimesheetWindow* window = nullptr;
};

// The menu opens the window modally, so every check on it runs inside the ModalScript step and is
// kept in Seen snapshots. Escape closes it, which lets trigger() return before the snapshots are
// compared.
TEST_F(TimesheetWindowTest, TheMenuOpensTheMonthWithTotalsAndMarksTheCellThatDisagrees)
{
    // One snapshot per setting: January with shift 0, January with shift 1, and February with
    // shift 0.
    struct Seen {
        int columns = 0, rows = 0;
        QStringList names;
        QList<QVariant> anikin, borisov, totals;
        QColor disagreeing, weekend;
        bool agreeingPlain = false;
        QString hint;
    } all, firstShift, february;
    TimesheetModel* model = window->model;
    auto look = [&](Seen& seen) {
        seen.columns = model->columnCount();
        seen.rows = model->rowCount();
        // Rows before totalsRow() are the workers, so the totals row is left out of the names.
        for (int row = 0; row < model->totalsRow(); ++row) seen.names << cell(row, 0).toString();
        // Each snapshot samples the same six columns in the same three rows, so the lists compare
        // position by position.
        for (int column : {1, dayColumn(5), dayColumn(10), dayColumn(31), model->hoursColumn(), model->daysColumn()}) {
            seen.anikin << cell(0, column);
            seen.borisov << cell(1, column);
            seen.totals << cell(model->totalsRow(), column);
        }
    };
    DialogsRecorder boxes;
    ModalScript script;
    script.expect<TimesheetWindow>([&](TimesheetWindow*) {
        choose(1, 0);
        look(all);
        all.disagreeing = cell(1, dayColumn(10), Qt::BackgroundRole).value<QBrush>().color();
        all.hint = cell(1, dayColumn(10), Qt::ToolTipRole).toString();
        all.weekend = cell(1, dayColumn(11), Qt::BackgroundRole).value<QBrush>().color();
        // A cell with no colour has no background value at all, so isValid() is false. Anikin's
        // day 31 shows 7, which matches his records of 4 + 3 hours.
        all.agreeingPlain = !cell(0, dayColumn(31), Qt::BackgroundRole).isValid();
        choose(1, 1);
        look(firstShift);
        choose(2, 0);
        look(february);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    forms().Form1->N11->trigger();
    // Zero pending steps shows that the window really opened and the scripted step ran.
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("\n").toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join("\n").toStdString();

    // Two columns before the days (name at 0, key at 1), 31 for January, and two totals after
    // them.
    EXPECT_EQ(all.columns, 2 + 31 + 2);
    EXPECT_EQ(all.names, (QStringList{"Аникин А. А.", "Борисов Б. Б."}));
    // key, day 5, day 10, day 31, hours, days worked
    EXPECT_EQ(all.anikin, (QList<QVariant>{kAnikin, 8, QVariant(), 7, 15, 2}));
    // Borisov shows the edited 5, not the 6 of his record, and his totals follow the cell: 5 hours
    // on 1 day.
    EXPECT_EQ(all.borisov, (QList<QVariant>{kBorisov, QVariant(), 5, QVariant(), 5, 1}));
    // The totals row adds the workers column by column: 8, 5, 7, and 20 = 15 + 5. It leaves the
    // key and days-worked columns empty.
    EXPECT_EQ(all.totals, (QList<QVariant>{QVariant(), 8, 5, 7, 20, QVariant()}));
    EXPECT_EQ(all.disagreeing, TimesheetModel::kDisagreement);
    // The tool tip of the disagreeing cell carries the records' 6 hours.
    EXPECT_TRUE(all.hint.contains("6 ч")) << all.hint.toStdString();
    EXPECT_EQ(all.weekend, TimesheetModel::kWeekend);   // 11 January 2048 is a Saturday
    EXPECT_TRUE(all.agreeingPlain);   // 31 January, a Wednesday

    EXPECT_EQ(firstShift.names, QStringList{"Аникин А. А."});
    // With shift 1 alone, day 31 drops to 4 and the hours to 8 + 4 = 12. Borisov works only shift
    // 3, so he drops out.
    EXPECT_EQ(firstShift.anikin, (QList<QVariant>{kAnikin, 8, QVariant(), 4, 12, 2}));

    EXPECT_EQ(february.columns, 2 + 29 + 2);   // 2048 is a leap year
    // February has no records, so there are no worker rows.
    EXPECT_EQ(february.rows, 1);                // the totals row alone
}

// Here the window is shown directly, not through the menu, so no modal step is needed.
// GridExportCapture collects the workbook the export button produces.
TEST_F(TimesheetWindowTest, ExportWritesTheSheetWithTitlesTotalsAndShadedWeekendsForA4Landscape)
{
    GridExportCapture capture;
    DialogsRecorder boxes;
    window->show();
    choose(1, 0);
    QTest::mouseClick(window->exportButton, Qt::LeftButton);
    window->hide();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join("\n").toStdString();
    ASSERT_EQ(capture.workbooks().size(), 1);
    const QString book = capture.workbooks()[0];

    // Day d is column 2 + d; hours AH, days AI; the workers on rows 4 and 5, the totals on 6.
    const QMap<QString, QString> cells = xlsx_cells::read(book);
    // The title in A1 names the month and the year.
    EXPECT_TRUE(cells.value("A1").contains("Январь 2048")) << cells.value("A1").toStdString();
    // Using the rule above, day 5 is column 7 (G), day 10 is 12 (L) and day 31 is 33 (AG). Numeric
    // cells read back with an 'n:' prefix and texts plain. D6, under day 2, shows that the
    // exported totals row writes 0 where nobody worked.
    const QMap<QString, QString> expected{
        {"A3", "Работник"}, {"B3", "Таб. №"}, {"C3", "n:1"}, {"AG3", "n:31"}, {"AH3", "Часы"}, {"AI3", "Дни"},
        {"A4", "Аникин А. А."}, {"B4", "n:9201"}, {"G4", "n:8"}, {"AG4", "n:7"}, {"AH4", "n:15"}, {"AI4", "n:2"},
        {"A5", "Борисов Б. Б."}, {"B5", "n:9202"}, {"L5", "n:5"}, {"AH5", "n:5"}, {"AI5", "n:1"},
        {"A6", "Итого"}, {"G6", "n:8"}, {"L6", "n:5"}, {"AG6", "n:7"}, {"AH6", "n:20"}, {"D6", "n:0"},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(cells.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(cells.contains("AJ3")) << "nothing right of the totals";

    const QMap<QString, xlsx_cells::Look> looks = xlsx_cells::looks(book);
    // M is day 11. The weekend carries the same ARGB fill on the heading cell and on the worker
    // rows.
    EXPECT_EQ(looks.value("M3").fill, "FFE4E4E4");   // 11 January, a Saturday
    EXPECT_EQ(looks.value("M4").fill, "FFE4E4E4");
    EXPECT_EQ(looks.value("L4").fill, "");            // 10 January, a Wednesday
    EXPECT_TRUE(looks.value("A3").bold);

    const QString sheet = xlsx_cells::sheetXml(book);
    // Rows 1 to 3, the title and the headings, stay frozen. paperSize 9 is A4 in SpreadsheetML.
    // Anikin's hours are written as a formula over days 1 to 31 of his row.
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<pane [^>]*ySplit="3"[^>]*state="frozen")"))) << "frozen titles";
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<pageSetup [^>]*paperSize="9"[^>]*orientation="landscape")")));
    EXPECT_TRUE(sheet.contains("<f>SUM(C4:AG4)</f>"));
}

}  // namespace
