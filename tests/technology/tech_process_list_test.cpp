/*
 * Tests the tech process list window (TForm4) over the shared proc_tech query. The tests cover
 * prices and rows without items, the product filter and its keys, sorting by title clicks, and
 * handing a row over to the operations window and back. They also cover deletion, picker mode and
 * grid export.
 */
#include "technology_fixture.h"
#include "excel/xlsx_cells.h"
#include "support/grid_export_capture.h"
#include "support/user_input.h"
#include "widgets/data_grid.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"
#include "widgets/picker_session.h"

#include <QHeaderView>
#include <QTest>

namespace {

using TechProcessList = TechnologyTest;

// Reads the product of every record the query currently holds, in the query's order, so a filter
// and sort show in the result.
QStringList visibleProducts(Query& q)
{
    QStringList products;
    for (int row = 0; row < q.recordCount(); ++row) products << q.fieldAt(row, q.fieldIndex("s_ii")).asString();
    return products;
}

TEST_F(TechProcessList, ListsFullPricesAndTechProcessesWithoutItems)
{
    const long long priced = newTechProcessWithItems(unique("ТП-цена-"));
    newOperation(priced, product, 1, "12.5");
    newOperation(priced, product, 2, "0.25");
    const long long bare = newTechProcessWithItems(unique("ТП-пустой-"));
    const long long orphan = newTechProcess(unique("ТП-без-изделия-"), QVariant(), material);

    select(priced);
    // The full price is the sum of the operations: 12.5 + 0.25 = 12.75.
    EXPECT_EQ(dm->proc_tech.field("full_price").asDecimal(), *Decimal::parse("12.75"));
    select(bare);
    // A tech process without operations shows 0, not an empty cell.
    EXPECT_EQ(dm->proc_tech.field("full_price").displayText(), "0");
    EXPECT_EQ(dm->proc_tech.field("s_ii").asString(), productMarka);
    select(orphan);
    // A tech process with no product still appears in the list, with its material.
    EXPECT_TRUE(dm->proc_tech.field("s_ii").asString().isEmpty());
    EXPECT_EQ(dm->proc_tech.field("s_gds").asString(), materialMarka);
}

TEST_F(TechProcessList, FilterMatchesThePrefixOfTheProductInAnyCaseAndTakesApostrophes)
{
    const QString prefix = unique("Фл");
    newTechProcess(unique("ТП-"), newItem(prefix + "-a", 0), QVariant());
    newTechProcess(unique("ТП-"), newItem(prefix.toLower() + "-b", 0), QVariant());
    const QString quoted = unique("O'Шуруп");
    newTechProcess(unique("ТП-"), newItem(quoted, 0), QVariant());
    dm->proc_tech.close();
    dm->proc_tech.open();
    // The unfiltered count, to check that clearing the filter brings back every row.
    const int all = dm->proc_tech.recordCount();

    DialogsRecorder boxes;
    // The upper-cased prefix matches both the "-a" item and the lower-case "-b" item.
    list->Edit1->setText(prefix.toUpper());
    QStringList shown = visibleProducts(dm->proc_tech);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{prefix + "-a", prefix.toLower() + "-b"}));

    // The typed text ends in the apostrophe-bearing part and must match only the quoted item.
    list->Edit1->setText(quoted.chopped(1));
    EXPECT_EQ(visibleProducts(dm->proc_tech), QStringList{quoted});

    list->Edit1->clear();
    EXPECT_FALSE(dm->proc_tech.filtered());
    EXPECT_EQ(dm->proc_tech.recordCount(), all);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // A filter typed earlier is in force when the window shows the list again.
    list->Edit1->setText(prefix);
    // The query is unfiltered directly; FormActivate must apply the typed filter again, leaving
    // the 2 prefix rows.
    dm->proc_tech.setFiltered(false);
    list->FormActivate();
    EXPECT_EQ(dm->proc_tech.recordCount(), 2);
}

TEST_F(TechProcessList, TypedWildcardCharactersMatchThemselves)
{
    // The decoy differs from the product only where a wildcard would reach.
    const QString product = unique("_%Фланец");
    // The decoy replaces the leading "_" with another letter; were "_" a wildcard, the decoy would
    // match too.
    const QString decoy = "Я" + product.mid(1);
    newTechProcess(unique("ТП-"), newItem(product, 0), QVariant());
    newTechProcess(unique("ТП-"), newItem(decoy, 0), QVariant());
    dm->proc_tech.close();
    dm->proc_tech.open();

    list->Edit1->clear();
    // Typed key by key, Cyrillic included, as a user would.
    user_input::type(list->Edit1, product);
    EXPECT_EQ(visibleProducts(dm->proc_tech), QStringList{product});
    list->Edit1->clear();
}

