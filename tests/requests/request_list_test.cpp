// Production requests: the list from the menu, the header editor, and deletion within the
// rule that a request with a line in work stays.
#include "app/main_window.h"
#include "support/user_input.h"
#include "request_fixture.h"
#include "requests/request_editor.h"
#include "requests/request_list.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

using sqltest::exec;
using sqltest::number;

namespace {

// Exact box texts that the tests compare against.
const QString kAllFields = QStringLiteral("Все поля должны быть заполнены!");
const QString kInWork = QStringLiteral("У ордера есть принятые строки спецификации!\nУдаление невозможно.");

class RequestListTest : public RequestsTest {
protected:
    TForm41* list() const { return forms().Form41; }
    // coalesce gives 0 on an empty table. Requests made after this baseline have a larger id.
    long long lastId() { return number(*db, "select coalesce(max(id), 0) from mnf_app.app_doc"); }
};

}  // namespace

TEST_F(RequestListTest, MenuShowsNewestFirstAndClosesTheListAfterwards)
{
    const long long newest = newRequest();
    // A d_date one day ahead makes this request the newest whatever else the database holds.
    exec(*db, "update mnf_app.app_doc set d_date = now() + interval '1 day' where id = :id", {{"id", newest}});
    dm->app_doc.close();
    // The list is closed and its add button hidden, so the test can see that opening from the menu
    // reopens app_doc and shows the button again.
    list()->Button1->setVisible(false);

    ModalScript script;
    script.expect<TForm41>([&](TForm41* w) {
        const Query& rows = dm->app_doc;
        EXPECT_TRUE(w->Button1->isVisible());
        EXPECT_TRUE(w->Button3->isVisible());
        EXPECT_EQ(rows.fieldAt(0, rows.fieldIndex("id")).asInt64(), newest);
        const int date = rows.fieldIndex("d_date");
        for (int row = 1; row < rows.recordCount(); ++row)
            ASSERT_GE(rows.fieldAt(row - 1, date).asDateTime(), rows.fieldAt(row, date).asDateTime()) << row;
        EXPECT_EQ(w->DBGridEh1->model()->headerData(0, Qt::Horizontal).toString(), "№ заявки");
        // Button4 closes the list, which ends the modal script.
        w->Button4->click();
    });
    forms().Form1->N17->trigger();
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(script.pendingSteps(), 0);
    // The list is closed again once the modal list returns.
    EXPECT_FALSE(dm->app_doc.isOpen());
}

TEST_F(RequestListTest, AddStartsAtTodayAndStoresTheChosenDates)
{
    const long long before = lastId();
    dm->app_doc.setSort("d_date DESC, s_person_caption ASC");
    DialogsRecorder boxes;
    ModalScript script;
    script.expect<TForm43>([](TForm43* w) {
        // Tag is 1 when adding and 0 when changing (see the change test).
        EXPECT_EQ(w->Tag, 1);
        EXPECT_EQ(w->DateTimePicker1->date(), QDate::currentDate());
        EXPECT_EQ(w->DateTimePicker2->date(), QDate::currentDate());
        EXPECT_FALSE(w->cb_person->hasChoice());
        EXPECT_FALSE(w->cb_jur_person->hasChoice());
        // Customer 6 and employee 24 are rows of the demo data.
        ASSERT_TRUE(user_input::choose(w->cb_jur_person, 6));
        ASSERT_TRUE(user_input::choose(w->cb_person, 24));
        // Days above 12 show a day and month read the wrong way round.
        w->DateTimePicker1->setDate(QDate(2026, 12, 25));
        w->DateTimePicker2->setDate(QDate(2027, 1, 13));
        w->Button1->click();
        EXPECT_FALSE(w->isVisible());
    });
    list()->Button1->click();

    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('\n').toStdString();
    // id > before and a d_date within the last hour match only the request this test made.
    EXPECT_EQ(count("select count(*) from mnf_app.app_doc where id > :id and id_jur_person = 6 and id_person = 24 "
                    "and d_mnf = date '2026-12-25' and d_out = date '2027-01-13' "
                    "and d_date > now() - interval '1 hour'",
                    before),
              1);
    EXPECT_TRUE(dm->app_doc.sort().isEmpty()) << "a re-read leaves the server's order";
    // The editor's lookups are closed once it is gone.
    EXPECT_FALSE(forms().Form43->person.isOpen());
    EXPECT_FALSE(forms().Form43->jur_person.isOpen());
}

TEST_F(RequestListTest, MissingCustomerOrEmployeeKeepsTheDialogOpen)
{
    struct Case {
        const char* name;
        long long customer, employee;
    } const cases[] = {{"neither", 0, 0}, {"no employee", 6, 0}, {"no customer", 0, 24}};
    const long long before = lastId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogsRecorder boxes;
        ModalScript script;
        script.expect<TForm43>([&](TForm43* w) {
            if (c.customer) user_input::choose(w->cb_jur_person, c.customer);
            if (c.employee) user_input::choose(w->cb_person, c.employee);
            // The save is refused and the dialog stays. Button2 then cancels it so the modal ends.
            w->Button1->click();
            EXPECT_TRUE(w->isVisible());
            w->Button2->click();
        });
        list()->Button1->click();
        // Each case raises exactly one box: an error with the all-fields text.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].caption, "Ошибка");
        EXPECT_EQ(boxes.shown()[0].text, kAllFields);
    }
    // None of the refused saves stored a request.
    EXPECT_EQ(count("select count(*) from mnf_app.app_doc where id > :id and id_jur_person = 6 and id_person = 24",
                    before),
              0);
}

