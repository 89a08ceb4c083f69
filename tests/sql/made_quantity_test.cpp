// A requisition line's made quantity is kept per line (mnf_doc.doc_item_made_qty) by triggers
// on the shift records. The kept rows, and the lists of lines that read them, answer what the
// records themselves give: after every kind of change, on the demo and on the scale data, and
// when two workstations add records to one line at the same time.

#include "sql_test_util.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace sqltest;

namespace {

// What each line made, computed here from the records alone: the good pieces per finishing
// operation (kind 0), the largest of them.
const QString kMadeFromRecords =
    "select g.id_doc_item, max(g.good) as f_qty_made from ("
    "  select s.id_doc_item, s.o_id, sum(s.kol_vo - s.brak) as good from accounts_dep.smena s"
    "  join mnf_operation.operation o on o.id = s.o_id"
    "  where o.id_state = 0 and s.id_doc_item <> 0 group by s.id_doc_item, s.o_id) g "
    "group by g.id_doc_item";

// Rows in one of the two row sets and not in the other.
QString differing(const QString& a, const QString& b)
{
    return "(select count(*) from ((" + a + " except " + b + ") union all (" + b + " except " + a + ")) d)";
}

// The goods asked for, grouped from the named lines of v_doc_item_state: what the goods view
// shows, names and sums, summed and named per line.
const QString kGoodsFromNamedLines =
    "select st.id_gds, min(st.s_gds) || case when st.id_gds_color = 0 then '' else ', ' || min(st.s_color) end,"
    " sum(st.f_qty), sum(st.f_qty_rest), min(st.s_gds), st.id_gds_color, coalesce(min(st.s_color), ''),"
    " sum(st.f_qty_made), coalesce(min(st.s_msm), '')"
    " from mnf_doc.v_doc_item_state st where st.f_qty_rest > 0 group by st.id_gds, st.id_gds_color";

// Rows where the kept quantities, the lines' state, the open requisitions, their lines and the
// goods asked for differ from what the records give, or the goods' names from their lines',
// in one snapshot.
long long disagreements(Connection& c)
{
    const QString line = "(select di.id, di.id_doc, di.id_gds, coalesce(di.id_gds_color, 0) as id_gds_color, di.f_qty,"
                         " coalesce(m.f_qty_made, 0) as f_qty_made,"
                         " greatest(di.f_qty - coalesce(m.f_qty_made, 0), 0) as f_qty_rest"
                         " from mnf_doc.doc_item di left join made m on m.id_doc_item = di.id) l";
    return number(c,
        "with made as (" + kMadeFromRecords + ") select "
        + differing("select id_doc_item, f_qty_made from mnf_doc.doc_item_made_qty", "table made") + " + "
        + differing("select id, f_qty_made, f_qty_rest from mnf_doc.v_doc_item_state",
                    "select id, f_qty_made, f_qty_rest from " + line) + " + "
        + differing("select id from accounts_dep.v_mnf_requisition",
                    "select distinct id_doc from " + line + " where f_qty_rest > 0") + " + "
        + differing("select id, f_qty from accounts_dep.v_mnf_requisition_item",
                    "select id, f_qty_rest::double precision from " + line) + " + "
        + differing("select id_gds, id_gds_color, f_qty_mnf, f_qty_need, f_qty_smena from accounts_dep.v_mnf_req_gds",
                    "select id_gds, id_gds_color, sum(f_qty), sum(f_qty_rest), sum(f_qty_made) from " + line
                        + " where f_qty_rest > 0 group by id_gds, id_gds_color") + " + "
        + differing("select * from accounts_dep.v_mnf_req_gds", kGoodsFromNamedLines));
}

// A record of worker 9 on 2047-03-02 (a year of this suite's own).
const char* const kAddRecord =
    "insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, brak, data, smena, id_doc, id_doc_item) "
    "values(9, 1, :o, :q, 0, date '2047-03-02', 1, 4, :line) returning id";

class MadeQuantityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = test_db::open();
        purgeShiftRecords(*db, "extract(year from data) = 2047");
        // A line of its own (product 1, finished by operations 5 and 6), so that suites
        // running beside this one see nothing of it.
        line = insertId(*db, "insert into mnf_doc.doc_item(id_doc, id_gds, id_msm, f_qty) values(4, 1, 1, 100) returning id");
    }
    void TearDown() override
    {
        purgeShiftRecords(*db, "extract(year from data) = 2047");
        exec(*db, "delete from mnf_doc.doc_item where id = :line", {{"line", line}});
    }

    double keptMade()
    {
        return real(*db, "select f_qty_made from mnf_doc.doc_item_made_qty where id_doc_item = :line", {{"line", line}});
    }

    std::unique_ptr<Connection> db;
    long long line = 0;
};

