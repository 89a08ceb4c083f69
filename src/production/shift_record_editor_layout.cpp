/*
 * Builds the shift record editor's widgets and arranges them. The header group holds the
 * requisition and line lookups, the worker and operation edits with their "..." pickers, the
 * numeric fields and the computed prices. Below it come the record id with Запись and the mode
 * switch, then the consumption grid and the crew grid, each with Добавить/Удалить, and finally
 * Сохранить and Выход. Everything below the header starts disabled. Button1Click enables those
 * controls once a record is stored: Добавить/Удалить for consumption always, and the grids, crew
 * buttons and Сохранить only for a new record (Tag 1).
 */
#include "production/shift_record_editor.h"

#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/edits.h"
#include "widgets/label_binding.h"
#include "widgets/lookup_combo.h"
#include "widgets/named_button.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Creates a W under the parent and gives it an object name, here always the member's own name.
template <class W>
W* named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// A label over its control in the header grid.
void place(QGridLayout* grid, int row, int column, const QString& caption, QWidget* control, int span = 1,
           QLabel** labelOut = nullptr)
{
    // The label takes the control's parent widget, so the control must already be parented. For
    // the picker rows that parent is the wrapper box's parent, GroupBox1.
    auto* label = new QLabel(caption, control->parentWidget());
    bindLabel(label, control);
    // Each call uses two grid rows, caption above control, so callers step rows by two. For
    // example, place(header, 4, 1, "Время", Edit6) puts the caption at (4,1) and Edit6 at (5,1).
    grid->addWidget(label, row, column, 1, span);
    grid->addWidget(control, row + 1, column, 1, span);
    // Returns the label to the caller; only the Заявка caption is kept this way, as Label1.
    if (labelOut) *labelOut = label;
}

// An edit with its "..." picker button beside it.
QWidget* withPicker(QWidget* parent, QLineEdit* edit, QPushButton* picker)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(picker);
    // The edit has stretch 1 and the button a fixed 28 pixels, so the edit takes all the remaining
    // width.
    picker->setFixedWidth(28);
    return box;
}

}  // namespace

