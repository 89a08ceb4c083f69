/*
 * Tests the tech process list's Excel export. The export writes under a temporary folder, and a
 * recording opener stands in for the hand-over to Excel. The tests cover whether the button is
 * shown, the titles and rows of the written workbook, and the messages when no workbook can be
 * written.
 */
#include "excel/excel_writer.h"
#include "excel/workbook_handover.h"
#include "excel/xlsx_cells.h"
#include "technology_fixture.h"
#include "widgets/dialogs_recorder.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The export writes under the test's own folder; the hand-over is recorded, not launched.
class TechProcessExport : public TechnologyTest {
protected:
    void SetUp() override
    {
        TechnologyTest::SetUp();
        // Both setters return the previous setting, which TearDown puts back in the reverse order.
        previousBase_ = setExcelWorkFolderBase(folder_.path());
        previousOpener_ = setWorkbookOpener([this](const QString& path) {
            // Records the path instead of opening the file, so the test can read the workbook
            // itself.
            handedOver.append(path);
            return true;
        });
    }
    void TearDown() override
    {
        setWorkbookOpener(previousOpener_);
        setExcelWorkFolderBase(previousBase_);
        TechnologyTest::TearDown();
    }

    QTemporaryDir folder_;
    QStringList handedOver;

private:
    QString previousBase_;
    WorkbookOpener previousOpener_;
};

TEST_F(TechProcessExport, TheButtonIsHiddenUnlessTheDeploymentShowsIt)
{
    EXPECT_FALSE(app_fixture::settings().showExcelButton);
    EXPECT_TRUE(list->Button4->isHidden());
    // The button is hidden again at the end, so the fixture's other tests see the default.
    list->setExcelButtonShown(true);
    EXPECT_FALSE(list->Button4->isHidden());
    list->setExcelButtonShown(false);
}

TEST_F(TechProcessExport, WritesTitlesAndOneRowPerOperationWithTheLocalPrice)
{
    // With Russian number formatting, the price "2.5" is expected in the cell as "2,5".
    useRussianNumbers();
    const long long pt = newTechProcessWithItems(unique("ТП-эксп-"));
    newOperation(pt, product, 1, "2.5", 1, 0);      // Резка, finished product
    newOperation(pt, product, 2, "1250", 3, 1);     // Сварка, blank
    DialogsRecorder boxes;
    list->Button4->click();

    // The recorder's texts go into the failure message, so an unexpected box shows what it said.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join("\n").toStdString();
    EXPECT_FALSE(list->XLS_Rep.isOpen());
    // The export must restore the cursor it overrides while it works, also on success.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(handedOver.size(), 1);
    const QMap<QString, QString> cells = xlsx_cells::read(handedOver[0]);
    EXPECT_EQ(cells.value("A1"), "Марка");
    EXPECT_EQ(cells.value("B1"), "Операция");
    EXPECT_EQ(cells.value("C1"), "Цена");
    EXPECT_EQ(cells.value("D1"), "Вид");

    QList<QStringList> mine;
    int lastRow = 1;
    // The shared test database holds other tech processes, so only the rows whose mark is this
    // test's product are collected. lastRow tracks the highest row number seen in any column.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        // A key such as "A12" gives the row "12".
        const QString row = it.key().mid(1);
        lastRow = std::max(lastRow, row.toInt());
        if (it.key().startsWith('A') && it.value() == productMarka)
            mine << QStringList{cells.value("B" + row), cells.value("C" + row), cells.value("D" + row)};
    }
    // Ordered by mark and operation kind.
    EXPECT_EQ(mine, (QList<QStringList>{{"Резка", "2,5", "Готовая продукция"}, {"Сварка", "1250", "Заготовки"}}));
    EXPECT_GE(lastRow, 3);
    // No cell in column A after the last row: the export writes no trailing blank or extra line.
    EXPECT_FALSE(cells.contains(QStringLiteral("A%1").arg(lastRow + 1)));
}

TEST_F(TechProcessExport, NoWorkbookMeansNoExport)
{
    // A file stands where the work folder base should be a directory, so no workbook can be
    // created under it.
    QFile blocker(folder_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setExcelWorkFolderBase(blocker.fileName());
    DialogsRecorder boxes;
    list->Button4->click();
    // Both boxes are expected, in this order, before the export gives up.
    EXPECT_EQ(boxes.texts(), (QStringList{"Невозможно открыть Microsoft Excel.",
                                          "Ошибка открытия файла Microsoft Excel."}));
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_FALSE(list->XLS_Rep.isOpen());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
