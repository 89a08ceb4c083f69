#include "warehouse/stock_acceptance.h"

#include "data/command.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/transaction.h"

namespace {

// Holds until the end of the transaction; first acceptances of one item for one warehouse on
// several workstations would otherwise all count no row and all insert one.
void lockStockRow(Connection& connection, const ReceiptLine& line)
{
    Command lock(&connection);
    lock.setSql("select pg_advisory_xact_lock(hashtextextended("
                "'stk_stocks.stock ' || :p_id_stock::text || ' ' || :p_id_ii::text, 0))");
    lock.setParam("p_id_stock", line.warehouse);
    lock.setParam("p_id_ii", line.item);
    lock.execute();
}

bool stockRowExists(Connection& connection, const ReceiptLine& line)
{
    Query cnt_stock(&connection);
    cnt_stock.setSql("select count(id) as cnt from stk_stocks.stock s where id_stock = :p_id_stock\n"
                     "and s.id_ii = :p_id_ii");
    cnt_stock.setParam("p_id_stock", line.warehouse);
    cnt_stock.setParam("p_id_ii", line.item);
    cnt_stock.open();
    return cnt_stock.field("cnt").asInt64() != 0;
}

}  // namespace

std::optional<ReceiptLine> acceptIntoStock(Connection& connection, long long lineId)
{
    Transaction transaction(connection);

    // The mark comes first: its row lock decides which workstation takes the line, and the
    // loser sees no row and leaves the stock alone. A change of the line in flight is waited
    // for, and the values booked are the ones the mark leaves.
    Query mark(&connection);
    mark.setSql("UPDATE stk_stocks.spec_in sp SET accept=true FROM stk_stocks.stock_in si\n"
                "WHERE sp.id=:id AND NOT sp.accept AND si.id=sp.id_stock_in\n"
                "RETURNING si.id_department, sp.id_gds, sp.cnt_gds, sp.price");
    mark.setParam("id", lineId);
    mark.open();
    if (mark.isEmpty()) return std::nullopt;
    ReceiptLine line;
    line.id = lineId;
    line.warehouse = mark.field("id_department").asInt64();
    line.item = mark.field("id_gds").asInt64();
    line.quantity = mark.field("cnt_gds").asDecimal();
    line.price = mark.field("price").value();

    lockStockRow(connection, line);
    Command store(&connection);
    if (stockRowExists(connection, line)) {
        // The row keeps the price of its first receipt.
        store.setSql("UPDATE stk_stocks.stock SET count=count+:count WHERE id_stock=:id_stock AND id_ii=:id_ii");
    } else {
        store.setSql("INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price)"
                     "VALUES(:id_stock, :id_ii, :count, :price)");
        store.setParam("price", line.price);
    }
    store.setParam("id_stock", line.warehouse);
    store.setParam("id_ii", line.item);
    store.setParam("count", QVariant::fromValue(line.quantity));
    store.execute();

    transaction.commit();
    return line;
}
