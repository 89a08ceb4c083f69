/*
 * Drives the receipt lines window and the line editor: accepting a line by double click books it
 * into stock, and lines are entered, changed and deleted. Further cases cover another session that
 * has changed, accepted or deleted a line beforehand or is still doing so. ReceiptSpecTest adds
 * acceptLine, which positions spec_in on a line and emits the grid's double-click signal, and
 * accepted, which reads the stored accept flag. Stock effects are read through the fixture's
 * stockOf, which gives rows, count and price for a warehouse and item. Editors are driven by
 * ModalScript and boxes are captured by DialogsRecorder.
 */
#include "warehouse_fixture.h"
#include "support/user_input.h"
#include "support/concurrent_sessions.h"
#include "support/test_db.h"
#include "sql/sql_test_util.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/command.h"
#include "refbooks/items_list.h"
#include "warehouse/receipt_line_editor.h"
#include "warehouse/receipt_order_list.h"
#include "warehouse/receipt_order_spec.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

#include <QTest>

namespace {

TDataModule6& dm() { return *forms().DataModule6; }
// Returns the lines query by reference, so the tests see the record and count the lines window
// works with.
Query& lines() { return dm().spec_in; }

class ReceiptSpecTest : public WarehouseTest {
protected:
    // A double click on the line of the given id.
    void acceptLine(long long line)
    {
        // A failed ASSERT inside this void helper returns only from the helper, and the calling
        // test goes on.
        ASSERT_TRUE(lines().locate("id", line));
        emit forms().Form38->DBGridEh1->rowDoubleClicked();
    }
    QString accepted(long long line)
    {
        // Casting to text gives the strings "true" and "false", or an empty result when the line
        // is gone.
        return value("select accept::text from stk_stocks.spec_in where id = :id", line);
    }
};

TEST_F(ReceiptSpecTest, FirstAcceptanceCreatesTheStockRowLaterOnesAddToIt)
{
    const long long item = newItem();
    const long long order = newOrder(RawMaterials);
    // The same item is received twice into one warehouse at different prices, and once into a
    // second warehouse.
    const long long first = newLine(order, item, "10", "12.5");
    const long long second = newLine(order, item, "4.25", "99");
    const long long other = newOrder(Paints);
    const long long elsewhere = newLine(other, item, "7", "3");

    // The stock query is opened first so that the check after acceptance can show it was read
    // again.
    dm().stock.open();
    DialogsRecorder boxes;
    openLines(order);
    acceptLine(first);
    EXPECT_EQ(stockOf(RawMaterials, item).rows, 1);
    EXPECT_EQ(stockOf(RawMaterials, item).count, dec("10"));
    EXPECT_EQ(stockOf(RawMaterials, item).price, dec("12.5000"));
    EXPECT_EQ(accepted(first), "true");
    ASSERT_TRUE(lines().locate("id", first));   // the lines are read again
    // After the re-read an accepted line shows "ok" in its plus field.
    EXPECT_EQ(lines().field("plus").asString(), "ok");
    EXPECT_TRUE(dm().stock.locate("id_ii", item));      // the stock list is read again

    // The second acceptance adds to the existing row: 10 + 4.25 = 14.25. The price stays 12.5000
    // from the first receipt instead of becoming 99 or an average.
    acceptLine(second);
    EXPECT_EQ(stockOf(RawMaterials, item).rows, 1);
    EXPECT_EQ(stockOf(RawMaterials, item).count, dec("14.25"));
    EXPECT_EQ(stockOf(RawMaterials, item).price, dec("12.5000"));   // the first receipt's price

    openLines(other);
    acceptLine(elsewhere);
    // Stock is kept per warehouse: the paints row gets 7 and the raw materials row still holds
    // 14.25.
    EXPECT_EQ(stockOf(Paints, item).rows, 1);
    EXPECT_EQ(stockOf(Paints, item).count, dec("7"));
    EXPECT_EQ(stockOf(RawMaterials, item).count, dec("14.25"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The window shows the line at 120 for 1.5; another workstation acts on it before or while the
// double click takes it into stock. The stock gets the line as stored, or nothing with a box.
TEST_F(ReceiptSpecTest, AcceptanceBooksTheStoredLineOrNothing)
{
    const QString gone = "Строка спецификации уже принята или удалена другим пользователем. "
                         "Список строк прочитан заново, проверьте его.";
    const struct {
        const char* what;
        const char* otherWorkstation;   // on the line :id
        bool inFlight;                  // still uncommitted when the double click comes
        int stockRows;
        const char* stock;
        const char* price;
        QStringList boxes;
    } cases[] = {
        {"changed before", "update stk_stocks.spec_in set cnt_gds = 500, price = 7 where id = :id", false, 1,
         "500", "7.0000", {}},
        {"being changed", "update stk_stocks.spec_in set cnt_gds = 500, price = 7 where id = :id", true, 1, "500",
         "7.0000", {}},
        {"being accepted", "update stk_stocks.spec_in set accept = true where id = :id", true, 0, "0", "0", {gone}},
        {"being deleted", "delete from stk_stocks.spec_in where id = :id", true, 0, "0", "0", {gone}},
    };
    // The window's connection stays the same across the cases, so its backend pid is read once.
    const int windowPid = concurrent_sessions::backendPid(dm().ADO_DB);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long long item = newItem();
        const long long order = newOrder();
        const long long line = newLine(order, item, "120", "1.5");
        openLines(order);
        ASSERT_TRUE(lines().locate("id", line));
        EXPECT_EQ(lines().field("cnt_gds").asDecimal(), dec("120"));

        auto other = test_db::open();
        // In-flight cases open a transaction, so the other statement stays uncommitted and its row
        // lock blocks the window's acceptance until it ends.
        if (c.inFlight) other->execSimple("BEGIN");
        sqltest::exec(*other, c.otherWorkstation, {{"id", line}});
        DialogsRecorder boxes;
        if (c.inFlight)
            EXPECT_TRUE(concurrent_sessions::actWhileHolding(*other, windowPid, [&] { acceptLine(line); }));
        else
            acceptLine(line);

        EXPECT_EQ(boxes.texts(), c.boxes);
        EXPECT_EQ(stockOf(RawMaterials, item).rows, c.stockRows);
        EXPECT_EQ(stockOf(RawMaterials, item).count, dec(c.stock));
        EXPECT_EQ(stockOf(RawMaterials, item).price, dec(c.price));
        // The list shows what is stored.
        EXPECT_EQ(lines().recordCount(), int(value("select count(*) from stk_stocks.spec_in where id_stock_in = :id",
                                                   order).toInt()));
        if (lines().locate("id", line)) {
            EXPECT_EQ(lines().field("accept").asInt(), 1);
            // A booked line shows the other session's quantity of 500; a line accepted elsewhere
            // keeps the 120 it was created with.
            EXPECT_EQ(lines().field("cnt_gds").asDecimal(), dec(c.stockRows ? "500" : "120"));
        }
    }
}

TEST_F(ReceiptSpecTest, LinesAreEnteredWithEitherDecimalSeparator)
{
    const long long item = newItem();
    const long long order = newOrder();
    openLines(order);
    for (const char* typed : {"2,5", "2.5"}) {
        SCOPED_TRACE(typed);
        ModalScript script;
        script.expect<TForm40>([&](TForm40* w) {
            // The dialog's title carries the number of the order that is current in the orders
            // query.
            EXPECT_EQ(w->GroupBox1->title(), "Приходный ордер № " + dm().stock_in.field("id_doc").asString());
            EXPECT_TRUE(w->Edit2->text().isEmpty());
            EXPECT_FALSE(w->cb_msm->hasChoice());
            // The item is set directly, text and id, instead of going through the items picker.
            w->Edit2->setText("материал");   // as the items picker leaves it
            w->gds_id = static_cast<int>(item);
            // A leading space and either decimal separator must both be accepted.
            w->Edit1->setText(QString(" ") + typed);
            w->Edit3->setText("1,75");
            ASSERT_TRUE(user_input::choose(w->cb_msm, Kilogram));
            w->Button1->click();
            EXPECT_FALSE(w->isVisible());
        });
        forms().Form38->Button1->click();
        ASSERT_TRUE(script.failures().isEmpty());
    }
    ASSERT_EQ(lines().recordCount(), 2);
    // The current line's sum is 2.5 × 1.75 = 4.375.
    EXPECT_EQ(lines().field("summa").asDecimal(), dec("4.375"));
    EXPECT_FALSE(dm().msm.isOpen());
    // Both lines are accepted by record number; stock becomes 2.5 + 2.5 = 5 at price 1.7500.
    for (int row = 1; row <= 2; ++row) {
        lines().setRecNo(row);
        emit forms().Form38->DBGridEh1->rowDoubleClicked();
    }
    EXPECT_EQ(stockOf(RawMaterials, item).count, dec("5"));
    EXPECT_EQ(stockOf(RawMaterials, item).price, dec("1.7500"));
}

TEST_F(ReceiptSpecTest, TypedQuantityAndPriceAreStoredAsShownOrRefused)
{
    const long long item = newItem();
    const struct {
        const char* quantity;
        const char* price;
        const char* stored;   // "cnt_gds|price" as the server keeps them; nullptr: refused
        QString error;
    } cases[] = {
        {"3,125", "12,3456", "3.125|12.3456", {}},
        {"1", "0", "1|0.0000", {}},
        {"1", "12.34567", nullptr, "Цена: не более 4 знаков после запятой"},
        {"1", "100000000000", nullptr, "Цена: слишком большое число, не более 11 цифр до запятой"},
        {"0", "5", nullptr, "Количество: введите число больше нуля"},
        {"0,0000001", "5", nullptr, "Количество: не более 6 знаков после запятой"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " / " + c.price);
        const long long order = newOrder();
        openLines(order);
        DialogsRecorder boxes;
        ModalScript script;
        script.expect<TForm40>([&](TForm40* w) {
            w->Edit2->setText("материал");   // as the items picker leaves it
            w->gds_id = static_cast<int>(item);
            ASSERT_TRUE(user_input::choose(w->cb_msm, Kilogram));
            user_input::typeInto(w->Edit1, c.quantity);
            user_input::typeInto(w->Edit3, c.price);
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            // The editor stays open exactly when the input is refused; Button2 then closes it so
            // the modal step can end.
            EXPECT_EQ(w->isVisible(), c.stored == nullptr);
            if (w->isVisible()) w->Button2->click();
        });
        forms().Form38->Button1->click();
        EXPECT_EQ(boxes.texts(), c.stored ? QStringList{} : QStringList{c.error});
        // Aggregating over all lines of the fresh order, with '' when there are none, shows both
        // what was stored and that a refusal wrote nothing.
        EXPECT_EQ(value("select coalesce(string_agg(cnt_gds || '|' || price, ';'), '') from stk_stocks.spec_in "
                        "where id_stock_in = :id",
                        order),
                  c.stored ? c.stored : "");
    }
}

TEST_F(ReceiptSpecTest, AnIncompleteLineIsNotWritten)
{
    const long long item = newItem();
    openLines(newOrder());
    const struct {
        const char* name;
        bool item;
        const char* quantity;
        const char* price;
        bool unit;
    } cases[] = {
        {"no item", false, "1", "1", true},
        {"no quantity", true, " ", "1", true},
        {"no price", true, "1", "", true},
        {"no unit", true, "1", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogsRecorder boxes;
        ModalScript script;
        bool stillOpen = false;
        script.expect<TForm40>([&](TForm40* w) {
            if (c.item) {
                w->Edit2->setText("материал");
                w->gds_id = static_cast<int>(item);
            }
            w->Edit1->setText(c.quantity);
            w->Edit3->setText(c.price);
            if (c.unit) user_input::choose(w->cb_msm, Kilogram);
            w->Button1->click();
            stillOpen = w->isVisible();
        });
        forms().Form38->Button1->click();
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(boxes.texts(), QStringList{"Все поля должны быть заполнены!"});
    }
    // No line with this item exists after any of the four cases.
    EXPECT_EQ(value("select count(*) from stk_stocks.spec_in where id_gds = :id", item), "0");
}

TEST_F(ReceiptSpecTest, DoubleClickOnAnAcceptedLineOrAnEmptyListDoesNothing)
{
    const long long item = newItem();
    const long long order = newOrder();
    const long long done = newLine(order, item, "5", "1", true);
    DialogsRecorder boxes;
    openLines(order);
    // A line that is already accepted must not be booked a second time.
    acceptLine(done);
    EXPECT_EQ(stockOf(RawMaterials, item).rows, 0);

    openLines(newOrder());
    // With an empty list the double click has no record to act on and must not raise a box.
    ASSERT_TRUE(lines().isEmpty());
    emit forms().Form38->DBGridEh1->rowDoubleClicked();
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ReceiptSpecTest, ALineAcceptedElsewhereMeanwhileIsNotAddedAgain)
{
    const long long item = newItem();
    const long long order = newOrder();
    const long long line = newLine(order, item, "5", "1");
    openLines(order);   // shows the line not accepted
    // The acceptance is committed on the fixture's own connection after the lines window read the
    // line, so the window's copy is stale.
    Command other(db.get());
    other.setSql("update stk_stocks.spec_in set accept = true where id = :id");
    other.setParam("id", line);
    other.execute();

    DialogsRecorder boxes;
    acceptLine(line);
    EXPECT_EQ(stockOf(RawMaterials, item).rows, 0);
    // The refused acceptance still re-reads the list, which now shows the line as accepted.
    EXPECT_EQ(lines().field("plus").asString(), "ok");   // re-read
    EXPECT_EQ(boxes.texts(), QStringList{"Строка спецификации уже принята или удалена другим пользователем. "
                                         "Список строк прочитан заново, проверьте его."});
}

TEST_F(ReceiptSpecTest, LinesAreDeletedOnlyBeforeAcceptance)
{
    const long long item = newItem();
    const long long order = newOrder();
    const long long done = newLine(order, item, "1", "1", true);
    const long long open = newLine(order, item, "2", "1");
    const QString exists = "select count(*) from stk_stocks.spec_in where id = :id";
    openLines(order);

    ASSERT_TRUE(lines().locate("id", done));
    {
        DialogsRecorder boxes;
        forms().Form38->Button3->click();
        // An accepted line is refused at once, without a confirmation question.
        EXPECT_EQ(boxes.texts(), QStringList{"Невозможно удалить принятую строку спецификации!"});
        EXPECT_EQ(value(exists, done), "1");
    }
    ASSERT_TRUE(lines().locate("id", open));
    {
        DialogsRecorder boxes;
        boxes.answer(QMessageBox::No);
        forms().Form38->Button3->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].caption, "Удаление");
        EXPECT_EQ(boxes.shown()[0].text, "Удалить строку?");
        EXPECT_EQ(value(exists, open), "1");
        // The answer set with answer() covered only the first question, as the deletion on this
        // second click shows.
        forms().Form38->Button3->click();   // Yes
        EXPECT_EQ(value(exists, open), "0");
        // Only the accepted line remains in the list.
        EXPECT_EQ(lines().recordCount(), 1);
    }
}

TEST_F(ReceiptSpecTest, ExitRereadsTheOrdersInTheirSortAndPosition)
{
    const long long item = newItem();
    const long long order = newOrder();
    const long long line = newLine(order, item, "1", "1");
    newOrder();
    openLines(order);
    Query& orders = dm().stock_in;
    // A sort other than the opening one is set, so the exit can be shown to keep it.
    orders.setSort("id_doc DESC");
    ASSERT_TRUE(orders.locate("id", order));
    const int position = orders.recNo();
    // The order is pale while it has an open line; once that line is accepted and the window is
    // left, the colour must clear.
    EXPECT_EQ(rowColour(forms().Form37->DBGridEh1, position), Pale);

    acceptLine(line);
    forms().Form38->Button4->click();
    EXPECT_EQ(orders.sort(), "id_doc DESC");
    EXPECT_EQ(orders.recNo(), position);
    EXPECT_EQ(orders.field("id").asInt64(), order);
    EXPECT_EQ(rowColour(forms().Form37->DBGridEh1, position), QColor());
}

TEST_F(ReceiptSpecTest, TheHiddenChangeEditsOnlyLinesNotYetAccepted)
{
    TForm38* spec = forms().Form38;
    // The change button is hidden, but click() still fires it, which is how the test reaches the
    // editor.
    EXPECT_TRUE(spec->Button2->isHidden());   // as delivered
    const long long item = newItem();
    const long long order = newOrder();
    const long long done = newLine(order, item, "1", "1", true);
    const long long open = newLine(order, item, "2", "3");
    openLines(order);

    ASSERT_TRUE(lines().locate("id", done));
    {
        DialogsRecorder boxes;
        spec->Button2->click();
        EXPECT_EQ(boxes.texts(), QStringList{"Невозможно изменить принятую строку спецификации!"});
    }
    ASSERT_TRUE(lines().locate("id", open));
    // The position is noted so the test can show the change keeps the current line.
    const int position = lines().recNo();
    ModalScript script;
    script.expect<TForm40>([&](TForm40* w) {
        EXPECT_EQ(w->Tag, 0);
        EXPECT_EQ(w->gds_id, item);
        EXPECT_EQ(w->Edit1->text(), "2");
        EXPECT_EQ(w->Edit3->text(), "3");
        EXPECT_EQ(w->cb_msm->keyValue(), Kilogram);
        w->Edit1->setText("6,5");
        w->Button1->click();
    });
    spec->Button2->click();
    ASSERT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(value("select cnt_gds::text from stk_stocks.spec_in where id = :id", open), "6.5");
    EXPECT_EQ(lines().recNo(), position);
}

TEST_F(ReceiptSpecTest, TheItemPickerListsMaterialsAndHandsTheChosenOneBack)
{
    Query& items = dm().inventory_items;
    // The query's text is saved because the picker swaps it for its choice list and must restore
    // it afterwards.
    const QString browseSql = items.sql();
    TForm3* picker = forms().Form3;
    TForm40* editor = forms().Form40;
    const long long item = newItem();
    // The editor's item is cleared so the checks below prove that the picker filled it in.
    editor->Edit2->clear();
    editor->gds_id = 0;

    ModalScript script;
    script.expect<TForm3>([&](TForm3* w) {
        EXPECT_EQ(w->Tag, TForm3::ReceiptLine);
        EXPECT_TRUE(w->Button1->isHidden());
        EXPECT_TRUE(w->Button3->isHidden());
        EXPECT_EQ(w->Button2->text(), "Выбрать");
        // No row has id_type 0, so only materials are listed.
        EXPECT_FALSE(items.locate("id_type", 0));   // materials only
        ASSERT_TRUE(items.locate("id", item));
        w->Button2->click();
    });
    QTest::mouseClick(editor->Edit2, Qt::LeftButton);   // the field opens it as "..." does
    ASSERT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(editor->gds_id, item);
    EXPECT_EQ(editor->Edit2->text(), value("select marka from cmn_inventory_items.inventory_items where id = :id", item));
    // After the choice the picker is back in browsing mode: original query text, query closed,
    // buttons shown again and Button2 relabelled.
    EXPECT_EQ(items.sql(), browseSql);
    EXPECT_FALSE(items.isOpen());
    EXPECT_FALSE(picker->Button1->isHidden());
    EXPECT_FALSE(picker->Button3->isHidden());
    EXPECT_EQ(picker->Button2->text(), "Изменить");
}

}  // namespace

// The line editor changes the line as the lines window showed it: a line accepted, changed or
// deleted on another workstation after that is refused, the typed values stay in the editor.
TEST_F(ReceiptSpecTest, ALineAcceptedChangedOrDeletedMeanwhileIsNotOverwritten)
{
    const long long item = newItem();
    const struct {
        const char* name;
        const char* other;   // the other workstation's statement on :id
        const char* stored;  // the line afterwards (quantity), "" when gone
    } cases[] = {
        {"accepted", "update stk_stocks.spec_in set accept = true where id = :id", "10"},
        {"changed", "update stk_stocks.spec_in set cnt_gds = 12 where id = :id", "12"},
        {"deleted", "delete from stk_stocks.spec_in where id = :id", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long long order = newOrder();
        const long long line = newLine(order, item, "10", "5");
        openLines(order);
        DialogsRecorder boxes;
        ModalScript script;
        bool stillOpen = false;
        QString typed;
        // The other statement runs while the editor is open, after the lines window has already
        // read the line.
        script.expect<TForm40>([&](TForm40* w) {
            Command other(db.get());
            other.setSql(c.other);
            other.setParam("id", line);
            other.execute();
            user_input::typeInto(w->Edit1, "25");
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            stillOpen = w->isVisible();
            typed = w->Edit1->text();
            w->Button2->click();
        });
        forms().Form38->Button2->click();
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(typed, "25");
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown().first().text.startsWith("Запись изменена или удалена другим пользователем"))
            << boxes.shown().first().text.toStdString();
        // trim_scale drops trailing zeros so 10 reads "10". max over no rows gives null, which
        // coalesce turns into '' for a deleted line.
        EXPECT_EQ(value("select coalesce(trim_scale(max(cnt_gds))::text, '') from stk_stocks.spec_in where id = :id", line),
                  c.stored);
        // The lines window shows the line as it is now.
        Query& lines = forms().DataModule6->spec_in;
        // A non-empty stored value means the re-read list must still contain the line.
        EXPECT_EQ(lines.locate("id", line), *c.stored != 0);
        if (*c.stored) {
            // Quantities are compared as numbers, so the scale the query returns does not matter.
            EXPECT_EQ(lines.field("cnt_gds").asString().toDouble(), QString(c.stored).toDouble());
        }
    }
}
