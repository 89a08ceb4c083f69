/*
 * Edits one shift record, opened either by openForNewRecord or by openForChange with a journal
 * row. In requisition mode the two lookups show requisitions and their lines; in product mode they
 * show products and their lines. useModeDatasets swaps the lists, and RG1Click reloads them and
 * resets both keys. The choices follow a fixed order: the line enables the worker picker, the
 * worker enables the operation picker, and the operation sets the prices and recalculates Сумма.
 * The ids chosen along the way are kept in members, and done restores the controls a change
 * opening disabled.
 */
#include "production/shift_record_editor.h"

#include "production/shift_record_queries.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/number_text.h"
#include "refbooks/personnel_list.h"
#include "technology/tech_process_list.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/edits.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"
#include "widgets/lookup_combo.h"
#include "widgets/lookup_wheel.h"
#include "widgets/picker_session.h"
#include "widgets/show_modal.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The data module from the form registry; every dataset of the window uses its ADO_DB connection.
TDataModule6& dm() { return *forms().DataModule6; }

const char* const kRequisitionsSql = shift_record_queries::kRequisitions;
const char* const kRequisitionLinesSql = shift_record_queries::kRequisitionLines;
// A change shows the record's own requisition and line, whether still open or not; the zero
// id_doc lets the line through the filter "id_doc=0".
const char* const kRecordRequisitionSql =
    "select format('Заявка № %s от %s', doc.s_number, to_char(doc.d_date, 'dd.mm.yyyy')) as s_caption, doc.id as id "
    "from accounts_dep.smena smena inner join mnf_doc.doc doc on doc.id = smena.id_doc where smena.id = :id_smena";
// Every column but id and s_caption is a typed zero, so the row still carries the fields that
// LCB_id_doc_itemCloseUp reads by name.
const char* const kRecordLineSql =
    "select id::t_id, s_caption, 0::t_id as id_doc, 0::t_id as id_gds, 0::t_float as f_qty, 0::t_code as s_gds_mc "
    "from accounts_dep.get_doc_item_caption_by_smena(:id_smena)";

QString productKindText(long long kind)
{
    // Kind 0 gives "Готовая продукция"; any other value gives "Заготовки".
    return kind == 0 ? QStringLiteral("Готовая продукция") : QStringLiteral("Заготовки");
}

QString operationText(const QString& marka, const QString& kind, long long productKind)
{
    // Both parts are trimmed; marka "A-1 " with vid "Резка" and kind 0 give "A-1; Резка; Готовая
    // продукция".
    return marka.trimmed() + QStringLiteral("; ") + kind.trimmed() + QStringLiteral("; ") + productKindText(productKind);
}

void reopen(Query& query)
{
    // Closing first makes the next open read again with the parameters set now.
    query.close();
    query.open();
}

}  // namespace

// Each dataset uses the data module's connection; the SQL texts are set before the controls exist,
// and useModeDatasets must come after buildControls because it reads the mode buttons.
TForm11::TForm11(QWidget* parent)
    : Form(parent),
      v_mnf_requisition(&dm().ADO_DB),
      v_mnf_requisition_item(&dm().ADO_DB),
      id_gds(&dm().ADO_DB),
      get_doc_by_gds(&dm().ADO_DB),
      smena_gds_use(&dm().ADO_DB),
      fio_smena_gds(&dm().ADO_DB),
      ins_person(&dm().ADO_DB),
      del_person(&dm().ADO_DB),
      save_all(&dm().ADO_DB),
      SmenaIU(&dm().ADO_DB),
      smena_stored(&dm().ADO_DB),
      picked_operation(&dm().ADO_DB)
{
    setObjectName("TForm11");
    setWindowTitle(QStringLiteral("Запись смены"));

    v_mnf_requisition.setSql(kRequisitionsSql);
    v_mnf_requisition_item.setSql(kRequisitionLinesSql);
    id_gds.setSql(shift_record_queries::kGoodsAskedFor);
    get_doc_by_gds.setSql(shift_record_queries::kLinesOfGoods);
    smena_gds_use.setSql(shift_record_queries::kMaterialsUsed);
    fio_smena_gds.setSql("select person_temp.id\n"
                         "      ,person.s_caption as s_caption\n"
                         "from accounts_dep.person_temp person_temp\n"
                         "inner join cmn_contractor.person person on person.id = person_temp.id_person\n"
                         "where person_temp.id_smena = :s_id");
    ins_person.setSql("insert into accounts_dep.person_temp(id_smena, id_person) values(:s_id,:p_id)");
    del_person.setSql("delete from accounts_dep.person_temp where id=:id");
    save_all.setSql("select accounts_dep.divide_between_person(:s_id)");
    smena_stored.setSql(
        "select s.w_id, s.smena, s.data, s.kol_vo, s.brak, s.o_id, s.color, s.id_gds_use, s.id_doc, s.id_doc_item "
        "from accounts_dep.smena s where s.id = :id_smena");
    picked_operation.setSql(
        "select ii.marka, ot.s_caption as vid, o.id_state as naimen, o.id_inventory_items, o.price "
        "from mnf_operation.operation o "
        "inner join cmn_inventory_items.inventory_items ii on ii.id = o.id_inventory_items "
        "inner join mnf_operation.operation_type ot on ot.id = o.id_type "
        "where o.id = :id");

    buildControls();
    DBGrid1->setQuery(&smena_gds_use);
    DBGrid2->setQuery(&fio_smena_gds);
    useModeDatasets();
    setCancelButton(Button2);
    connectHandlers();
}

