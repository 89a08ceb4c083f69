/*
 * Handles the tech process list: filtering and sorting the data module's proc_tech, and opening
 * Form33 to add or change a tech process, either from the menu or as a picker. Before Form33 is
 * shown, it sets that window's ids, Tag, saved header texts and the full_price and operation
 * queries. After Form33 closes, it closes those queries, reopens proc_tech and restores the row
 * number. Activation reapplies the filter text, and the spreadsheet export runs over XLS_Rep.
 */
#include "technology/tech_process_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/read_row.h"
#include "data/filter_expr.h"
#include "technology/legacy_operations_export.h"
#include "technology/tech_process_operations.h"
#include "technology/tech_process_sort.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/show_modal.h"

#include <QEvent>

namespace {
TDataModule6& dm() { return *forms().DataModule6; }
}  // namespace

TForm4::TForm4(QWidget* parent) : ListWindow(parent)
{
    setObjectName("TForm4");
    setWindowTitle(QStringLiteral("Техпроцессы"));
    XLS_Rep.setConnection(&dm().ADO_DB);
    XLS_Rep.setSql(legacyOperationsSql());
    buildControls();
    connectHandlers();
}

void TForm4::setExcelButtonShown(bool shown) { Button4->setVisible(shown); }

void TForm4::Edit1Change()
{
    Query& list = dm().proc_tech;
    // An empty box shows the whole list again; the filter text set before is left in place.
    if (Edit1->text().isEmpty()) {
        list.setFiltered(false);
        return;
    }
    // A prefix of the product's designation.
    list.setFilter(startsWithFilter(QStringLiteral("s_ii"), Edit1->text()));
    list.setFiltered(true);
}

void TForm4::FormActivate()
{
    if (Edit1->isVisible()) Edit1->setFocus();
    // A text already in the box is applied again each time the window is activated.
    if (!Edit1->text().trimmed().isEmpty()) Edit1Change();
}

void TForm4::DBGrid1TitleClick(const QString& field)
{
    Query& list = dm().proc_tech;
    const QString sort = techProcessTitleSort(field, list.sort());
    // An empty result from techProcessTitleSort leaves the current order.
    if (!sort.isEmpty()) list.setSort(sort);
}

void TForm4::Button1Click()
{
    TForm33* operations = forms().Form33;
    operations->Tag = 1;
    // A new tech process has no id yet; pt_id and the total's parameter stay 0 until the header is
    // inserted.
    operations->full_price.setParam("id_pt", 0);
    operations->full_price.open();
    operations->pt_id = 0;
    operations->ii_id = 0;
    operations->gds_id = 0;
    // With the saved texts empty, filling any header edit counts as a change for SaveHeader.
    operations->saved_ii.clear();
    operations->saved_caption.clear();
    operations->saved_gds.clear();
    operations->showTechProcessNumber();
    operations->Edit1->clear();
    operations->Edit2->clear();
    operations->Edit3->clear();
    operations->Edit4->clear();
    showModal(operations);
    operations->full_price.close();
    dm().operation.close();
}

void TForm4::Button2Click()
{
    Query& list = dm().proc_tech;
    if (list.isEmpty()) return;
    const int position = list.recNo();
    TForm33* operations = forms().Form33;
    operations->pt_id = list.field("id").asInt();
    // The row version, kept for the xmin check when the header is saved.
    operations->pt_version = list.field("row_version").asString();
    operations->ii_id = list.field("id_inventory_items").asInt();
    operations->gds_id = list.field("id_gds").asInt();
    operations->full_price.setParam("id_pt", operations->pt_id);
    operations->full_price.open();
    operations->Tag = 0;
    operations->showTechProcessNumber();
    dm().operation.setParam("id_proc_tech", operations->pt_id);
    dm().operation.open();
    operations->Edit2->setText(list.field("s_ii").asString().trimmed());
    operations->saved_ii = operations->Edit2->text();
    operations->Edit3->setText(list.field("s_caption").asString().trimmed());
    operations->saved_caption = operations->Edit3->text();
    operations->Edit4->setText(list.field("s_gds").asString().trimmed());
    // The saved copies equal the edits, so the header counts as unchanged until the user edits it.
    operations->saved_gds = operations->Edit4->text();
    operations->Edit1->clear();
    const bool picking = Tag != 0;
    // As a picker, the operations window offers Выбрать; it is reset afterwards so that a later
    // opening from the menu edits again.
    operations->setPicking(picking);
    const bool chosen = showModal(operations) == QDialog::Accepted;
    operations->setPicking(false);

    // Only "Выбрать" on an operation picks it; "Выход" anywhere in the chain picks nothing.
    const bool picked = picking && chosen && !dm().operation.isEmpty();
    if (picked) {
        const Query& operation = dm().operation;
        // The pick is the operation that was current in the list when Form33 closed.
        Picked = OperationPick{operations->pt_id, operation.field("id").asInt64(),
                               operation.field("id_inventory_items").asInt64(),
                               operation.field("price").asDecimal()};
    }
    dm().operation.close();
    operations->full_price.close();
    // The list is reopened to show header and total changes, and the old row number is set again;
    // after a delete, it may point at another row.
    list.close();
    list.open();
    if (!list.isEmpty()) list.setRecNo(position);
    // Only a real pick closes this window as accepted.
    if (picked) accept();
}

void TForm4::Button3Click()
{
    Query& list = dm().proc_tech;
    if (list.isEmpty()) return;
    const int position = list.recNo();
    if (Dialogs::question(this, QStringLiteral("Удаление"),
                          QStringLiteral("Удалить строку (будет удалена вся спецификация ТП)?"))) {
        // The database removes the tech process's operations with it.
        Command& command = dm().cmd_all;
        command.setSql(QStringLiteral("delete from mnf_proc_tech.proc_tech where id=:id and xmin::text=:row_version"));
        executeOnReadRow(command, ReadRow::current(list), list);
        list.close();
        list.open();
    }
    // The row number is restored whether or not the delete went ahead.
    if (!list.isEmpty()) list.setRecNo(position);
}

void TForm4::Button4Click() { exportLegacyOperations(XLS_Rep); }

void TForm4::changeEvent(QEvent* event)
{
    ListWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        runGuarded(this, [this] { FormActivate(); });
}

void TForm4::showEvent(QShowEvent* event)
{
    ListWindow::showEvent(event);
    runGuarded(this, [this] { FormActivate(); });
}
