/*
 * Tests the export writer through its call order: ExcelOpen starts a workbook, ExcelWrite puts
 * text into a cell by sheet, column and row, and ExcelVisible saves it as an .xlsx under a work
 * folder and hands that path to an opener. The fixture points the folder base at a temporary
 * directory and swaps in an opener that records each path and answers with opens_; TearDown puts
 * both back. DialogsRecorder captures the message boxes, and xlsx_cells::read loads the saved file
 * so the tests can compare cell text by address. Calls return 1 on success and -1 on failure.
 */
#include "excel/excel_writer.h"
#include "excel/workbook_handover.h"
#include "excel/xlsx_cells.h"
#include "widgets/dialogs_recorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The writer works under a folder of the test's own; hand-overs are recorded, not launched.
class ExcelWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both setters return the previous value, which is kept so that TearDown can restore it.
        previousBase_ = setExcelWorkFolderBase(base_.path());
        previousOpener_ = setWorkbookOpener([this](const QString& path) {
            handedOver_.append(path);
            return opens_;
        });
    }
    void TearDown() override
    {
        // This runs before the opener is restored, so any pending workbook is recorded by this
        // test's opener.
        ExcelVisible(true);  // hands over what a failed test left behind
        setWorkbookOpener(previousOpener_);
        setExcelWorkFolderBase(previousBase_);
    }

    QTemporaryDir base_;
    QString previousBase_;
    WorkbookOpener previousOpener_;
    QStringList handedOver_;
    // The recording opener's answer; false makes the hand-over fail, as when no program can open
    // the file.
    bool opens_ = true;
};

TEST_F(ExcelWriter, WritesTextCellsAndHandsTheWorkbookOver)
{
    DialogsRecorder boxes;
    // An empty path asks for a new workbook; only sheet 1 is valid, as the failure cases show.
    ASSERT_EQ(ExcelOpen(QString()), 1);
    EXPECT_EQ(ExcelWrite(1, 1, 1, "Марка", 1), 1);
    EXPECT_EQ(ExcelWrite(1, 3, 2, "2,5", 1), 1);       // text stays text, not a number
    EXPECT_EQ(ExcelWrite(1, 2, 2, "O'Brien \"x\" <y>", 0), 1);
    EXPECT_EQ(ExcelWrite(1, 4, 5, "старое", 1), 1);
    EXPECT_EQ(ExcelWrite(1, 4, 5, "новое", 1), 1);     // a cell written twice keeps the last text
    EXPECT_EQ(ExcelWrite(1, 4, 5, "", 1), 1);          // an empty text keeps the cell
    EXPECT_EQ(ExcelWrite(1, 5, 1, "", 1), 1);
    EXPECT_TRUE(handedOver_.isEmpty());                // nothing shown before ExcelVisible

    EXPECT_EQ(ExcelVisible(true), 1);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join("\n").toStdString();
    ASSERT_EQ(handedOver_.size(), 1);
    EXPECT_TRUE(handedOver_[0].startsWith(base_.path()));
    EXPECT_TRUE(handedOver_[0].endsWith(".xlsx"));

    // An address is the column letter plus the row, so column 3, row 2 is C2. E1 is missing
    // because an empty text creates no cell. The final 0 on the B2 write does not change the text
    // that is stored.
    const QMap<QString, QString> expected{
        {"A1", "Марка"}, {"C2", "2,5"}, {"B2", "O'Brien \"x\" <y>"}, {"D5", "новое"}};
    EXPECT_EQ(xlsx_cells::read(handedOver_[0]), expected);
}

TEST_F(ExcelWriter, EachExportMakesItsOwnWorkbookAndHiddenOnesWaitToBeShown)
{
    ASSERT_EQ(ExcelOpen(QString()), 1);
    ExcelWrite(1, 1, 1, "первая", 1);
    // A hidden workbook is not handed over; the ExcelVisible(true) that follows, before the second
    // ExcelOpen, hands it over.
    EXPECT_EQ(ExcelVisible(false), 1);
    EXPECT_TRUE(handedOver_.isEmpty());
    ExcelVisible(true);
    ASSERT_EQ(ExcelOpen(QString()), 1);
    ExcelWrite(1, 1, 1, "вторая", 1);
    ExcelVisible(true);
    EXPECT_EQ(ExcelVisible(true), 1);                  // nothing left to show

    ASSERT_EQ(handedOver_.size(), 2);
    EXPECT_NE(handedOver_[0], handedOver_[1]);
    EXPECT_EQ(xlsx_cells::read(handedOver_[0]).value("A1"), "первая");
    EXPECT_EQ(xlsx_cells::read(handedOver_[1]).value("A1"), "вторая");
}

