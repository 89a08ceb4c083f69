/*
 * Builds the stock window: a grid over the data module's stock query with item, quantity and
 * warehouse columns, and a list bar under it whose change buttons get their own captions.
 */
#include "warehouse/stock_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/data_grid.h"
#include "widgets/list_bar.h"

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

    // Unlike the order windows, this bar gets its three captions passed in; stock_list.cpp hides
    // them for "Склад ГП".
    const ListBar bar = makeListBar(this, QStringLiteral("Приход"), QStringLiteral("Перемещение"), QStringLiteral("Расход"));
    Button1 = bar.first;
    Button2 = bar.second;
    Button3 = bar.third;
    Edit1 = bar.edit;
    Button4 = bar.exit;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bar.layout);
}