void TForm11::connectHandlers()
{
    // Both mode buttons call RG1Click on a click, so clicking the button already checked also
    // reloads the lists and clears both lookups.
    connect(RG1ByRequisition, &QRadioButton::clicked, this, guarded(this, [this] { RG1Click(); }));
    connect(RG1ByProduct, &QRadioButton::clicked, this, guarded(this, [this] { RG1Click(); }));
    connect(LCB_id_doc, &LookupCombo::closeUp, this, guarded(this, [this] { LCB_id_docCloseUp(); }));
    connect(LCB_id_doc_item, &LookupCombo::closeUp, this, guarded(this, [this] { LCB_id_doc_itemCloseUp(); }));
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, guarded(this, [this] { Button4Click(); }));
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button5, &QPushButton::clicked, this, guarded(this, [this] { Button5Click(); }));
    connect(Button6, &QPushButton::clicked, this, guarded(this, [this] { Button6Click(); }));
    connect(Button7, &QPushButton::clicked, this, guarded(this, [this] { Button7Click(); }));
    connect(Button8, &QPushButton::clicked, this, guarded(this, [this] { Button8Click(); }));
    connect(Button9, &QPushButton::clicked, this, guarded(this, [this] { Button9Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
    // Clicks on the read-only name and operation boxes, leaving the number boxes.
    for (QObject* watched : {static_cast<QObject*>(Edit1), static_cast<QObject*>(Edit2),
                             static_cast<QObject*>(Edit3), static_cast<QObject*>(Edit4),
                             static_cast<QObject*>(Edit6)})
        watched->installEventFilter(this);
    wheelStepsLookups(this, {LCB_id_doc, LCB_id_doc_item});
}

// Product mode when RG1ByProduct is checked; requisition mode otherwise.
bool TForm11::byProduct() const { return RG1ByProduct->isChecked(); }

// --- Openings -------------------------------------------------------------------------------

void TForm11::openForNewRecord(const QDate& day)
{
    DTimeP->setDate(day);
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{Edit1, Edit2, Edit3, Edit5, Edit7, Edit8})
        edit->clear();
    // Брак and the hours start at "0" rather than empty.
    Edit4->setText(QStringLiteral("0"));
    Edit6->setText(QStringLiteral("0"));
    setWindowTitle(QStringLiteral("Заведение новой позиции"));
    // Tag is 1 for a new record and 2 in openForChange.
    Tag = 1;
    // Nothing of an earlier opening may reach the new record.
    w_id = p_id = o_id = i_id = id_doc = id_doc_item = id_gds_use = id_gds_color = 0;
    cena = cena_base = f_qty_need = Decimal();

    // Both modes' lists get their opening texts and parameters; the mode switch below reads
    // those of the mode set, and a switch later reads the other mode's. Reading all four here
    // would read two of them twice and two for nothing.
    v_mnf_requisition.close();
    v_mnf_requisition.setSql(kRequisitionsSql);
    v_mnf_requisition_item.close();
    v_mnf_requisition_item.setSql(kRequisitionLinesSql);
    // Until a requisition is chosen, the filter id_doc=0 keeps the line list to rows with a zero
    // id_doc.
    v_mnf_requisition_item.setFilter(QStringLiteral("id_doc=0"));
    v_mnf_requisition_item.setFiltered(true);
    id_gds.close();
    get_doc_by_gds.close();
    // The product lines are asked for product 0 and colour 0 until LCB_id_docCloseUp sets the
    // chosen ones.
    get_doc_by_gds.setParam("id_gds", 0);
    get_doc_by_gds.setParam("id_gds_color", 0);
    smena_gds_use.close();
    // The id -1 keeps the consumption grid from being bound to an earlier record's id.
    smena_gds_use.setParam("id_smena", -1);
    smena_gds_use.open();

    LCB_id_doc->setKeyValue(0);
    LCB_id_doc_item->setKeyValue(0);
    LCB_id_doc->setEnabled(true);
    LCB_id_doc_item->setEnabled(true);
    // The worker follows the line, the operation the worker.
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Button3),
                       static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Button4)})
        w->setEnabled(false);
    // The consumption and crew grids and their buttons stay off while the record has no stored id.
    for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid2),
                       static_cast<QWidget*>(Button5), static_cast<QWidget*>(Button6),
                       static_cast<QWidget*>(Button7), static_cast<QWidget*>(Button8),
                       static_cast<QWidget*>(Button9)})
        w->setEnabled(false);
    GroupBox1->setEnabled(true);
    Button1->setEnabled(true);
    Edit5->setEnabled(false);
    Label10->clear();
    // An id_smena of 0 marks a record not yet stored; changeShiftRecord locks nothing for it.
    id_smena = 0;
    // Runs last: it reopens the current mode's lists and zeroes both keys, id_doc, id_doc_item and
    // f_qty_need.
    RG1Click();
}

