// The lines of a production request: the window opened from the list, the line editor, and
// the rule that a line in work is neither changed nor deleted.
#include "app/main_window.h"
#include "refbooks/item_editor.h"
#include "refbooks/items_list.h"
#include "support/user_input.h"
#include "request_fixture.h"
#include "requests/request_line_editor.h"
#include "requests/request_list.h"
#include "requests/request_spec.h"
#include "support/list_modes.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

#include <QTest>

using sqltest::exec;

namespace {

// The box text the editor shows when a field is left empty; a quantity whose every typed key the
// filter refuses also ends in it, because the field is then empty.
const QString kAllFields = QStringLiteral("Все поля должны быть заполнены!");
// The background the grid gives a line of state 0; a line of state 1 has no background value, so
// reading it as a QColor gives an invalid colour.
const QColor kNewLine(255, 238, 238);

class RequestSpecTest : public RequestsTest {
protected:
    // The lines window; tests that change a line make its Button2 visible first and hide it again
    // afterwards, since it starts hidden.
    TForm42* spec() const { return forms().Form42; }

    // Opens the lines of the request as a double click in the list does; the step runs in
    // the lines window.
    void openLines(long long request, const std::function<void(TForm42*)>& step)
    {
        // The request must be current in the list, because the double click opens whichever
        // request the list has current.
        select(request);
        ModalScript script;
        // The step runs while the lines window is shown modally; Button4 then closes it, so the
        // double click below returns.
        script.expect<TForm42>([&](TForm42* w) {
            step(w);
            w->Button4->click();
        });
        // Blocks until the lines window is closed, so every check in the step has run by the next
        // line.
        forms().Form41->DBGridEh1DblClick();
        // A lines window that never appeared, or a window of another type, is reported here rather
        // than by the step.
        EXPECT_TRUE(script.failures().isEmpty());
        // Closing the window must also close the lines dataset, so the next opening reads the
        // lines afresh.
        EXPECT_FALSE(dm->app_spec.isOpen());
    }
    // Makes the line current in the open lines.
    void current(long long line) { ASSERT_TRUE(dm->app_spec.locate("id", line)); }
    // recNo() counts from 1 and grid rows from 0, hence the minus one; column 2 is the quantity
    // column, which carries the colour.
    QColor background(TForm42* w, long long line)
    {
        current(line);
        const QModelIndex cell = w->DBGridEh1->model()->index(dm->app_spec.recNo() - 1, 2);
        return cell.data(Qt::BackgroundRole).value<QColor>();
    }
    // Fills the line editor as the product picker and the user would.
    static void fill(TForm44* w, long long item, const QString& marka, const QString& quantity, long long unit)
    {
        // ii_id is set directly, as the product picker would set it, so these tests don't open the
        // picker; Edit2 holds only the shown name.
        w->Edit2->setText(marka);
        w->ii_id = static_cast<int>(item);
        w->Edit3->setText(quantity);
        // A unit of 0 leaves the unit box with no choice, which the "no unit" case relies on.
        if (unit) user_input::choose(w->cb_msm, unit);
    }
};

}  // namespace

