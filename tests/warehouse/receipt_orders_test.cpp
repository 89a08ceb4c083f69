/*
 * Drives the receipt-order list window and its header editor through the UI against a live
 * database, then checks both the screen and what stk_stocks.stock_in and spec_in hold. Tests seed
 * orders, lines and items with fixture helpers, open the list, and then press buttons, emit grid
 * signals or trigger menu actions. ModalScript runs its expect steps in order as matching modal
 * windows open. DialogsRecorder captures message boxes and can choose their answer. Concurrency
 * cases keep a second session's change uncommitted and use concurrent_sessions::actWhileHolding so
 * the window's own backend waits on it.
 */
#include "warehouse_fixture.h"
#include "support/user_input.h"
#include "support/concurrent_sessions.h"
#include "support/test_db.h"
#include "sql/sql_test_util.h"

#include "widgets/form_registry.h"
#include "app/main_window.h"
#include "connection/data_module.h"
#include "data/command.h"
#include "warehouse/receipt_line_editor.h"
#include "warehouse/receipt_order_editor.h"
#include "warehouse/receipt_order_list.h"
#include "warehouse/receipt_order_spec.h"
#include "warehouse/stock_list.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

#include <QTest>

namespace {

// Returns the data module's query by reference, so the sort, open state and current record that
// the tests read are the live ones the windows use.
Query& orders() { return forms().DataModule6->stock_in; }

TEST_F(WarehouseTest, IncomingOpensTheOrdersNewestFirstAndClosesThemAfter)
{
    TForm36* stock = forms().Form36;
    EXPECT_EQ(stock->Button1->text(), "Приход");
    EXPECT_EQ(stock->Button3->text(), "Расход");
    TForm37* list = forms().Form37;
    // The edit buttons are hidden first, so finding them visible inside the modal step proves that
    // opening the list shows them again.
    list->Button1->setVisible(false);
    list->Button3->setVisible(false);

    ModalScript script;
    QString sortWhileShown;
    bool editButtonsShown = false;
    // This step runs while the list is modal, the only time the query is open with its display
    // sort; the checks after the click expect it closed again.
    script.expect<TForm37>([&](TForm37* w) {
        sortWhileShown = orders().sort();
        editButtonsShown = w->Button1->isVisible() && w->Button3->isVisible();
        EXPECT_TRUE(orders().isOpen());
    });
    // The click returns only after the modal list has gone, so the checks below see the state
    // after closing.
    stock->Button1->click();
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(sortWhileShown, "date_in DESC");
    EXPECT_TRUE(editButtonsShown);
    EXPECT_FALSE(orders().isOpen());
}

TEST_F(WarehouseTest, IncomingFromTheMenuStartsAtTheNewestOrder)
{
    // Whichever row the server lists first, the sort puts the newest order on top.
    const long long older = newOrder();
    const long long newest = newOrder();
    // The days parameter is cast to int so that current_date plus it stays a date. With 3650 days
    // the newest order lies about ten years ahead of anything else seeded, so it heads a date_in
    // DESC sort whatever order the ids came in.
    Command setDate(db.get());
    setDate.setSql("update stk_stocks.stock_in set date_in = current_date + :days::int where id = :id");
    for (const auto& [order, days] : {std::pair{older, -1}, std::pair{newest, 3650}}) {
        setDate.setParam("id", order);
        setDate.setParam("days", days);
        setDate.execute();
    }

    ModalScript script;
    // The menu opens the stock window first; its step clicks the incoming button, and the list
    // then opens as the script's second, nested step.
    script.expect<TForm36>([](TForm36* w) { w->Button1->click(); });
    script.expect<TForm37>([&](TForm37* w) {
        // recNo counts from 1 and the grid row index from 0, so these two checks describe the same
        // top row.
        EXPECT_EQ(orders().recNo(), 1);
        EXPECT_EQ(orders().field("id").asInt64(), newest);
        EXPECT_EQ(w->DBGridEh1->currentIndex().row(), 0);
    });
    forms().Form1->N15->trigger();
    // Zero pending steps proves that both the stock window and the list actually opened.
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(WarehouseTest, OrdersWithLinesToAcceptArePaintedPale)
{
    const long long item = newItem();
    const long long empty = newOrder();
    const long long partly = newOrder();
    // Order partly has one accepted and one open line, done has only an accepted line, and empty
    // has none. Only partly is expected pale; an invalid QColor means no background is set.
    newLine(partly, item, "1", "10", true);
    newLine(partly, item, "2", "10", false);
    const long long done = newOrder();
    newLine(done, item, "1", "10", true);

    DataGrid* grid = forms().Form37->DBGridEh1;
    const struct {
        long long order;
        QColor colour;
    } cases[] = {{empty, QColor()}, {partly, Pale}, {done, QColor()}};
    // One open query holds all orders, so locate can reach the other cases after positioning on
    // the first one.
    openOrders(empty);
    for (const auto& c : cases) {
        ASSERT_TRUE(orders().locate("id", c.order));
        // The record number serves as the grid row for the colour lookup; streaming the order id
        // names the failing case.
        EXPECT_EQ(rowColour(grid, orders().recNo()), c.colour) << c.order;
    }
}

TEST_F(WarehouseTest, TitleClicksToggleTheSortOfTheirColumn)
{
    const long long order = newOrder();
    openOrders(order);   // "date_in DESC"
    TForm37* list = forms().Form37;
    const struct {
        int column;
        const char* first;
        const char* second;
    } cases[] = {
        {0, "date_in ASC", "date_in DESC, id ASC"},
        {1, "id_doc DESC", "id_doc ASC"},
        {2, "id_accomp_doc DESC", "id_accomp_doc  ASC"},
        {3, "jp_caption DESC", "jp_caption ASC"},
        {4, "dep_caption DESC", "dep_caption ASC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // The field name comes from the grid's own column definition and is sent with the signal,
        // as a real title click would send it.
        const QString field = list->DBGridEh1->columns()[c.column].field;
        // Columns other than the date start from an empty sort, so their first click gives DESC.
        // The date column keeps the list's opening "date_in DESC", so its first click flips to ASC
        // and the second adds id ASC as a tie-breaker.
        if (c.column != 0) orders().setSort("");
        emit list->DBGridEh1->titleClicked(c.column, field);
        EXPECT_EQ(orders().sort(), c.first);
        emit list->DBGridEh1->titleClicked(c.column, field);
        EXPECT_EQ(orders().sort(), c.second);
    }
    // The ellipsis column has no field, and the last sort must survive a click on its title.
    emit list->DBGridEh1->titleClicked(5, QString());   // the ellipsis column
    EXPECT_EQ(orders().sort(), "dep_caption ASC");
}

TEST_F(WarehouseTest, AddingAnOrderStoresTheTypedValuesAsTheyAre)
{
    const QString number = uniqueNumber() + "'";   // pasted text reaches the server as a value
    const QDate date(2023, 12, 31);
    openOrders(newOrder());
    // Setting a sort before saving lets the final check show that adding an order drops it and
    // re-reads in the query's own order.
    orders().setSort("id_doc ASC");

    ModalScript script;
    script.expect<TForm39>([&](TForm39* w) {
        // These are a new header's defaults: today's date, no supplier or warehouse chosen, and an
        // empty number.
        EXPECT_EQ(w->DateTimePicker1->date(), QDate::currentDate());
        EXPECT_FALSE(w->cb_jur_person->hasChoice());
        EXPECT_FALSE(w->cb_department->hasChoice());
        EXPECT_TRUE(w->Edit1->text().isEmpty());
        // The number is padded with spaces, yet the database lookup below matches it without them,
        // so the saved value must be trimmed.
        w->Edit1->setText(" " + number + " ");
        w->DateTimePicker1->setDate(date);
        ASSERT_TRUE(user_input::choose(w->cb_jur_person, Supplier));
        ASSERT_TRUE(user_input::choose(w->cb_department, Paints));
        w->Button1->click();
        EXPECT_FALSE(w->isVisible());
    });
    forms().Form37->Button1->click();
    ASSERT_TRUE(script.failures().isEmpty());

    Query q(db.get());
    q.setSql("select date_in, id_accomp_doc, id_jur_pers, id_department from stk_stocks.stock_in where id_doc = :n");
    q.setParam("n", number);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("date_in").asDate(), date);
    EXPECT_EQ(q.field("id_accomp_doc").asString(), "0");   // no accompanying document
    EXPECT_EQ(q.field("id_jur_pers").asInt64(), Supplier);
    EXPECT_EQ(q.field("id_department").asInt64(), Paints);
    EXPECT_TRUE(orders().isOpen());
    EXPECT_EQ(orders().sort(), "");   // re-read in the query's order
    // After the save the editor's supplier lookup query must be closed again.
    EXPECT_FALSE(forms().Form39->jur_person.isOpen());
}

TEST_F(WarehouseTest, ChangingAnOrderShowsItsValuesAndUpdatesItInPlace)
{
    const long long order = newOrder(RawMaterials);
    const QString number = uniqueNumber();
    openOrders(order);

    ModalScript script;
    script.expect<TForm39>([&](TForm39* w) {
        // The accompanying document number of the fixture-made order shows as "1" when the editor
        // opens for a change.
        EXPECT_EQ(w->Edit2->text(), "1");
        EXPECT_EQ(w->DateTimePicker1->date(), QDate::currentDate());
        EXPECT_EQ(w->cb_jur_person->keyValue(), Supplier);
        EXPECT_EQ(w->cb_department->currentText(), "Склад сырья и материалов");
        w->Edit1->setText(number);
        w->Edit2->setText("77");
        // A leap day checks that the date survives the round trip unchanged.
        w->DateTimePicker1->setDate(QDate(2024, 2, 29));
        user_input::choose(w->cb_department, Paints);
        w->Button1->click();
    });
    forms().Form37->Button2->click();
    ASSERT_TRUE(script.failures().isEmpty());
    // The four columns are joined with '|' so one comparison covers them all; date_in renders as
    // ISO text, and the last part is the chosen department's id.
    EXPECT_EQ(value("select id_doc || '|' || id_accomp_doc || '|' || date_in || '|' || id_department "
                    "from stk_stocks.stock_in where id = :id", order),
              number + "|77|2024-02-29|8");
}

TEST_F(WarehouseTest, AnOrderWithoutADateShowsAnEmptyDateAndKeepsIt)
{
    const long long dated = newOrder();
    const long long undated = newOrder();
    Command setDate(db.get());
    setDate.setSql("update stk_stocks.stock_in set date_in = :d where id = :id");
    // The undated order is given a default-constructed, invalid QDate; the final check expects
    // date_in to read back as SQL null.
    for (const auto& [order, date] : {std::pair{dated, QDate(2024, 2, 29)}, std::pair{undated, QDate()}}) {
        setDate.setParam("id", order);
        setDate.setParam("d", date);
        setDate.execute();
    }

    // The dated order first, so that its date is what the picker held last.
    openOrders(dated);
    ModalScript script;
    script.expect<TForm39>([](TForm39* w) {
        EXPECT_EQ(w->DateTimePicker1->date(), QDate(2024, 2, 29));
        // Leaving through Button2 closes the dialog while the picker still holds the dated order's
        // date. That makes it a stale value the undated order must not show.
        w->Button2->click();
    });
    forms().Form37->Button2->click();
    openOrders(undated);
    // The recorder starts only now, so only boxes raised by the undated order's save are counted.
    DialogsRecorder boxes;
    script.expect<TForm39>([](TForm39* w) {
        EXPECT_TRUE(w->DateTimePicker1->isEmpty());
        EXPECT_FALSE(w->DateTimePicker1->date().isValid());
        // Blanks are trimmed before the emptiness check; streaming the text prints what the picker
        // actually showed when this fails.
        EXPECT_TRUE(w->DateTimePicker1->text().trimmed().isEmpty()) << w->DateTimePicker1->text().toStdString();
        w->Button1->click();
        EXPECT_FALSE(w->isVisible());
    });
    forms().Form37->Button2->click();
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('\n').toStdString();
    // coalesce turns null into the word 'null', so any stored date, including one carried over
    // from the picker, fails the check.
    EXPECT_EQ(value("select coalesce(date_in::text, 'null') from stk_stocks.stock_in where id = :id", undated), "null");
}

TEST_F(WarehouseTest, AnIncompleteOrIllegalHeaderKeepsTheDialogOpen)
{
    openOrders(newOrder());
    const struct {
        const char* name;
        bool number;
        bool supplier;
        bool warehouse;
        const char* message;
    } cases[] = {
        {"no number", false, true, true, "Все поля должны быть заполнены!"},
        {"no supplier", true, false, true, "Все поля должны быть заполнены!"},
        {"no warehouse", true, true, false, "Не выбрано: Склад. Выберите значение из списка и повторите запись."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh number, so the count at the end sees only this case's attempt.
        const QString number = uniqueNumber();
        DialogsRecorder boxes;
        ModalScript script;
        bool stillOpen = false;
        script.expect<TForm39>([&](TForm39* w) {
            if (c.number) w->Edit1->setText(number);
            if (c.supplier) user_input::choose(w->cb_jur_person, Supplier);
            if (c.warehouse) user_input::choose(w->cb_department, RawMaterials);
            w->Button1->click();
            // Visibility is read right after the click, while the dialog is still inside its modal
            // step. A missing number or supplier gives the general message; a missing warehouse
            // names the field.
            stillOpen = w->isVisible();
        });
        forms().Form37->Button1->click();
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].caption, "Ошибка");
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(value("select count(*) from stk_stocks.stock_in where id_doc = :id", number), "0");
    }
}

// The database refuses an order without a warehouse; the box names the field as the window
// labels it, keeps the server's text as its detail, and the typed values stay.
TEST_F(WarehouseTest, ASaveWithoutAWarehouseNamesTheFieldAndKeepsTheTypedValues)
{
    openOrders(newOrder());
    const QString number = uniqueNumber();
    DialogsRecorder boxes;
    ModalScript script;
    script.expect<TForm39>([&](TForm39* w) {
        // The number goes through user_input rather than setText, so it arrives as the keyboard
        // would deliver it.
        user_input::typeInto(w->Edit1, number);
        ASSERT_TRUE(user_input::choose(w->cb_jur_person, Supplier));
        // Return triggers the dialog's default action, a save attempt from the keyboard; it must
        // fail without closing or clearing the fields.
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Edit1->text(), number);
        EXPECT_EQ(w->cb_jur_person->keyValue(), Supplier);
        // Escape leaves the dialog without saving, so the database count can confirm that nothing
        // was written.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    forms().Form37->Button1->click();
    EXPECT_TRUE(script.failures().isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].caption, "Ошибка");
    EXPECT_EQ(boxes.shown()[0].text, "Не выбрано: Склад. Выберите значение из списка и повторите запись.");
    // The detail must carry the server's own error text, which mentions the table.
    EXPECT_TRUE(boxes.shown()[0].detail.contains("stock_in")) << boxes.shown()[0].detail.toStdString();
    EXPECT_EQ(value("select count(*) from stk_stocks.stock_in where id_doc = :id", number), "0");
}

TEST_F(WarehouseTest, AnOrderIsDeletedOnlyWhileNoneOfItsLinesIsAccepted)
{
    const long long item = newItem();
    const long long withAccepted = newOrder();
    // One accepted line among open ones is enough to block the deletion.
    newLine(withAccepted, item, "1", "1", true);
    newLine(withAccepted, item, "1", "1", false);
    const long long withOpenLine = newOrder();
    const long long openLine = newLine(withOpenLine, item, "1", "1", false);
    const long long bare = newOrder();
    const QString exists = "select count(*) from stk_stocks.stock_in where id = :id";

    openOrders(withAccepted);
    {
        DialogsRecorder boxes;
        // Exactly one box is expected: the refusal comes without any confirmation question first.
        forms().Form37->Button3->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, "У ордера есть принятые строки спецификации!\nУдаление невозможно.");
        EXPECT_EQ(value(exists, withAccepted), "1");
    }
    // The next order is checked by its own lines; No keeps it.
    ASSERT_TRUE(orders().locate("id", bare));
    {
        DialogsRecorder boxes;
        // This recorder answers the confirmation with No, which must leave the bare order in
        // place.
        boxes.answer(QMessageBox::No);
        forms().Form37->Button3->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].caption, "Удаление");
        EXPECT_EQ(boxes.shown()[0].text, "Удалить ордер (будут удалены все строки спецификации)?");
        EXPECT_EQ(value(exists, bare), "1");
    }
    // Without a set answer the recorder's reply lets the deletion go ahead, as the count of 0
    // shows. Both an order with no lines and one with only open lines can be deleted.
    for (long long order : {bare, withOpenLine}) {
        ASSERT_TRUE(orders().locate("id", order));
        const int position = orders().recNo();
        DialogsRecorder boxes;
        forms().Form37->Button3->click();
        EXPECT_EQ(value(exists, order), "0");
        // The position is kept but clamped to the new count. For example, deleting row 5 of 5
        // leaves 4 rows and recNo 4.
        EXPECT_EQ(orders().recNo(), std::min(position, orders().recordCount()));
    }
    // The open line is deleted together with its order.
    EXPECT_EQ(value("select count(*) from stk_stocks.spec_in where id = :id", openLine), "0");
}

