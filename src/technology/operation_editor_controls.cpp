/*
 * Builds the operation editor: four labelled controls in a grid inside the price group, the type
 * picker button beside the type field, and the save and cancel pair from layOutEditor.
 * connectHandlers then wires those buttons to the handlers.
 */
#include "technology/operation_editor.h"
#include "widgets/edits.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"
#include "widgets/lookup_combo.h"
#include "widgets/named_button.h"
#include "widgets/editor_buttons.h"

#include <QGridLayout>
#include <QLabel>

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

void TForm10::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Цена операции"), this);
    GroupBox1->setObjectName("GroupBox1");
    Edit1 = new DigitEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    EditType = new QLineEdit(GroupBox1);
    EditType->setObjectName("EditType");
    EditType->setReadOnly(true);   // filled only by the type picker
    EditType->setEnabled(false);
    Button3 = namedButton(GroupBox1, "Button3", QStringLiteral("..."));
    Button3->setFixedWidth(32);
    cb_operation_state = new LookupCombo(GroupBox1);
    cb_operation_state->setObjectName("cb_operation_state");
    // The combo takes its keys from the id column and its text from s_caption of operation_state,
    // which the constructor filters to ids 0 and 1.
    cb_operation_state->setQuery(&operation_state, "id", "s_caption");
    Edit2 = new DecimalEdit(GroupBox1);
    Edit2->setObjectName("Edit2");

    // Label and control pairs in screen order; each pair's index becomes its grid row.
    const std::pair<QLabel*, QWidget*> rows[] = {
        {label(GroupBox1, "Label1", QStringLiteral("№ по порядку")), Edit1},
        {label(GroupBox1, "Label2", QStringLiteral("Операция")), EditType},
        {label(GroupBox1, "Label3", QStringLiteral("Вид")), cb_operation_state},
        {label(GroupBox1, "Label4", QStringLiteral("Цена")), Edit2},
    };
    auto* grid = new QGridLayout(GroupBox1);
    int row = 0;
    for (const auto& [caption, control] : rows) {
        bindLabel(caption, control);
        grid->addWidget(caption, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    }
    // Row 1 is the type row, so the picker sits in column 2, next to EditType.
    grid->addWidget(Button3, 1, 2);

    // The shared editor layout places the group with the save and cancel buttons and hands those
    // buttons back.
    const EditorButtons buttons = layOutEditor(this, GroupBox1);
    Button1 = buttons.save;
    Button2 = buttons.cancel;
}

void TForm10::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
}