TEST_F(TechProcessList, FilterBoxKeysMoveTheListAndOnlyTypingEditsTheText)
{
    const QString prefix = unique("Кл");
    for (const char* suffix : {"-1", "-2", "-3"}) newTechProcess(unique("ТП-"), newItem(prefix + suffix, 0), QVariant());
    dm->proc_tech.close();
    dm->proc_tech.open();
    list->Edit1->setText(prefix);
    ASSERT_EQ(dm->proc_tech.recordCount(), 3);
    dm->proc_tech.first();

    // The first record plus two Down keys gives record 3; record numbers start at 1.
    QTest::keyClick(list->Edit1, Qt::Key_Down);
    QTest::keyClick(list->Edit1, Qt::Key_Down);
    EXPECT_EQ(dm->proc_tech.recNo(), 3);
    QTest::keyClick(list->Edit1, Qt::Key_Up);
    EXPECT_EQ(dm->proc_tech.recNo(), 2);

    list->Edit1->setCursorPosition(2);
    // None of these keys changes the text or the cursor position 2 in the filter box.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete})
        QTest::keyClick(list->Edit1, key);
    EXPECT_EQ(list->Edit1->cursorPosition(), 2);
    EXPECT_EQ(list->Edit1->text(), prefix);

    list->Edit1->end(false);
    // Only typing changes the filter: "-3" leaves one row.
    QTest::keyClicks(list->Edit1, "-3");
    EXPECT_EQ(visibleProducts(dm->proc_tech), QStringList{prefix + "-3"});
    QTest::keyClick(list->Edit1, Qt::Key_Backspace);
    // Backspace is the one editing key that does reach the text.
    EXPECT_EQ(list->Edit1->text(), prefix + "-");
}

TEST_F(TechProcessList, TitleClicksToggleBetweenDescendingAndAscending)
{
    struct Click {
        int column;
        const char* field;
        const char* sort;
    };
    // Each click on a new title starts one direction, and a second click on the same title
    // reverses it. The expected texts are compared exactly, spacing included.
    const Click clicks[] = {
        {0, "id", "id DESC, s_ii ASC"},
        {0, "id", "id ASC"},
        {0, "id", "id DESC, s_ii ASC"},
        {4, "full_price", "full_price, s_ii, id ASC"},
        {4, "full_price", "full_price DESC, s_ii, id ASC"},
        {3, "s_caption", "s_caption  ASC"},
        {2, "s_gds", "s_gds DESC, id ASC"},
        {1, "s_ii", "s_ii ASC"},
        {1, "s_ii", "s_ii DESC, id ASC"},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.sort);
        emit list->DBGrid1->titleClicked(c.column, c.field);
        EXPECT_EQ(dm->proc_tech.sort(), c.sort);
    }
    // After the table, the id title needs two clicks to get back to descending.
    emit list->DBGrid1->titleClicked(0, "id");
    emit list->DBGrid1->titleClicked(0, "id");
    ASSERT_EQ(dm->proc_tech.sort(), "id DESC, s_ii ASC");
    ASSERT_GE(dm->proc_tech.recordCount(), 2);
    dm->proc_tech.first();
    const long long first = dm->proc_tech.field("id").asInt64();
    dm->proc_tech.next();
    // Descending by id: the first record's id is greater than the second's.
    EXPECT_GT(first, dm->proc_tech.field("id").asInt64());
}