TEST_F(WarehouseTest, AnOrderAcceptedElsewhereAfterTheCheckIsNotDeleted)
{
    const long long order = newOrder();
    const long long line = newLine(order, newItem(), "1", "1", false);
    openOrders(order);
    // The question is the moment in which another workstation accepts the line.
    Dialogs::Responder answerAfterAcceptance = [&](const ShownDialog& box) {
        if (box.kind == ShownDialog::Question) {
            Command accept(db.get());
            accept.setSql("update stk_stocks.spec_in set accept = true where id = :id");
            accept.setParam("id", line);
            accept.execute();
            return QMessageBox::Yes;
        }
        // Boxes other than the question, such as the refusal shown after the recheck, are answered
        // Ok.
        return QMessageBox::Ok;
    };
    // setResponder returns the responder it replaces, and that one is restored right after the
    // click so later tests keep their usual answers.
    const auto previous = Dialogs::setResponder(answerAfterAcceptance);
    forms().Form37->Button3->click();
    Dialogs::setResponder(previous);
    // The order survives, so the accepted lines are checked again after the Yes and not only
    // before the question.
    EXPECT_EQ(value("select count(*) from stk_stocks.stock_in where id = :id", order), "1");
}

// Another workstation is taking a line into stock, not yet committed, when the order is deleted:
// the deletion waits for it, sees the accepted line and keeps the order with all its lines.
TEST_F(WarehouseTest, AnOrderWhoseLineIsBeingAcceptedIsNotDeleted)
{
    const long long item = newItem();
    const long long order = newOrder();
    const long long accepting = newLine(order, item, "3", "1");
    const long long open = newLine(order, item, "4", "1");
    openOrders(order);

    auto other = test_db::open();
    // BEGIN keeps the other session's acceptance uncommitted, so its row lock holds while the
    // window tries to delete.
    other->execSimple("BEGIN");
    sqltest::exec(*other, "update stk_stocks.spec_in set accept = true where id = :id", {{"id", accepting}});
    DialogsRecorder boxes;
    // The window's backend pid tells actWhileHolding whose wait to look for while the click runs;
    // it must report success.
    EXPECT_TRUE(concurrent_sessions::actWhileHolding(*other, concurrent_sessions::backendPid(forms().DataModule6->ADO_DB),
                                                     [] { forms().Form37->Button3->click(); }));

    // The question comes first and the refusal second, so the check that finds the accepted line
    // runs after the wait.
    EXPECT_EQ(boxes.texts(), QStringList({"Удалить ордер (будут удалены все строки спецификации)?",
                                          "У ордера есть принятые строки спецификации!\nУдаление невозможно."}));
    EXPECT_EQ(value("select count(*) from stk_stocks.stock_in where id = :id", order), "1");
    EXPECT_EQ(value("select string_agg(id || ':' || accept, ',' order by id) from stk_stocks.spec_in "
                    "where id_stock_in = :id", order),
              QString("%1:true,%2:false").arg(accepting).arg(open));
    // After the refusal the window's connection must not be left inside a transaction.
    EXPECT_FALSE(forms().DataModule6->ADO_DB.inTransaction());
    EXPECT_TRUE(orders().locate("id", order));
}