TEST_F(RequestSpecTest, ShowsTheRequestAndPaintsNewLinesPaleRed)
{
    // The dates come back in day.month.year form, e.g. 2026-04-15 shows as "15.04.2026".
    const long long request = newRequest(5, 24, QDate(2026, 4, 15), QDate(2026, 4, 20));
    // newLine takes the request, the state (0 new, 1 in work), the product and the quantity.
    const long long fresh = newLine(request, 0, 7, "2.5");
    const long long inWork = newLine(request, 1, 3);
    // A line of another request, which must not be loaded into this window.
    const long long elsewhere = newLine(newRequest(), 0);
    openLines(request, [&](TForm42* w) {
        EXPECT_EQ(w->app_doc_id, request);
        EXPECT_EQ(w->DBEdit1->text(), QString::number(request));
        EXPECT_EQ(w->DBEdit2->text(), "15.04.2026");
        EXPECT_EQ(w->DBEdit3->text(), "20.04.2026");
        EXPECT_EQ(w->DBEdit4->text(), "ИП Сидоров Пётр Андреевич");
        EXPECT_FALSE(w->DBEdit4->isEnabled());
        // Only the two lines of this request are read, not the one in the other request.
        EXPECT_EQ(dm->app_spec.recordCount(), 2);
        EXPECT_FALSE(dm->app_spec.locate("id", elsewhere));
        EXPECT_EQ(background(w, fresh), kNewLine);
        EXPECT_FALSE(background(w, inWork).isValid()) << "a line in work keeps the grid's colours";
        current(fresh);
        // Columns 0, 1 and 2 hold the product, its unit and the quantity.
        const QModelIndex row = w->DBGridEh1->model()->index(dm->app_spec.recNo() - 1, 0);
        EXPECT_EQ(row.data().toString(), "Стол производственный СП-1200");
        EXPECT_EQ(row.siblingAtColumn(1).data().toString(), "шт");
        EXPECT_EQ(row.siblingAtColumn(2).data().toString(), "2.5");
        EXPECT_FALSE(w->Button2->isVisible()) << "Изменить is hidden as delivered";
    });
}

TEST_F(RequestSpecTest, AddedLineCarriesTheQuantityInEitherNotationAndIsNew)
{
    const long long request = newRequest();
    // Both notations are typed into a fresh editor; the leading and trailing spaces of the first
    // must be dropped before the value is read.
    for (const char* typed : {" 2,5 ", "2.5"}) {
        SCOPED_TRACE(typed);
        long long added = 0;
        openLines(request, [&](TForm42* w) {
            DialogsRecorder boxes;
            ModalScript script;
            script.expect<TForm44>([&](TForm44* e) {
                // Tag 1 marks the editor opened for adding; it opens with Tag 0 for a change.
                EXPECT_EQ(e->Tag, 1);
                EXPECT_EQ(e->GroupBox1->title(), QStringLiteral("Заявка в производство № %1").arg(request));
                EXPECT_TRUE(e->Edit2->text().isEmpty());
                EXPECT_TRUE(e->Edit3->text().isEmpty());
                EXPECT_FALSE(e->cb_msm->hasChoice());
                fill(e, 8, "Сейф офисный СО-40", typed, 2);
                e->Button1->click();
                EXPECT_FALSE(e->isVisible());
            });
            // Button1 of the lines window opens the editor for a new line and returns once the
            // editor has closed.
            w->Button1->click();
            // On failure the texts of any boxes that were shown are printed.
            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('\n').toStdString();
            ASSERT_FALSE(dm->app_spec.isEmpty());
            // The editor does not give the new id, so the test takes the line with the largest id
            // in the request.
            added = sqltest::number(*db, "select max(id) from mnf_app.app_spec where id_app_doc = :id",
                                    {{"id", request}});
            EXPECT_EQ(background(w, added), kNewLine);
        });
        // Both " 2,5 " and "2.5" must end as cnt 2.5, in state 0, with product 8 and unit 2.
        EXPECT_EQ(count("select count(*) from mnf_app.app_spec where id = :id and id_ii = 8 and id_msm = 2 "
                        "and cnt = 2.5 and state = 0",
                        added),
                  1);
        // The units dataset the editor uses must be closed again once the editor is gone.
        EXPECT_FALSE(dm->msm.isOpen());
    }
}

