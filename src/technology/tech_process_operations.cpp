/*
 * Runs the operations window of one tech process: its header (product, name, material) over
 * proc_tech, the operation list in the data module's operation, and the total price in full_price.
 * The caller sets pt_id, pt_version, ii_id, gds_id, the saved texts and Tag before showing it.
 * With Tag 1, the header save inserts; Tag then becomes 0, and later saves update the row, each
 * refreshing the version for the xmin check. Add and change go through the operation editor
 * Form10. In picking mode, Изменить becomes Выбрать and only accepts the window.
 */
#include "technology/tech_process_operations.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/read_row.h"
#include "data/number_text.h"
#include "technology/operation_editor.h"
#include "technology/tech_process_pickers.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/show_modal.h"

namespace {
TDataModule6& dm() { return *forms().DataModule6; }
const QString operationTable = QStringLiteral("mnf_operation.operation");
}  // namespace

TForm33::TForm33(QWidget* parent) : Form(parent)
{
    setObjectName("TForm33");
    setWindowTitle(QStringLiteral("Список операций"));
    full_price.setConnection(&dm().ADO_DB);
    // Sum of the prices of one tech process's operations; rereadTotal runs it again after each
    // change.
    full_price.setSql(QStringLiteral("select sum(o.price) as full_price from mnf_operation.operation o  \n"
                                     "where o.id_proc_tech = :id_pt"));
    buildControls();
    connectHandlers();
    offerWhenGranted(Button1, operationTable, GrantedRights::Insert);
    offerWhenGranted(Button3, operationTable, GrantedRights::Delete);
    // The header's pickers only serve its saving.
    for (QPushButton* header : {Button5, Button6, Button7})
        offerWhenGranted(header, QStringLiteral("mnf_proc_tech.proc_tech"), GrantedRights::Insert | GrantedRights::Update);
    // The window starts in edit mode, with an empty number in its title.
    setPicking(false);
    showTechProcessNumber();
}

void TForm33::showTechProcessNumber()
{
    // A pt_id of 0, meaning a header not yet saved, gives the title with no number.
    GroupBox1->setTitle(QStringLiteral("Техпроцесс № ") + (pt_id != 0 ? QString::number(pt_id) : QString()));
}

void TForm33::showTotal()
{
    DBText1->setText(full_price.isEmpty() ? QString() : full_price.field("full_price").displayText());
}

void TForm33::rereadTotal()
{
    full_price.close();
    full_price.open();
}

// The texts are compared untrimmed, so adding a trailing space counts as a change.
bool TForm33::headerChanged() const
{
    return Edit2->text() != saved_ii || Edit3->text() != saved_caption || Edit4->text() != saved_gds;
}

void TForm33::SaveHeader()
{
    Query& list = dm().proc_tech;
    const int position = list.recNo();
    // Nothing happens, not even a question, while the header is unchanged. A declined question
    // keeps the edits and the saved copies, so the header still counts as changed.
    if (headerChanged()) {
        if (Edit2->text().trimmed().isEmpty() || Edit3->text().trimmed().isEmpty()
            || Edit4->text().trimmed().isEmpty())
            Dialogs::error(this, QStringLiteral("Все поля должны быть заполнены."));
        else if (Dialogs::question(this, QStringLiteral("Сохраннение"), QStringLiteral("Сохранить изменения?")))
            Tag == 1 ? insertHeader() : updateHeader();
    }
    // Insert and update reopen proc_tech, so its row number is set again.
    if (!list.isEmpty()) list.setRecNo(position);
}

void TForm33::insertHeader()
{
    Command& command = dm().cmd_all;
    // The new row's own number, so that another client's insert is never taken for it.
    command.setSql(QStringLiteral("insert into mnf_proc_tech.proc_tech(s_caption, id_inventory_items, id_gds)"
                                  "VALUES(:s_caption ,:id_inventory_items ,:id_gds) returning id"));
    command.setParam("s_caption", Edit3->text().trimmed());
    command.setParam("id_inventory_items", ii_id);
    command.setParam("id_gds", gds_id);
    pt_id = static_cast<int>(command.executeReturningId());
    // The version of the new row, needed by the next save's update.
    pt_version = storedVersion();
    // Saved copies only once the row is written: a refused save stays unsaved.
    saved_gds = Edit4->text();
    saved_ii = Edit2->text();
    saved_caption = Edit3->text();
    // From now on, the header saves as an update of this row.
    Tag = 0;
    showTechProcessNumber();
    Query& operations = dm().operation;
    operations.close();
    operations.setParam("id_proc_tech", pt_id);
    // The operation list and the total now follow the new tech process, so operations can be added
    // under its id.
    operations.open();
    full_price.setParam("id_pt", pt_id);
    rereadTotal();
    dm().proc_tech.close();
    dm().proc_tech.open();
}

