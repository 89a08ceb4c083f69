/*
 * Drives the summary reports window over the fixture's March 2049 records as a user would. SetUp
 * points Excel exports at a temporary folder and swaps in a workbook opener that only records each
 * path, and TearDown puts both back. Each test types the period into the date boxes, confirms it
 * with Enter, and picks the report and the department. `shown` then reads window->rows so the
 * result can be compared with hand-computed sums. Sorting is done by clicking the grid header. The
 * export is read back by openpyxl in a python3 subprocess, and its cell values, cell types and
 * chart are checked.
 */
#include "report_fixture.h"

#include "app/main_window.h"
#include "excel/excel_writer.h"
#include "excel/workbook_handover.h"
#include "reports/summary_reports_window.h"
#include "support/user_input.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/form_registry.h"
#include "widgets/lookup_combo.h"
#include "widgets/modal_script.h"

#include <QApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The window as the user works it: shown, the period typed into the date boxes and confirmed
// with Enter, the report and the department chosen in their lists.
class SummaryReports : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        window = forms().summaryReports;
        // The previous base is kept so that TearDown can restore it, and later suites then write
        // where they did before.
        previousBase_ = setExcelWorkFolderBase(folder_.path());
        // No program opens the workbook. The path is only collected, and the export test reads the
        // file from handedOver[0]. Returning true reports the handover as done.
        previousOpener_ = setWorkbookOpener([this](const QString& path) {
            handedOver.append(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The window comes from forms() in every test, so it is closed here even when a test stops
        // midway.
        window->reject();
        setWorkbookOpener(previousOpener_);
        setExcelWorkFolderBase(previousBase_);
        ReportFixture::TearDown();
    }

    // As the user moves into a date box: Tab from the box before it selects its day, and the
    // digits typed fill day, month and year in turn.
    void typeDate(QWidget* before, DatePicker* box, QDate date)
    {
        user_input::focus(before);
        // The assert stops the test if the tab order changed, because the digits would otherwise
        // land in another widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box);
        // 31 March 2049, for example, is typed as "31032049": day 31, month 03, year 2049.
        QTest::keyClicks(QApplication::focusWidget(), date.toString(QStringLiteral("ddMMyyyy")));
    }

    // Shows the window and asks for the report of March 2049 in `department` (0: all).
    void openReport(ReportKind kind, long long department = 0)
    {
        window->show();
        // Key clicks only reach a window that is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        typeDate(window->reportBox, window->fromDate, from);
        typeDate(window->fromDate, window->toDate, to);
        // Enter confirms the period. The two asserts then check that both typed dates were taken.
        QTest::keyClick(window->toDate, Qt::Key_Return);
        ASSERT_EQ(window->fromDate->date(), from);
        ASSERT_EQ(window->toDate->date(), to);
        // The report is chosen by the integer value of its ReportKind. Department 0 means all
        // departments.
        ASSERT_TRUE(user_input::choose(window->reportBox, static_cast<int>(kind)));
        ASSERT_TRUE(user_input::choose(window->departmentBox, department));
        // `shown` reads window->rows directly, so it must be open after the choice.
        ASSERT_TRUE(window->rows.isOpen());
    }

    // The rows shown: the first text column joined with the second for the output and the
    // consumption, then the numbers of `fields`.
    QList<QStringList> shown(const QStringList& labels, const QStringList& fields)
    {
        QList<QStringList> result;
        const Query& q = window->rows;
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList row;
            for (const QString& f : labels) row << q.fieldAt(r, q.fieldIndex(f)).asString();
            // QString::number(double) drops trailing zeros, so 50.0 reads "50" and 11.7647… reads
            // "11.7647". This is why the expected rows hold "50" and two-decimal shares.
            for (const QString& f : fields) row << QString::number(q.fieldAt(r, q.fieldIndex(f)).asDouble());
            result << row;
        }
        return result;
    }

    void clickTitle(const QString& title)
    {
        QHeaderView* header = window->grid->horizontalHeader();
        for (int c = 0; c < window->grid->columns().size(); ++c) {
            if (window->grid->columns()[c].title != title) continue;
            // Clicks the middle of the first column whose title matches. x is the section's
            // viewport position plus half its width, and y is half the header height.
            const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            return;
        }
        // Reached only when no column has this title.
        FAIL() << "no column " << title.toStdString();
    }

    SummaryReportsWindow* window = nullptr;
    QTemporaryDir folder_;
    QStringList handedOver;

private:
    QString previousBase_;
    WorkbookOpener previousOpener_;
};