TEST_F(RequestSpecTest, EditorRefusesMissingFieldsAndReportsAQuantityTheServerRefuses)
{
    const long long request = newRequest();
    struct Case {
        const char* name;
        long long item;
        QString marka, quantity;
        long long unit;
        QString error;   // the start of the box's text
    } const cases[] = {
        {"no product", 0, "", "3", 1, kAllFields},
        {"blank quantity", 1, "Стеллаж СТ-1800", "  ", 1, kAllFields},
        {"no unit", 1, "Стеллаж СТ-1800", "3", 0, kAllFields},
        {"not a number", 1, "Стеллаж СТ-1800", "три", 1, "Количество: введите число цифрами"},
    };
    // Each case opens the lines and the editor again; since no case saves a line, the request
    // stays empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openLines(request, [&](TForm42* w) {
            DialogsRecorder boxes;
            ModalScript script;
            script.expect<TForm44>([&](TForm44* e) {
                fill(e, c.item, c.marka, c.quantity, c.unit);
                e->Button1->click();
                // A refused OK leaves the editor open with what was filled in, so the user can
                // correct it.
                EXPECT_TRUE(e->isVisible());
                EXPECT_EQ(e->Edit3->text(), c.quantity) << "the editor keeps its values";
                // Button2 closes the editor without saving, which lets Button1 of the lines window
                // return.
                e->Button2->click();
            });
            w->Button1->click();
            // Exactly one box for each refusal; a second box would mean the refusal was reported
            // twice.
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown()[0].caption, "Ошибка");
            EXPECT_TRUE(boxes.shown()[0].text.startsWith(c.error)) << boxes.shown()[0].text.toStdString();
        });
    }
    // No case stores a line, and the refused quantity must not leave a transaction open on the
    // connection.
    EXPECT_EQ(count("select count(*) from mnf_app.app_spec where id_app_doc = :id", request), 0);
    EXPECT_FALSE(dm->ADO_DB.inTransaction());
}

TEST_F(RequestSpecTest, TypedQuantityIsStoredAsShownOrRefusedWithWhatToChange)
{
    struct Case {
        const char* typed;
        const char* stored;   // cnt as the server keeps it; nullptr: refused
        QString error;
    } const cases[] = {
        {"2,5", "2.5", {}},
        {"0.000125", "0.000125", {}},
        {"-5", "5", {}},        // the key filter refuses the sign and the exponent
        {"1e20", "120", {}},
        {"abc", nullptr, kAllFields},
        {"0", nullptr, "Количество: введите число больше нуля"},
        {"2,1234567", nullptr, "Количество: не более 6 знаков после запятой"},
        {"1234567890123456", nullptr, "Количество: слишком большое число, не более 15 цифр до запятой"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const long long request = newRequest();
        openLines(request, [&](TForm42* w) {
            DialogsRecorder boxes;
            ModalScript script;
            script.expect<TForm44>([&](TForm44* e) {
                fill(e, 8, "Сейф офисный СО-40", {}, 2);
                // typeInto sends key presses, so the editor's key filter acts on them, unlike the
                // setText that fill uses.
                user_input::typeInto(e->Edit3, QString::fromUtf8(c.typed));
                QTest::mouseClick(e->Button1, Qt::LeftButton);
                // The editor closes exactly when the quantity is accepted; a refused one stays
                // visible and is cancelled on the next line.
                EXPECT_EQ(e->isVisible(), c.stored == nullptr);
                if (e->isVisible()) e->Button2->click();
            });
            w->Button1->click();
            // Each refused case shows one box with its own text; an accepted one shows none.
            EXPECT_EQ(boxes.texts(), c.stored ? QStringList{} : QStringList{c.error});
        });
        // For a refused case the request has no lines, string_agg yields NULL and toString gives
        // an empty string, which matches "".
        EXPECT_EQ(sqltest::scalar(*db, "select string_agg(cnt::text, ';') from mnf_app.app_spec where id_app_doc = :id",
                                  {{"id", request}})
                      .toString(),
                  c.stored ? c.stored : "");
    }
}

TEST_F(RequestSpecTest, GridAndEditorShowTheQuantityInTheProgramsLocale)
{
    // A default-constructed QLocale is the current default, kept here so that it can be restored
    // afterwards.
    const QLocale previous;
    // The Russian locale writes the decimal separator as a comma, so a stored 2.5 must show as
    // "2,5".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const long long request = newRequest();
    const long long line = newLine(request, 0, 7, "2.5");
    spec()->Button2->setVisible(true);
    openLines(request, [&](TForm42* w) {
        current(line);
        EXPECT_EQ(w->DBGridEh1->model()->index(dm->app_spec.recNo() - 1, 2).data().toString(), "2,5");
        ModalScript script;
        script.expect<TForm44>([&](TForm44* e) {
            EXPECT_EQ(e->Edit3->text(), "2,5");
            // OK without an edit must read "2,5" back in the same locale and store 2.5 again, as
            // the check after the window shows.
            QTest::mouseClick(e->Button1, Qt::LeftButton);
        });
        w->Button2->click();
    });
    // The button and the locale are restored before the checks, so a failed check cannot leave
    // them set for later tests.
    spec()->Button2->setVisible(false);
    QLocale::setDefault(previous);
    EXPECT_EQ(count("select count(*) from mnf_app.app_spec where id = :id and cnt = 2.5", line), 1);
}

TEST_F(RequestSpecTest, OnlyNewLinesAreDeleted)
{
    const long long request = newRequest();
    const long long inWork = newLine(request, 1);
    const long long fresh = newLine(request, 0);
    const long long declined = newLine(request, 0);
    struct Case {
        const char* name;
        long long line;
        QMessageBox::StandardButton answer;
        QString text;
        bool remains;
    } const cases[] = {
        {"in work", inWork, QMessageBox::Ok, "Невозможно удалить принятую в работу строку спецификации!", true},
        {"new", fresh, QMessageBox::Yes, "Удалить строку?", false},
        {"answered No", declined, QMessageBox::No, "Удалить строку?", true},
    };
    openLines(request, [&](TForm42* w) {
        // The cases run in turn in one window, so each deletion starts from what the case before
        // it left.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            current(c.line);
            DialogsRecorder boxes;
            // The recorder answers the next box with this button: Ok for the refusal, Yes or No
            // for the question.
            boxes.answer(c.answer);
            w->Button3->click();
            // A line in work gets the refusal at once, with no question first.
            EXPECT_EQ(boxes.texts(), QStringList{c.text});
            EXPECT_EQ(count("select count(*) from mnf_app.app_spec where id = :id", c.line), c.remains ? 1 : 0);
            // The dataset must agree with the table: a deleted line is gone from it, a kept one is
            // still there.
            EXPECT_EQ(dm->app_spec.locate("id", c.line), c.remains);
        }
    });
}

