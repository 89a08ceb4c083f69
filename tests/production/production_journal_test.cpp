// The production journal: the shift and day it lists, acceptance of selected and of all
// records, deletion with its time-sheet cell, accepted records left alone, the hand-over to
// the shift record editor, and the login's rights.
#include "app/main_window.h"
#include "connection/login_window.h"
#include "production/production_journal.h"
#include "production/shift_record_editor.h"
#include "production/timesheet_day.h"
#include "production_fixture.h"
#include "support/concurrent_sessions.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

using sqltest::exec;

namespace {

// The exact text of the error box that acceptance shows for a record without material consumption;
// the acceptance tests compare recorded box texts with it.
const QString kNoConsumption = QStringLiteral("Не заведен расход ТМЦ!");
constexpr int kWorker = 5;   // a demo employee, so that the lists join the name

// Fixture over the journal form: SetUp chooses shift 1 and 1 January 2042, a day none of the tests
// below use, so each show() call really changes the date and the list is read for the test's day.
class JournalTest : public ProductionTest {
protected:
    void SetUp() override
    {
        ProductionTest::SetUp();
        journal = forms().Form45;
        journal->RadioButton1->setChecked(true);
        journal->DateT->setDate(QDate(2042, 1, 1));
    }

    // Chooses the shift and the day as the user does; both re-read the list.
    void show(QDate day, int shift = 1)
    {
        // The shift goes first so that the last read, made by the date change, is of the chosen
        // shift on the chosen day.
        radio(shift)->setChecked(true);
        journal->DateT->setDate(day);
    }
    QRadioButton* radio(int shift) const
    {
        // Shift must be 1 to 4: shift 3, for example, takes index 2, RadioButton3.
        return QList<QRadioButton*>{journal->RadioButton1, journal->RadioButton2, journal->RadioButton3,
                                    journal->RadioButton4}[shift - 1];
    }
    // The query the journal shows now; it is switched per shift, as the first test checks against
    // TForm45::shiftQuery.
    Query& list() const { return *journal->CurrentQuery; }
    QList<long long> listed() const
    {
        // Collects the id of every row of the current list in row order; an empty list gives an
        // empty QList.
        QList<long long> ids;
        const int id = list().fieldIndex("id");
        for (int row = 0; row < list().recordCount(); ++row) ids.append(list().fieldAt(row, id).asInt64());
        return ids;
    }
    // 1-based record number as the list counts it: the third listed record gives 3, and a record
    // not listed gives 0 because indexOf returns -1.
    int recNoOf(long long record) const { return listed().indexOf(record) + 1; }
    // Moves the list's cursor to the record, failing when that record is not listed.
    void makeCurrent(long long record) { ASSERT_TRUE(list().locate("id", record)); }
    void selectRows(const QList<long long>& records)
    {
        // Replaces the grid selection with the whole rows of the given records; grid row is recNo
        // - 1, so each record must be in the list.
        QItemSelectionModel* selection = journal->DBGrid2->selectionModel();
        // Cleared first so that no row from an earlier selection takes part in the next action.
        selection->clearSelection();
        for (long long record : records)
            selection->select(journal->DBGrid2->model()->index(recNoOf(record) - 1, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Set in SetUp from the application's forms; the fixture does not own it.
    TForm45* journal = nullptr;
};

}  // namespace

// One record per shift on one day: each shift's radio button lists only its own record, and a
// record marked "ta" never shows.
TEST_F(JournalTest, ShiftAndDayChoiceListTheirRecords)
{
    const QDate day(2042, 2, 10);
    const long long records[] = {newRecord(kWorker, day, 1, 8), newRecord(kWorker, day, 2, 8),
                                 newRecord(kWorker, day, 3, 8), newRecord(kWorker, day, 4, 8)};
    const long long nextDay = newRecord(kWorker, day.addDays(1), 1, 8);
    newRecord(kWorker, day, 1, 8, "ta");   // marked "ta": never listed
    addConsumption(records[0]);            // creates the material, used here as a colour
    // Only shifts 1 and 2 get the colour, which is why s_caption_color is checked as the
    // material's name for those two shifts and as empty for shifts 3 and 4.
    exec(*db, "update accounts_dep.smena set color=:c where id in (:a, :b)",
         {{"c", material}, {"a", records[0]}, {"b", records[1]}});
    // The expected "vid" and "naimen" are read here from operation 1's type caption and id_state,
    // not written into the test.
    const QString kind = sqltest::scalar(*db, "select ot.s_caption from mnf_operation.operation o "
                                              "join mnf_operation.operation_type ot on ot.id=o.id_type where o.id=1")
                             .toString();
    const long long kindCode = sqltest::number(*db, "select id_state from mnf_operation.operation where id=1");

    for (int shift = 1; shift <= 4; ++shift) {
        SCOPED_TRACE(shift);
        show(day, shift);
        EXPECT_EQ(journal->CurrentShift, shift);
        EXPECT_EQ(journal->CurrentQuery, &TForm45::shiftQuery(shift));
        EXPECT_EQ(journal->DBGrid2->query(), journal->CurrentQuery);
        // ASSERT, because the field checks below read this single row.
        ASSERT_EQ(listed(), QList<long long>{records[shift - 1]});
        // Every shift gives the grid and the editor the same columns.
        EXPECT_EQ(list().field("vid").asString(), kind);
        EXPECT_EQ(list().field("naimen").asInt64(), kindCode);
        EXPECT_EQ(list().field("s_caption_color").asString(),
                  shift <= 2 ? QStringLiteral("Материал журнала (тест)") : QString());
        // fio is not null: the employee's name was joined into the row.
        EXPECT_EQ(list().field("fio").isNull(), false);
    }
    // The next day lists its own record only, so the day filters the list as the shift does.
    show(day.addDays(1), 1);
    EXPECT_EQ(listed(), QList<long long>{nextDay});

    // "Обновить" reads all four shifts of the journal's day.
    show(day, 2);
    // With shift 2 chosen, Smena3 holding exactly records[2] shows that the refresh read the other
    // shifts of the same day.
    journal->Button8->click();
    EXPECT_EQ(dm->Smena3.recordCount(), 1);
    EXPECT_EQ(dm->Smena3.field("id").asInt64(), records[2]);
}

TEST_F(JournalTest, AcceptOnAnEmptyListDoesNothingAndAcceptAllOnlyRereads)
{
    const QDate day(2042, 3, 3);
    show(day, 1);
    // Because the record comes after the read, whether a button re-read the list shows in
    // listed().
    const long long record = newRecord(kWorker, day, 1, 8);   // arrives after the list was read
    addConsumption(record);
    DialogsRecorder boxes;

    // "Принять" on an empty list: no selection, no read.
    journal->Button5->click();
    EXPECT_TRUE(listed().isEmpty()) << "not even re-read";
    // "Принять ВСЕ" reads the list again, yet the record stays "no" even though it has
    // consumption.
    journal->Button6->click();
    EXPECT_EQ(listed(), QList<long long>{record});
    EXPECT_EQ(okOf(record), "no");
    // Neither button shows a box.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(JournalTest, AcceptTakesTheSelectedRecordsThatHaveConsumption)
{
    const QDate day(2042, 3, 4);
    // Four shift-2 records: one already accepted, one without consumption, one ready, and one
    // ready but left unselected.
    const long long accepted = newRecord(kWorker, day, 2, 8, "ok");
    const long long bare = newRecord(kWorker, day, 2, 8);
    const long long ready = newRecord(kWorker, day, 2, 8);
    const long long notChosen = newRecord(kWorker, day, 2, 8);
    addConsumption(ready);
    addConsumption(notChosen);
    show(day, 2);
    // The selection holds the accepted and the bare records too, to show both are passed over
    // without harm.
    selectRows({accepted, bare, ready});
    DialogsRecorder boxes;

    journal->Button5->click();
    // A single box: the bare record's refusal; the accepted record raises none.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].caption, "Ошибка");
    EXPECT_EQ(boxes.shown()[0].text, kNoConsumption);
    EXPECT_EQ(okOf(accepted), "ok");
    EXPECT_EQ(okOf(bare), "no");
    EXPECT_EQ(okOf(ready), "ok");
    // A record with consumption that was not selected is not accepted.
    EXPECT_EQ(okOf(notChosen), "no");
    EXPECT_EQ(list().field("id").asInt64(), ready) << "the list is read again at the last accepted row";
    EXPECT_EQ(list().field("ok").asString(), "ok");
}

TEST_F(JournalTest, AcceptAllGoesOnPastARefusalAndKeepsTheRow)
{
    const QDate day(2042, 3, 5);
    const long long bare = newRecord(kWorker, day, 1, 8);
    const long long first = newRecord(kWorker, day, 1, 8);
    const long long second = newRecord(kWorker, day, 1, 8);
    addConsumption(first);
    addConsumption(second);
    show(day, 1);
    // The current row's position is kept, so that after the re-read the cursor can be checked to
    // come back to the same record number.
    makeCurrent(second);
    const int position = list().recNo();
    DialogsRecorder boxes;

    // The bare record is refused with one box, and the loop goes on to accept the two records
    // after it.
    journal->Button6->click();
    EXPECT_EQ(boxes.texts(), QStringList{kNoConsumption});
    EXPECT_EQ(okOf(bare), "no");
    EXPECT_EQ(okOf(first), "ok");
    EXPECT_EQ(okOf(second), "ok");
    EXPECT_EQ(list().recNo(), position);
}

TEST_F(JournalTest, DeletionAsksThenTakesTheRecordAndItsHoursTogether)
{
    const QDate day(2042, 4, 7);
    // Hours 8 and 3 on shift 3, so after updateAfterSave the worker's cell for that day holds 8 +
    // 3 = 11.
    const long long eight = newRecord(kWorker, day, 3, 8);
    const long long three = newRecord(kWorker, day, 3, 3);
    timesheet::updateAfterSave(*db, {kWorker, 3, day});
    show(day, 3);
    makeCurrent(three);

    DialogsRecorder boxes;
    // Answering No must leave both the record and its hours untouched.
    boxes.answer(QMessageBox::No);
    journal->Button3->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].kind, ShownDialog::Question);
    EXPECT_EQ(boxes.shown()[0].caption, "Удаление");
    EXPECT_EQ(boxes.shown()[0].text, "Удалить позицию из списка?");
    EXPECT_TRUE(exists(three));
    EXPECT_EQ(cell(kWorker, 3, day), 11);

    // Made current again, so that the second deletion acts on "three" whatever the first click
    // left as current row.
    makeCurrent(three);
    boxes.answer(QMessageBox::Yes);
    journal->Button3->click();
    EXPECT_FALSE(exists(three));
    // The cell drops from 11 to 8: the deleted record's 3 hours go with it.
    EXPECT_EQ(cell(kWorker, 3, day), 8);
    EXPECT_EQ(listed(), QList<long long>{eight});
}

TEST_F(JournalTest, AFailedTimesheetUpdateKeepsTheRecord)
{
    const QDate day(2042, 4, 8);
    const long long record = newRecord(kWorker, day, 1, 8);
    // Hours that no day cell can hold: the update after the deletion fails.
    newRecord(kWorker, day, 1, 2000000000);
    // Once the 8-hour record is deleted, the two left sum to 4,000,000,000 hours for the day.
    newRecord(kWorker, day, 1, 2000000000);
    // A time-sheet row for the worker, shift 1, April 2042, the month of the test's day.
    exec(*db, "insert into accounts_dep.h_tabel(smena, w_id, month, year) values(1, :w, 4, 2042)", {{"w", kWorker}});
    show(day, 1);
    makeCurrent(record);
    DialogsRecorder boxes;

    journal->Button3->click();
    EXPECT_TRUE(exists(record));
    // Two boxes: the deletion question answered by the recorder, then the error from the failed
    // update.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].kind, ShownDialog::Error);
    // The connection stays open and no transaction is left open, while the record is still there.
    EXPECT_TRUE(dm->ADO_DB.isOpen());
    EXPECT_FALSE(dm->ADO_DB.inTransaction());
}

// Two records booked 61.4 each while the stock held twice that; a correction left 61.4. Another
// workstation is accepting the first record when "Принять" takes the second: the stock cannot
// give it, so it is refused whole, with the box, instead of being written off in part.
TEST_F(JournalTest, AcceptanceTheStockCannotCoverIsRefusedWhole)
{
    const QDate day(2042, 5, 3);
    // Both records book 61.4 of one material; the stock starts at 122.8 = 2 × 61.4 and is then cut
    // to 61.4, enough for one record only.
    const long long first = newRecord(kWorker, day, 1, 8);
    const long long second = newRecord(kWorker, day, 1, 8);
    const long long item = sqltest::insertId(*db, "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) "
                                                  "values('Материал приёмки (тест)', 3, 2) returning id");
    sqltest::exec(*db, "insert into stk_stocks.stock(id_stock, id_ii, count) values(6, :m, 122.8)", {{"m", item}});
    for (long long record : {first, second})
        exec(*db, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) values(:s, :m, 61.4)",
             {{"s", record}, {"m", item}});
    exec(*db, "update stk_stocks.stock set count = 61.4 where id_ii = :m", {{"m", item}});
    show(day, 1);
    makeCurrent(second);
    selectRows({second});

