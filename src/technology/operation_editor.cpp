/*
 * Edits one operation of the tech process shown in Form33 and writes it with the data module's
 * shared command. The constructor prepares the next-order-number query and the filtered
 * result-kind table, which Form33 opens before showing this window and closes afterwards. Saving
 * either inserts under Form33's pt_id or updates the row as read, then reopens the operation list.
 */
#include "technology/operation_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/read_row.h"
#include "technology/tech_process_operations.h"
#include "technology/tech_process_pickers.h"
#include "widgets/dialogs.h"
#include "widgets/lookup_combo.h"
#include "widgets/number_field.h"

#include <QEvent>

namespace {
TDataModule6& dm() { return *forms().DataModule6; }
}  // namespace

TForm10::TForm10(QWidget* parent) : Form(parent)
{
    setObjectName("TForm10");
    setWindowTitle(QStringLiteral("Операция"));
    max_num.setConnection(&dm().ADO_DB);
    // Next order number: with orderby values 1, 2 and 5 it gives 6, and with no operations yet it
    // gives 1.
    max_num.setSql(QStringLiteral(
        "select (case when max(o.orderby) is null then 0 else max(o.orderby) end) +1 as orderby from mnf_operation.operation o \n"
        "where o.id_proc_tech=:id_pt"));
    operation_state.setConnection(&dm().ADO_DB);
    operation_state.setTableName("mnf_operation.operation_state");
    // Operations result in finished products (0) or blanks (1), never in material.
    operation_state.setFilter(QStringLiteral("id<2"));
    operation_state.setFiltered(true);
    buildControls();
    connectHandlers();
}

void TForm10::Button3Click() { pickOperationType(); }

void TForm10::Button1Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        Dialogs::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    // An unreadable price ends the save here, with the window left open.
    const std::optional<Decimal> price = readNumber(this, Edit2, priceRule());
    if (!price) return;
    const TForm33* operations = forms().Form33;
    Query& list = dm().operation;
    Command& command = dm().cmd_all;
    if (Tag == 1) {
        command.setSql(QStringLiteral(
            "INSERT INTO mnf_operation.operation(id_type, id_state, price, id_inventory_items, id_proc_tech, orderby)"
            "VALUES(:id_type,:id_state ,:price, :id_inventory_items, :id_proc_tech, :orderby)"));
        // Only an insert names the tech process; an update leaves the row's own tech process as it
        // is.
        command.setParam("id_proc_tech", operations->pt_id);
    } else {
        command.setSql(QStringLiteral(
            "UPDATE mnf_operation.operation SET id_type=:id_type, id_state=:id_state, price=:price, "
            "id_inventory_items=:id_inventory_items, orderby=:orderby WHERE id=:id and xmin::text=:row_version"));
    }
    command.setParam("id_type", type_id);
    command.setParam("id_state", cb_operation_state->keyValue());
    command.setParam("price", QVariant::fromValue(*price));
    command.setParam("id_inventory_items", operations->ii_id);
    command.setParam("orderby", Edit1->text());
    // A change goes through the row as read, so the row's version must still match xmin.
    if (Tag == 1)
        command.execute();
    else
        executeOnReadRow(command, row, list);
    // The list is reopened so that Form33 shows the saved operation.
    list.close();
    list.open();
    accept();
}

void TForm10::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    Button1->setFocus();
}

void TForm10::changeEvent(QEvent* event)
{
    Form::changeEvent(event);
    // Focus returns to Записать each time the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Button1->setFocus();
}