TEST_F(RequestSpecTest, LineTakenIntoWorkDuringTheQuestionIsKept)
{
    const long long request = newRequest();
    const long long line = newLine(request, 0);
    openLines(request, [&](TForm42* w) {
        current(line);
        QStringList texts;
        // The responder takes the line into work while the question is shown, so the deletion
        // finds state 1 after Yes and must refuse it.
        const Dialogs::Responder previous = Dialogs::setResponder([&](const ShownDialog& box) {
            texts << box.text;
            if (box.kind == ShownDialog::Question)
                exec(*db, "update mnf_app.app_spec set state = 1 where id = :id", {{"id", line}});
            // Yes answers the question, and Ok the refusal box that follows it.
            return box.kind == ShownDialog::Question ? QMessageBox::Yes : QMessageBox::Ok;
        });
        w->Button3->click();
        // The responder saved at the start is put back, so later tests get the usual answers.
        Dialogs::setResponder(previous);
        EXPECT_EQ(texts, QStringList({"Удалить строку?", "Невозможно удалить принятую в работу строку спецификации!"}));
        // No background means the window read the lines again after refusing and now shows the
        // line in work.
        EXPECT_FALSE(background(w, line).isValid()) << "the lines are read again and show the line in work";
    });
    EXPECT_EQ(count("select count(*) from mnf_app.app_spec where id = :id", line), 1);
}

