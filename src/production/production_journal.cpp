#include "production/production_journal.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/transaction.h"
#include "db/stock_refusal.h"
#include "production/shift_record_editor.h"
#include "production/timesheet_day.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/show_modal.h"

#include <QGuiApplication>

namespace {

TDataModule6& dm() { return *forms().DataModule6; }

bool isAccepted(const Query& record) { return record.field("ok").asString() == QLatin1String("ok"); }

// The hourglass for the time of one handler, also when it ends in an error.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

TForm45::TForm45(QWidget* parent)
    : Form(parent), smena_gds_use_cnt(&dm().ADO_DB), smena_accept_row(&dm().ADO_DB)
{
    setObjectName("TForm45");
    setWindowTitle(QStringLiteral("Производство"));
    buildControls();
    setActionsVisible(false);
    setCancelButton(Button4);

    smena_gds_use_cnt.setSql("select count(id) as id_cnt from accounts_dep.smena_gds_use sgu where sgu.id_smena = :id_smena");
    smena_accept_row.setSql("select accounts_dep.smena__accept_row_hwo(:id)\n");

    CurrentQuery = &shiftQuery(CurrentShift);
    DBGrid2->setQuery(CurrentQuery);
    bindJournalDay();

    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
    connect(Button5, &QPushButton::clicked, this, guarded(this, [this] { Button5Click(); }));
    connect(Button6, &QPushButton::clicked, this, guarded(this, [this] { Button6Click(); }));
    connect(Button8, &QPushButton::clicked, this, guarded(this, [this] { Button8Click(); }));
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    int shift = 1;
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        connect(r, &QRadioButton::toggled, this, guarded(this, [this, shift](bool checked) {
                    if (checked) ShiftChosen(shift);
                }));
        ++shift;
    }
    connect(DateT, &QDateEdit::dateChanged, this, guarded(this, [this] { DateTChange(); }));
}

// The list of the chosen shift and day is on screen from the first opening; later openings
// show it as it was left.
void TForm45::showEvent(QShowEvent* event)
{
    useCurrentShift();
    if (!CurrentQuery->isOpen()) runGuarded(this, [this] { CurrentQuery->open(); });
    Form::showEvent(event);
}

Query& TForm45::shiftQuery(int shift)
{
    switch (shift) {
    case 2: return dm().Smena2;
    case 3: return dm().Smena3;
    case 4: return dm().Smena4;
    default: return dm().Smena1;
    }
}

// Every shift query lists the records of the journal's day that are not marked "ta".
void TForm45::bindJournalDay()
{
    for (int shift = 1; shift <= 4; ++shift) {
        Query& q = shiftQuery(shift);
        q.setParam("data", DateT->date());
        q.setParam("OK", QStringLiteral("ta"));
    }
}

void TForm45::useCurrentShift()
{
    CurrentQuery = &shiftQuery(CurrentShift);
    if (DBGrid2->query() != CurrentQuery) DBGrid2->setQuery(CurrentQuery);
}

void TForm45::ShiftChosen(int shift)
{
    CurrentShift = shift;
    useCurrentShift();
    CurrentQuery->close();
    CurrentQuery->open();
}

void TForm45::DateTChange()
{
    bindJournalDay();
    useCurrentShift();
    CurrentQuery->close();
    CurrentQuery->open();
}

// "Добавить": the shift record editor for a new record of this shift and day.
void TForm45::Button1Click()
{
    useCurrentShift();
    TForm11* editor = forms().Form11;
    editor->openForNewRecord(DateT->date());
    showModal(editor);
    CurrentQuery->refresh();
}

// "Изменить": an accepted record stays as it is.
void TForm45::Button2Click()
{
    useCurrentShift();
    if (!CurrentQuery->isEmpty() && !isAccepted(*CurrentQuery)) {
        TForm11* editor = forms().Form11;
        editor->openForChange(*CurrentQuery);
        showModal(editor);
    }
    CurrentQuery->refresh();
}

// "Удалить": the record and its time-sheet cell change together or not at all.
void TForm45::Button3Click()
{
    useCurrentShift();
    Query& record = *CurrentQuery;
    if (record.isEmpty() || isAccepted(record) || record.field("id").isNull()) return;
    if (!Dialogs::question(this, QStringLiteral("Удаление"), QStringLiteral("Удалить позицию из списка?"))) {
        record.refresh();
        return;
    }
    // The cell of the record itself, whatever day the picker shows now.
    const timesheet::DayCell cell{record.field("w_id").asInt(), record.field("smena").asInt(),
                                  record.field("data").asDate()};
    Connection& db = dm().ADO_DB;
    {
        Transaction transaction(db);
        // A record accepted meanwhile on another workstation is no longer deleted.
        dm().DelSmena.setSql("delete from accounts_dep.smena where id=:id and ok<>'ok'");
        dm().DelSmena.setParam("id", record.field("id").asInt64());
        dm().DelSmena.execute();
        timesheet::updateAfterDeletion(db, cell);
        transaction.commit();
    }
    record.refresh();
}

// "Принять": the selected records, or the current one.
void TForm45::Button5Click()
{
    useCurrentShift();
    Query& records = *CurrentQuery;
    if (records.isEmpty()) return;
    QList<int> chosen = DBGrid2->selectedRecNos();
    if (chosen.isEmpty()) chosen.append(records.recNo());
    for (int recNo : chosen) {
        records.setRecNo(recNo);
        acceptCurrentRecord();
    }
    records.refresh();
}

// "Принять ВСЕ": every record of the list.
void TForm45::Button6Click()
{
    useCurrentShift();
    Query& records = *CurrentQuery;
    const int position = records.recNo();
    records.first();
    for (int i = 0, count = records.recordCount(); i < count; ++i) {
        acceptCurrentRecord();
        records.next();
    }
    records.close();
    records.open();
    if (position > 0) records.setRecNo(position);
}

// "Обновить": the four shift lists read again.
void TForm45::Button8Click()
{
    WaitCursor hourglass;
    for (int shift = 1; shift <= 4; ++shift) {
        shiftQuery(shift).close();
        shiftQuery(shift).open();
    }
}

// Accepted records are skipped; a record without consumption rows is refused, since its
// materials would never leave the stock.
void TForm45::acceptCurrentRecord()
{
    const Query& record = *CurrentQuery;
    if (isAccepted(record)) return;
    const long long id = record.field("id").asInt64();
    smena_gds_use_cnt.close();
    smena_gds_use_cnt.setParam("id_smena", id);
    smena_gds_use_cnt.open();
    if (smena_gds_use_cnt.field("id_cnt").asInt64() == 0) {
        Dialogs::error(this, QStringLiteral("Не заведен расход ТМЦ!"));
        return;
    }
    smena_accept_row.setParam("id", id);
    try {
        smena_accept_row.execute();
    } catch (const DbError& e) {
        if (!isStockShortage(e)) throw;
        // The database accepts a record only when the stock gives its whole consumption.
        Dialogs::dbError(this,
                         QStringLiteral("Запись смены не принята: на складе не хватает материала для её "
                                        "расхода. Проверьте остатки и расход записи."),
                         e);
    }
}
