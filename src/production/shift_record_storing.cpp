#include "production/shift_record_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/db_error.h"
#include "data/number_text.h"
#include "production/material_consumption.h"
#include "production/production_journal.h"
#include "production/shift_record_change.h"
#include "production/timesheet_day.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/dialogs.h"
#include "widgets/edits.h"
#include "widgets/lookup_combo.h"
#include "widgets/number_field.h"
#include "widgets/show_modal.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

TDataModule6& dm() { return *forms().DataModule6; }

int currentShift() { return forms().Form45->CurrentShift; }

// Closes and opens the list, then returns to the row number it had.
void reopenAtSameRow(Query& list)
{
    const int recNo = list.recNo();
    list.close();
    list.open();
    if (!list.isEmpty() && recNo > 0) list.setRecNo(recNo);
}

// Good pieces the requisition line still takes on the operation: what it asks less what the
// operation made of it (mnf_doc.v_doc_item_op_made, the line's one measure of what is made).
// The line is locked first, so that records of one line are bound one after another.
Decimal lineRestOnOperation(Connection& db, int line, int operation)
{
    Query lock(&db);
    lock.setSql("select id from mnf_doc.doc_item where id = :line for no key update");
    lock.setParam("line", line);
    lock.open();
    Query rest(&db);
    rest.setSql("select di.f_qty - coalesce(m.f_qty_made, 0) as f_qty_rest from mnf_doc.doc_item di "
                "left join mnf_doc.v_doc_item_op_made m on m.id_doc_item = di.id and m.o_id = :o_id "
                "where di.id = :line");
    rest.setParam("line", line);
    rest.setParam("o_id", operation);
    rest.open();
    return rest.isEmpty() ? Decimal() : rest.field("f_qty_rest").asDecimal();
}

}  // namespace

bool TForm11::headerComplete() const
{
    for (const QLineEdit* edit : {static_cast<const QLineEdit*>(Edit1), static_cast<const QLineEdit*>(Edit2),
                                  static_cast<const QLineEdit*>(Edit3), static_cast<const QLineEdit*>(Edit4),
                                  static_cast<const QLineEdit*>(Edit6)})
        if (edit->text().trimmed().isEmpty()) return false;
    return LCB_id_doc->hasChoice() && LCB_id_doc_item->hasChoice();
}

