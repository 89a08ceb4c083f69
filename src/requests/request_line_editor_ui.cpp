/*
 * Builds the request line dialog. It has a read-only product field with a "..." picker button, a
 * quantity DecimalEdit, and a unit lookup bound to the data module's msm query. The first grid row
 * holds the product and picker; the second holds the quantity and the unit. The buttons come from
 * layOutEditor, and each click is routed through guarded to its handler.
 */
#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "requests/request_line_editor.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"
#include "widgets/editor_buttons.h"

#include <QGridLayout>
#include <QLabel>

void TForm44::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Заявка в производство № "), this);
    GroupBox1->setObjectName("GroupBox1");
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName("Edit2");
    // Read-only because the product is set only through the picker, together with ii_id.
    Edit2->setReadOnly(true);
    Button3 = new QPushButton(QStringLiteral("..."), GroupBox1);
    Button3->setObjectName("Button3");
    // Without auto-default, pressing Enter while the picker button has focus does not trigger it.
    Button3->setAutoDefault(false);
    Button3->setFixedWidth(32);
    Button3->setAccessibleName(QStringLiteral("Выбрать изделие"));
    Edit3 = new DecimalEdit(GroupBox1);
    Edit3->setObjectName("Edit3");
    cb_msm = new LookupCombo(GroupBox1);
    cb_msm->setObjectName("cb_msm");
    // Shares the data module's msm query, which this dialog does not open itself.
    cb_msm->setQuery(&forms().DataModule6->msm, "id", "s_identification");

    auto* fields = new QGridLayout(GroupBox1);
    auto* productLabel = new QLabel(QStringLiteral("Изделие:"), GroupBox1);
    bindLabel(productLabel, Edit2);
    fields->addWidget(productLabel, 0, 0);
    // The product field spans columns 1 and 2, leaving column 3 for the picker button.
    fields->addWidget(Edit2, 0, 1, 1, 2);
    fields->addWidget(Button3, 0, 3);
    auto* quantityLabel = new QLabel(QStringLiteral("Количество:"), GroupBox1);
    bindLabel(quantityLabel, Edit3);
    fields->addWidget(quantityLabel, 1, 0);
    fields->addWidget(Edit3, 1, 1);
    // The unit has no caption of its own on the form; its accessible name says what it is.
    cb_msm->setAccessibleName(QStringLiteral("Ед. изм."));
    // The unit spans columns 2 and 3, so it lines up under the product field's right half and the
    // button.
    fields->addWidget(cb_msm, 1, 2, 1, 2);
    // A minimum width for the quantity column.
    fields->setColumnMinimumWidth(1, 160);

    const EditorButtons buttons = layOutEditor(this, GroupBox1);
    Button1 = buttons.save;
    Button2 = buttons.cancel;

    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // The picker button is wired like the others, through guarded.
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
}
