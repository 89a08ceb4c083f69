/*
 * Implements WarehouseTest's helpers. SetUp gives each test a fresh connection and sets the data
 * module's decimal separator. TearDown closes the shared module's three queries so the next test
 * finds them closed. The builders each insert one item, order or line and return its new id,
 * naming them through uniqueNumber. stockOf and value read the results back. openOrders and
 * openLines drive the shared DataModule6 queries and Form38 the way the windows open them, with
 * openLines first positioning the order list through openOrders.
 */
#include "warehouse_fixture.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/command.h"
#include "data/query.h"
#include "support/app_fixture.h"
#include "support/test_db.h"
#include "warehouse/receipt_order_spec.h"
#include "widgets/data_grid.h"

#include <QCoreApplication>
#include <QDateTime>

const QColor WarehouseTest::Pale(255, 238, 238);

void WarehouseTest::SetUp()
{
    app_fixture::ensureWindows();
    db = test_db::open();
    // The separator the login's version check takes from the database.
    forms().DataModule6->DecimalDelim = value("select delim from ver where :id = 0 limit 1", 0);
}

void WarehouseTest::TearDown()
{
    TDataModule6& dm = *forms().DataModule6;
    dm.spec_in.close();
    dm.stock_in.close();
    dm.stock.close();
}

QString WarehouseTest::uniqueNumber()
{
    // Joins the epoch milliseconds mod 10^11, the last three digits of the pid and a counter for
    // this process. For example, 12345678901, pid 4321 and the first call give "123456789013211".
    static int counter = 0;
    return QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000000LL)
        + QString::number(QCoreApplication::applicationPid() % 1000) + QString::number(++counter);
}

long long WarehouseTest::newItem(int kind)
{
    Command c(db.get());
    c.setSql("insert into cmn_inventory_items.inventory_items (marka, massa, id_nom, id_type) "
             "values (:marka, 1, 3, :kind) returning id");
    // Kind 0 gets the product prefix and any other kind the material prefix; mass 1 and id_nom 3
    // are fixed for every item.
    c.setParam("marka", (kind == 0 ? "Изделие теста " : "Материал теста ") + uniqueNumber());
    c.setParam("kind", kind);
    return c.executeReturningId();
}

long long WarehouseTest::newOrder(long long warehouse, const QString& number)
{
    Command c(db.get());
    // Every order is dated today and uses the fixture's Supplier; only the number and the
    // warehouse vary.
    c.setSql("insert into stk_stocks.stock_in (id_doc, date_in, id_accomp_doc, id_jur_pers, id_department) "
             "values (:doc, current_date, '1', :jp, :dep) returning id");
    c.setParam("doc", number);
    c.setParam("jp", Supplier);
    c.setParam("dep", warehouse);
    return c.executeReturningId();
}

long long WarehouseTest::newLine(long long order, long long item, const QString& quantity,
                                 const QString& price, bool accepted)
{
    Command c(db.get());
    c.setSql("insert into stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds, price, accept) "
             "values (:o, :i, :m, :q::numeric, :p::numeric, :a) returning id");
    c.setParam("o", order);
    c.setParam("i", item);
    c.setParam("m", Kilogram);
    c.setParam("q", quantity);
    c.setParam("p", price);
    c.setParam("a", accepted);
    return c.executeReturningId();
}

WarehouseTest::StockRow WarehouseTest::stockOf(long long warehouse, long long item)
{
    Query q(db.get());
    // n counts matching stock rows; total is 0 when there are none because of the coalesce.
    q.setSql("select count(*) as n, coalesce(sum(count), 0) as total, max(price) as price "
             "from stk_stocks.stock where id_stock = :w and id_ii = :i");
    q.setParam("w", warehouse);
    q.setParam("i", item);
    q.open();
    return {q.field("n").asInt(), q.field("total").asDecimal(), q.field("price").asDecimal()};
}

QString WarehouseTest::value(const QString& sql, const QVariant& id)
{
    Query q(db.get());
    q.setSql(sql);
    q.setParam("id", id);
    q.open();
    return q.isEmpty() ? QStringLiteral("<none>") : q.field(0).asString();
}

void WarehouseTest::openOrders(long long order)
{
    Query& stock_in = forms().DataModule6->stock_in;
    // Closing before opening makes the list re-read, so it contains orders inserted since it was
    // last open; the ASSERT ends the helper if the order is not there.
    stock_in.close();
    stock_in.open();
    stock_in.setSort("date_in DESC");
    ASSERT_TRUE(stock_in.locate("id", order));
}

void WarehouseTest::openLines(long long order)
{
    openOrders(order);
    Query& spec_in = forms().DataModule6->spec_in;
    spec_in.close();
    spec_in.setParam("id_stock_in", order);
    spec_in.open();
    // The lines window is told which order it belongs to, after its query has been opened on that
    // order.
    forms().Form38->stock_in_id = order;
}

QColor WarehouseTest::rowColour(DataGrid* grid, int recNo)
{
    // recNo counts from 1 and model rows from 0, so recNo 3 reads row 2; a row with no background
    // gives an invalid QColor.
    const QVariant brush = grid->model()->index(recNo - 1, 0).data(Qt::BackgroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}
