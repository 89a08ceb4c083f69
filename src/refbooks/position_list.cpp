/*
 * List window of staff positions over the data module's staffpos dataset, filtered by caption
 * prefix. "Добавить" and "Изменить" both drive the one shared TForm27 editor: they set its Tag,
 * fill its boxes and open its department query before showing it modally. "Удалить" uses the
 * common deletion of the base list.
 */
#include "refbooks/position_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/position_editor.h"
#include "widgets/lookup_combo.h"
#include "widgets/show_modal.h"

TForm26::TForm26(QWidget* parent) : RefBookList(parent)
{
    setObjectName("TForm26");
    setWindowTitle(QStringLiteral("Должности"));
    ListLayout layout;
    layout.columns = {{QStringLiteral("Наименование"), "s_caption", 220},
                      {QStringLiteral("Описание"), "s_description", 240},
                      {QStringLiteral("Подразделение"), "s_dep", 180}};
    layout.filterField = QStringLiteral("s_caption");
    layout.table = QStringLiteral("hrms_staffpos.staffpos");
    buildList(forms().DataModule6->staffpos, layout);
    Button1 = addButton;
    Button2 = changeButton;
    Button3 = deleteButton;
    Button4 = exitButton;
}

void TForm26::addRow()
{
    TForm27* editor = forms().Form27;
    editor->Tag = 1;
    editor->cb_department.open();
    editor->Edit1->clear();
    editor->Edit2->clear();
    editor->cb_department.first();
    showModal(editor);
}

void TForm26::changeRow()
{
    if (!hasRow()) return;
    // The row number is kept because a successful save in the editor closes and reopens staffpos,
    // which loses the position; goTo returns to it afterwards.
    const int recNo = dataset().recNo();
    TForm27* editor = forms().Form27;
    // Tag 0 makes the editor's save run the update against the row it captures as it shows.
    editor->Tag = 0;
    editor->Edit1->setText(dataset().field("s_caption").asString().trimmed());
    editor->Edit2->setText(dataset().field("s_description").asString().trimmed());
    editor->cb_department.open();
    editor->p_department->setKeyValue(dataset().field("id_department").asInt64());
    showModal(editor);
    editor->cb_department.close();
    goTo(recNo);
}

void TForm26::deleteRow() { deleteCurrentRow(); }
