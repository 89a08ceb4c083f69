/*
 * Builds the tech process list window and wires it. The grid sits over the data module's
 * proc_tech, under a bar with add, change, delete, the filter box, export and exit. Each button
 * click goes through guarded. Double-clicking a row clicks the change button, so it follows the
 * same path, picking included.
 */
#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/filter_box_keys.h"
#include "technology/tech_process_list.h"
#include "widgets/data_grid.h"
#include "widgets/guarded.h"
#include "widgets/named_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

void TForm4::buildControls()
{
    resize(760, 480);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setAccessibleName(QStringLiteral("Техпроцессы"));
    DBGrid1->setColumns({
        {QStringLiteral("Номер"), "id", 60, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Изделие"), "s_ii", 170},
        {QStringLiteral("Материал"), "s_gds", 150},
        {QStringLiteral("Наименование"), "s_caption", 230},
        {QStringLiteral("Цена"), "full_price", 90, Qt::AlignRight | Qt::AlignVCenter},
    });
    // The grid shows the shared proc_tech, the same query that the handlers filter, sort and
    // reopen.
    DBGrid1->setQuery(&forms().DataModule6->proc_tech);

    Button1 = namedButton(this, "Button1", QStringLiteral("Добавить"));
    Button2 = namedButton(this, "Button2", QStringLiteral("Изменить"));
    Button3 = namedButton(this, "Button3", QStringLiteral("Удалить"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setAccessibleName(QStringLiteral("Фильтр по изделию"));
    Button4 = namedButton(this, "Button4", QStringLiteral("Excel"));
    // The export stays hidden until setExcelButtonShown shows it.
    Button4->setVisible(false);
    Button5 = namedButton(this, "Button5", QStringLiteral("Выход"));
    setCancelButton(Button5);

    auto* bar = new QHBoxLayout;
    // The bar lists its widgets in this order, left to right.
    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button3), static_cast<QWidget*>(Edit1),
                       static_cast<QWidget*>(Button4), static_cast<QWidget*>(Button5)})
        bar->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(bar);
    setModeControls({Button1, Button2, Button3, Edit1, &forms().DataModule6->proc_tech, true,
                     QStringLiteral("mnf_proc_tech.proc_tech")});
}

void TForm4::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, guarded(this, [this] { Button4Click(); }));
    connect(Button5, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click on a row runs Button2Click, the same path as the button, picker mode
    // included.
    connect(DBGrid1, &DataGrid::rowDoubleClicked, Button2, &QPushButton::click);
    // Only the field name of the clicked title is used; its column index is dropped.
    connect(DBGrid1, &DataGrid::titleClicked, this,
            guarded(this, [this](int, const QString& field) { DBGrid1TitleClick(field); }));
    // The filter follows every keystroke in the box.
    connect(Edit1, &QLineEdit::textChanged, this, guarded(this, [this] { Edit1Change(); }));
    // Up and Down move the list; the caret keys and Delete do nothing in the box.
    installFilterBoxKeys(Edit1, &forms().DataModule6->proc_tech, FilterKeys::AllKeyDowns);
}
