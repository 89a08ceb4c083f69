// Several workstations at once on the stock of two materials: receipt lines added, changed,
// deleted and accepted, consumption booked and shift records accepted, in random order on
// their own connections for a few seconds. The books must add up afterwards.
#include "warehouse_fixture.h"

#include "data/command.h"
#include "data/db_error.h"
#include "data/query.h"
#include "sql/sql_test_util.h"
#include "support/test_db.h"
#include "warehouse/stock_acceptance.h"

#include <QDateTime>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace {

using sqltest::exec;

class StockBooksStressTest : public WarehouseTest {
protected:
    static constexpr int kYear = 2046;   // no demo row and no other suite dates records here

    void SetUp() override
    {
        WarehouseTest::SetUp();
        // Removes shift records dated in kYear that earlier runs left behind, before the test
        // dates 24 new ones in January of that year.
        exec(*db, "delete from accounts_dep.smena where extract(year from data) = :y", {{"y", kYear}});
    }

    // item is the material, warehouse is the stock its lines go into, and order is the receipt
    // order that carries its lines.
    struct Material {
        long long item = 0;
        long long warehouse = 0;
        long long order = 0;
    };

    // A zero result is treated as "no row" by the caller, which skips the acceptance.
    long long pick(Connection& c, const QString& sql, const sqltest::Binds& binds)
    {
        return sqltest::number(c, sql, binds);
    }

    // One random step of a workstation; a refusal of the stock is part of the game.
    void step(Connection& c, std::mt19937& random, const std::vector<Material>& materials,
              const QVariantList& records, std::atomic<int>& unexpected)
    {
        // Each step works on one of the materials, chosen at random.
        const Material& m = materials[random() % materials.size()];
        // An array literal holding both orders, bound as text and cast with ::int[] in the SQL;
        // for example, orders 41 and 42 give "{41,42}".
        const QString orders = QString("{%1,%2}").arg(materials[0].order).arg(materials[1].order);
        // A quantity from 1 to 20, used for new lines, changed lines and booked consumption.
        const int quantity = 1 + int(random() % 20);
        try {
            // The six cases are: add a line, accept a line, change a line's quantity, delete a
            // line, book consumption on a record, accept a record.
            switch (random() % 6) {
            case 0:
                newLineOn(c, m, quantity);
                break;
            case 1:
                // Picks a random unaccepted line of either order; if none is left, nothing is
                // accepted.
                if (const long long line = pick(c, "select id from stk_stocks.spec_in where id_stock_in = any(:o::int[]) "
                                                   "and not accept order by random() limit 1",
                                                {{"o", orders}}))
                    acceptIntoStock(c, line);
                break;
            case 2:
                // The outer query repeats the "not accept" test on the row itself, so the change
                // is not written onto a line whose accept flag is set.
                exec(c, "update stk_stocks.spec_in set cnt_gds = :q where id = (select id from stk_stocks.spec_in "
                        "where id_stock_in = any(:o::int[]) and not accept order by random() limit 1) and not accept",
                     {{"q", quantity}, {"o", orders}});
                break;
            case 3:
                // The same guard as the update: only an unaccepted line is deleted, and no row is
                // touched when none is left.
                exec(c, "delete from stk_stocks.spec_in where id = (select id from stk_stocks.spec_in "
                        "where id_stock_in = any(:o::int[]) and not accept order by random() limit 1) and not accept",
                     {{"o", orders}});
                break;
            case 4:
                // Books the material on one random record that is not yet 'ok'; the insert …
                // select adds nothing when every record is already accepted.
                exec(c, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) "
                        "select s.id, :m, :q from accounts_dep.smena s where s.id = any(:r::int[]) and s.ok <> 'ok' "
                        "order by random() limit 1",
                     {{"m", m.item}, {"q", quantity}, {"r", idArray(records)}});
                break;
            case 5:
                // Accepts one random record that is not yet accepted, through the server routine,
                // which also writes off what was booked on it.
                exec(c, "select accounts_dep.smena__accept_row_hwo(s.id) from accounts_dep.smena s "
                        "where s.id = any(:r::int[]) and s.ok <> 'ok' order by random() limit 1",
                     {{"r", idArray(records)}});
                break;
            }
        } catch (const DbError& e) {
            // 23514: the stock refused; 40P01: the server broke a deadlock, the step is lost whole;
            // 55000: the record was accepted by another station meanwhile.
            if (e.sqlState() != "23514" && e.sqlState() != "40P01" && e.sqlState() != "55000") {
                // A nonzero count ends every station's loop at its next check, not only this
                // one's.
                ++unexpected;
                ADD_FAILURE() << e.message().toStdString();
            }
        }
    }

    static void newLineOn(Connection& c, const Material& m, int quantity)
    {
        // The unit 2 matches the fixture's Kilogram and the price is 1; the lines start unaccepted
        // because the column's default is used.
        exec(c, "insert into stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds, price) values (:o, :i, 2, :q, 1)",
             {{"o", m.order}, {"i", m.item}, {"q", quantity}});
    }
    // Builds an array literal from the ids; for example, ids 7, 8 and 9 give "{7,8,9}", and an
    // empty list gives "{}".
    static QString idArray(const QVariantList& ids)
    {
        QStringList texts;
        for (const QVariant& id : ids) texts << id.toString();
        return "{" + texts.join(',') + "}";
    }
};

