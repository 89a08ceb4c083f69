/*
 * Lists legal entities and opens the shared TForm14 editor for adding and changing them. addRow
 * and changeRow prepare that editor's Tag and its four boxes before showing it modally. Deletion
 * is left to the base class.
 */
#include "refbooks/contractor_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/contractor_editor.h"
#include "widgets/show_modal.h"

TForm34::TForm34(QWidget* parent) : RefBookList(parent)
{
    setObjectName("TForm34");
    setWindowTitle(QStringLiteral("Контрагенты"));
    ListLayout layout;
    // The list shows the full name while the filter works on the short name.
    layout.columns = {{QStringLiteral("Наименование"), "s_full_caption", 300},
                      {QStringLiteral("ОГРН"), "s_ogrn", 150},
                      {QStringLiteral("ИНН"), "s_inn", 130}};
    layout.filterField = QStringLiteral("s_caption");
    layout.filterFillsPanel = true;
    layout.table = QStringLiteral("cmn_contractor.jur_person");
    buildList(forms().DataModule6->jur_person, layout);
    // These are aliases of the base class's buttons.
    Button1 = addButton;
    Button2 = changeButton;
    Button3 = deleteButton;
    Button4 = exitButton;
}

void TForm34::addRow()
{
    TForm14* editor = forms().Form14;
    // Tag 1 makes the editor insert, and the boxes are cleared so the previous entry does not
    // show.
    editor->Tag = 1;
    for (QLineEdit* box : {editor->Edit1, editor->Edit2, editor->Edit3, editor->Edit4}) box->clear();
    showModal(editor);
}

void TForm34::changeRow()
{
    const int recNo = dataset().recNo();
    // Opens nothing when the list's own Tag is non-zero or there is no current row.
    if (Tag == 0 && hasRow()) {
        TForm14* editor = forms().Form14;
        editor->Tag = 0;
        // Values are loaded trimmed, and the editor stores whatever the boxes then hold.
        editor->Edit2->setText(dataset().field("s_caption").asString().trimmed());
        editor->Edit1->setText(dataset().field("s_full_caption").asString().trimmed());
        editor->Edit3->setText(dataset().field("s_inn").asString().trimmed());
        editor->Edit4->setText(dataset().field("s_ogrn").asString().trimmed());
        showModal(editor);
    }
    // Runs in both cases, moving back to the record number saved before the editor opened.
    goTo(recNo);
}

void TForm34::deleteRow() { deleteCurrentRow(); }
