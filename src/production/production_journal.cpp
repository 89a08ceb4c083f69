#include "production/production_journal.h"

#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/label_binding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
}  // namespace

TForm45::TForm45(QWidget* parent) : Form(parent)
{
    setObjectName("TForm45");
    setWindowTitle(QStringLiteral("Производство"));

    RadioButton1 = new QRadioButton(QStringLiteral("Смена №1"), this);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setChecked(true);
    QFont bold = RadioButton1->font();
    bold.setBold(true);
    RadioButton1->setFont(bold);
    RadioButton2 = new QRadioButton(QStringLiteral("Смена №2"), this);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton3 = new QRadioButton(QStringLiteral("Смена №3"), this);
    RadioButton3->setObjectName("RadioButton3");
    RadioButton4 = new QRadioButton(QStringLiteral("Переработка"), this);
    RadioButton4->setObjectName("RadioButton4");
    CBox1 = new QCheckBox(QStringLiteral("Выходной"), this);
    CBox1->setObjectName("CBox1");
    DateT = new DatePicker(this);
    DateT->setObjectName("DateT");
    DateT->setAccessibleName(QStringLiteral("Дата"));

    auto* top = new QHBoxLayout;
    for (QWidget* w : QList<QWidget*>{RadioButton1, RadioButton2, RadioButton3, RadioButton4, CBox1})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(DateT);

    DBGrid2 = new DataGrid(this);
    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->setAccessibleName(QStringLiteral("Записи смены"));
    DBGrid2->setMultiSelect(true);

    Button1 = button(this, "Button1", QStringLiteral("Добавить"));
    Button2 = button(this, "Button2", QStringLiteral("Изменить"));
    Button3 = button(this, "Button3", QStringLiteral("Удалить"));
    Button5 = button(this, "Button5", QStringLiteral("Принять"));
    Button6 = button(this, "Button6", QStringLiteral("Принять ВСЕ"));
    Button8 = button(this, "Button8", QStringLiteral("Обновить"));
    Button4 = button(this, "Button4", QStringLiteral("Выход"));
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(Button4);

    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3, Button5, Button6, Button8}) bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(Button4);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(bottom);
    resize(1400, 700);
    setActionsVisible(false);
}

void TForm45::setActionsVisible(bool visible)
{
    for (QPushButton* b : {Button1, Button2, Button3, Button5, Button6, Button8}) b->setVisible(visible);
}