void TForm11::openForChange(const Query& journalRow)
{
    setWindowTitle(QStringLiteral("Изменение данных о позиции"));
    Tag = 2;
    // Hiding the mode switch keeps the lookups on the requisition lists bound below; done shows it
    // again.
    RG1->hide();
    cena = journalRow.field("cena").asDecimal();
    id_smena = journalRow.field("id").asInt();
    // Цена is shown rounded to 4 decimals, while cena itself keeps full precision for Сумма.
    Edit8->setText(numberText(cena.rounded(4)));
    DTimeP->setDate(journalRow.field("data").asDate());
    Edit1->setText(journalRow.field("fio").asString().trimmed());
    Edit2->setText(operationText(journalRow.field("marka").asString(), journalRow.field("vid").asString(),
                                 journalRow.field("naimen").asInt64()));
    const Decimal quantity = journalRow.field("kol_vo").asDecimal();
    Edit3->setText(numberText(quantity));
    Edit4->setText(journalRow.field("brak").asString().trimmed());
    w_id = journalRow.field("w_id").asInt();
    i_id = journalRow.field("i_id").asInt();
    o_id = journalRow.field("o_id").asInt();
    Edit6->setText(QString::number(journalRow.field("time").asInt64()));

    // The record keeps its own requisition line, product and colour.
    smena_stored.close();
    smena_stored.setParam("id_smena", id_smena);
    smena_stored.open();
    id_doc = smena_stored.field("id_doc").asInt();
    id_doc_item = smena_stored.field("id_doc_item").asInt();
    id_gds_use = smena_stored.field("id_gds_use").asInt();
    id_gds_color = smena_stored.field("color").asInt();
    // Closed right after reading, so the next change opening reads its own record.
    smena_stored.close();
    // Цена база: the operation's own price today.
    picked_operation.close();
    picked_operation.setParam("id", o_id);
    picked_operation.open();
    cena_base = picked_operation.field("price").asDecimal();
    picked_operation.close();
    Edit7->setText(numberText(cena_base));

    // A change always uses the requisition lists, whatever RG1 shows, because they are given the
    // texts that return the record's own requisition and line.
    useModeDatasets(false);
    v_mnf_requisition.close();
    v_mnf_requisition.setSql(kRecordRequisitionSql);
    v_mnf_requisition.setParam("id_smena", id_smena);
    v_mnf_requisition.open();
    // The key is taken from the single row the record's requisition text returns.
    LCB_id_doc->setKeyValue(v_mnf_requisition.field("id").asInt64());
    v_mnf_requisition_item.close();
    v_mnf_requisition_item.setSql(kRecordLineSql);
    v_mnf_requisition_item.setParam("id_smena", id_smena);
    v_mnf_requisition_item.setFilter(QStringLiteral("id_doc=0"));
    v_mnf_requisition_item.setFiltered(true);
    v_mnf_requisition_item.open();
    LCB_id_doc_item->setKeyValue(v_mnf_requisition_item.field("id").asInt64());
    smena_gds_use.close();
    smena_gds_use.setParam("id_smena", id_smena);
    smena_gds_use.open();

    // In a change only the quantity, Брак, the hours and the consumption grid with its first two
    // buttons stay editable; the line, worker, operation and crew are locked.
    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(GroupBox1),
                       static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit6),
                       static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(Button5),
                       static_cast<QWidget*>(Button6)})
        w->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button4),
                       static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(LCB_id_doc), static_cast<QWidget*>(LCB_id_doc_item),
                       static_cast<QWidget*>(Button7), static_cast<QWidget*>(Button8),
                       static_cast<QWidget*>(Button9), static_cast<QWidget*>(DBGrid2)})
        w->setEnabled(false);
    // The crew list is not shown in a change opening.
    fio_smena_gds.close();

    // Сумма = quantity × Цена rounded to 4 places; for example, 12 × 3.5 gives 42.
    Edit5->setText(numberText((quantity * cena).rounded(4)));
    Label10->setText(QString::number(id_smena));
}

