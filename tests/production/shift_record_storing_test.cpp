// Storing a shift record: the checks of "Запись", the price and quantity written, the crew
// added and removed, "Сохранить" with and without a failing division, and a change that
// keeps its line, worker and operation and moves its hours in the time-sheet.
#include "shift_record_fixture.h"

#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/edits.h"
#include "widgets/lookup_combo.h"
#include "widgets/show_modal.h"
#include "support/user_input.h"

#include <QGroupBox>
#include <QPushButton>
#include <functional>

namespace {

class ShiftRecordStoringTest : public ShiftRecordTest {};

const QString kFillAll = QStringLiteral("Все поля должны быть заполнены!");
const QString kTooMany = QStringLiteral("Количество изделий не может быть больше требуемого!");
const QString kAcceptedMeanwhile =
    QStringLiteral("Запись смены уже принята другим пользователем и больше не меняется. Закройте окно и обновите журнал.");

TEST_F(ShiftRecordStoringTest, RefusedHeaderStoresNothing)
{
    struct Case {
        const char* name;
        std::function<void(TForm11*)> spoil;
        QString message;
    };
    const QList<Case> cases{
        {"blank name", [](TForm11* w) { w->Edit1->setText("  "); }, kFillAll},
        {"no operation", [](TForm11* w) { w->Edit2->clear(); }, kFillAll},
        {"no quantity", [](TForm11* w) { w->Edit3->clear(); }, kFillAll},
        {"no defects", [](TForm11* w) { w->Edit4->clear(); }, kFillAll},
        {"blank hours", [](TForm11* w) { w->Edit6->setText(" "); }, kFillAll},
        {"no line", [](TForm11* w) { w->LCB_id_doc_item->setKeyValue(0); }, kFillAll},
        {"quantity not a number", [](TForm11* w) { w->Edit3->setText("1,2,5"); }, QStringLiteral("Кол-во должно быть числом!")},
        {"more decimals than kept", [](TForm11* w) { user_input::typeInto(w->Edit3, "1,1234567"); },
         QStringLiteral("Кол-во: не более 6 знаков после запятой")},
        {"one piece too many", [](TForm11* w) { w->Edit3->setText("41"); }, kTooMany},
        {"a little too many", [](TForm11* w) { w->Edit3->setText("40,001"); }, kTooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillNewRecord(linePlain, QDate(2043, 5, 6));
        c.spoil(editor);
        DialogsRecorder dialogs;
        editor->Button1->click();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(recordsOfRequisition(), 0);
        EXPECT_EQ(editor->id_smena, 0);
        EXPECT_TRUE(editor->Button1->isEnabled());
        editor->Button2->click();
    }
}

// The whole open quantity is allowed; the price is written rounded half to even at 4 decimals.
TEST_F(ShiftRecordStoringTest, QuantityAtTheBoundIsStoredWithTheRoundedPrice)
{
    const QList<std::pair<const char*, QString>> prices{{"12.34567", "12.3457"}, {"12.34565", "12.3456"}};
    for (const auto& [price, written] : prices) {
        SCOPED_TRACE(price);
        fillNewRecord(linePlain, QDate(2043, 5, 7));
        editor->cena = *Decimal::parse(price);
        editor->Edit3->setText("40");
        DialogsRecorder dialogs;
        editor->Button1->click();
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("; ").toStdString();
        EXPECT_EQ(column(editor->id_smena, "cena").toString(), written);
        EXPECT_EQ(column(editor->id_smena, "kol_vo").toString(), "40");
        sqltest::exec(*db, "delete from accounts_dep.smena where id = :id", {{"id", editor->id_smena}});
        editor->Button2->click();
    }
}

// The crew's "Удалить" takes the crew member away and leaves the consumption alone.
TEST_F(ShiftRecordStoringTest, CrewMemberAddedAndRemoved)
{
    fillNewRecord(linePlain, QDate(2043, 5, 8));
    editor->Button1->click();
    const int record = editor->id_smena;
    ASSERT_NE(record, 0);
    sqltest::exec(*db, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) values(:s, 14, 1)",
                  {{"s", record}});

    ModalScript script;
    pickPersonNext(script, kCrewMember, QStringLiteral("Павлов К. А."));
    editor->Button7->click();
    EXPECT_EQ(editor->fio_smena_gds.recordCount(), 1);
    EXPECT_EQ(editor->Edit1->text(), "Попов Д. С.");   // the record's own worker stays shown
    EXPECT_EQ(sqltest::number(*db, "select id_person from accounts_dep.person_temp where id_smena = :s", {{"s", record}}),
              kCrewMember);

    DialogsRecorder dialogs;
    dialogs.answer(QMessageBox::No);
    editor->Button8->click();
    EXPECT_EQ(editor->fio_smena_gds.recordCount(), 1);
    dialogs.answer(QMessageBox::Yes);
    editor->Button8->click();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].caption, "Удаление");
    EXPECT_EQ(dialogs.shown()[1].text, "Удалить строку?");
    EXPECT_EQ(editor->fio_smena_gds.recordCount(), 0);
    EXPECT_EQ(sqltest::number(*db, "select count(*) from accounts_dep.person_temp where id_smena = :s", {{"s", record}}), 0);
    EXPECT_EQ(sqltest::number(*db, "select count(*) from accounts_dep.smena_gds_use where id_smena = :s", {{"s", record}}), 1);
    editor->Button2->click();
}