TEST_F(RequestListTest, ChangeShowsTheRequestsOwnValuesAndUpdatesThem)
{
    const long long request = newRequest(5, 24, QDate(2026, 4, 15), QDate(2026, 4, 20));
    select(request);
    ModalScript script;
    script.expect<TForm43>([](TForm43* w) {
        EXPECT_EQ(w->Tag, 0);
        EXPECT_EQ(w->DateTimePicker1->date(), QDate(2026, 4, 15));
        EXPECT_EQ(w->DateTimePicker2->date(), QDate(2026, 4, 20));
        // The customer lookup shows the name of customer 5 and the employee lookup holds key 24.
        EXPECT_EQ(w->cb_jur_person->currentText(), "ИП Сидоров Пётр Андреевич");
        EXPECT_EQ(w->cb_person->keyValue(), 24);
        EXPECT_TRUE(w->cb_person->hasChoice());
        user_input::choose(w->cb_jur_person, 6);
        // Only the customer and the end date change, so the start date must come back unchanged.
        w->DateTimePicker2->setDate(QDate(2026, 5, 31));
        w->Button1->click();
    });
    list()->Button2->click();

    EXPECT_EQ(count("select count(*) from mnf_app.app_doc where id = :id and id_jur_person = 6 and id_person = 24 "
                    "and d_mnf = date '2026-04-15' and d_out = date '2026-05-31'",
                    request),
              1);
    // After the update, app_doc is still positioned on the changed request.
    EXPECT_EQ(dm->app_doc.field("id").asInt64(), request) << "the changed request stays current";
}

TEST_F(RequestListTest, MissingDatesShowEmptyAndStayMissing)
{
    const long long dated = newRequest(5, 24, QDate(2026, 4, 15), QDate(2026, 4, 20));
    const long long undated = newRequest(5, 24, QDate(), QDate());
    const long long halfDated = newRequest(5, 24, QDate(), QDate(2026, 6, 1));

    // The dated request first, so that its dates are what the pickers held last.
    select(dated);
    ModalScript script;
    script.expect<TForm43>([](TForm43* w) {
        EXPECT_EQ(w->DateTimePicker1->date(), QDate(2026, 4, 15));
        w->Button2->click();
    });
    list()->Button2->click();

    DialogsRecorder boxes;
    // Both requests are opened one after the other with the same script. The pickers must show
    // empty for missing dates even though the last dialog held dates.
    for (const long long request : {undated, halfDated}) {
        select(request);
        script.expect<TForm43>([&](TForm43* w) {
            EXPECT_TRUE(w->DateTimePicker1->isEmpty());
            EXPECT_TRUE(w->DateTimePicker1->text().trimmed().isEmpty()) << w->DateTimePicker1->text().toStdString();
            // The end picker is empty only for the undated request. halfDated keeps its 1 June
            // date.
            EXPECT_EQ(w->DateTimePicker2->isEmpty(), request == undated);
            w->Button1->click();
            EXPECT_FALSE(w->isVisible());
        });
        list()->Button2->click();
    }
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(count("select count(*) from mnf_app.app_doc where id = :id and d_mnf is null and d_out is null", undated), 1);
    EXPECT_EQ(count("select count(*) from mnf_app.app_doc where id = :id and d_mnf is null "
                    "and d_out = date '2026-06-01'", halfDated),
              1);
}

TEST_F(RequestListTest, EmployeeLookupListsOnlyEmployeesByName)
{
    const long long late = sqltest::insertId(
        *db, "insert into cmn_contractor.person(s_caption, b_employee) values('Яшин Тест', true) returning id");
    const long long early = sqltest::insertId(
        *db, "insert into cmn_contractor.person(s_caption, b_employee) values('Абрамов Тест', true) returning id");
    // A non-employee whose name sorts between the two employees, to prove the lookup filters and
    // does not merely sort.
    const long long outsider = sqltest::insertId(
        *db, "insert into cmn_contractor.person(s_caption, b_employee) values('Агеев Тест', false) returning id");

    QStringList people, customers;
    ModalScript script;
    script.expect<TForm43>([&](TForm43* w) {
        for (int i = 0; i < w->cb_person->count(); ++i) people << w->cb_person->itemText(i);
        for (int i = 0; i < w->cb_jur_person->count(); ++i) customers << w->cb_jur_person->itemText(i);
        w->Button2->click();
    });
    list()->Button1->click();
    // Deleted before any ASSERT so that a failure does not leave the three people behind.
    exec(*db, "delete from cmn_contractor.person where id in (:a, :b, :c)", {{"a", late}, {"b", early}, {"c", outsider}});

    EXPECT_FALSE(people.contains("Агеев Тест"));
    ASSERT_TRUE(people.contains("Абрамов Тест"));
    ASSERT_TRUE(people.contains("Яшин Тест"));
    // Абрамов was inserted after Яшин, so this order comes from sorting by name.
    EXPECT_LT(people.indexOf("Абрамов Тест"), people.indexOf("Яшин Тест"));
    EXPECT_TRUE(customers.contains("ООО \"Торговый дом СтройДом\"")) << "customers show their full names";
}