// --- Mode and lookups -----------------------------------------------------------------------

void TForm11::useModeDatasets(bool productMode)
{
    // Both lookups key on id and display s_caption, whichever list backs them.
    LCB_id_doc->setQuery(productMode ? &id_gds : &v_mnf_requisition, "id", "s_caption");
    LCB_id_doc_item->setQuery(productMode ? &get_doc_by_gds : &v_mnf_requisition_item, "id", "s_caption");
}

void TForm11::useModeDatasets() { useModeDatasets(byProduct()); }

void TForm11::RG1Click()
{
    if (byProduct()) {
        // Product mode reopens the products and their lines; the lines keep the product and colour
        // parameters last set.
        reopen(id_gds);
        reopen(get_doc_by_gds);
        Label1->setText(QStringLiteral("Продукция"));
    } else {
        v_mnf_requisition.close();
        // The requisition list is shown unfiltered.
        v_mnf_requisition.setFiltered(false);
        v_mnf_requisition.open();
        v_mnf_requisition_item.close();
        v_mnf_requisition_item.setFilter(QStringLiteral("id_doc=0"));
        v_mnf_requisition_item.setFiltered(true);
        v_mnf_requisition_item.open();
        Label1->setText(QStringLiteral("Заявка"));
    }
    bindLabel(Label1, LCB_id_doc);
    useModeDatasets();
    // A key of one mode's list means nothing in the other's.
    LCB_id_doc->setKeyValue(0);
    LCB_id_doc_item->setKeyValue(0);
    id_doc = id_doc_item = 0;
    f_qty_need = Decimal();
}

