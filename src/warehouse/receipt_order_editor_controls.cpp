/*
 * Lays out the receipt order header dialog as a two-column grid of captions and controls inside
 * one group. The save and cancel buttons come from layOutEditor.
 */
#include "warehouse/receipt_order_editor.h"

#include "widgets/date_picker.h"
#include "widgets/edits.h"
#include "widgets/label_binding.h"
#include "widgets/lookup_combo.h"
#include "widgets/editor_buttons.h"

#include <QGridLayout>
#include <QLabel>

void TForm39::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Приходный ордер"), this);
    GroupBox1->setObjectName("GroupBox1");

    Edit1 = new DigitEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    Edit2 = new DigitEdit(GroupBox1);
    Edit2->setObjectName("Edit2");
    DateTimePicker1 = new DatePicker(GroupBox1);
    DateTimePicker1->setObjectName("DateTimePicker1");
    DateTimePicker1->setEmptyAllowed(true);  // a stored order may have no date
    cb_jur_person = new LookupCombo(GroupBox1);
    cb_jur_person->setObjectName("cb_jur_person");
    // The supplier combo lists s_full_caption from this dialog's own jur_person query and keys on
    // id.
    cb_jur_person->setQuery(&jur_person, "id", "s_full_caption");
    cb_jur_person->setMinimumWidth(300);
    cb_department = new LookupCombo(GroupBox1);
    cb_department->setObjectName("cb_department");
    // The warehouse combo uses the department query, which keeps only departments of type 2.
    cb_department->setQuery(&department, "id", "s_caption");

    auto* grid = new QGridLayout(GroupBox1);
    // Each row puts its bound caption in column 0 and the control in column 1. Rows follow the
    // calls below, so the date comes second, ahead of the accompanying document.
    auto row = [&](int r, const QString& text, QWidget* control) {
        auto* label = new QLabel(text, GroupBox1);
        bindLabel(label, control);
        grid->addWidget(label, r, 0);
        grid->addWidget(control, r, 1);
    };
    row(0, QStringLiteral("Номер:"), Edit1);
    row(1, QStringLiteral("Дата:"), DateTimePicker1);
    row(2, QStringLiteral("Сопроводит. док-т:"), Edit2);
    row(3, QStringLiteral("Контрагент:"), cb_jur_person);
    row(4, QStringLiteral("Склад:"), cb_department);

    // Button1 and Button2 are only set here; the constructor connects them afterwards.
    const EditorButtons buttons = layOutEditor(this, GroupBox1);
    Button1 = buttons.save;
    Button2 = buttons.cancel;
}