TEST_F(TechProcessList, ChangeHandsTheTechProcessOverAndComesBackToTheSamePosition)
{
    const QString name = unique("ТП-изм-");
    // Trailing spaces in the name, which the operations window must trim.
    const long long pt = newTechProcessWithItems(name + "  ");
    newOperation(pt, product, 2, "4.5", 2, 1);
    newOperation(pt, product, 1, "3", 1, 0);
    select(pt);
    // A sort is set before the hand-over, so the check below sees that it was cleared.
    emit list->DBGrid1->titleClicked(0, "id");
    ASSERT_TRUE(dm->proc_tech.locate("id", pt));
    const int position = dm->proc_tech.recNo();

    ModalScript script;
    script.expect<TForm33>([&](TForm33* w) {
        EXPECT_EQ(w->Tag, 0);
        EXPECT_EQ(w->pt_id, pt);
        EXPECT_EQ(w->ii_id, product);
        EXPECT_EQ(w->gds_id, material);
        EXPECT_EQ(w->GroupBox1->title(), QStringLiteral("Техпроцесс № %1").arg(pt));
        EXPECT_EQ(w->Edit2->text(), productMarka);
        EXPECT_EQ(w->Edit3->text(), name);          // trimmed
        EXPECT_EQ(w->Edit4->text(), materialMarka);
        EXPECT_EQ(w->saved_caption, name);
        // The total is 4.5 + 3 = 7.5; without Russian formatting the separator stays a point.
        EXPECT_EQ(w->DBText1->text(), "7.5");
        ASSERT_EQ(dm->operation.recordCount(), 2);
        // The operation with order number 1 comes first, although it was created second.
        EXPECT_EQ(dm->operation.field("orderby").asInt(), 1);
        EXPECT_EQ(dm->operation.field("s_type").asString(), "Резка");
        EXPECT_EQ(dm->operation.field("s_state").asString(), "Готовая продукция");
        w->Button4->click();                         // nothing changed: no question
    });
    DialogsRecorder boxes;
    list->Button2->click();
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Closing the operations window closes its queries.
    EXPECT_FALSE(dm->operation.isOpen());
    EXPECT_FALSE(operations->full_price.isOpen());
    EXPECT_TRUE(dm->proc_tech.sort().isEmpty());
    // The list returns to the tech process it handed over, unsorted.
    EXPECT_EQ(dm->proc_tech.recNo(), position);
}

TEST_F(TechProcessList, ChangeAndDeleteDoNothingOnAnEmptyList)
{
    // A filter that matches nothing leaves the list empty.
    list->Edit1->setText(unique("Нет такого "));
    ASSERT_TRUE(dm->proc_tech.isEmpty());
    ModalScript script;
    DialogsRecorder boxes;
    list->Button2->click();
    list->Button3->click();
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(TechProcessList, DeleteAsksAndRemovesTheTechProcessWithItsOperations)
{
    const long long pt = newTechProcessWithItems(unique("ТП-удал-"));
    const long long op = newOperation(pt, product, 1);
    select(pt);
    const int position = dm->proc_tech.recNo();

    DialogsRecorder boxes;
    // "No" must leave the row and the list position as they were.
    boxes.answer(QMessageBox::No);
    list->Button3->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].caption, "Удаление");
    EXPECT_EQ(boxes.shown()[0].text, "Удалить строку (будет удалена вся спецификация ТП)?");
    EXPECT_EQ(scalarText("select count(*) from mnf_proc_tech.proc_tech where id=:id", pt), "1");
    EXPECT_EQ(dm->proc_tech.recNo(), position);

    boxes.answer(QMessageBox::Yes);
    list->Button3->click();
    EXPECT_EQ(scalarText("select count(*) from mnf_proc_tech.proc_tech where id=:id", pt), "0");
    // Deleting the tech process also removes its operations.
    EXPECT_EQ(scalarText("select count(*) from mnf_operation.operation where id=:id", op), "0");
    EXPECT_FALSE(dm->proc_tech.locate("id", pt));
}

