/*
 * Lists the operation types and edits them through TForm9, or, opened with a non-zero Tag, hands
 * the chosen type to the operation editor TForm10 and closes.
 */
#include "refbooks/operation_type_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/operation_type_editor.h"
#include "technology/operation_editor.h"
#include "widgets/show_modal.h"

TForm8::TForm8(QWidget* parent) : RefBookList(parent, Border::NoSystemMenu)
{
    setObjectName("TForm8");
    setWindowTitle(QStringLiteral("Операции"));
    ListLayout layout;
    layout.columns = {{QStringLiteral("Операции"), "s_caption", 260},
                      {QStringLiteral("Описание"), "s_description", 300}};
    layout.filterField = QStringLiteral("s_caption");
    // Keeps the filter box hidden while browsing; it shows only in picker mode.
    layout.filterBoxWhenBrowsing = false;
    layout.table = QStringLiteral("mnf_operation.operation_type");
    buildList(forms().DataModule6->operation_type, layout);
    Button1 = addButton;
    Button2 = changeButton;
    Button3 = deleteButton;
    Button4 = exitButton;
}

void TForm8::addRow()
{
    TForm9* editor = forms().Form9;
    editor->Edit1->clear();
    editor->Tag = 1;
    showModal(editor);
}

void TForm8::changeRow()
{
    if (!hasRow()) return;
    // Any non-zero Tag picks, and the editor is not opened.
    if (Tag != 0) {
        pickForOperationEditor();
        return;
    }
    const int recNo = dataset().recNo();
    TForm9* editor = forms().Form9;
    // 2 is not 1, so TForm9's save updates the current row.
    editor->Tag = 2;
    editor->Edit1->setText(dataset().field("s_caption").asString().trimmed());
    editor->Edit2->setText(dataset().field("s_description").asString().trimmed());
    showModal(editor);
    goTo(recNo);
}

void TForm8::pickForOperationEditor()
{
    TForm10* opener = forms().Form10;
    opener->EditType->setText(dataset().field("s_caption").asString().trimmed());
    // The caption goes into EditType for display and the id into type_id; accept then closes the
    // list.
    opener->type_id = dataset().field("id").asInt();
    accept();
}

void TForm8::deleteRow() { deleteCurrentRow(); }
