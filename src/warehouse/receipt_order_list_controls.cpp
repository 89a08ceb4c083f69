/*
 * Builds the receipt order list window: a grid over the data module's stock_in query, then the
 * shared list bar with its default captions, in a vertical layout that gives the grid all spare
 * height.
 */
#include "warehouse/receipt_order_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/data_grid.h"
#include "widgets/list_bar.h"

#include <QVBoxLayout>

void TForm37::buildControls()
{
    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->setAccessibleName(QStringLiteral("Приходные ордера"));
    // The last column has no title and no field, so shownColumns skips it and the export leaves it
    // out; its final flag makes the grid draw "..." buttons there.
    DBGridEh1->setColumns({
        {QStringLiteral("Дата"), "date_in", 90},
        {QStringLiteral("№ ордера"), "id_doc", 90},
        {QStringLiteral("№ сопр. док-та"), "id_accomp_doc", 110},
        {QStringLiteral("Контрагент"), "jp_caption", 250},
        {QStringLiteral("Склад"), "dep_caption", 160},
        {QString(), QString(), 24, Qt::AlignCenter, false, true},
    });
    DBGridEh1->setQuery(&forms().DataModule6->stock_in);
    // Orders with lines still waiting to be taken into stock.
    DBGridEh1->setRowColor([](const Query& q, int row) {
        // The row's cnt_accept is read by name on every paint; any value above zero gives pale
        // red, and zero or less gives an invalid QColor.
        return q.fieldAt(row, q.fieldIndex("cnt_accept")).asInt64() > 0 ? QColor(255, 238, 238)
                                                                         : QColor();
    });
    DBGridEh1->setMinimumSize(760, 400);

    const ListBar bar = makeListBar(this);
    Button1 = bar.first;
    Button2 = bar.second;
    Button3 = bar.third;
    Edit1 = bar.edit;
    Button4 = bar.exit;
    // Rights on stk_stocks.stock_in decide which of the three change buttons are offered.
    offerTableWrites(Button1, Button2, Button3, QStringLiteral("stk_stocks.stock_in"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bar.layout);
}