TEST_F(RequestSpecTest, ChangeRewritesANewLineAndRefusesALineInWork)
{
    const long long request = newRequest();
    const long long fresh = newLine(request, 0, 1, "4");
    const long long inWork = newLine(request, 1, 3, "5");
    spec()->Button2->setVisible(true);
    openLines(request, [&](TForm42* w) {
        ModalScript script;
        script.expect<TForm44>([&](TForm44* e) {
            // Tag 0 marks the editor opened for a change; it comes filled with the line's product,
            // quantity and unit.
            EXPECT_EQ(e->Tag, 0);
            EXPECT_EQ(e->Edit2->text(), "Стеллаж СТ-1800");
            EXPECT_EQ(e->ii_id, 1);
            EXPECT_EQ(e->Edit3->text(), "4");
            EXPECT_EQ(e->cb_msm->keyValue(), 1);
            EXPECT_EQ(e->GroupBox1->title(), QStringLiteral("Заявка в производство № %1").arg(request));
            // The line is rewritten from product 1, quantity 4 and unit 1 to product 5, quantity
            // 1.75 and unit 3.
            fill(e, 5, "Верстак слесарный ВС-1", "1,75", 3);
            e->Button1->click();
            EXPECT_FALSE(e->isVisible());
        });
        current(fresh);
        w->Button2->click();

        // The recorder is created only after the first change, so it records just the boxes of the
        // line in work.
        DialogsRecorder boxes;
        current(inWork);
        w->Button2->click();
        EXPECT_EQ(boxes.texts(), QStringList{"Невозможно изменить принятую в работу строку спецификации!"});
        // Only the editor of the new line was shown; the line in work got the refusal instead.
        EXPECT_EQ(script.shown().size(), 1) << "no editor for a line in work";
    });
    spec()->Button2->setVisible(false);
    // The new line keeps its id, its request and state 0 while its product, unit and quantity
    // change.
    EXPECT_EQ(sqltest::number(*db, "select count(*) from mnf_app.app_spec where id = :id and id_ii = 5 and id_msm = 3 "
                                   "and cnt = 1.75 and state = 0 and id_app_doc = :doc",
                              {{"id", fresh}, {"doc", request}}),
              1);
    EXPECT_EQ(count("select count(*) from mnf_app.app_spec where id = :id and id_ii = 3 and cnt = 5", inWork), 1);
}

TEST_F(RequestSpecTest, ChangeOfALineTakenIntoWorkMeanwhileIsRefused)
{
    const long long request = newRequest();
    const long long line = newLine(request, 0, 1, "4");
    spec()->Button2->setVisible(true);
    openLines(request, [&](TForm42* w) {
        DialogsRecorder boxes;
        ModalScript script;
        script.expect<TForm44>([&](TForm44* e) {
            // Another connection takes the line into work while the editor is open, so the save
            // must see state 1 and refuse.
            exec(*db, "update mnf_app.app_spec set state = 1 where id = :id", {{"id", line}});
            e->Edit3->setText("9");
            e->Button1->click();
            // The refusal leaves the editor open; Button2 then closes it without saving.
            EXPECT_TRUE(e->isVisible());
            e->Button2->click();
        });
        current(line);
        w->Button2->click();
        EXPECT_EQ(boxes.texts(), QStringList{"Невозможно изменить принятую в работу строку спецификации!"});
    });
    spec()->Button2->setVisible(false);
    // The quantity stays 4, and the refused save leaves no transaction open.
    EXPECT_EQ(count("select count(*) from mnf_app.app_spec where id = :id and cnt = 4", line), 1);
    EXPECT_FALSE(dm->ADO_DB.inTransaction());
}

