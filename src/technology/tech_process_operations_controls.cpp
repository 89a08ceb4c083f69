/*
 * Builds the tech process operations window and wires its signals. buildControls creates every
 * widget in three stacked parts: the header group with its pickers, save button and total, then
 * the operations grid, then the button bar. connectHandlers then routes each button to its
 * ButtonNClick through guarded(this, …). It also ties the grid's double click to Button2 and both
 * of full_price's change signals to showTotal. connectHandlers reads the buttons and the grid that
 * buildControls stores, so it has to run after it.
 */
#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "technology/tech_process_operations.h"
#include "widgets/data_grid.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"
#include "widgets/named_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Creates a line edit owned by parent, so Qt deletes it together with the parent, and names it
// after the member that holds it.
QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
}  // namespace

void TForm33::buildControls()
{
    resize(620, 520);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    Edit2 = edit(GroupBox1, "Edit2");
    Edit4 = edit(GroupBox1, "Edit4");
    for (QLineEdit* picked : {Edit2, Edit4}) {
        // Filled only by the pickers.
        picked->setReadOnly(true);
        // Being disabled also keeps focus and typing off these fields, on top of their being
        // read-only.
        picked->setEnabled(false);
    }
    Edit3 = edit(GroupBox1, "Edit3");
    Button6 = namedButton(GroupBox1, "Button6", QStringLiteral("..."));
    Button7 = namedButton(GroupBox1, "Button7", QStringLiteral("..."));
    // Only the two pickers have a fixed width, so the edits in column 1 take the rest of the row.
    Button6->setFixedWidth(32);
    Button7->setFixedWidth(32);
    Button5 = namedButton(GroupBox1, "Button5", QStringLiteral("Сохранить"));
    QLabel* productLabel = label(GroupBox1, "Label1", QStringLiteral("Изделие:"));
    QLabel* materialLabel = label(GroupBox1, "Label2", QStringLiteral("Исходный ТМЦ:"));
    QLabel* nameLabel = label(GroupBox1, "Label3", QStringLiteral("Наименование ТП:"));
    QLabel* totalLabel = label(GroupBox1, "Label4", QStringLiteral("Итого:"));
    // Starts empty; showTotal fills it once full_price signals a reset or a move of its current
    // row.
    DBText1 = label(GroupBox1, "DBText1", QString());
    bindLabel(productLabel, Edit2);
    bindLabel(materialLabel, Edit4);
    bindLabel(nameLabel, Edit3);
    bindLabel(totalLabel, DBText1);

    // Rows 0 and 1 hold caption, field and picker. Edit3 has no picker, so it spans columns 1 and
    // 2. Row 3 spans all three columns: the save button on the left, the stretch, then the total
    // on the right.
    auto* header = new QGridLayout(GroupBox1);
    header->addWidget(productLabel, 0, 0);
    header->addWidget(Edit2, 0, 1);
    header->addWidget(Button6, 0, 2);
    header->addWidget(materialLabel, 1, 0);
    header->addWidget(Edit4, 1, 1);
    header->addWidget(Button7, 1, 2);
    header->addWidget(nameLabel, 2, 0);
    header->addWidget(Edit3, 2, 1, 1, 2);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(Button5);
    totalRow->addStretch();
    totalRow->addWidget(totalLabel);
    totalRow->addWidget(DBText1);
    header->addLayout(totalRow, 3, 0, 1, 3);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setAccessibleName(QStringLiteral("Список операций"));
    // Each entry is the column title, the field name, the width in pixels and, for the two numeric
    // columns, a right alignment.
    DBGrid1->setColumns({
        {QStringLiteral("Номер п.п."), "orderby", 80, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Операция"), "s_type", 220},
        {QStringLiteral("Результат"), "s_state", 150},
        {QStringLiteral("Цена"), "price", 90, Qt::AlignRight | Qt::AlignVCenter},
    });
    // The grid shows the data module's shared operation query, not full_price, so whatever opens
    // that query decides which operations appear here.
    DBGrid1->setQuery(&forms().DataModule6->operation);

    Button1 = namedButton(this, "Button1", QStringLiteral("Добавить"));
    // As the default button, Добавить is what Enter presses in this window.
    Button1->setDefault(true);
    Button2 = namedButton(this, "Button2", QStringLiteral("Изменить"));
    Button3 = namedButton(this, "Button3", QStringLiteral("Удалить"));
    Edit1 = edit(this, "Edit1");
    Edit1->setAccessibleName(QStringLiteral("Фильтр"));
    Button4 = namedButton(this, "Button4", QStringLiteral("Выход"));
    setCancelButton(Button4);

    auto* bar = new QHBoxLayout;
    bar->addWidget(Button1);
    bar->addWidget(Button2);
    bar->addWidget(Button3);
    bar->addWidget(Edit1);
    bar->addWidget(Button4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(DBGrid1);
    layout->addLayout(bar);
}

void TForm33::connectHandlers()
{
    // Pairs of button and member handler, connected in one loop so that every click runs through
    // guarded(this, …).
    const std::pair<QPushButton*, void (TForm33::*)()> handlers[] = {
        {Button1, &TForm33::Button1Click}, {Button2, &TForm33::Button2Click},
        {Button3, &TForm33::Button3Click}, {Button4, &TForm33::Button4Click},
        {Button5, &TForm33::Button5Click}, {Button6, &TForm33::Button6Click},
        {Button7, &TForm33::Button7Click},
    };
    for (const auto& [b, handler] : handlers)
        connect(b, &QPushButton::clicked, this, guarded(this, [this, handler] { (this->*handler)(); }));
    // A double click on a row acts as a click on Button2, so it runs whatever Button2Click does at
    // that moment.
    connect(DBGrid1, &DataGrid::rowDoubleClicked, Button2, &QPushButton::click);
    // The total is refreshed both when full_price is reopened and when its current row moves.
    connect(&full_price, &Query::rowsReset, this, [this] { showTotal(); });
    connect(&full_price, &Query::currentChanged, this, [this] { showTotal(); });
}