// The database itself never lets an accepted line go, alone or with its order.
TEST_F(WarehouseTest, TheDatabaseKeepsAcceptedLines)
{
    const long long order = newOrder();
    const long long line = newLine(order, newItem(), "1", "1", true);
    for (const char* sql : {"delete from stk_stocks.spec_in where id = :id", "delete from stk_stocks.stock_in where id = :id"}) {
        SCOPED_TRACE(sql);
        // A non-empty error state means the server refused the delete. The parameter is the line
        // id for spec_in and the order id for stock_in.
        EXPECT_FALSE(sqltest::errorState(*db, sql, {{"id", QString(sql).contains("spec_in") ? line : order}}).empty());
    }
    EXPECT_EQ(value("select count(*) from stk_stocks.spec_in where id = :id", line), "1");
}

TEST_F(WarehouseTest, DoubleClickAndTheEllipsisOpenTheLinesOfTheirOrder)
{
    const long long item = newItem();
    const long long first = newOrder();
    newLine(first, item, "3", "4");
    const long long second = newOrder(Paints);
    openOrders(first);
    TForm37* list = forms().Form37;

    ModalScript script;
    // lines starts at -1 so a step that never ran is told apart from an order with no lines.
    struct Seen {
        long long id = 0;
        int lines = -1;
        QString number;
        QString warehouse;
    } seen[2];
    // record returns a step that captures its Seen by reference and fills it while the lines
    // window is open.
    auto record = [&](Seen& s) {
        return [&s](TForm38* w) {
            s.id = w->stock_in_id;
            s.lines = forms().DataModule6->spec_in.recordCount();
            s.number = w->DBEdit1->text();
            s.warehouse = w->DBEdit5->text();
        };
    };
    script.expect<TForm38>(record(seen[0]));
    script.expect<TForm38>(record(seen[1]));
    // The double click opens the lines of the current record, the first order.
    emit list->DBGridEh1->rowDoubleClicked();
    ASSERT_TRUE(orders().locate("id", second));
    const int secondRow = orders().recNo();
    // The current record is moved before the ellipsis click, whose row argument names the second
    // order.
    orders().setRecNo(1);
    emit list->DBGridEh1->cellButtonClicked(secondRow, 5);
    ASSERT_TRUE(script.failures().isEmpty());

    EXPECT_EQ(seen[0].id, first);
    EXPECT_EQ(seen[0].lines, 1);
    EXPECT_EQ(seen[0].number, value("select id_doc from stk_stocks.stock_in where id = :id", first));
    EXPECT_EQ(seen[0].warehouse, "Склад сырья и материалов");
    EXPECT_EQ(seen[1].id, second);
    EXPECT_EQ(seen[1].lines, 0);
    EXPECT_EQ(seen[1].warehouse, "Склад лакокрасочных материалов");
    // Once the lines window has closed, its query of lines must be closed too.
    EXPECT_FALSE(forms().DataModule6->spec_in.isOpen());
}

// Screen readers and UI automation find each control by the text the user sees beside it.
TEST_F(WarehouseTest, EveryEntryControlCarriesItsLabelAsItsName)
{
    const QList<QWidget*> windows = {static_cast<QWidget*>(forms().Form36), forms().Form37, forms().Form38,
                                     forms().Form39, forms().Form40};
    for (QWidget* window : windows) {
        // findChildren searches recursively, so controls nested inside group boxes and panels are
        // checked as well.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control)
                && !qobject_cast<QDateEdit*>(control) && !qobject_cast<DataGrid*>(control))
                continue;
            if (control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
                continue;   // parts of composite controls
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << window->objectName().toStdString() << "." << control->objectName().toStdString();
        }
    }
    // Two spot checks pin exact names beyond the general rule that names are not empty.
    EXPECT_EQ(forms().Form39->cb_jur_person->accessibleName(), "Контрагент");
    EXPECT_EQ(forms().Form40->Edit1->accessibleName(), "Количество");
}

}  // namespace