    // A second connection accepts the first record inside a transaction it has begun and not yet
    // ended.
    auto other = test_db::open();
    other->execSimple("BEGIN");
    exec(*other, "select accounts_dep.smena__accept_row_hwo(:id)", {{"id", first}});
    DialogsRecorder boxes;
    // The click runs while that other session holds its transaction; actWhileHolding is given the
    // journal connection's backend pid and must return true.
    EXPECT_TRUE(concurrent_sessions::actWhileHolding(*other, concurrent_sessions::backendPid(dm->ADO_DB),
                                                     [&] { journal->Button5->click(); }));

    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("Запись смены не принята: на складе не хватает материала"))
        << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains("«Материал приёмки (тест)»")) << boxes.texts()[0].toStdString();
    // Afterwards the first record is accepted and the second is not.
    EXPECT_EQ(okOf(first), "ok");
    EXPECT_EQ(okOf(second), "no");
    // The stock ends at 61.4 − 61.4 = 0, taken by the first record only.
    EXPECT_EQ(sqltest::real(*db, "select sum(count) from stk_stocks.stock where id_ii = :m", {{"m", item}}), 0.0);
    // The second record's booking is still 61.4: nothing of it was written off.
    EXPECT_EQ(sqltest::real(*db, "select sum(f_qty_use) from accounts_dep.smena_gds_use where id_smena = :s",
                            {{"s", second}}),
              61.4);
}