// "Запись": the header is inserted (first time) or updated, together with the time-sheet.
void TForm11::Button1Click()
{
    if (!headerComplete()) {
        Dialogs::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    // The window itself fills in "0" for an empty quantity, so zero is a quantity here.
    const NumberRule quantityRule{QStringLiteral("Кол-во"), NumberRule::ZeroOrAbove, 6, 15,
                                  QStringLiteral("Кол-во должно быть числом!")};
    const std::optional<Decimal> quantity = readNumber(this, Edit3, quantityRule);
    if (!quantity) return;
    const Decimal good = *quantity - Decimal::fromInt(Edit4->text().trimmed().toLongLong());
    const bool inserting = Tag == 1 && id_smena == 0;
    const timesheet::DayCell current{w_id, currentShift(), DTimeP->date()};
    Connection& db = dm().ADO_DB;
    int insertedId = 0;
    const bool stored = changeShiftRecord(this, db, inserting ? 0 : id_smena, [&]() -> QString {
        timesheet::DayCell former;
        int line = id_doc_item, operation = o_id;
        Decimal ownGood;   // what the stored record already counts on its line and operation
        if (!inserting) {
            readStoredRecord();
            former = {smena_stored.field("w_id").asInt(), smena_stored.field("smena").asInt(),
                      smena_stored.field("data").asDate()};
            line = smena_stored.field("id_doc_item").asInt();
            operation = smena_stored.field("o_id").asInt();
            ownGood = smena_stored.field("kol_vo").asDecimal() - smena_stored.field("brak").asDecimal();
            smena_stored.close();
        }
        if (good > lineRestOnOperation(db, line, operation) + ownGood)
            return QStringLiteral("Количество изделий не может быть больше требуемого!");
        if (inserting) {
            insertedId = insertRecord(*quantity);
            timesheet::updateAfterSave(db, current);
        } else {
            updateRecord(*quantity);
            timesheet::updateAfterChange(db, former, current);
        }
        return QString();
    });
    if (!stored) return;
    if (inserting) id_smena = insertedId;
    rereadJournal(inserting);
    if (inserting) {
        Label10->setText(QString::number(id_smena));
        smena_gds_use.close();
        smena_gds_use.setParam("id_smena", id_smena);
        smena_gds_use.open();
    }
    Button5->setEnabled(true);
    Button6->setEnabled(true);
    if (Tag == 1) {
        // The header is locked for the rest of this opening; consumption and crew follow.
        fio_smena_gds.close();
        fio_smena_gds.setParam("s_id", id_smena);
        fio_smena_gds.open();
        for (QWidget* w : {static_cast<QWidget*>(Button9), static_cast<QWidget*>(DBGrid1),
                           static_cast<QWidget*>(DBGrid2), static_cast<QWidget*>(Button7),
                           static_cast<QWidget*>(Button8)})
            w->setEnabled(true);
        GroupBox1->setEnabled(false);
        Button1->setEnabled(false);
    }
}

void TForm11::readStoredRecord()
{
    smena_stored.close();
    smena_stored.setParam("id_smena", id_smena);
    smena_stored.open();
    if (smena_stored.isEmpty()) throw DbError(QStringLiteral("Запись смены %1 не найдена").arg(id_smena));
}

void TForm11::bindRecordValues(const Decimal& quantity)
{
    SmenaIU.setParam("w_id", w_id);
    SmenaIU.setParam("i_id", i_id);
    SmenaIU.setParam("o_id", o_id);
    SmenaIU.setParam("cena", cena.rounded(4).toString());
    SmenaIU.setParam("kol_vo", quantity.toString());
    SmenaIU.setParam("brak", Edit4->text().trimmed());
    SmenaIU.setParam("data", DTimeP->date());
    SmenaIU.setParam("smena", currentShift());
    SmenaIU.setParam("color", id_gds_color);
    SmenaIU.setParam("time", Edit6->text().trimmed());
    SmenaIU.setParam("vvod", QDate::currentDate());
    SmenaIU.setParam("id_gds_use", id_gds_use);
}

// A new record: not accepted ("no"), no premium, no consumption of its own, entered today.
int TForm11::insertRecord(const Decimal& quantity)
{
    SmenaIU.setSql(
        "insert into accounts_dep.SMENA(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod,ok, "
        "prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) values(:w_id, :i_id, :o_id, :cena, "
        ":kol_vo, :brak, :data, :smena, :color, :time, :vvod, 'no', 0, :id_doc, :id_doc_item, 0, :id_gds_use, 0) "
        "returning id");
    bindRecordValues(quantity);
    SmenaIU.setParam("id_doc", id_doc);
    SmenaIU.setParam("id_doc_item", id_doc_item);
    return static_cast<int>(SmenaIU.executeReturningId());
}

// A change keeps ok and the requisition line; premium and consumption columns start over.
void TForm11::updateRecord(const Decimal& quantity)
{
    SmenaIU.setSql(
        "update accounts_dep.SMENA set w_id=:w_id, i_id=:i_id, o_id=:o_id, cena=:cena, kol_vo=:kol_vo, brak=:brak, "
        "data=:data, smena=:smena, color=:color, time=:time, vvod=:vvod, prize=0, f_gds_qty_use=0, "
        "id_gds_use=:id_gds_use, id_cons_use=0 where id=:id");
    bindRecordValues(quantity);
    SmenaIU.setParam("id", id_smena);
    SmenaIU.execute();
}

// The journal shows the stored record: a new one is made current, a changed one keeps its row.
void TForm11::rereadJournal(bool inserted)
{
    Query& journal = TForm45::shiftQuery(currentShift());
    if (inserted) {
        journal.close();
        journal.open();
        journal.locate("id", id_smena, Query::CaseInsensitive);
    } else {
        const int recNo = journal.recNo();
        journal.close();
        journal.open();
        if (!journal.isEmpty() && recNo >= 1) journal.setRecNo(recNo);
    }
}

// Consumption "Добавить": the material window for this record.
void TForm11::Button5Click()
{
    TForm24* consumption = forms().Form24;
    consumption->v_cmn_gds_in.close();
    consumption->v_cmn_gds_in.setParam("id_smena", id_smena);
    consumption->v_cmn_gds_in.open();
    for (Query* remainder : {&consumption->v_id_cons_use, &consumption->v_id_cons_use1}) {
        remainder->close();
        remainder->setParam("id_smena", id_smena);
        remainder->setParam("id_gds", consumption->LCB_id_gds_use->keyValue());
        remainder->open();
    }
    showModal(consumption);
    consumption->LCB_id_gds_use->setKeyValue(0);
    consumption->Edit7->setText(QStringLiteral("0"));
    reopenAtSameRow(smena_gds_use);
    if (fio_smena_gds.isOpen()) reopenAtSameRow(fio_smena_gds);
    if (Edit3->text().isEmpty()) Edit3->setText(QStringLiteral("0"));
}

// Consumption "Удалить": the current consumption row.
void TForm11::Button6Click()
{
    if (smena_gds_use.isEmpty()) return;
    const long long row = smena_gds_use.field("id").asInt64();
    changeShiftRecord(this, dm().ADO_DB, id_smena, [&] {
        SmenaIU.setSql("delete from accounts_dep.smena_gds_use where id=:id");
        SmenaIU.setParam("id", row);
        SmenaIU.execute();
        return QString();
    });
    reopenAtSameRow(smena_gds_use);
}

// Crew "Добавить": a person picked from the personnel list joins the record's crew.
void TForm11::Button7Click()
{
    if (!pickPerson(true)) return;
    fio_smena_gds.close();
    try {
        changeShiftRecord(this, dm().ADO_DB, id_smena, [this] {
            ins_person.setParam("s_id", id_smena);
            ins_person.setParam("p_id", p_id);
            ins_person.execute();
            return QString();
        });
    } catch (const DbError&) {
        Dialogs::error(this, QStringLiteral("Невозможно сохранить данные в БД!"));
    }
    fio_smena_gds.open();
}

// Crew "Удалить": the current crew member leaves the crew.
void TForm11::Button8Click()
{
    if (!fio_smena_gds.isOpen() || fio_smena_gds.isEmpty()) return;
    if (!Dialogs::question(this, QStringLiteral("Удаление"), QStringLiteral("Удалить строку?"))) return;
    const long long member = fio_smena_gds.field("id").asInt64();
    changeShiftRecord(this, dm().ADO_DB, id_smena, [&] {
        del_person.setParam("id", member);
        del_person.execute();
        return QString();
    });
    reopenAtSameRow(fio_smena_gds);
}

// "Сохранить": the output is divided among the crew; the window closes whatever the outcome.
void TForm11::Button9Click()
{
    try {
        save_all.setParam("s_id", id_smena);
        save_all.execute();
    } catch (const DbError&) {
        Dialogs::error(this, QStringLiteral("Невозможно сохранить данные в БД!"));
    }
    accept();
}
