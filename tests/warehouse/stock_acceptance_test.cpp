#include "warehouse_fixture.h"

#include "data/command.h"
#include "data/db_error.h"
#include "data/query.h"
#include "support/test_db.h"
#include "warehouse/stock_acceptance.h"

#include <QThread>
#include <thread>
#include <vector>

namespace {

// Several workstations accepting at the same moment. A blocker holds the stock table against
// writes until every workstation waits on a lock, so that all of them are inside their
// acceptance at once.
class ConcurrentAcceptanceTest : public WarehouseTest {
protected:
    struct Outcome {
        bool accepted = false;
        QString error;
    };

    std::vector<Outcome> acceptAtOnce(const std::vector<ReceiptLine>& lines)
    {
        std::vector<std::unique_ptr<Connection>> stations;
        QStringList pids;
        for (size_t i = 0; i < lines.size(); ++i) {
            stations.push_back(test_db::open());
            Query pid(stations.back().get());
            pid.setSql("select pg_backend_pid()");
            pid.open();
            pids << pid.field(0).asString();
        }
        auto blocker = test_db::open();
        blocker->execSimple("BEGIN");
        blocker->execSimple("LOCK TABLE stk_stocks.stock IN SHARE MODE");

        std::vector<Outcome> outcomes(lines.size());
        std::vector<std::thread> threads;
        for (size_t i = 0; i < lines.size(); ++i) {
            threads.emplace_back([&, i] {
                try {
                    outcomes[i].accepted = acceptIntoStock(*stations[i], lines[i]);
                } catch (const DbError& e) {
                    outcomes[i].error = e.message();
                }
            });
        }
        waitUntilWaiting(pids, static_cast<int>(lines.size()));
        blocker->execSimple("COMMIT");
        for (std::thread& t : threads) t.join();
        return outcomes;
    }

    void waitUntilWaiting(const QStringList& pids, int count)
    {
        Query waiting(db.get());
        waiting.setSql("select count(*) from pg_stat_activity "
                       "where pid = any(:pids::int[]) and wait_event_type = 'Lock'");
        waiting.setParam("pids", "{" + pids.join(',') + "}");
        for (int attempt = 0; attempt < 6000; ++attempt) {
            waiting.close();
            waiting.open();
            if (waiting.field(0).asInt() == count) return;
            QThread::msleep(5);
        }
        ADD_FAILURE() << "the workstations never all waited";
    }

    ReceiptLine line(long long order, long long item, const QString& quantity, long long warehouse = RawMaterials)
    {
        ReceiptLine l;
        l.id = newLine(order, item, quantity, "2");
        l.warehouse = warehouse;
        l.item = item;
        l.quantity = *Decimal::parse(quantity);
        l.price = QVariant::fromValue(dec("2"));
        return l;
    }
};

TEST_F(ConcurrentAcceptanceTest, TheSameLineOnTwoWorkstationsIsAddedOnce)
{
    const long long item = newItem();
    const ReceiptLine l = line(newOrder(), item, "3");
    const auto outcomes = acceptAtOnce({l, l});
    EXPECT_EQ(outcomes[0].error + outcomes[1].error, "");
    EXPECT_EQ(int(outcomes[0].accepted) + int(outcomes[1].accepted), 1);
    EXPECT_EQ(stockOf(RawMaterials, item).rows, 1);
    EXPECT_EQ(stockOf(RawMaterials, item).count, dec("3"));
}

TEST_F(ConcurrentAcceptanceTest, FirstAcceptancesOfOneItemMakeOneStockRowWithTheWholeSum)
{
    const long long item = newItem();
    const long long order = newOrder();
    std::vector<ReceiptLine> lines;
    for (const char* quantity : {"1", "2.5", "3", "4.25", "5", "6"})
        lines.push_back(line(order, item, quantity));
    const auto outcomes = acceptAtOnce(lines);
    for (const Outcome& o : outcomes) {
        EXPECT_TRUE(o.accepted);
        EXPECT_EQ(o.error, "");
    }
    EXPECT_EQ(stockOf(RawMaterials, item).rows, 1);
    EXPECT_EQ(stockOf(RawMaterials, item).count, dec("21.75"));
    EXPECT_EQ(value("select count(*) from stk_stocks.spec_in where id_stock_in = :id and accept", order), "6");
}

TEST_F(WarehouseTest, ARefusedStockChangeLeavesTheLineUnaccepted)
{
    const long long item = newItem();
    ReceiptLine l;
    l.id = newLine(newOrder(), item, "1", "1");
    l.warehouse = -5;   // no such warehouse: the stock row is refused
    l.item = item;
    l.quantity = Decimal::fromInt(1);
    EXPECT_THROW(acceptIntoStock(*db, l), DbError);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(value("select accept::text from stk_stocks.spec_in where id = :id", l.id), "false");
}

}  // namespace