// In product mode the product row the lookup moved to gives id_gds_use and its colour, and the
// lines are reopened for that pair; an empty list gives 0 and 0.
void TForm11::LCB_id_docCloseUp()
{
    if (byProduct()) {
        get_doc_by_gds.close();
        id_gds_use = id_gds.isEmpty() ? 0 : id_gds.field("id").asInt();
        id_gds_color = id_gds.isEmpty() ? 0 : id_gds.field("id_gds_color").asInt();
        get_doc_by_gds.setParam("id_gds", id_gds_use);
        get_doc_by_gds.setParam("id_gds_color", id_gds_color);
        get_doc_by_gds.open();
        return;
    }
    v_mnf_requisition_item.setFiltered(false);
    // In requisition mode the lines are filtered by the chosen requisition; requisition 57 gives
    // the filter "id_doc=57", and an empty list gives "id_doc=0".
    const long long requisition = v_mnf_requisition.isEmpty() ? 0 : v_mnf_requisition.field("id").asInt64();
    v_mnf_requisition_item.setFilter(QStringLiteral("id_doc=%1").arg(requisition));
    id_doc = static_cast<int>(requisition);
    v_mnf_requisition_item.setFiltered(true);
    // The line lookup is enabled only after a real choice. Its key is reset either way, and the
    // worker and operation are dropped because they depend on the line.
    if (LCB_id_doc->hasChoice()) LCB_id_doc_item->setEnabled(true);
    LCB_id_doc_item->setKeyValue(0);
    id_doc_item = 0;
    forgetWorkerAndOperation();
}

void TForm11::LCB_id_doc_itemCloseUp()
{
    // Without a line choice nothing is read; only the worker and operation are dropped.
    if (LCB_id_doc_item->hasChoice()) {
        Edit1->setEnabled(true);
        Button3->setEnabled(true);
        const Query& line = byProduct() ? get_doc_by_gds : v_mnf_requisition_item;
        // The quantity suggested for the record is f_qty_need of a product line or f_qty of a
        // requisition line, shown in Edit3.
        f_qty_need = line.field(byProduct() ? "f_qty_need" : "f_qty").asDecimal();
        Edit3->setText(numberText(f_qty_need));
        id_doc = line.field("id_doc").asInt();
        id_doc_item = line.field("id").asInt();
        // In product mode id_gds_use and id_gds_color stay as the product choice set them.
        if (!byProduct()) {
            // By requisition the product is the line's own, without a colour.
            id_gds_use = line.field("id_gds").asInt();
            id_gds_color = 0;
        }
    }
    forgetWorkerAndOperation();
}

void TForm11::forgetWorkerAndOperation()
{
    Edit2->clear();
    Edit1->clear();
    // Only the names and ids are cleared; the worker and operation boxes keep their enabled state.
    o_id = p_id = w_id = 0;
}

// --- Pickers --------------------------------------------------------------------------------

// The personnel list as a picker; true when a person was picked. Its "Добавить" stays as it
// was for a crew member and is hidden for the worker.
bool TForm11::pickPerson(bool forCrew)
{
    TForm5* picker = forms().Form5;
    {
        // The session ends, and the picker closes, before its result is read; the workers list is
        // open only while the picker is shown.
        PickerSession picking(*picker, 1, forCrew ? ListWindow::AddButton::Keep : ListWindow::AddButton::Hide);
        reopen(dm().workers);
        picking.show();
    }
    dm().workers.close();
    // A Chosen value other than 1 means nothing was picked, and the ids are left as they were.
    if (picker->Chosen != 1) return false;
    p_id = picker->PickedPersonId;
    // For a crew member only p_id is set; the worker also fills Edit1 and w_id.
    if (!forCrew) {
        Edit1->setText(picker->PickedName);
        w_id = picker->PickedWorkerKey;
    }
    return true;
}

void TForm11::Button3Click()
{
    if (!pickPerson(false)) return;
    // The operation is cleared because it follows the worker; its box and button are enabled only
    // when a name arrived.
    Edit2->clear();
    o_id = 0;
    const bool named = !Edit1->text().isEmpty();
    if (named) {
        Edit2->setEnabled(true);
        Button4->setEnabled(true);
    }
}

// The tech process list, then one of its operations; "Выход" anywhere picks nothing.
void TForm11::Button4Click()
{
    TForm4* picker = forms().Form4;
    {
        PickerSession picking(*picker, 1);
        reopen(dm().proc_tech);
        picking.show();
    }
    // The operation list's filter is cleared after the picker closes, whether anything was picked
    // or not.
    dm().operation.setFiltered(false);
    // Nothing picked, or an operation id of 0, leaves the current operation and prices untouched.
    if (!picker->Picked || picker->Picked->operationId == 0) return;
    showOperation(picker->Picked->operationId);
    operationChosen();
}