TEST_F(SummaryReports, TheMenuOpensTheWindowOnTheCurrentMonthAndClosesItsListsAfter)
{
    bool openWhileShown = false;
    QDate shownFrom;
    {
        ModalScript script;
        // Runs while the window is modal. It records whether both lists are open and when the
        // period starts, then closes the window with Escape.
        script.expect<SummaryReportsWindow>([&](SummaryReportsWindow* w) {
            openWhileShown = w->rows.isOpen() && w->departments.isOpen();
            shownFrom = w->fromDate->date();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // The menu action returns only after the Escape in the script has closed the window.
        forms().Form1->N10->trigger();
        EXPECT_EQ(script.pendingSteps(), 0);
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("\n").toStdString();
    }
    EXPECT_TRUE(openWhileShown);
    const QDate today = QDate::currentDate();
    // For example, if today is 17 May, the window opens on 1 May.
    EXPECT_EQ(shownFrom, QDate(today.year(), today.month(), 1));
    EXPECT_FALSE(window->rows.isOpen());
    EXPECT_FALSE(window->departments.isOpen());
}

// One report configuration. shopOnly picks a single department instead of all of them.
struct Case {
    const char* name;
    ReportKind kind;
    bool shopOnly;
    QStringList labels;
    QStringList fields;
    QList<QStringList> rows;   // in the order the report opens in, totals last
};

TEST_F(SummaryReports, TotalsAndRowsEqualTheHandComputedSums)
{
    makeRecords();
    const QString a = "Аксенов (тест отчетов)", b = "Борисов (тест отчетов)", c = "Власов (тест отчетов)",
                  e = "Горин (тест отчетов)", item = "Отчетное изделие (тест)", stuff = "Отчетный материал (тест)",
                  paint = "Отчетная краска (тест)";
    const QStringList pay{"hours", "kol_vo", "brak", "summa"};
    // Pay totals: hours 8+8+4+6 = 26, pieces 6+6+5+10 = 27, defects 1+1+0+1 = 3, pay 50+50+50+36 =
    // 186. For cutting, the share is 2/17 = 11.76 and the total is 3/27 = 11.11. The consumption
    // norm is 17 cut pieces × 0.5 = 8.5, so the difference is 3 − 8.5 = −5.5.
    const QList<Case> cases = {
        {"pay of every department", ReportKind::Pay, false, {"fio"}, pay,
         {{a, "8", "6", "1", "50"}, {b, "8", "6", "1", "50"}, {c, "4", "5", "0", "50"}, {e, "6", "10", "1", "36"},
          {"Итого", "26", "27", "3", "186"}}},
        {"pay of one department", ReportKind::Pay, true, {"fio"}, pay,
         {{a, "8", "6", "1", "50"}, {b, "8", "6", "1", "50"}, {c, "4", "5", "0", "50"}, {"Итого", "20", "17", "2", "150"}}},
        {"output", ReportKind::Output, false, {"marka", "operation"}, {"kol_vo", "brak", "brak_share", "hours", "summa"},
         {{item, "Резка", "17", "2", "11.76", "20", "150"}, {item, "Сварка", "10", "1", "10", "6", "36"},
          {"Итого", "", "27", "3", "11.11", "26", "186"}}},
        // Materials differ in units: each has a totals row of its own.
        {"consumption", ReportKind::Consumption, false, {"marka", "material"}, {"booked", "norm", "difference"},
         {{item, paint, "2", "0", "2"}, {item, stuff, "3", "8.5", "-5.5"},
          {"Итого", paint, "2", "0", "2"}, {"Итого", stuff, "3", "8.5", "-5.5"}}},
        {"consumption of a department without it", ReportKind::Consumption, true, {"marka", "material"},
         {"booked", "norm", "difference"}, {{"Итого", "", "0", "0", "0"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A single-department consumption case uses otherShop, which has only welding records and
        // no material. It therefore shows just one empty totals row.
        openReport(k.kind, k.shopOnly ? (k.kind == ReportKind::Consumption ? otherShop : shop) : 0);
        EXPECT_EQ(shown(k.labels, k.fields), k.rows);
        // Closed between cases so that the next openReport can show the window again.
        window->reject();
    }
}

TEST_F(SummaryReports, ATitleClickSortsAndTheTotalsStayLast)
{
    makeRecords();
    openReport(ReportKind::Pay);
    // The first click puts the smallest pay first (Горин, 36). The second reverses the order,
    // moving him to index 3. The totals row stays last both times.
    clickTitle("Сумма");
    QList<QStringList> rows = shown({"fio"}, {"summa"});
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.first(), (QStringList{"Горин (тест отчетов)", "36"}));
    EXPECT_EQ(rows.last(), (QStringList{"Итого", "186"}));
    clickTitle("Сумма");
    rows = shown({"fio"}, {"summa"});
    EXPECT_EQ(rows[3], (QStringList{"Горин (тест отчетов)", "36"}));
    EXPECT_EQ(rows.last(), (QStringList{"Итого", "186"}));
    // After the pay sorts, a click on the name column puts Аксенов first.
    clickTitle("Работник");
    EXPECT_EQ(shown({"fio"}, {}).first(), QStringList{"Аксенов (тест отчетов)"});
}

TEST_F(SummaryReports, APeriodEndingBeforeItStartsIsRefusedWithABox)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The period runs from 31 March back to 1 March.
    typeDate(window->reportBox, window->fromDate, to);
    typeDate(window->fromDate, window->toDate, from);
    // Created after the typing, so only boxes raised by the Enter are captured.
    DialogsRecorder boxes;
    QTest::keyClick(window->toDate, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), QStringList{"Начало периода позже его конца. Исправьте даты периода."});
}

// The workbook read by openpyxl: every sheet's name, its cells (value and type, row by row),
// and the kind and series count of its charts.
QJsonObject readWorkbook(const QString& path)
{
    // Prints JSON that maps each sheet title to its cells, as [value, type name] pairs, and its
    // charts, as [class name, series count]. The charts are read through the worksheet's _charts
    // list.
    const char* script = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {}
for ws in book.worksheets:
    cells = [[[c.value, type(c.value).__name__] for c in row] for row in ws.iter_rows()]
    charts = [[type(ch).__name__, len(ch.series)] for ch in ws._charts]
    out[ws.title] = {"cells": cells, "charts": charts}
print(json.dumps(out, ensure_ascii=False))
)";
    QProcess python;
    // Debian's interpreter, the one python3-openpyxl installs into (a python3 earlier on the
    // PATH may lack it).
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    // A timeout of -1 waits as long as the script runs.
    python.waitForFinished(-1);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // If the output is not JSON, an empty object comes back and the later key assert fails.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

TEST_F(SummaryReports, TheExportHoldsTheRowsAsShownWithNumbersAndAChart)
{
    makeRecords();
    openReport(ReportKind::Pay, shop);
    clickTitle("Работник");   // the report opens by name: the click reverses it to C, B, A
    DialogsRecorder boxes;
    QTest::mouseClick(window->exportButton, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join("\n").toStdString();
    // Exactly one workbook is handed over per export.
    ASSERT_EQ(handedOver.size(), 1);

    const QJsonObject book = readWorkbook(handedOver[0]);
    // QJsonObject lists its keys sorted, so this order does not depend on the sheet order in the
    // file.
    ASSERT_EQ(book.keys(), (QStringList{"Диаграмма", "Отчет"}));
    const QJsonArray cells = book["Отчет"].toObject()["cells"].toArray();
    // One header row, three workers of the shop and the totals row.
    ASSERT_EQ(cells.size(), 5);
    const auto row = [&](int r) {
        QStringList values;
        for (const QJsonValue& cell : cells[r].toArray())
            values << cell.toArray()[0].toVariant().toString() + ":" + cell.toArray()[1].toString();
        return values;
    };
    EXPECT_EQ(row(0), (QStringList{"Работник:str", "Таб. №:str", "Часы:str", "Кол-во:str", "Брак:str",
                                   "Записей:str", "Сумма:str"}));
    // Numbers arrive as int cells, not text. Власов has one record counted because his unaccepted
    // 7-piece record is left out, and the shop's three workers give 3 in the totals.
    EXPECT_EQ(row(1), (QStringList{"Власов (тест отчетов):str", "904903:int", "4:int", "5:int", "0:int", "1:int",
                                   "50:int"}));
    EXPECT_EQ(row(3).first(), "Аксенов (тест отчетов):str");
    EXPECT_EQ(row(4), (QStringList{"Итого:str", ":NoneType", "20:int", "17:int", "2:int", "3:int", "150:int"}));
    EXPECT_TRUE(book["Отчет"].toObject()["charts"].toArray().isEmpty());
    // The chart sits on its own sheet as one bar chart with a single series.
    EXPECT_EQ(book["Диаграмма"].toObject()["charts"].toArray(), (QJsonArray{QJsonArray{"BarChart", 1}}));
}

}  // namespace
