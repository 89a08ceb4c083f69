#include "warehouse/stock_list.h"

#include "app/form_registry.h"
#include "connection/data_module.h"
#include "widgets/data_grid.h"
#include "widgets/named_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

void TForm36::buildControls()
{
    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->setAccessibleName(QStringLiteral("Склад ТМЦ"));
    DBGridEh1->setColumns({
        {QStringLiteral("ТМЦ"), "ii_caption", 300},
        {QStringLiteral("Кол-во"), "count", 90, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Склад"), "d_caption", 200},
    });
    DBGridEh1->setQuery(&forms().DataModule6->stock);
    DBGridEh1->setMinimumSize(620, 380);

    Button1 = namedButton(this, "Button1", QStringLiteral("Приход"));
    Button1->setDefault(true);
    Button2 = namedButton(this, "Button2", QStringLiteral("Перемещение"));
    Button3 = namedButton(this, "Button3", QStringLiteral("Расход"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setAccessibleName(QStringLiteral("Поиск"));
    Button4 = namedButton(this, "Button4", QStringLiteral("Выход"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(Button1);
    bar->addWidget(Button2);
    bar->addWidget(Button3);
    bar->addWidget(Edit1, 1);
    bar->addWidget(Button4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bar);
}
