/*
 * Lays out the receipt line dialog. One group holds the item row (read-only field and "..."
 * picker) and the amounts row (quantity, unit, price). The save and cancel buttons come from
 * layOutEditor.
 */
#include "warehouse/receipt_line_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/edits.h"
#include "widgets/label_binding.h"
#include "widgets/lookup_combo.h"
#include "widgets/editor_buttons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

void TForm40::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Приходный ордер № "), this);
    GroupBox1->setObjectName("GroupBox1");

    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName("Edit2");
    // Only the items picker writes this field.
    Edit2->setReadOnly(true);
    Edit2->setMinimumWidth(280);
    Button3 = new QPushButton(QStringLiteral("..."), GroupBox1);
    Button3->setObjectName("Button3");
    // With auto-default off, Enter in the dialog does not press "..." when it has focus.
    Button3->setAutoDefault(false);
    Button3->setAccessibleName(QStringLiteral("Выбрать изделие"));
    Button3->setFixedWidth(30);
    Edit1 = new DecimalEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    cb_msm = new LookupCombo(GroupBox1);
    cb_msm->setObjectName("cb_msm");
    cb_msm->setAccessibleName(QStringLiteral("Ед. изм."));
    // The unit list shows s_identification from the data module's msm query and keys on id.
    cb_msm->setQuery(&forms().DataModule6->msm, "id", "s_identification");
    Edit3 = new DecimalEdit(GroupBox1);
    Edit3->setObjectName("Edit3");

    // Each caption is created inside the group and bound to its control.
    auto label = [this](const QString& text, QWidget* control) {
        auto* l = new QLabel(text, GroupBox1);
        bindLabel(l, control);
        return l;
    };
    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(label(QStringLiteral("Изделие:"), Edit2), 0, 0);
    auto* item = new QHBoxLayout;
    // The stretch factor gives Edit2 the spare width; Button3 stays 30 pixels wide.
    item->addWidget(Edit2, 1);
    item->addWidget(Button3);
    grid->addLayout(item, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Количество:"), Edit1), 1, 0);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(Edit1);
    amounts->addWidget(cb_msm);
    amounts->addWidget(label(QStringLiteral("Цена:"), Edit3));
    amounts->addWidget(Edit3);
    grid->addLayout(amounts, 1, 1, 1, 3);

    // layOutEditor places the group and returns the save and cancel buttons that the constructor
    // connects.
    const EditorButtons buttons = layOutEditor(this, GroupBox1);
    Button1 = buttons.save;
    Button2 = buttons.cancel;
}