TEST_F(RequestSpecTest, ProductPickerOffersProductsAndFillsTheLine)
{
    const long long request = newRequest();
    // Kept so the test can show that the picker puts back the list's query it changed.
    const QString itemsSql = dm->inventory_items.sql();
    TForm3* items = forms().Form3;
    bool onlyProducts = false;
    openLines(request, [&](TForm42* w) {
        ModalScript script;
        script.expect<TForm44>([&](TForm44* e) {
            // Button3 of the editor opens the picker; the second step of the script runs while the
            // picker is shown.
            e->Button3->click();
            EXPECT_EQ(e->Edit2->text(), "Сейф офисный СО-40");
            EXPECT_EQ(e->ii_id, 8);
            e->Edit3->setText("1");
            user_input::choose(e->cb_msm, 1);
            e->Button1->click();
        });
        script.expect<TForm3>([&](TForm3* picker) {
            // Tag 5 and the hidden Button1 and Button3 mark the items list opened as a picker,
            // with Button2 reading as the pick button.
            EXPECT_EQ(picker->Tag, 5);
            EXPECT_FALSE(picker->Button1->isVisible());
            EXPECT_FALSE(picker->Button3->isVisible());
            EXPECT_EQ(picker->Button2->text(), "Выбрать");
            Query& list = dm->inventory_items;
            const int kind = list.fieldIndex("id_type");
            // The flag starts false on an empty list, so an empty picker fails; every row must
            // have id_type 0.
            onlyProducts = !list.isEmpty();
            for (int row = 0; row < list.recordCount(); ++row)
                onlyProducts = onlyProducts && list.fieldAt(row, kind).asInt64() == 0;
            // The picked item is the list's current row, so it is located before Button2 is
            // pressed.
            ASSERT_TRUE(list.locate("id", 8));
            picker->Button2->click();
        });
        w->Button1->click();
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join('\n').toStdString();
    });
    EXPECT_TRUE(onlyProducts);
    // The picker is hidden by now, so isVisibleTo checks that the browsing buttons are shown again
    // for the next time the list opens.
    EXPECT_TRUE(items->Button1->isVisibleTo(items));
    EXPECT_TRUE(items->Button3->isVisibleTo(items));
    EXPECT_EQ(items->Button2->text(), "Изменить");
    // The items dataset is closed and its query restored, so the menu opens the list as it was.
    EXPECT_FALSE(dm->inventory_items.isOpen());
    EXPECT_EQ(dm->inventory_items.sql(), itemsSql);
    EXPECT_EQ(count("select count(*) from mnf_app.app_spec where id_app_doc = :id and id_ii = 8", request), 1);
}

// The items list used from the menu first: its old filter does not follow it into the
// product picker, Enter there picks, and the menu then finds it browsing again.
TEST_F(RequestSpecTest, ProductPickerAfterBrowsingStartsUnfilteredAndFinishesWithEnter)
{
    const long long request = newRequest();
    TForm1* menu = forms().Form1;
    {
        ModalScript browse;
        // Typing "Яяя" filters the list in browsing; Escape then closes it with that filter still
        // set.
        browse.expect<TForm3>([](TForm3* w) {
            list_modes::type(w, QStringLiteral("Яяя"));
            list_modes::press(w, Qt::Key_Escape);
        });
        menu->N3->trigger();
        // No steps pending means the items window was indeed shown from the menu.
        EXPECT_EQ(browse.pendingSteps(), 0);
    }
    openLines(request, [&](TForm42* w) {
        ModalScript script;
        script.expect<TForm44>([&](TForm44* e) {
            e->Button3->click();
            EXPECT_EQ(e->Edit2->text(), "Сейф офисный СО-40");
            EXPECT_EQ(e->ii_id, 8);
            // The editor is rejected, so the picked product is checked but no line is stored.
            e->reject();
        });
        script.expect<TForm3>([&](TForm3* picker) {
            list_modes::expectPicking(picker);
            // The filter typed while browsing must not carry over into the picker.
            EXPECT_FALSE(dm->inventory_items.filtered());
            EXPECT_EQ(picker->focusWidget(), picker->Edit1);
            list_modes::type(picker, QStringLiteral("Сейф офисный СО-4"));
            ASSERT_TRUE(dm->inventory_items.locate("id", 8));
            // In the picker Return picks the current item and closes the window.
            list_modes::press(picker, Qt::Key_Return);
            EXPECT_FALSE(picker->isVisible());
        });
        w->Button1->click();
        EXPECT_EQ(script.pendingSteps(), 0);
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join('\n').toStdString();
    });
    ModalScript again;
    again.expect<TForm3>([](TForm3* w) {
        list_modes::expectBrowsing(w);
        // In browsing Return does not pick; it opens a TForm7 window, which the second step
        // rejects, and Escape then closes the list.
        list_modes::press(w, Qt::Key_Return);
        w->Edit1->clear();
        list_modes::press(w, Qt::Key_Escape);
    });
    again.expect<TForm7>([](TForm7* added) { added->reject(); });
    menu->N3->trigger();
    EXPECT_EQ(again.pendingSteps(), 0);
    EXPECT_TRUE(again.failures().isEmpty()) << again.failures().join('\n').toStdString();
}