TEST_F(RequestListTest, DeletionChecksEachRequestsOwnLines)
{
    const long long inWork = newRequest();
    // inWork has one line in state 1, which blocks its deletion. allNew has only state 0 lines,
    // and kept has none.
    newLine(inWork, 0);
    newLine(inWork, 1);
    const long long allNew = newRequest();
    const long long line = newLine(allNew, 0);
    newLine(allNew, 0);
    const long long kept = newRequest();

    struct Case {
        const char* name;
        long long request;
        QMessageBox::StandardButton answer;
        QStringList texts;
        bool remains;
    } const cases[] = {
        {"a line in work", inWork, QMessageBox::Yes, {kInWork}, true},
        {"all lines new, then right after the refusal", allNew, QMessageBox::Yes,
         {"Удалить заявку (будут удалены все строки спецификации)?"}, false},
        {"answered No", kept, QMessageBox::No, {"Удалить заявку (будут удалены все строки спецификации)?"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.request);
        // The sort is set again in each case, since a deletion clears it.
        dm->app_doc.setSort("d_date DESC, s_person_caption ASC");
        DialogsRecorder boxes;
        // The answer given to the question box. The in-work refusal is shown without a question.
        boxes.answer(c.answer);
        list()->Button3->click();
        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_EQ(count("select count(*) from mnf_app.app_doc where id = :id", c.request), c.remains ? 1 : 0);
    }
    // The allNew line went with its request.
    EXPECT_EQ(count("select count(*) from mnf_app.app_spec where id = :id", line), 0) << "lines go with the request";
    // inWork and both its lines are untouched.
    EXPECT_EQ(count("select count(*) from mnf_app.app_spec where id_app_doc = :id", inWork), 2);
}

TEST_F(RequestListTest, DeletionAfterTheListSortsItByTheServer)
{
    const long long request = newRequest();
    select(request);
    dm->app_doc.setSort("d_date DESC, s_person_caption ASC");
    // The cursor row before deletion. Afterwards it is clamped to the new record count: if the
    // request was row 10 of 10, the cursor ends on row 9 of 9.
    const int row = dm->app_doc.recNo();
    DialogsRecorder boxes;
    list()->Button3->click();
    EXPECT_EQ(count("select count(*) from mnf_app.app_doc where id = :id", request), 0);
    EXPECT_TRUE(dm->app_doc.sort().isEmpty());
    EXPECT_EQ(dm->app_doc.recNo(), std::min(row, dm->app_doc.recordCount()));
}

// Another workstation takes a line into work while the question is on screen: the request
// is judged again when the answer comes, and it stays.
TEST_F(RequestListTest, LineTakenIntoWorkDuringTheQuestionStopsTheDeletion)
{
    const long long request = newRequest();
    const long long line = newLine(request, 0);
    select(request);

    QStringList texts;
    // Records every box text. When the question shows, the line is set to state 1 over the test's
    // own connection, standing in for another workstation, and the answer is Yes. Any other box
    // gets Ok.
    const Dialogs::Responder previous = Dialogs::setResponder([&](const ShownDialog& box) {
        texts << box.text;
        if (box.kind == ShownDialog::Question)
            exec(*db, "update mnf_app.app_spec set state = 1 where id = :id", {{"id", line}});
        return box.kind == ShownDialog::Question ? QMessageBox::Yes : QMessageBox::Ok;
    });
    list()->Button3->click();
    // The earlier responder is restored so later tests answer as before.
    Dialogs::setResponder(previous);

    // The question comes first. The refusal follows because the request is checked again after the
    // answer.
    EXPECT_EQ(texts, QStringList({"Удалить заявку (будут удалены все строки спецификации)?", kInWork}));
    EXPECT_EQ(count("select count(*) from mnf_app.app_doc where id = :id", request), 1);
    // The refusal must not leave a transaction open on the application's connection.
    EXPECT_FALSE(dm->ADO_DB.inTransaction());
}

TEST_F(RequestListTest, EmptyListIgnoresChangeAndDelete)
{
    // The filter matches no row, so the list is empty.
    dm->app_doc.setFilter("id=0");
    dm->app_doc.setFiltered(true);
    DialogsRecorder boxes;
    ModalScript script;
    list()->Button2->click();
    list()->Button3->click();
    // The double-click handler is called directly, like the buttons above.
    list()->DBGridEh1DblClick();
    dm->app_doc.setFiltered(false);
    dm->app_doc.setFilter({});
    // None of the three actions opened the editor or raised a box.
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}
