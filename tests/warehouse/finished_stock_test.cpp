/*
 * Checks the two TForm36 windows that N14 and N15 open in turn. The first shows only product rows,
 * one per warehouse, without change buttons and sorted by ii_caption; the second shows every item
 * with its buttons. shownItems and look read the stock dataset while the window is shown, because
 * the dataset is expected to be closed once the window goes.
 */
#include "warehouse_fixture.h"

#include "app/main_window.h"
#include "connection/data_module.h"
#include "data/command.h"
#include "warehouse/stock_list.h"
#include "widgets/form_registry.h"
#include "widgets/modal_script.h"

namespace {

Query& stock() { return forms().DataModule6->stock; }

// Items of the visible stock rows, in the shown order.
QList<long long> shownItems()
{
    QList<long long> items;
    for (int row = 0; row < stock().recordCount(); ++row)
        items.append(stock().fieldAt(row, stock().fieldIndex("id_ii")).asInt64());
    return items;
}

struct WindowSeen {
    QString title;
    bool changeButtons = false;
    QList<long long> items;
    bool sortedByItem = false;
};

WindowSeen look(TForm36* w)
{
    WindowSeen seen{w->windowTitle(), w->Button1->isVisible() || w->Button2->isVisible() || w->Button3->isVisible(),
                    shownItems()};
    // The sort is read from the dataset's sort text, which must be ascending by ii_caption.
    seen.sortedByItem = stock().sort() == "ii_caption ASC";
    return seen;
}

TEST_F(WarehouseTest, FinishedGoodsStockShowsOnlyProductsPerWarehouseReadOnly)
{
    const long long product = newItem(0);
    const long long material = newItem(2);
    Command put(db.get());
    put.setSql("insert into stk_stocks.stock (id_stock, id_ii, count) values (:w, :ii, 5)");
    // The product goes into two warehouses and the material into one, so the product's row count
    // shows that rows are kept per warehouse.
    for (const auto& [warehouse, item] : {std::pair{RawMaterials, product}, std::pair{Paints, product},
                                          std::pair{RawMaterials, material}}) {
        put.setParam("w", warehouse);
        put.setParam("ii", item);
        put.execute();
    }

    WindowSeen finished, all;
    ModalScript script;
    script.expect<TForm36>([&](TForm36* w) { finished = look(w); });
    script.expect<TForm36>([&](TForm36* w) { all = look(w); });
    forms().Form1->N14->trigger();
    forms().Form1->N15->trigger();
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(script.pendingSteps(), 0);

    EXPECT_EQ(finished.title, "Склад ГП");
    EXPECT_FALSE(finished.changeButtons);
    EXPECT_TRUE(finished.sortedByItem);
    EXPECT_EQ(finished.items.count(product), 2);   // one row per warehouse
    EXPECT_FALSE(finished.items.contains(material));
    EXPECT_FALSE(stock().isOpen());

    // "Склад ТМЦ" afterwards is the whole stock with its buttons again.
    EXPECT_EQ(all.title, "Склад ТМЦ");
    EXPECT_TRUE(all.changeButtons);
    EXPECT_EQ(all.items.count(product), 2);
    EXPECT_TRUE(all.items.contains(material));
}

}  // namespace