void TForm11::showOperation(long long operationId)
{
    picked_operation.close();
    picked_operation.setParam("id", operationId);
    picked_operation.open();
    // An operation id with no row leaves o_id, i_id and both prices as they were.
    if (picked_operation.isEmpty()) return;
    o_id = static_cast<int>(operationId);
    i_id = picked_operation.field("id_inventory_items").asInt();
    // Цена and Цена база both start at the operation's price, so a new record's Сумма uses that
    // price.
    cena = cena_base = picked_operation.field("price").asDecimal();
    Edit2->setText(operationText(picked_operation.field("marka").asString(), picked_operation.field("vid").asString(),
                                 picked_operation.field("naimen").asInt64()));
    picked_operation.close();
}

// A paint operation lets Сумма be typed and the crew label come alive.
void TForm11::operationChosen()
{
    // The check ignores case, so any operation text containing "краска" in any letter case counts
    // as paint.
    const bool paint = Edit2->text().toUpper().contains(QStringLiteral("КРАСКА"));
    Edit5->setEnabled(paint);
    Label6->setEnabled(paint);
    if (!paint) Edit5->clear();
    // Recalculates Сумма with the new price.
    Edit3Exit();
}

// --- Leaving the number boxes ---------------------------------------------------------------

void TForm11::Edit3Exit()
{
    // Empty hours and quantity become "0" before Сумма is worked out.
    if (Edit6->text().isEmpty()) Edit6->setText(QStringLiteral("0"));
    if (Edit3->text().isEmpty()) Edit3->setText(QStringLiteral("0"));
    Edit8->setText(numberText(cena));
    Edit7->setText(numberText(cena_base));
    // A quantity that is no number leaves Сумма empty; Запись says what is wrong.
    const std::optional<Decimal> quantity = parseNumberText(Edit3->text());
    // A quantity of 2.5 at a price of 1.23456 gives 3.0864 after rounding to 4 places.
    Edit5->setText(quantity ? numberText((*quantity * cena).rounded(4)) : QString());
}

void TForm11::Edit6Exit()
{
    // Unlike Edit3Exit, this also treats text made only of spaces as empty.
    if (Edit6->text().trimmed().isEmpty()) Edit6->setText(QStringLiteral("0"));
}

void TForm11::Edit4Exit()
{
    if (Edit4->text().trimmed().isEmpty()) Edit4->setText(QStringLiteral("0"));
}

// --- Events ---------------------------------------------------------------------------------

bool TForm11::eventFilter(QObject* watched, QEvent* event)
{
    // Clicks open the pickers only on enabled boxes, so a change opening's locked worker and
    // operation stay as they are; leaving a number box fills in a "0" or recalculates Сумма.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (watched == Edit1 && Edit1->isEnabled()) runGuarded(this, [this] { Button3Click(); });
        if (watched == Edit2 && Edit2->isEnabled()) runGuarded(this, [this] { Button4Click(); });
        break;
    case QEvent::FocusOut:
        if (watched == Edit3) runGuarded(this, [this] { Edit3Exit(); });
        if (watched == Edit6) Edit6Exit();
        if (watched == Edit4) Edit4Exit();
        break;
    default: break;
    }
    // The event always goes on to the base filter, so the watched boxes still handle the click or
    // focus change themselves.
    return Form::eventFilter(watched, event);
}

// --- Closing --------------------------------------------------------------------------------

void TForm11::Button2Click()
{
    // The consumption list is closed before the window is dismissed.
    smena_gds_use.close();
    reject();
}

// Runs on every close, whichever button ended it. It resets the requisition lists and the line
// filter, points the crew list at id -1 and re-enables the group box and Запись before the dialog
// ends.
void TForm11::done(int result)
{
    v_mnf_requisition.close();
    v_mnf_requisition_item.setFilter(QStringLiteral("id_doc=0"));
    v_mnf_requisition_item.setFiltered(true);
    v_mnf_requisition_item.close();
    GroupBox1->setEnabled(true);
    Button1->setEnabled(true);
    fio_smena_gds.close();
    fio_smena_gds.setParam("s_id", -1);
    // What a change's opening took away comes back for the next opening.
    RG1->show();
    for (QWidget* w : {static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button4),
                       static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2)})
        w->setEnabled(true);
    Form::done(result);
}