QString TForm33::storedVersion()
{
    Query version(&dm().ADO_DB);
    version.setSql(QStringLiteral("select xmin::text from mnf_proc_tech.proc_tech where id=:id"));
    version.setParam("id", pt_id);
    version.open();
    // The row's xmin as text, the same form the update compares; a missing row gives an empty
    // string.
    return version.isEmpty() ? QString() : version.field(0).asString();
}

void TForm33::updateHeader()
{
    Command& command = dm().cmd_all;
    command.setSql(QStringLiteral("UPDATE mnf_proc_tech.proc_tech SET s_caption=:s_caption, "
                                  "id_inventory_items=:id_inventory_items, id_gds=:id_gds "
                                  "where id=:id and xmin::text=:row_version"));
    command.setParam("s_caption", Edit3->text().trimmed());
    command.setParam("id_inventory_items", ii_id);
    command.setParam("id_gds", gds_id);
    // The update is tied to pt_version, the version read when the window opened or after the last
    // save.
    executeOnReadRow(command, {pt_id, pt_version}, dm().proc_tech);
    // The next save acts on the row as this one left it.
    pt_version = storedVersion();
    saved_gds = Edit4->text();
    saved_ii = Edit2->text();
    saved_caption = Edit3->text();
    dm().proc_tech.close();
    dm().proc_tech.open();
}

void TForm33::Button5Click() { SaveHeader(); }

void TForm33::Button4Click()
{
    // "Выход" closes whatever the save's outcome; a refusal has shown its box by then.
    runGuarded(this, [this] { SaveHeader(); });
    close();
}

void TForm33::Button6Click() { pickTechProcessItem(ItemPick::Product); }

void TForm33::Button7Click() { pickTechProcessItem(ItemPick::Material); }

void TForm33::Button1Click()
{
    TForm10* editor = forms().Form10;
    // Tag is set before the check, so a refusal leaves the editor marked for an insert.
    editor->Tag = 1;
    // ii_id and gds_id stay 0 until a product and a material are set.
    if (ii_id == 0 || gds_id == 0) {
        Dialogs::error(this, QStringLiteral("Необходимо выбрать издение и материал."));
        return;
    }
    editor->max_num.setParam("id_pt", pt_id);
    editor->max_num.open();
    // The proposed order number is the next free one for this tech process; the user may change
    // it.
    editor->Edit1->setText(editor->max_num.field("orderby").asString());
    editor->EditType->clear();
    editor->type_id = 0;
    editor->Edit2->clear();
    editor->operation_state.open();
    editor->cb_operation_state->setKeyValue(-1);
    showModal(editor);
    editor->max_num.close();
    editor->operation_state.close();
    // The total is read again, whatever the editor did.
    rereadTotal();
}

void TForm33::setPicking(bool picking)
{
    picking_ = picking;
    Button2->setText(picking ? QStringLiteral("Выбрать") : QStringLiteral("Изменить"));
    // Choosing an operation writes nothing.
    if (picking)
        offerWhenGranted(Button2);
    else
        offerWhenGranted(Button2, operationTable, GrantedRights::Update);
    // Adding and deleting are hidden while picking.
    Button1->setVisible(!picking);
    Button3->setVisible(!picking);
}

void TForm33::Button2Click()
{
    Query& operations = dm().operation;
    if (operations.isEmpty()) return;
    if (picking_) {
        // Picking leaves the current operation in place, for TForm4 to read after the window
        // closes.
        accept();
        return;
    }
    const int position = operations.recNo();
    TForm10* editor = forms().Form10;
    editor->Tag = 0;
    // The row as read carries the version that the editor's update checks.
    editor->row = ReadRow::current(operations);
    editor->type_id = operations.field("id_type").asInt();
    editor->Edit1->setText(operations.field("orderby").asString());
    editor->EditType->setText(operations.field("s_type").asString());
    editor->Edit2->setText(numberText(operations.field("price").asDecimal()));
    editor->operation_state.open();
    editor->cb_operation_state->setKeyValue(operations.field("id_state").asInt64());
    showModal(editor);
    editor->operation_state.close();
    // The editor reopens the list on save, so the row number is set again.
    if (!operations.isEmpty()) operations.setRecNo(position);
    rereadTotal();
}

void TForm33::Button3Click()
{
    Query& operations = dm().operation;
    if (operations.isEmpty()) return;
    const int position = operations.recNo();
    if (Dialogs::question(this, QStringLiteral("Удаление"), QStringLiteral("Удалить строку?"))) {
        Command& command = dm().cmd_all;
        command.setSql(QStringLiteral("delete from mnf_operation.operation where id=:id and xmin::text=:row_version"));
        executeOnReadRow(command, ReadRow::current(operations), operations);
        operations.close();
        operations.open();
    }
    // The position is restored after a delete or a refusal alike, and the total is reread either
    // way.
    if (!operations.isEmpty()) operations.setRecNo(position);
    rereadTotal();
}
