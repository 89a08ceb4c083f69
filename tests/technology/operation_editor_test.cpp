/*
 * Tests the operation editor (TForm10), opened from a tech process's operations window (TForm33),
 * which is opened from the list. ModalScript drives each modal window from a lambda, and
 * DialogsRecorder captures message boxes. The tests check the offered order number, price parsing
 * and storage, edits of an existing operation, refusals that keep the editor open, and rows
 * changed by another session.
 */
#include "technology_fixture.h"
#include "support/user_input.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>

namespace {

using OperationEditor = TechnologyTest;

// Opens the tech process's operations window through the list, where `step` runs.
void inOperations(TForm4* list, const std::function<void(TForm33*)>& step)
{
    // The step runs while TForm33 is shown modally; closing it lets Button2's click return here.
    ModalScript script;
    script.expect<TForm33>([&](TForm33* w) {
        step(w);
        w->close();
    });
    list->Button2->click();
    EXPECT_TRUE(script.failures().isEmpty());
}

// "Добавить" in the operations window; the editor's step sees what it is offered.
void addOperation(TForm33* w, const std::function<void(TForm10*)>& step)
{
    ModalScript script;
    // The step must close the editor itself, or the click never returns.
    script.expect<TForm10>(step);
    w->Button1->click();
    EXPECT_TRUE(script.failures().isEmpty());
    // Exactly one editor per "Добавить" click.
    EXPECT_EQ(script.shown().size(), 1);
}

// The offered number is one more than the highest order number: "1" with no operations, "6" after
// 1, 2 and 5, and "3" once 5 is deleted and 2 is the highest.
TEST_F(OperationEditor, OffersTheNextOrderNumber)
{
    const long long pt = newTechProcessWithItems(unique("ТП-пп-"));
    select(pt);
    QStringList offered;
    auto offer = [&](TForm33* w) {
        addOperation(w, [&](TForm10* e) {
            offered << e->Edit1->text();
            EXPECT_TRUE(e->EditType->text().isEmpty());
            EXPECT_EQ(e->type_id, 0);
            EXPECT_TRUE(e->Edit2->text().isEmpty());
            EXPECT_FALSE(e->cb_operation_state->hasChoice());
            e->Button2->click();
        });
    };
    inOperations(list, offer);
    for (int orderby : {1, 2, 5}) newOperation(pt, product, orderby);
    select(pt);
    inOperations(list, [&](TForm33* w) {
        offer(w);
        // The deleted row must be the one numbered 5, so that the next offer drops back to 3.
        ASSERT_TRUE(dm->operation.locate("orderby", 5));
        DialogsRecorder boxes;
        w->Button3->click();
        EXPECT_EQ(boxes.texts(), QStringList{"Удалить строку?"});
        EXPECT_EQ(boxes.shown().value(0).caption, "Удаление");
        // Two of the three operations remain, and the total in DBText1 goes down with the deleted
        // one.
        EXPECT_EQ(dm->operation.recordCount(), 2);
        EXPECT_EQ(w->DBText1->text(), "20");
        offer(w);
    });
    EXPECT_EQ(offered, (QStringList{"1", "6", "3"}));
    // The editor's helper queries must be closed once it is gone.
    EXPECT_FALSE(editor->max_num.isOpen());
    EXPECT_FALSE(editor->operation_state.isOpen());
}

TEST_F(OperationEditor, TypedPriceIsStoredAsShownOrRefusedWithWhatToChange)
{
    struct Case {
        const char* typed;
        const char* stored;   // nullptr: refused with the error below
        QString error;
    };
    // Both the comma and the point are accepted as the decimal separator; stored prices have four
    // decimal places. A refusal names the field and what to change.
    const Case cases[] = {
        {"2,5", "2.5000", {}},
        {"2.5", "2.5000", {}},
        {"7", "7.0000", {}},
        {"0", "0.0000", {}},
        {"12.34567", nullptr, "Цена: не более 4 знаков после запятой"},
        {"123456789012", nullptr, "Цена: слишком большое число, не более 11 цифр до запятой"},
        {"1,2.3", nullptr, "Цена: введите число цифрами, например " + QLocale().toString(12.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets a fresh tech process, so its only operation has order number 1 and the
        // check below sees no other rows.
        const long long pt = newTechProcessWithItems(unique("ТП-цена-"));
        select(pt);
        DialogsRecorder boxes;
        inOperations(list, [&](TForm33* w) {
            addOperation(w, [&](TForm10* e) {
                e->EditType->setText("Сварка");   // as the types picker leaves it
                e->type_id = 3;
                // The kind with key 0 is chosen as a user would, through the combo box.
                EXPECT_TRUE(user_input::choose(e->cb_operation_state, 0));
                // Typed key by key so that the price field's key filter sees every character.
                user_input::typeInto(e->Edit2, c.typed);
                QTest::mouseClick(e->Button1, Qt::LeftButton);
                // The editor stays open only when the price is refused.
                EXPECT_EQ(e->isVisible(), c.stored == nullptr);
                if (e->isVisible()) e->Button2->click();
            });
            // Returns from the lambda only; the box and database checks below still run for the
            // refused cases.
            if (!c.stored) return;
            ASSERT_EQ(dm->operation.recordCount(), 1);
            EXPECT_EQ(dm->operation.field("s_type").asString(), "Сварка");
            // The total is shown without trailing zeros and with the locale's separator: "2.5000"
            // becomes "2.5" and then, in Russian format, "2,5"; "7.0000" becomes "7" and "0.0000"
            // becomes "0".
            EXPECT_EQ(w->DBText1->text(), QString(c.stored).remove(QRegularExpression("\\.?0+$")).replace(
                                              '.', QLocale().decimalPoint()));
        });
        EXPECT_EQ(boxes.texts(), c.stored ? QStringList{} : QStringList{c.error});
        // string_agg over no rows is null and reads as empty text, which is what a refused case
        // expects.
        EXPECT_EQ(scalarText("select string_agg(format('%s|%s|%s|%s|%s', id_type, id_state, price, id_inventory_items, "
                             "orderby), ';') from mnf_operation.operation where id_proc_tech=:id", pt),
                  c.stored ? QStringLiteral("3|0|%1|%2|1").arg(c.stored).arg(product) : QString());
    }
}

TEST_F(OperationEditor, ChangeShowsTheOperationAndUpdatesIt)
{
    // Prices are shown with a comma: 12.5 as "12,5".
    useRussianNumbers();
    const long long pt = newTechProcessWithItems(unique("ТП-изм-"));
    newOperation(pt, product, 1, "1");
    const long long op = newOperation(pt, product, 2, "12.5", 4, 1);
    select(pt);
    inOperations(list, [&](TForm33* w) {
        ASSERT_TRUE(dm->operation.locate("id", op));
        ModalScript script;
        script.expect<TForm10>([&](TForm10* e) {
            EXPECT_EQ(e->Tag, 0);
            // The editor shows the stored operation: order number 2, type 4 and kind 1.
            EXPECT_EQ(e->Edit1->text(), "2");
            EXPECT_EQ(e->EditType->text(), "Покраска");
            EXPECT_EQ(e->type_id, 4);
            EXPECT_EQ(e->Edit2->text(), "12,5");
            EXPECT_EQ(e->cb_operation_state->keyValue(), 1);
            EXPECT_EQ(e->cb_operation_state->count(), 2);   // kinds 0 and 1 only
            e->Edit2->setText("3,75");
            e->Edit1->setText("7");
            e->Button1->click();
        });
        w->Button2->click();
        EXPECT_EQ(dm->operation.field("id").asInt64(), op);
        // The total is 1 + 3.75 = 4.75, shown in the same comma format as the editor.
        EXPECT_EQ(w->DBText1->text(), "4,75") << "the total shows the price as the editor does";
    });
    // The change is stored: price 3.75 with four decimals, order number 7, type unchanged.
    EXPECT_EQ(scalarText("select format('%s|%s|%s', price, orderby, id_type) from mnf_operation.operation where id=:id", op),
              "3.7500|7|4");
}

TEST_F(OperationEditor, RefusedOrIncompleteOperationsKeepTheEditorOpen)
{
    const long long pt = newTechProcessWithItems(unique("ТП-отк-"));
    select(pt);
    DialogsRecorder boxes;
    inOperations(list, [&](TForm33* w) {
        addOperation(w, [&](TForm10* e) {
            // An empty order number is caught by the client, before any query.
            e->Edit1->clear();
            e->Button1->click();
            EXPECT_TRUE(e->isVisible());
            // Only the client's message so far; the server's refusal adds the second box.
            EXPECT_EQ(boxes.texts(), QStringList{"Все поля должны быть заполнены!"});
            e->Edit1->setText("1");
            e->Edit2->setText("1");
            e->Button1->click();                 // no type and no kind: the server refuses
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(boxes.shown().size(), 2);
            // The typed price survives the refused save.
            EXPECT_EQ(e->Edit2->text(), "1");
            e->Button2->click();
        });
    });
    // Neither attempt left a row behind.
    EXPECT_EQ(scalarText("select count(*) from mnf_operation.operation where id_proc_tech=:id", pt), "0");
}

}  // namespace

namespace {

// An operation changed or deleted on another workstation after the operations window read it:
// "Записать" is refused, the editor keeps the typed price, the operation keeps the other's
// values and the window shows them.
TEST_F(OperationEditor, AnOperationChangedOrDeletedMeanwhileIsNotOverwritten)
{
    // "changed" expects the other session's price 11 to remain; "deleted" expects no row, so the
    // price query returns empty text.
    const struct {
        const char* name;
        const char* other;
        const char* stored;   // price afterwards, "" when gone
    } cases[] = {
        {"changed", "update mnf_operation.operation set price = 11 where id = :id", "11"},
        {"deleted", "delete from mnf_operation.operation where id = :id", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long long pt = newTechProcessWithItems(unique("ТП-вр-"));
        const long long op = newOperation(pt, product, 1, "10");
        select(pt);
        DialogsRecorder boxes;
        bool stillOpen = false;
        QString typed;
        inOperations(list, [&](TForm33* w) {
            ASSERT_TRUE(dm->operation.locate("id", op));
            ModalScript script;
            script.expect<TForm10>([&](TForm10* e) {
                // The other session writes after the operations window read the row but before the
                // editor saves.
                sqltest::exec(*db, c.other, {{"id", op}});
                user_input::typeInto(e->Edit2, "25");
                QTest::mouseClick(e->Button1, Qt::LeftButton);
                stillOpen = e->isVisible();
                typed = e->Edit2->text();
                e->Button2->click();
            });
            w->Button2->click();
            // After the refusal, the window's data shows the other session's state: the row is
            // found only when it was not deleted.
            EXPECT_EQ(dm->operation.locate("id", op), *c.stored != 0);
        });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(typed, "25");
        ASSERT_FALSE(boxes.texts().isEmpty());
        EXPECT_TRUE(boxes.texts().first().startsWith("Запись изменена или удалена другим пользователем"))
            << boxes.texts().join("; ").toStdString();
        // trim_scale drops the trailing zeros, so 11.0000 compares as "11"; no row gives empty
        // text.
        EXPECT_EQ(scalarText("select trim_scale(price)::text from mnf_operation.operation where id = :id", op),
                  c.stored);
    }
}

}  // namespace
