/*
 * Builds the request header dialog. The group box holds four captioned fields in a two-column
 * grid. The two lookups are bound to the person and jur_person queries, which the opener opens
 * around each showing. The Save and Cancel buttons come from layOutEditor. Save runs Button1Click
 * through guarded, and Cancel rejects.
 */
#include "requests/request_editor.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"
#include "widgets/editor_buttons.h"

#include <QGridLayout>
#include <QLabel>

void TForm43::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Заявка в производство"), this);
    GroupBox1->setObjectName("GroupBox1");
    cb_person = new LookupCombo(GroupBox1);
    cb_person->setObjectName("cb_person");
    // Key id, shown as s_caption, the two columns the person query selects.
    cb_person->setQuery(&person, "id", "s_caption");
    DateTimePicker1 = new DatePicker(GroupBox1);
    DateTimePicker1->setObjectName("DateTimePicker1");
    cb_jur_person = new LookupCombo(GroupBox1);
    cb_jur_person->setObjectName("cb_jur_person");
    // s_full_caption comes from the jur_person.* selection and is also that query's sort column.
    cb_jur_person->setQuery(&jur_person, "id", "s_full_caption");
    DateTimePicker2 = new DatePicker(GroupBox1);
    DateTimePicker2->setObjectName("DateTimePicker2");
    // A stored request may lack either date.
    DateTimePicker1->setEmptyAllowed(true);
    DateTimePicker2->setEmptyAllowed(true);

    auto* fields = new QGridLayout(GroupBox1);
    // Puts the caption in column 0 and the control in column 1, and binds the caption to its
    // control.
    auto row = [&](int r, const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, GroupBox1);
        bindLabel(label, control);
        fields->addWidget(label, r, 0);
        fields->addWidget(control, r, 1);
    };
    row(0, QStringLiteral("Исполнитель:"), cb_person);
    row(1, QStringLiteral("Дата пр-ва:"), DateTimePicker1);
    row(2, QStringLiteral("Контрагент:"), cb_jur_person);
    row(3, QStringLiteral("Дата отгрузки:"), DateTimePicker2);
    // A minimum width for the control column keeps long customer names readable.
    fields->setColumnMinimumWidth(1, 300);

    // layOutEditor places the group box and the two buttons. Its save and cancel pointers become
    // Button1 and Button2.
    const EditorButtons buttons = layOutEditor(this, GroupBox1);
    Button1 = buttons.save;
    Button2 = buttons.cancel;

    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}