TEST_F(ShiftRecordStoringTest, SaveDividesAmongTheCrewAndCloses)
{
    for (bool divisionFails : {false, true}) {
        SCOPED_TRACE(divisionFails ? "division fails" : "division succeeds");
        int record = 0;
        DialogsRecorder dialogs;
        ModalScript script;
        script.expect<TForm11>([&](TForm11* w) {
            fillNewRecord(linePlain, QDate(2043, 5, 9));
            w->Button1->click();
            record = w->id_smena;
            ModalScript crew;
            pickPersonNext(crew, kCrewMember, QStringLiteral("Павлов К. А."));
            w->Button7->click();
            if (divisionFails)   // an accepted record is not divided again
                sqltest::exec(*db, "update accounts_dep.smena set ok = 'ok' where id = :id", {{"id", record}});
            w->Button9->click();
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_EQ(showModal(editor), QDialog::Accepted);
        ASSERT_NE(record, 0);
        const long long copies = sqltest::number(
            *db, "select count(*) from accounts_dep.smena where id_doc_item = :l and w_id = :w",
            {{"l", linePlain}, {"w", kCrewMember}});
        if (divisionFails) {
            EXPECT_EQ(dialogs.texts(), QStringList{"Невозможно сохранить данные в БД!"});
            EXPECT_EQ(copies, 0);
            EXPECT_EQ(column(record, "kol_vo").toString(), "40");
        } else {
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("; ").toStdString();
            EXPECT_EQ(copies, 1);
            EXPECT_EQ(column(record, "kol_vo").toString(), "20.000");
        }
        sqltest::purgeShiftRecords(*db, "id_doc = :d", {{"d", doc}});
    }
}

// A change may go up to what the line asks; it keeps line, worker, operation, product and
// colour, and moves its hours from the old day's cell to the new.
TEST_F(ShiftRecordStoringTest, ChangeKeepsItsLineAndMovesItsHours)
{
    const QDate before(2043, 6, 3);
    const QDate after(2043, 6, 4);
    const long long record = addRecord(lineGrey, kLightGrey, "6", before);
    sqltest::exec(*db, "select accounts_dep.h_tabel_refresh_day(:w, 1, :d)", {{"w", kWorker}, {"d", before}});
    ASSERT_EQ(cell(kWorker, before), 8);
    openChange(record, before);

    DialogsRecorder dialogs;
    editor->Edit3->setText("11");   // the line asks for 10
    editor->Button1->click();
    EXPECT_EQ(dialogs.texts(), QStringList{kTooMany});
    editor->Edit3->setText("10");
    editor->Edit6->setText("5");
    editor->DTimeP->setDate(after);
    editor->Button1->click();
    EXPECT_EQ(dialogs.texts(), QStringList{kTooMany});
    EXPECT_TRUE(editor->Button1->isEnabled());   // a change may be stored again

    const auto row = sqltest::scalar(*db,
                                     "select format('%s|%s|%s|%s|%s|%s|%s|%s|%s', w_id, i_id, o_id, kol_vo, time, "
                                     "data, id_doc_item, color, id_gds_use) from accounts_dep.smena where id = :id",
                                     {{"id", record}})
                         .toString();
    EXPECT_EQ(row, QString("5|%1|1|10|5|2043-06-04|%2|21|%1").arg(product).arg(lineGrey));
    EXPECT_EQ(cell(kWorker, before), 0);
    EXPECT_EQ(cell(kWorker, after), 5);
    editor->Button2->click();
}

// A line of 40 with records on three operations: cutting 35, and the finishing assembly 25 + 5
// and packing 10, so the line shows 10 still to make. On every operation a change may go up to the
// pieces the line asks for less what the operation's other records made; defects are no pieces.
TEST_F(ShiftRecordStoringTest, ChangeIsBoundByTheLineOnItsOwnOperation)
{
    const QDate day(2043, 6, 5);
    const long long cutting = addRecord(linePlain, 0, "35", day, 8, kCutting);
    const long long assembly = addRecord(linePlain, 0, "25", day, 8, kAssembly);
    const long long packing = addRecord(linePlain, 0, "10", day, 8, kPacking);
    addRecord(linePlain, 0, "5", day, 8, kAssembly);   // another assembly record: 30 assembled
    const auto rest = [&] {
        return sqltest::real(*db, "select f_qty from accounts_dep.v_mnf_requisition_item where id = :l", {{"l", linePlain}});
    };
    ASSERT_DOUBLE_EQ(rest(), 10.0);

    struct Case {
        const char* name;
        long long record;
        const char* stored;
        const char* quantity;
        const char* defects;
        bool allowed;
    };
    const Case cases[] = {
        {"cutting up to the line", cutting, "35", "40", "0", true},
        {"cutting above the line", cutting, "35", "41", "0", false},
        {"packing up to the line", packing, "10", "40", "0", true},
        {"packing above the line", packing, "10", "41", "0", false},
        {"assembly up to the line with the other assembly", assembly, "25", "35", "0", true},
        {"assembly above it", assembly, "25", "36", "0", false},
        {"assembly with defects", assembly, "25", "37", "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openChange(c.record, day);
        editor->Edit3->setText(QString::fromUtf8(c.quantity));
        editor->Edit4->setText(QString::fromUtf8(c.defects));
        DialogsRecorder dialogs;
        editor->Button1->click();
        EXPECT_EQ(dialogs.texts(), c.allowed ? QStringList{} : QStringList{kTooMany});
        EXPECT_EQ(column(c.record, "kol_vo").toString(), QString::fromUtf8(c.allowed ? c.quantity : c.stored));
        if (c.allowed) {
            EXPECT_DOUBLE_EQ(rest(), c.record == cutting ? 10.0 : 0.0) << "the line agrees";
        }
        sqltest::exec(*db, "update accounts_dep.smena set kol_vo = :q, brak = 0 where id = :id",
                      {{"q", QString::fromUtf8(c.stored)}, {"id", c.record}});
        editor->Button2->click();
    }
}

// Two workstations raise packing on one line of 40 at once: the other's save of 30 more is not
// yet committed when Запись binds this record of 10; Запись waits for it and then refuses 40.
TEST_F(ShiftRecordStoringTest, ChangesOfOneLineAreBoundOneAfterAnother)
{
    const QDate day(2043, 6, 7);
    const long long packing = addRecord(linePlain, 0, "10", day, 8, kPacking);
    openChange(packing, day);
    editor->Edit3->setText("40");
    DialogsRecorder dialogs;
    QString error;
    const bool waited = sqltest::race(
        forms().DataModule6->ADO_DB,
        [&](Connection& other) {   // the other workstation's Запись: the line first, then its record
            sqltest::exec(other, "select id from mnf_doc.doc_item where id = :l for no key update", {{"l", linePlain}});
            sqltest::exec(other, "insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, data, smena, id_doc, id_doc_item) "
                                 "values(:w, :p, :o, 30, :day, 1, :d, :l)",
                          {{"w", kWorker}, {"p", product}, {"o", kPacking}, {"day", day}, {"d", doc}, {"l", linePlain}});
        },
        [&] { editor->Button1->click(); }, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(waited);
    EXPECT_EQ(dialogs.texts(), QStringList{kTooMany});
    EXPECT_EQ(column(packing, "kol_vo").toString(), "10");
    editor->Button2->click();
}

// Another workstation accepts the record while its editor is open: Запись waits for the
// acceptance, then refuses with the error box and keeps what the user typed; the accepted
// record and its time-sheet cell keep their own values.
TEST_F(ShiftRecordStoringTest, RecordAcceptedMeanwhileIsNotOverwritten)
{
    const QDate day(2043, 6, 6);
    const long long record = addRecord(linePlain, 0, "6", day);
    sqltest::exec(*db, "select accounts_dep.h_tabel_refresh_day(:w, 1, :d)", {{"w", kWorker}, {"d", day}});
    openChange(record, day);
    editor->Edit3->setText("9");
    editor->Edit6->setText("5");
    DialogsRecorder dialogs;
    EXPECT_TRUE(acceptedMeanwhile(record, [&] { editor->Button1->click(); }));
    EXPECT_EQ(dialogs.texts(), QStringList{kAcceptedMeanwhile});
    EXPECT_EQ(column(record, "kol_vo").toString(), "6");
    EXPECT_EQ(column(record, "time").toString(), "8");
    EXPECT_EQ(cell(kWorker, day), 8);
    EXPECT_EQ(editor->Edit3->text(), "9");
    EXPECT_EQ(editor->Edit6->text(), "5");
    editor->Button2->click();
}

}  // namespace
