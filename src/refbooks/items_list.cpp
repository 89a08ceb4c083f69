/*
 * Lists the items and either edits them through TForm7 or, with Tag 2 to 5, acts as the item
 * picker of another window. The dataset is opened only if closed, so an opener can open it first
 * with its own query or filter; closing closes it and sets PresetNom to -1. Editing opens the
 * editor's lookup tables around the modal call and then returns to the saved row number.
 */
#include "refbooks/items_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/item_editor.h"
#include "requests/request_line_editor.h"
#include "technology/tech_process_operations.h"
#include "warehouse/receipt_line_editor.h"
#include "widgets/lookup_combo.h"
#include "widgets/show_modal.h"

TForm3::TForm3(QWidget* parent) : RefBookList(parent)
{
    setObjectName("TForm3");
    setWindowTitle(QStringLiteral("Изделия"));
    ListLayout layout;
    layout.exitName = QStringLiteral("Button8");
    layout.columns = {{QStringLiteral("Марка изделия"), "marka", 260},
                      {QStringLiteral("Тип"), "s_type", 140},
                      {QStringLiteral("Номенклатура"), "s_nom", 180},
                      {QStringLiteral("Масса"), "massa", 80, Qt::AlignRight | Qt::AlignVCenter}};
    layout.filterField = QStringLiteral("marka");
    // Up and Down move the rows while every other key keeps editing the filter text.
    layout.filterKeys = FilterKeys::MoveKeysOnly;
    layout.table = QStringLiteral("cmn_inventory_items.inventory_items");
    buildList(forms().DataModule6->inventory_items, layout);
    Button1 = addButton;
    Button2 = changeButton;
    Button3 = deleteButton;
    Button8 = exitButton;
}

void TForm3::activated()
{
    // Opening only when closed keeps a dataset that a picker or the nomenclature list opened and
    // filtered beforehand as it is.
    if (!dataset().isOpen()) dataset().open();
    RefBookList::activated();
}

void TForm3::closing()
{
    dataset().close();
    PresetNom = -1;
}

void TForm3::addRow()
{
    const int recNo = dataset().recNo();
    TForm7* editor = forms().Form7;
    editor->Edit1->clear();
    editor->Edit2->clear();
    editor->openTables();
    // Preselects the group the nomenclature list set; after the list has closed once PresetNom is
    // -1.
    editor->combo_nomenclature->setKeyValue(PresetNom);
    editor->Tag = 1;
    showModal(editor);
    editor->closeTables();
    goTo(recNo);
}

void TForm3::changeRow()
{
    if (!hasRow()) return;
    const int recNo = dataset().recNo();
    switch (Tag) {
    case 0:
        editCurrentItem();
        break;
    case ProductOfTechProcess:
    case MaterialOfTechProcess:
    case ReceiptLine:
    case RequestLine:
        // pick closes the list, so no return to the saved row follows.
        pick(Tag);
        return;
    default:
        break;
    }
    goTo(recNo);
}

void TForm3::editCurrentItem()
{
    TForm7* editor = forms().Form7;
    editor->openTables();
    // Tag 2 is not 1, so the editor's save updates this row.
    editor->Tag = 2;
    editor->Edit1->setText(dataset().field("marka").asString().trimmed());
    editor->Edit2->setText(dataset().field("massa").displayText().trimmed());
    editor->combo_nomenclature->setKeyValue(dataset().field("id_nom").asInt64());
    editor->cb_operation_state->setKeyValue(dataset().field("id_type").asInt64());
    showModal(editor);
    // Resetting both lookups to -1 keeps the next add from starting with this item's kind, since
    // addRow sets only the nomenclature.
    editor->combo_nomenclature->setKeyValue(-1);
    editor->cb_operation_state->setKeyValue(-1);
    editor->closeTables();
}

void TForm3::pick(int mode)
{
    const QString mark = dataset().field("marka").asString().trimmed();
    const int id = dataset().field("id").asInt();
    switch (mode) {
    case ProductOfTechProcess:
        forms().Form33->Edit2->setText(mark);
        forms().Form33->ii_id = id;
        break;
    case MaterialOfTechProcess:
        forms().Form33->Edit4->setText(mark);
        forms().Form33->gds_id = id;
        break;
    case ReceiptLine:
        forms().Form40->Edit2->setText(mark);
        forms().Form40->gds_id = id;
        break;
    case RequestLine:
        forms().Form44->Edit2->setText(mark);
        forms().Form44->ii_id = id;
        break;
    }
    // Both text and id are written before the list closes, so the opener finds them once the modal
    // call returns.
    accept();
}

void TForm3::deleteRow() { deleteCurrentRow(); }