TEST_F(StockBooksStressTest, EveryStockRowIsItsAcceptedLinesLessItsWriteOffs)
{
    // One warehouse per material, so that each stock row is the whole stock of its material.
    std::vector<Material> materials;
    // Each material starts with two unaccepted lines of 30 and 40 on its own order, so the first
    // steps have lines to accept.
    for (long long warehouse : {RawMaterials, Paints}) {
        Material m;
        m.item = newItem();
        m.warehouse = warehouse;
        m.order = newOrder(warehouse);
        for (int quantity : {30, 40}) newLineOn(*db, m, quantity);
        materials.push_back(m);
    }
    QVariantList records;
    // The records get dates 1 to 24 January of kYear; their other columns are copied from
    // operation 1.
    for (int i = 0; i < 24; ++i)
        records << sqltest::insertId(*db,
                                     "insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, data, smena) "
                                     "select 5, o.id_inventory_items, o.id, o.price, 1, make_date(:y, 1, 1 + :i), 1 "
                                     "from mnf_operation.operation o where o.id = 1 returning id",
                                     {{"y", kYear}, {"i", i}});

    std::atomic<int> unexpected = 0;
    // The stations run until three seconds from now.
    const qint64 end = QDateTime::currentMSecsSinceEpoch() + 3000;
    std::vector<std::thread> stations;
    for (unsigned station = 0; station < 4; ++station) {
        stations.emplace_back([&, station] {
            auto c = test_db::open();
            // Each station gets a different seed; for example, station 2 starts from 15838 plus
            // the low 32 bits of end.
            std::mt19937 random(station * 7919u + unsigned(end));
            // A station stops at the deadline or as soon as any station has counted an unexpected
            // error.
            while (QDateTime::currentMSecsSinceEpoch() < end && unexpected == 0)
                step(*c, random, materials, records, unexpected);
        });
    }
    for (std::thread& t : stations) t.join();

    for (const Material& m : materials) {
        SCOPED_TRACE(m.warehouse);
        const auto total = [&](const char* sql) { return value(sql, m.item); };
        // One stock row in the material's warehouse, and the next check requires that it is the
        // only one across all warehouses.
        EXPECT_EQ(stockOf(m.warehouse, m.item).rows, 1);
        EXPECT_EQ(value("select count(*) from stk_stocks.stock where id_ii = :id", m.item), "1");
        // The stock must equal the accepted receipts less what the accepted records wrote off; for
        // example, 70 accepted with 12 written off must leave 58. trim_scale makes a zero of any
        // scale read as "0".
        EXPECT_EQ(total("select trim_scale((select count from stk_stocks.stock where id_ii = :id) "
                        "- coalesce((select sum(cnt_gds) from stk_stocks.spec_in where id_gds = :id and accept), 0) "
                        "+ coalesce((select sum(u.f_qty_use)::numeric from accounts_dep.smena_gds_use u "
                        "join accounts_dep.smena s on s.id = u.id_smena where u.id_gds_use = :id and s.ok = 'ok'), 0))"),
                  "0");
        // What is booked and not yet written off is still in stock.
        EXPECT_EQ(total("select ((select count from stk_stocks.stock where id_ii = :id) "
                        ">= coalesce((select sum(u.f_qty_use)::numeric from accounts_dep.smena_gds_use u "
                        "join accounts_dep.smena s on s.id = u.id_smena where u.id_gds_use = :id and s.ok <> 'ok'), 0))::text"),
                  "true");
        // The run did something of each kind.
        EXPECT_NE(total("select count(*) from stk_stocks.spec_in where id_gds = :id and accept"), "0");
        // At least one accepted record wrote this material off, so the write-off path took part in
        // the run.
        EXPECT_NE(total("select count(*) from accounts_dep.smena_gds_use u join accounts_dep.smena s on s.id = u.id_smena "
                        "where u.id_gds_use = :id and s.ok = 'ok'"),
                  "0");
    }
}

}  // namespace