TEST_F(TechProcessList, PickerModeChoosesATechProcessAndRecordsTheOperationItEndedOn)
{
    const long long pt = newTechProcessWithItems(unique("ТП-выбор-"));
    newOperation(pt, product, 1, "2");
    const long long second = newOperation(pt, product, 2, "3.25");
    select(pt);

    // Text typed before entering picker mode is cleared by it.
    list->Edit1->setText("что-то");
    // The session is kept in an optional so that it can be ended with reset() before the final
    // checks.
    std::optional<PickerSession> picking(std::in_place, *list, 1);
    EXPECT_EQ(list->Button2->text(), "Выбрать");
    EXPECT_TRUE(list->Button2->isDefault());
    EXPECT_TRUE(list->Button1->isHidden());
    EXPECT_TRUE(list->Button3->isHidden());
    EXPECT_TRUE(list->Edit1->text().isEmpty());
    ASSERT_TRUE(dm->proc_tech.locate("id", pt));

    {
        // "Выход" in the operations window picks nothing and leaves the list open.
        ModalScript script;
        script.expect<TForm33>([&](TForm33* w) {
            EXPECT_EQ(w->Button2->text(), "Выбрать");
            ASSERT_TRUE(dm->operation.locate("id", second));
            w->Button4->click();
        });
        list->Button2->click();
        // Leaving the operations window with "Выход" picks nothing.
        EXPECT_FALSE(list->Picked.has_value());
    }
    ASSERT_TRUE(dm->proc_tech.locate("id", pt));
    ModalScript script;
    script.expect<TForm33>([&](TForm33* w) {
        ASSERT_TRUE(dm->operation.locate("id", second));
        w->Button2->click();
    });
    list->Button2->click();
    // A pick made in the operations window accepts and closes the list.
    EXPECT_EQ(list->result(), QDialog::Accepted) << "a pick closes the list";
    EXPECT_EQ(forms().Form33->Button2->text(), "Изменить");
    // Ending the session is what puts the list's buttons back, as checked below.
    picking.reset();

    ASSERT_TRUE(list->Picked.has_value());
    EXPECT_EQ(list->Picked->procTechId, pt);
    EXPECT_EQ(list->Picked->operationId, second);
    EXPECT_EQ(list->Picked->itemId, product);
    // The picked price is that of the operation the window ended on, 3.25.
    EXPECT_EQ(list->Picked->price, *Decimal::parse("3.25"));
    EXPECT_EQ(list->Button2->text(), "Изменить");
    EXPECT_FALSE(list->Button2->isDefault());
}

TEST_F(TechProcessList, ExportGivesTheFilteredRowsInTheOrderOfTheClickedTitleByMenuAndByKeys)
{
    const QString prefix = unique("Экс");
    struct Row {
        const char* suffix;
        const char* price;
        long long id = 0;
    };
    Row rows[] = {{"-a", "30"}, {"-b", "7.25"}, {"-c", "12.5"}};
    for (Row& row : rows) {
        const long long item = newItem(prefix + row.suffix, 0);
        row.id = newTechProcess(QStringLiteral("ТП") + row.suffix, item, QVariant());
        newOperation(row.id, item, 1, row.price);
    }
    // Another product's tech process, which the filter must keep out of the export.
    newTechProcess(QStringLiteral("ТП-чужой"), newItem(unique("Чужой"), 0), QVariant());
    dm->proc_tech.close();
    dm->proc_tech.open();
    list->show();

    user_input::typeInto(list->Edit1, prefix);
    QHeaderView* titles = list->DBGrid1->horizontalHeader();
    // One click at 10 pixels into the section of column 4 ("Цена") sorts by price, dearest first.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(4) + 10, titles->height() / 2));   // "Цена"
    ASSERT_EQ(dm->proc_tech.recordCount(), 3);

    GridExportCapture capture;
    DialogsRecorder boxes;
    // The same rows are exported twice, by the grid's menu and by its keys.
    EXPECT_TRUE(GridExportCapture::exportByMenu(list->DBGrid1));
    GridExportCapture::exportByKeys(list->DBGrid1);
    list->hide();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join("\n").toStdString();

    // The first click on "Цена" puts the dearest first; no material leaves its cell empty.
    QMap<QString, QString> expected{{"A1", "Номер"}, {"B1", "Изделие"}, {"C1", "Материал"},
                                    {"D1", "Наименование"}, {"E1", "Цена"}};
    // Prices 30, 12.5 and 7.25 give rows a, c and b in that order.
    const Row* sorted[] = {&rows[0], &rows[2], &rows[1]};
    for (int i = 0; i < 3; ++i) {
        const QString line = QString::number(i + 2);
        // Numbers are expected with the "n:" mark; column C is left out because these tech
        // processes have no material.
        expected["A" + line] = "n:" + QString::number(sorted[i]->id);
        expected["B" + line] = prefix + sorted[i]->suffix;
        expected["D" + line] = QStringLiteral("ТП") + sorted[i]->suffix;
        expected["E" + line] = QStringLiteral("n:") + sorted[i]->price;
    }
    // One workbook for each way of exporting, both with the same cells.
    ASSERT_EQ(capture.workbooks().size(), 2);
    EXPECT_EQ(xlsx_cells::read(capture.workbooks()[0]), expected);
    EXPECT_EQ(xlsx_cells::read(capture.workbooks()[1]), expected);
}

}  // namespace