TEST_F(ExcelWriter, WithoutASpreadsheetProgramTheUserLearnsWhereTheFileIs)
{
    opens_ = false;
    DialogsRecorder boxes;
    ASSERT_EQ(ExcelOpen(QString()), 1);
    ExcelWrite(1, 1, 1, "x", 1);
    EXPECT_EQ(ExcelVisible(true), 1);
    ASSERT_EQ(handedOver_.size(), 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].kind, ShownDialog::Information);
    EXPECT_TRUE(boxes.shown()[0].text.contains(handedOver_[0]));
    EXPECT_TRUE(QFile::exists(handedOver_[0]));
}

TEST_F(ExcelWriter, CellFailuresShowTheirBoxAndTheExportGoesOn)
{
    struct Case {
        int sheet, column, row;
        const char* caption;
        const char* text;
    };
    // Valid writes use sheet 1, columns 1 to 16384 and rows 1 to 1048576. A bad sheet gets its own
    // caption, and a bad column or row shares the other one.
    const Case cases[] = {
        {2, 1, 1, "Ошибочный номер листа Microsoft Excel", "Ошибка при записи: лист 2, столбец 1, строка 1"},
        {0, 1, 1, "Ошибочный номер листа Microsoft Excel", "Ошибка при записи: лист 0, столбец 1, строка 1"},
        {1, 0, 3, "Ошибка Microsoft Excel", "Ошибка при записи: лист 1, столбец 0, строка 3"},
        {1, 2, 1048577, "Ошибка Microsoft Excel", "Ошибка при записи: лист 1, столбец 2, строка 1048577"},
        {1, 16385, 1, "Ошибка Microsoft Excel", "Ошибка при записи: лист 1, столбец 16385, строка 1"},
    };
    ASSERT_EQ(ExcelOpen(QString()), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DialogsRecorder boxes;
        EXPECT_EQ(ExcelWrite(c.sheet, c.column, c.row, "x", 1), -1);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].kind, ShownDialog::Error);
        EXPECT_EQ(boxes.shown()[0].caption, c.caption);
        EXPECT_EQ(boxes.shown()[0].text, c.text);
    }
    // Column 16384, row 1048576 is the last valid cell, XFD1048576.
    EXPECT_EQ(ExcelWrite(1, 16384, 1048576, "последняя", 1), 1);
    ExcelVisible(true);
    ASSERT_EQ(handedOver_.size(), 1);
    EXPECT_EQ(xlsx_cells::read(handedOver_[0]), (QMap<QString, QString>{{"XFD1048576", "последняя"}}));

    DialogsRecorder boxes;                          // no workbook after it was shown
    EXPECT_EQ(ExcelWrite(1, 1, 1, "x", 1), -1);
    EXPECT_EQ(boxes.shown().value(0).caption, "Ошибочный номер листа Microsoft Excel");
}

TEST_F(ExcelWriter, OpenFailuresShowTheirMessagesInOrderAndReturnMinusOne)
{
    // A regular file where the writer's folder should go: no folder can be made under it.
    QFile blocker(base_.filePath("blocker"));
    // A plain file at this path makes folder creation fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setExcelWorkFolderBase(blocker.fileName());
    {
        DialogsRecorder boxes;
        EXPECT_EQ(ExcelOpen(QString()), -1);
        EXPECT_EQ(boxes.texts(), (QStringList{"Невозможно открыть Microsoft Excel.",
                                              "Ошибка открытия файла Microsoft Excel."}));
        EXPECT_EQ(boxes.shown().value(1).caption, "Ошибка");
        // With no workbook open, ExcelVisible still returns 1.
        EXPECT_EQ(ExcelVisible(true), 1);
    }
    EXPECT_TRUE(handedOver_.isEmpty());

    setExcelWorkFolderBase(base_.path());
    DialogsRecorder boxes;                          // existing workbooks are not opened
    // A non-empty path is refused with only the second message.
    EXPECT_EQ(ExcelOpen(base_.filePath("any.xlsx")), -1);
    EXPECT_EQ(boxes.texts(), QStringList{"Ошибка открытия файла Microsoft Excel."});
}

}  // namespace
