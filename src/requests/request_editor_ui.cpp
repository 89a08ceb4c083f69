#include "requests/request_editor.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void TForm43::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Заявка в производство"), this);
    GroupBox1->setObjectName("GroupBox1");
    cb_person = new LookupCombo(GroupBox1);
    cb_person->setObjectName("cb_person");
    cb_person->setQuery(&person, "id", "s_caption");
    DateTimePicker1 = new DatePicker(GroupBox1);
    DateTimePicker1->setObjectName("DateTimePicker1");
    cb_jur_person = new LookupCombo(GroupBox1);
    cb_jur_person->setObjectName("cb_jur_person");
    cb_jur_person->setQuery(&jur_person, "id", "s_full_caption");
    DateTimePicker2 = new DatePicker(GroupBox1);
    DateTimePicker2->setObjectName("DateTimePicker2");

    auto* fields = new QGridLayout(GroupBox1);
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
    fields->setColumnMinimumWidth(1, 300);

    Button1 = new QPushButton(QStringLiteral("Записать"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName("Button2");
    Button2->setAutoDefault(false);
    setCancelButton(Button2);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(Button1);
    bar->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(bar);

    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}
