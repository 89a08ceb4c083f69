/*
 * Builds the journal window's controls. The four shift radio buttons, the Выходной box and the
 * date picker run along the top, the multi-select record grid fills the middle, and the action
 * buttons sit below with Выход alone at the right. setActionsVisible shows or hides the six action
 * buttons together.
 */
#include "production/production_journal.h"
#include "widgets/named_button.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// Creates a radio button with the given caption and the object name the window looks it up by.
QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    return r;
}

const Qt::Alignment kCentred = Qt::AlignCenter;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// Each column gives a caption, the query field it shows, and optionally a width and an alignment;
// Часы uses the grid's defaults, and only Премия sets the fifth value.
QList<GridColumn> journalColumns()
{
    return {
        {QStringLiteral("Фамилия И.О."), "fio", 250},
        {QStringLiteral("Марка изделия"), "marka", 260},
        {QStringLiteral("Операция"), "vid", 155},
        {QStringLiteral("Вид"), "nmn", 157},
        {QStringLiteral("Цвет"), "s_caption_color", 176, kCentred},
        {QStringLiteral("Часы"), "time"},
        {QStringLiteral("Кол-во"), "kol_vo", 57},
        {QStringLiteral("Брак"), "brak", 49},
        {QStringLiteral("Итого (р.)"), "summa", 78},
        {QStringLiteral("Премия (%)"), "prize", 100, kLeft, true},
        {QStringLiteral("OK"), "ok", 37, kCentred},
        {QStringLiteral("Заведен"), "vvod", 72, kCentred},
        {QStringLiteral("№ ЗВП"), "id_doc", 65},
    };
}

}  // namespace

void TForm45::buildControls()
{
    RadioButton1 = radio(this, "RadioButton1", QStringLiteral("Смена №1"));
    // Смена №1 starts checked, matching CurrentShift's initial value of 1; only this button is
    // made bold.
    RadioButton1->setChecked(true);
    QFont bold = RadioButton1->font();
    bold.setBold(true);
    RadioButton1->setFont(bold);
    RadioButton2 = radio(this, "RadioButton2", QStringLiteral("Смена №2"));
    RadioButton3 = radio(this, "RadioButton3", QStringLiteral("Смена №3"));
    RadioButton4 = radio(this, "RadioButton4", QStringLiteral("Переработка"));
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
    // Multi-select is needed by Принять, which accepts every selected row and falls back to the
    // current one only when none is selected.
    DBGrid2->setMultiSelect(true);
    DBGrid2->setColumns(journalColumns());
    DBGrid2->setTitleAlignment(Qt::AlignCenter);
    QFont titleFont = DBGrid2->horizontalHeader()->font();
    titleFont.setBold(true);
    DBGrid2->horizontalHeader()->setFont(titleFont);

    Button1 = namedButton(this, "Button1", QStringLiteral("Добавить"));
    Button2 = namedButton(this, "Button2", QStringLiteral("Изменить"));
    Button3 = namedButton(this, "Button3", QStringLiteral("Удалить"));
    Button5 = namedButton(this, "Button5", QStringLiteral("Принять"));
    Button6 = namedButton(this, "Button6", QStringLiteral("Принять ВСЕ"));
    Button8 = namedButton(this, "Button8", QStringLiteral("Обновить"));
    Button4 = namedButton(this, "Button4", QStringLiteral("Выход"));

    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3, Button5, Button6, Button8}) bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(Button4);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch factor 1 gives all the spare height to the grid, not to the button rows.
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(bottom);
    resize(1400, 700);
}

void TForm45::setActionsVisible(bool visible)
{
    // Выход is not in the list, so it stays visible; the constructor calls this right after
    // buildControls, when all the buttons exist.
    for (QPushButton* b : {Button1, Button2, Button3, Button5, Button6, Button8}) b->setVisible(visible);
}
