/*
 * Lists the nomenclature groups, edits them through TForm29 and, from the button cell of a row,
 * shows the items list TForm3 limited to that group. Add sets the editor's Tag to 1 and change
 * sets it to 0, which the editor's save turns into an insert or an update.
 */
#include "refbooks/nomenclature_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/items_list.h"
#include "refbooks/nomenclature_editor.h"
#include "widgets/guarded.h"
#include "widgets/lookup_combo.h"
#include "widgets/show_modal.h"

TForm28::TForm28(QWidget* parent) : RefBookList(parent)
{
    setObjectName("TForm28");
    setWindowTitle(QStringLiteral("Номенклатура"));
    ListLayout layout;
    layout.gridName = QStringLiteral("DBGridEh1");
    layout.addName = QStringLiteral("Button5");
    // An untitled, unbound 40-wide column whose cells are buttons; a click arrives as
    // cellButtonClicked with the row number.
    GridColumn items{QString(), QString(), 40};
    items.button = true;
    layout.columns = {{QStringLiteral("Наименование"), "s_caption", 260},
                      {QStringLiteral("Подразделение"), "s_department", 220},
                      items};
    layout.filterField = QStringLiteral("s_caption");
    layout.table = QStringLiteral("cmn_inventory_items.nomenclature");
    buildList(forms().DataModule6->nomenclature, layout);
    Button5 = addButton;
    Button2 = changeButton;
    Button3 = deleteButton;
    Button4 = exitButton;
    DBGridEh1 = grid;
    connect(grid, &DataGrid::cellButtonClicked, this,
            guarded(this, [this](int recNo, int) { DBGridEh1CellButtonClick(recNo); }));
}

void TForm28::addRow()
{
    TForm29* editor = forms().Form29;
    editor->Tag = 1;
    editor->Edit1->clear();
    editor->cb_department.open();
    showModal(editor);
}

void TForm28::changeRow()
{
    if (!hasRow()) return;
    const int recNo = dataset().recNo();
    TForm29* editor = forms().Form29;
    editor->Tag = 0;
    editor->Edit1->setText(dataset().field("s_caption").asString().trimmed());
    editor->cb_department.open();
    editor->p_department->setKeyValue(dataset().field("id_department").asInt64());
    showModal(editor);
    goTo(recNo);
}

void TForm28::deleteRow() { deleteCurrentRow(); }

void TForm28::DBGridEh1CellButtonClick(int recNo)
{
    // Makes the clicked row current first, so id is read from that row and not from the one
    // selected before.
    dataset().setRecNo(recNo);
    const qlonglong group = dataset().field("id").asInt64();
    Query& items = forms().DataModule6->inventory_items;
    TForm3* list = forms().Form3;
    items.open();
    // With group id 17 the filter is "id_nom=17", so only that group's items show, and PresetNom
    // 17 preselects it when an item is added there.
    items.setFilter("id_nom=" + QString::number(group));
    items.setFiltered(true);
    list->PresetNom = static_cast<int>(group);
    // A picker opener may have left its mode behind; this list is for keeping the group's items.
    list->restoreBrowsing();
    // The destructor runs however showModal ends, so the shared items dataset is closed and
    // unfiltered before a picker or the next opening uses it.
    struct Restore {
        Query& items;
        ~Restore()
        {
            items.close();
            items.setFiltered(false);
            items.setFilter(QString());
        }
    } restore{items};
    showModal(list);
}