void TForm11::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* header = new QGridLayout(GroupBox1);

    LCB_id_doc = named<LookupCombo>(GroupBox1, "LCB_id_doc");
    LCB_id_doc_item = named<LookupCombo>(GroupBox1, "LCB_id_doc_item");
    // The close-up rules read the current row of the list a lookup shows.
    LCB_id_doc->setMovesQuery(true);
    LCB_id_doc_item->setMovesQuery(true);
    Edit1 = named<QLineEdit>(GroupBox1, "Edit1");
    // Read-only because the worker is set only through the picker, which fills w_id alongside the
    // text.
    Edit1->setReadOnly(true);
    Button3 = namedButton(GroupBox1, "Button3", QStringLiteral("..."));
    Button3->setAccessibleName(QStringLiteral("Выбрать работника"));
    Edit2 = named<QLineEdit>(GroupBox1, "Edit2");
    Edit2->setReadOnly(true);
    Button4 = namedButton(GroupBox1, "Button4", QStringLiteral("..."));
    Button4->setAccessibleName(QStringLiteral("Выбрать операцию"));
    Edit3 = named<DecimalEdit>(GroupBox1, "Edit3");
    Edit6 = named<DigitEdit>(GroupBox1, "Edit6");
    // Time and defects start at "0" so that headerComplete, which rejects empty text, passes
    // without typing. Button1Click subtracts the Брак text from the quantity.
    Edit6->setText(QStringLiteral("0"));
    DTimeP = named<DatePicker>(GroupBox1, "DTimeP");
    Edit4 = named<DigitEdit>(GroupBox1, "Edit4");
    Edit4->setText(QStringLiteral("0"));
    Edit7 = named<DecimalEdit>(GroupBox1, "Edit7");
    // The three price and sum fields are shown only, never typed into.
    Edit7->setEnabled(false);
    Edit8 = named<DecimalEdit>(GroupBox1, "Edit8");
    Edit8->setEnabled(false);
    Edit5 = named<DecimalEdit>(GroupBox1, "Edit5");
    Edit5->setEnabled(false);

    place(header, 0, 0, QStringLiteral("Заявка"), LCB_id_doc, 3, &Label1);
    Label1->setObjectName("Label1");
    place(header, 0, 3, QStringLiteral("Строка"), LCB_id_doc_item, 3);
    QWidget* worker = withPicker(GroupBox1, Edit1, Button3);
    place(header, 2, 0, QStringLiteral("ФИО"), worker, 3);
    // place bound the caption to the wrapper box. This call binds it to Edit1 itself;
    // itemAtPosition(2, 0) is the caption placed just above.
    bindLabel(qobject_cast<QLabel*>(header->itemAtPosition(2, 0)->widget()), Edit1);
    QWidget* operation = withPicker(GroupBox1, Edit2, Button4);
    place(header, 2, 3, QStringLiteral("Операция"), operation, 3);
    bindLabel(qobject_cast<QLabel*>(header->itemAtPosition(2, 3)->widget()), Edit2);
    place(header, 4, 0, QStringLiteral("Кол-во"), Edit3);
    place(header, 4, 1, QStringLiteral("Время"), Edit6);
    place(header, 4, 2, QStringLiteral("Дата"), DTimeP);
    place(header, 4, 3, QStringLiteral("Брак"), Edit4);
    place(header, 6, 0, QStringLiteral("Цена база"), Edit7);
    place(header, 6, 1, QStringLiteral("Цена итог"), Edit8);
    place(header, 6, 2, QStringLiteral("Сумма"), Edit5);

    Label10 = named<QLabel>(this, "Label10");
    QFont bold = Label10->font();
    bold.setBold(true);
    Label10->setFont(bold);
    Label10->setAccessibleName(QStringLiteral("Номер записи"));
    Button1 = namedButton(this, "Button1", QStringLiteral("Запись"));
    // The default button, so Enter in the dialog triggers Запись.
    Button1->setDefault(true);

    RG1 = new QGroupBox(QStringLiteral("Режим работы:"), this);
    RG1->setObjectName("RG1");
    RG1ByRequisition = named<QRadioButton>(RG1, "RG1ByRequisition");
    RG1ByRequisition->setText(QStringLiteral("По ЗВП"));
    RG1ByProduct = named<QRadioButton>(RG1, "RG1ByProduct");
    RG1ByProduct->setText(QStringLiteral("По ТМЦ "));
    // Product mode is the starting mode; byProduct() reads this button.
    RG1ByProduct->setChecked(true);
    auto* modes = new QHBoxLayout(RG1);
    modes->addWidget(RG1ByRequisition);
    modes->addWidget(RG1ByProduct);

    DBGrid1 = named<DataGrid>(this, "DBGrid1");
    DBGrid1->setAccessibleName(QStringLiteral("Расход ТМЦ"));
    DBGrid1->setColumns({{QStringLiteral("ТМЦ"), "s_caption", 633}, {QStringLiteral("Расход"), "f_qty_use", 97}});
    // Enabled, together with DBGrid2, Button7, Button8 and Button9, only after the first Запись of
    // a new record.
    DBGrid1->setEnabled(false);
    Button5 = namedButton(this, "Button5", QStringLiteral("Добавить"));
    Button6 = namedButton(this, "Button6", QStringLiteral("Удалить"));
    // Button1Click enables these after any successful store, for a new or a changed record.
    Button5->setEnabled(false);
    Button6->setEnabled(false);

    Label6 = named<QLabel>(this, "Label6");
    Label6->setText(QStringLiteral("Бригада"));
    DBGrid2 = named<DataGrid>(this, "DBGrid2");
    DBGrid2->setColumns({{QStringLiteral("Фамилия Имя Отчество"), "s_caption", 400}});
    DBGrid2->setEnabled(false);
    bindLabel(Label6, DBGrid2);
    Button7 = namedButton(this, "Button7", QStringLiteral("Добавить"));
    Button8 = namedButton(this, "Button8", QStringLiteral("Удалить"));
    Button7->setEnabled(false);
    Button8->setEnabled(false);
    Button9 = namedButton(this, "Button9", QStringLiteral("Сохранить"));
    Button9->setEnabled(false);
    Button2 = namedButton(this, "Button2", QStringLiteral("Выход"));

    auto* storeRow = new QHBoxLayout;
    storeRow->addWidget(Label10);
    storeRow->addStretch();
    storeRow->addWidget(Button1);
    storeRow->addWidget(RG1);

    auto* consumptionButtons = new QHBoxLayout;
    consumptionButtons->addStretch();
    consumptionButtons->addWidget(Button5);
    consumptionButtons->addWidget(Button6);

    auto* crewButtons = new QHBoxLayout;
    crewButtons->addStretch();
    crewButtons->addWidget(Button7);
    crewButtons->addWidget(Button8);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(Button9);
    closeRow->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(storeRow);
    // Stretch 2 against the crew grid's 1, so the consumption grid gets two thirds of any extra
    // height.
    layout->addWidget(DBGrid1, 2);
    layout->addLayout(consumptionButtons);
    layout->addWidget(Label6);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(crewButtons);
    layout->addLayout(closeRow);
    resize(780, 640);
}
