/*
 * Tests that accepting receipt lines into stock from several connections at once neither adds a
 * line twice nor splits one item's stock over several rows, and that a refused stock change leaves
 * the line unaccepted. acceptAtOnce opens one connection per line and records its backend pid. It
 * then has a separate connection hold a SHARE lock on the stock table, so that each thread's
 * acceptIntoStock waits. When all those pids are seen waiting, the lock is committed and the
 * threads run together. Each Outcome says whether acceptIntoStock returned a value or which
 * DbError text it threw.
 */
#include "warehouse_fixture.h"

#include "data/command.h"
#include "data/db_error.h"
#include "data/query.h"
#include "support/concurrent_sessions.h"
#include "support/test_db.h"
#include "warehouse/stock_acceptance.h"

#include <thread>
#include <vector>

namespace {

// Several workstations accepting at the same moment. A blocker holds the stock table against
// writes until every workstation waits on a lock, so that all of them are inside their
// acceptance at once.
class ConcurrentAcceptanceTest : public WarehouseTest {
protected:
    // accepted is set from whether acceptIntoStock returned a value; error holds the DbError
    // message when it threw. A call that returns nothing without throwing leaves both at their
    // defaults.
    struct Outcome {
        bool accepted = false;
        QString error;
    };

    std::vector<Outcome> acceptAtOnce(const std::vector<long long>& lines)
    {
        // The pids are taken before the blocker connection exists, so waitUntilWaiting watches
        // only the stations' backends and never counts the blocker.
        std::vector<std::unique_ptr<Connection>> stations;
        QList<int> pids;
        for (size_t i = 0; i < lines.size(); ++i) {
            stations.push_back(test_db::open());
            pids << concurrent_sessions::backendPid(*stations.back());
        }
        auto blocker = test_db::open();
        // The lock sits inside a transaction so it lasts until the COMMIT below; SHARE mode still
        // allows reads but makes every writer to the stock table wait.
        blocker->execSimple("BEGIN");
        blocker->execSimple("LOCK TABLE stk_stocks.stock IN SHARE MODE");

        std::vector<Outcome> outcomes(lines.size());
        std::vector<std::thread> threads;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Each thread writes only outcomes[i] and uses only stations[i], and no vector is
            // resized while the threads run, so the shared captures are read but never written
            // twice.
            threads.emplace_back([&, i] {
                try {
                    outcomes[i].accepted = acceptIntoStock(*stations[i], lines[i]).has_value();
                } catch (const DbError& e) {
                    outcomes[i].error = e.message();
                }
            });
        }
        // EXPECT rather than ASSERT: on a timeout the function still commits and joins, because
        // leaving a joinable std::thread to be destroyed would call std::terminate.
        EXPECT_TRUE(concurrent_sessions::waitUntilWaiting(pids, static_cast<int>(lines.size())))
            << "the workstations never all waited";
        blocker->execSimple("COMMIT");
        for (std::thread& t : threads) t.join();
        return outcomes;
    }

    long long line(long long order, long long item, const QString& quantity)
    {
        // Every line made here has the price "2"; only the order, item and quantity vary.
        return newLine(order, item, quantity, "2");
    }
};

TEST_F(ConcurrentAcceptanceTest, TheSameLineOnTwoWorkstationsIsAddedOnce)
{
    const long long item = newItem();
    const long long l = line(newOrder(), item, "3");
    // The same line id is given to both workstations.
    const auto outcomes = acceptAtOnce({l, l});
    // The concatenation is empty only when neither workstation got an error.
    EXPECT_EQ(outcomes[0].error + outcomes[1].error, "");
    // Exactly one of the two calls may report the line as accepted; the other must return without
    // a value.
    EXPECT_EQ(int(outcomes[0].accepted) + int(outcomes[1].accepted), 1);
    EXPECT_EQ(stockOf(RawMaterials, item).rows, 1);
    EXPECT_EQ(stockOf(RawMaterials, item).count, dec("3"));
}

TEST_F(ConcurrentAcceptanceTest, FirstAcceptancesOfOneItemMakeOneStockRowWithTheWholeSum)
{
    const long long item = newItem();
    const long long order = newOrder();
    std::vector<long long> lines;
    // These quantities add up to 1 + 2.5 + 3 + 4.25 + 5 + 6 = 21.75, the single stock row's
    // expected count.
    for (const char* quantity : {"1", "2.5", "3", "4.25", "5", "6"})
        lines.push_back(line(order, item, quantity));
    const auto outcomes = acceptAtOnce(lines);
    for (const Outcome& o : outcomes) {
        EXPECT_TRUE(o.accepted);
        EXPECT_EQ(o.error, "");
    }
    EXPECT_EQ(stockOf(RawMaterials, item).rows, 1);
    EXPECT_EQ(stockOf(RawMaterials, item).count, dec("21.75"));
    // All six lines of the order must be marked accepted.
    EXPECT_EQ(value("select count(*) from stk_stocks.spec_in where id_stock_in = :id and accept", order), "6");
}

TEST_F(WarehouseTest, ARefusedStockChangeLeavesTheLineUnaccepted)
{
    const long long order = newOrder();
    const long long l = newLine(order, newItem(), "1", "1");
    // An order without a warehouse: the stock row is refused.
    Command noWarehouse(db.get());
    noWarehouse.setSql("update stk_stocks.stock_in set id_department = null where id = :id");
    noWarehouse.setParam("id", order);
    noWarehouse.execute();
    // The failed acceptance must throw, must not leave a transaction open on the connection, and
    // must leave accept false on the line.
    EXPECT_THROW(acceptIntoStock(*db, l), DbError);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(value("select accept::text from stk_stocks.spec_in where id = :id", l), "false");
}

}  // namespace