TEST_F(JournalTest, AcceptedRecordsAreLeftAlone)
{
    const QDate day(2042, 5, 2);
    // An accepted record without consumption would be refused with a box if acceptance reached it,
    // so an empty recorder shows it was skipped.
    const long long accepted = newRecord(kWorker, day, 1, 8, "ok");   // without consumption
    show(day, 1);
    // Added after the read, so a re-read by "Изменить" shows as two listed records.
    const long long later = newRecord(kWorker, day, 1, 8);
    DialogsRecorder boxes;
    ModalScript script;

    journal->Button2->click();   // "Изменить"
    // The current row is the accepted record, and the editor is not opened for it.
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(listed().size(), 2) << "the list is read again all the same";

    makeCurrent(accepted);
    // Deleting an accepted record asks no question and deletes nothing.
    journal->Button3->click();   // "Удалить"
    makeCurrent(accepted);
    selectRows({accepted});
    journal->Button5->click();   // "Принять"
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(exists(accepted));
    // "Принять" did not touch the other, unselected record.
    EXPECT_EQ(okOf(later), "no");
}

TEST_F(JournalTest, AddAndChangeHandTheRecordToTheEditorAndRereadTheList)
{
    const QDate day(2042, 6, 1);
    const long long record = newRecord(kWorker, day, 4, 8);
    show(day, 4);
    long long added = 0;
    ModalScript script;
    // First expected opening, from "Добавить": Tag 1, and the shift-4 query is current because
    // shift 4 was chosen.
    script.expect<TForm11>([&](TForm11* editor) {
        EXPECT_EQ(editor->Tag, 1);
        EXPECT_EQ(journal->CurrentQuery, &dm->Smena4);
        added = newRecord(kWorker, day, 4, 2);   // what the editor's save leaves behind
        editor->reject();
    });
    // Second expected opening, from "Изменить": Tag 2, with the chosen record as the current row.
    script.expect<TForm11>([&](TForm11* editor) {
        EXPECT_EQ(editor->Tag, 2);
        EXPECT_EQ(journal->CurrentQuery->field("id").asInt64(), record);
        editor->reject();
    });

    journal->Button1->click();
    // The list is read again after the editor closes, rejected or not, so the record made during
    // the opening is listed.
    EXPECT_EQ(listed().size(), 2);
    EXPECT_TRUE(listed().contains(added));
    makeCurrent(record);
    journal->Button2->click();
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(script.pendingSteps(), 0);
}

