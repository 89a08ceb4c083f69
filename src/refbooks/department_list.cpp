/*
 * Lists the departments and opens the department editor TForm31 to add or change one. Add and
 * change fill the editor's fields empty or from the current row, set its Tag (1 to add, 0 to
 * change), open its department lookup query and show it modally. Delete goes to the shared row
 * deletion.
 */
#include "refbooks/department_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/department_editor.h"
#include "widgets/lookup_combo.h"
#include "widgets/show_modal.h"

TForm30::TForm30(QWidget* parent) : RefBookList(parent)
{
    setObjectName("TForm30");
    setWindowTitle(QStringLiteral("Подразделения"));
    ListLayout layout;
    layout.addName = QStringLiteral("Button5");
    layout.columns = {{QStringLiteral("Наименование"), "s_caption", 220},
                      {QStringLiteral("Примечание"), "s_description", 200},
                      {QStringLiteral("Род.  подразделение"), "s_parent", 160},
                      {QStringLiteral("Тип склада"), "s_type", 120}};
    layout.filterField = QStringLiteral("s_caption");
    layout.table = QStringLiteral("cmn_department.department");
    buildList(forms().DataModule6->department, layout);
    Button5 = addButton;
    Button2 = changeButton;
    Button3 = deleteButton;
    Button4 = exitButton;
}

void TForm30::addRow()
{
    TForm31* editor = forms().Form31;
    editor->Tag = 1;
    editor->cb_department.open();
    editor->cb_department.first();
    editor->Edit1->clear();
    editor->Edit2->clear();
    // -1 lies outside 0..2, so a new department starts as no warehouse.
    editor->showKind(-1);
    showModal(editor);
}

void TForm30::changeRow()
{
    if (!hasRow()) return;
    const int recNo = dataset().recNo();
    TForm31* editor = forms().Form31;
    editor->Tag = 0;
    editor->Edit1->setText(dataset().field("s_caption").asString().trimmed());
    editor->Edit2->setText(dataset().field("s_description").asString().trimmed());
    editor->cb_department.open();
    // A null type also shows as no warehouse; a stored 0, 1 or 2 ticks the box with that kind.
    editor->showKind(dataset().field("type").isNull() ? -1 : dataset().field("type").asInt());
    editor->p_department->setKeyValue(dataset().field("id_parent").asInt64());
    showModal(editor);
    // Goes back to the row number taken before the editor opened.
    goTo(recNo);
}

void TForm30::deleteRow() { deleteCurrentRow(); }