// Each change that moves a record's pieces, line or operation, or an operation's kind, one
// record or many in a statement, leaves every list as the records give it.
TEST_F(MadeQuantityTest, EveryChangeLeavesTheKeptQuantityAsTheRecordsGiveIt)
{
    const QString day = "data = date '2047-03-02'";
    const QString changes[] = {
        "insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, data, smena, id_doc, id_doc_item) "
        "values(9, 1, 5, 7, date '2047-03-02', 1, 4, :line)",
        // A second finishing operation of the line: the larger output counts.
        "insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, data, smena, id_doc, id_doc_item) "
        "values(9, 1, 6, 9, date '2047-03-02', 1, 4, :line)",
        // Cutting is no finishing operation.
        "insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, data, smena, id_doc, id_doc_item) "
        "values(9, 1, 1, 20, date '2047-03-02', 1, 4, :line)",
        "update accounts_dep.smena set kol_vo = kol_vo + 3 where " + day + " and o_id = 5",
        "update accounts_dep.smena set brak = 2 where " + day + " and o_id = 6",
        // Moved onto another line (the demo's line 2), then off every line.
        "update accounts_dep.smena set id_doc = 2, id_doc_item = 2 where " + day + " and o_id = 6",
        "update accounts_dep.smena set id_doc_item = 0 where " + day + " and id_doc_item = 2",
        "update accounts_dep.smena set o_id = 1 where " + day + " and o_id = 5",
        // Many lines in one statement.
        "insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, data, smena, id_doc, id_doc_item) "
        "select 9, 1, 5, g, date '2047-03-02', 1, 4, (array[:line, 2, 3, 6])[1 + g % 4] from generate_series(1, 12) g",
        "update accounts_dep.smena set kol_vo = kol_vo * 2, id_doc_item = case when id_doc_item = 3 then 6 else id_doc_item end "
        "where " + day,
        "update mnf_operation.operation set id_state = 1 where id = 6",
        "update mnf_operation.operation set id_state = 0 where id = 1",
        "delete from accounts_dep.smena where " + day + " and o_id = 5 and id_doc_item = 2",
        "delete from accounts_dep.smena where " + day,
    };
    Transaction t(*db);
    ASSERT_EQ(disagreements(*db), 0);
    for (const QString& change : changes) {
        SCOPED_TRACE(change.toStdString());
        exec(*db, change, {{"line", line}});
        EXPECT_EQ(disagreements(*db), 0);
    }
    EXPECT_GT(number(*db, "select count(*) from mnf_doc.doc_item_made_qty"), 0);
}

// Two workstations add a finished record to one line at the same time: the second waits for
// the first's line and counts its pieces too. The acting one is a master, who has no right to
// write the kept quantities himself.
TEST_F(MadeQuantityTest, RecordsAddedToOneLineAtOnceAreBothCounted)
{
    for (const bool lineHasKeptRow : {false, true}) {
        SCOPED_TRACE(lineHasKeptRow ? "the line has made something before" : "the line's first pieces");
        purgeShiftRecords(*db, "extract(year from data) = 2047");
        if (lineHasKeptRow) insertId(*db, kAddRecord, {{"o", 5}, {"q", 4}, {"line", line}});
        const double before = lineHasKeptRow ? 4 : 0;

        Connection master;
        master.setConnectionString(test_db::connectionStringFor("master", test_db::rolePassword()));
        master.open();
        const bool waited = race(
            master, [&](Connection& other) { insertId(other, kAddRecord, {{"o", 5}, {"q", 10}, {"line", line}}); },
            [&] { insertId(master, kAddRecord, {{"o", 5}, {"q", 7}, {"line", line}}); });
        EXPECT_TRUE(waited);
        EXPECT_DOUBLE_EQ(keptMade(), before + 17);
        EXPECT_EQ(disagreements(*db), 0);
    }
}

// The scale data (sql/bench.sql at its smallest) loads through the same triggers: every line
// agrees with its records, also after changes of many records at once.
TEST(MadeQuantityScaleTest, TheScaleDataAgreesWithItsRecords)
{
    const QString name = QStringLiteral("erp_made_scale_%1").arg(QCoreApplication::applicationPid());
    auto admin = test_db::open();
    admin->execSimple(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name).toUtf8());
    admin->execSimple(QStringLiteral("CREATE DATABASE %1").arg(name).toUtf8());
    QString output;
    const QDir sql(test_db::sqlDir());
    ASSERT_EQ(test_db::runPsqlFile(name, sql.filePath("install.sql"), &output), 0) << output.toStdString();
    ASSERT_EQ(test_db::runPsqlFile(name, sql.filePath("bench.sql"), &output, {"n=13"}), 0) << output.toStdString();
    {
        auto scale = test_db::open(name);
        EXPECT_GT(number(*scale, "select count(*) from mnf_doc.doc_item_made_qty"), 100);
        EXPECT_EQ(disagreements(*scale), 0);
        const char* const changes[] = {
            "update accounts_dep.smena set kol_vo = kol_vo + 1 where id % 7 = 0",
            "update accounts_dep.smena set id_doc_item = id_doc_item % 20000 + 1 where id_doc_item <> 0 and id % 5 = 0",
            "update accounts_dep.smena set id_doc_item = 0 where id % 11 = 0",
            "delete from accounts_dep.smena where id % 3 = 0",
        };
        exec(*scale, "set session_replication_role = replica");   // accepted records change too
        for (const char* change : changes) {
            SCOPED_TRACE(change);
            exec(*scale, QString::fromUtf8(change));
            EXPECT_EQ(disagreements(*scale), 0);
        }
    }
    admin->execSimple(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name).toUtf8());
}

}  // namespace