TEST_F(JournalTest, TheLoginsRightsReachTheJournal)
{
    // The expected enabled state, per login, of the edit buttons, the two accept buttons, and the
    // browsing widgets.
    struct Case {
        const char* user;
        bool edit, accept, browse;
    };
    // erp_test_reader is a login of no group: the rights table would let it edit, the server
    // grants it reading only.
    auto admin = test_db::open();
    // Reading comes through a group of the test's own: a login directly in erp_users is made a
    // master whenever install.sql runs on this cluster (as the provisioning suite does).
    admin->execSimple("drop role if exists erp_test_reader");
    admin->execSimple("drop role if exists erp_test_readers");
    admin->execSimple("create role erp_test_readers nologin in role erp_users");
    admin->execSimple(("create role erp_test_reader login in role erp_test_readers password '" + test_db::rolePassword()
                       + "'").toUtf8());
    // Only "sys" may do everything; "econom" gets not even browsing.
    const Case cases[] = {{"lumirova", false, true, true}, {"econom", false, false, false}, {"master", true, false, true},
                          {"sys", true, true, true}, {"erp_test_reader", false, false, true}};
    const QList<QWidget*> browsing{journal->RadioButton1, journal->RadioButton2, journal->RadioButton3,
                                   journal->RadioButton4, journal->CBox1,        journal->Button8,
                                   journal->DBGrid2,      journal->DateT};
    const QList<QWidget*> actions{journal->Button1, journal->Button2, journal->Button3, journal->Button5,
                                  journal->Button6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // Everything is enabled before each login, so a widget found disabled afterwards was
        // disabled by that login.
        for (QWidget* w : browsing + actions) w->setEnabled(true);
        ModalScript script;
        // The main window that a successful login opens is closed at once.
        script.expect<TForm1>([](TForm1* main) { main->close(); });
        forms().Form23->Edit1->setText(c.user);
        forms().Form23->Edit2->setText(test_db::rolePassword());
        forms().Form23->Button1->click();
        app_fixture::takeProgramEndRequests();
        // A login that failed would leave the main window step pending.
        ASSERT_EQ(script.pendingSteps(), 0);

        for (QWidget* w : {journal->Button1, journal->Button2, journal->Button3}) EXPECT_EQ(w->isEnabled(), c.edit);
        // "Принять ВСЕ" accepts as "Принять" does.
        for (QWidget* w : {journal->Button5, journal->Button6}) EXPECT_EQ(w->isEnabled(), c.accept);
        for (QWidget* w : browsing) EXPECT_EQ(w->isEnabled(), c.browse) << w->objectName().toStdString();
        // Button4 stays enabled for every login.
        EXPECT_TRUE(journal->Button4->isEnabled());
    }
    // The windows of the tests that follow work as the service connection, granted everything.
    app_fixture::endLogin();
    // The roles are dropped after endLogin has switched the windows away from the test login.
    admin->execSimple("drop role erp_test_reader");
    admin->execSimple("drop role erp_test_readers");
}
