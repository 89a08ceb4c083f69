// The reference database's schema: it installs into a fresh database of a cluster that
// already has the plant's roles, delivers the column types the client reads, and keeps
// references whole (cascades where a parent owns its lines, refusals elsewhere).

#include "sql_test_util.h"

#include "data/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace sqltest;

namespace {

// PostgreSQL's built-in type OIDs as PQftype reports them; kBpchar is blank-padded char(n) and
// kVarchar is varchar(n).
constexpr Oid kInt2 = 21, kInt4 = 23, kInt8 = 20, kNumeric = 1700, kFloat8 = 701, kBool = 16,
              kText = 25, kVarchar = 1043, kBpchar = 1042, kDate = 1082, kTimestamp = 1114;

// Type modifier of numeric(precision, scale) as PQfmod reports it: precision in the high 16 bits,
// scale in the low ones, plus PostgreSQL's 4-byte header. numeric(15, 0) gives (15 << 16) + 4 =
// 983044, and numeric(15, 4) gives 983044 + 4 = 983048.
int numericTypmod(int precision, int scale) { return ((precision << 16) | scale) + 4; }

// Each test gets its own connection to the shared test database from test_db::open() in SetUp.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override { db = test_db::open(); }
    std::unique_ptr<Connection> db;
};

// A plain TEST rather than the fixture: it builds a database of its own with install.sql and then
// demo.sql through psql, checks it and drops it again.
TEST(InstallTest, LoadsIntoAFreshDatabaseOfAClusterThatHasTheRoles)
{
    // The process id in the name keeps two test programs running at the same time from using the
    // same database.
    const QString name = QStringLiteral("erp_install_check_%1").arg(QCoreApplication::applicationPid());
    auto admin = test_db::open();
    // A database left behind by an earlier run with the same name is dropped first, so that CREATE
    // DATABASE does not fail.
    admin->execSimple(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name).toUtf8());
    admin->execSimple(QStringLiteral("CREATE DATABASE %1").arg(name).toUtf8());

    QString output;
    const QDir sql(test_db::sqlDir());
    const int installRc = test_db::runPsqlFile(name, sql.filePath("install.sql"), &output);
    // EXPECT rather than ASSERT, so a failed script still reaches the drop at the end; psql's
    // output goes into the failure message.
    EXPECT_EQ(installRc, 0) << output.toStdString();
    const int demoRc = test_db::runPsqlFile(name, sql.filePath("demo.sql"), &output);
    EXPECT_EQ(demoRc, 0) << output.toStdString();

    // The checks need the schema and the demo data, so they run only when both scripts returned 0.
    if (installRc == 0 && demoRc == 0) {
        auto fresh = test_db::open(name);
        EXPECT_EQ(scalar(*fresh, "select delim from ver").toString(), ".");
        // A fresh connection sees this search_path, so it comes from a setting that outlives the
        // psql sessions of the scripts.
        EXPECT_EQ(scalar(*fresh, "show search_path").toString(), "public, accounts_dep");
        EXPECT_GT(number(*fresh, "select count(*) from accounts_dep.v_mnf_requisition"), 0);
        // Keys generated after the demo's fixed keys do not collide with them.
        Transaction t(*fresh);
        EXPECT_GT(insertId(*fresh, "insert into mnf_operation.operation_type(s_caption) values('x') returning id"), 9);
        EXPECT_GT(insertId(*fresh, "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) "
                                   "values('x', 1, 2) returning id"), 25);
    }
    // WITH (FORCE) drops the database even while sessions are still connected to it; the drop runs
    // whatever the checks found.
    admin->execSimple(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name).toUtf8());
}

// The type of every column kind as libpq reports it, which is what the client maps to its
// type words.
TEST_F(SchemaTest, ColumnsArriveWithTheTypesTheClientReads)
{
    // A typmod of -1 marks a case whose type modifier is not compared.
    struct Case { const char* sql; const char* column; Oid oid; int typmod; };
    const Case cases[] = {
        {"select id from cmn_inventory_items.inventory_items", "id15 key", kNumeric, numericTypmod(15, 0)},
        {"select id_department from cmn_contractor.person", "id15 reference", kNumeric, numericTypmod(15, 0)},
        {"select id_doc from accounts_dep.smena", "id15 of a shift record", kNumeric, numericTypmod(15, 0)},
        {"select id from accounts_dep.v_mnf_requisition_item", "id15 of a view", kNumeric, numericTypmod(15, 0)},
        {"select id from cmn_department.v_department", "id15 of the parent view", kNumeric, numericTypmod(15, 0)},
        {"select id::t_id from mnf_doc.doc", "t_id cast", kNumeric, numericTypmod(15, 0)},
        {"select cena from accounts_dep.smena", "money", kNumeric, numericTypmod(15, 4)},
        {"select price from stk_stocks.spec_in", "money of a line", kNumeric, numericTypmod(15, 4)},
        {"select cena from accounts_dep.oper", "money of the legacy view", kNumeric, numericTypmod(15, 4)},
        {"select kol_vo from accounts_dep.smena", "numeric", kNumeric, -1},
        {"select f_qty_need from accounts_dep.v_mnf_req_gds", "numeric of a view", kNumeric, -1},
        {"select id from accounts_dep.smena", "serial", kInt4, -1},
        {"select w_id from accounts_dep.h_tabel", "int", kInt4, -1},
        {"select naimen from accounts_dep.oper", "smallint", kInt2, -1},
        {"select count(id) from accounts_dep.smena", "bigint", kInt8, -1},
        {"select f_qty_use from accounts_dep.smena_gds_use", "float", kFloat8, -1},
        {"select f_qty from accounts_dep.v_mnf_requisition_item", "float of a view", kFloat8, -1},
        {"select 0::t_float", "t_float", kFloat8, -1},
        {"select accept from stk_stocks.spec_in", "bool", kBool, -1},
        {"select b_employee from cmn_contractor.person", "bool of a person", kBool, -1},
        {"select data from accounts_dep.smena", "date", kDate, -1},
        {"select vvod from accounts_dep.smena", "timestamp", kTimestamp, -1},
        {"select d_date from mnf_app.app_doc", "timestamp of a request", kTimestamp, -1},
        {"select s_code from cmn_contractor.person", "text", kText, -1},
        {"select s_caption from accounts_dep.v_mnf_requisition", "long text of a view", kText, -1},
        {"select marka from accounts_dep.inventory_items", "text(50) of the legacy view", kVarchar, 54},
        {"select ok from accounts_dep.smena", "fixed text(2)", kBpchar, 6},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the case in any failure within this iteration.
        SCOPED_TRACE(c.column);
        Query q(db.get());
        q.setSql(c.sql);
        q.open();
        // Only column 0 of each result is examined, so each statement selects just the column
        // under test.
        EXPECT_EQ(PQftype(q.result(), 0), c.oid);
        // For varchar(50) the expected 54 is 50 plus the 4-byte header, and for char(2) the 6 is 2
        // plus 4; numeric modifiers come from numericTypmod.
        if (c.typmod != -1) {
            EXPECT_EQ(PQfmod(q.result(), 0), c.typmod);
        }
    }
}

TEST_F(SchemaTest, ColumnsTheClientNeverWritesGetTheirDefaults)
{
    Transaction t(*db);
    // s_code and b_employee are left out, so both take their defaults.
    const long long person = insertId(*db,
        "INSERT INTO cmn_contractor.person (s_caption, s_second_name, s_first_name, s_third_name, "
        "id_staffpos, id_department, id_role) VALUES('Тестов Т. Т.', 'Тестов', 'Тест', 'Тестович', 1, 1, 1) returning id");
    // b_employee cast to int is 1, so a new person defaults to being an employee.
    EXPECT_EQ(number(*db, "select b_employee::int from cmn_contractor.person where id = :id", {{"id", person}}), 1);
    // The worker code of a new person is its id, so the journal finds the worker it picked.
    EXPECT_EQ(number(*db, "select s_code::int from cmn_contractor.person where id = :id", {{"id", person}}), person);

    // The check below needs d_mnf to be 25 December 2026, which holds only if '25.12.2026' is read
    // day first.
    const long long doc = insertId(*db,
        "INSERT INTO mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out) VALUES(1, 3, '25.12.2026', '26.12.2026') returning id");
    // d_date is not given and must default to a value on today's date.
    EXPECT_EQ(number(*db, "select d_date::date = current_date and d_mnf = date '2026-12-25' from mnf_app.app_doc "
                          "where id = :id", {{"id", doc}}), 1);
    const long long line = insertId(*db,
        "INSERT INTO mnf_app.app_spec(id_ii, id_msm, cnt, id_app_doc) VALUES(1, 1, 2.5, :doc) returning id", {{"doc", doc}});
    // A new request line starts in state 0.
    EXPECT_EQ(number(*db, "select state from mnf_app.app_spec where id = :id", {{"id", line}}), 0);

    const long long order = insertId(*db,
        "INSERT INTO stk_stocks.stock_in (id_doc, date_in, id_accomp_doc, id_jur_pers, id_department) "
        "VALUES('77', '25.12.2026', '0', 1, 6) returning id");
    const long long specLine = insertId(*db,
        "INSERT INTO stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price) VALUES(14, :o, 2, 2.5, 10.5) returning id",
        {{"o", order}});
    // accept is left out of the receipt line and must default to false.
    EXPECT_EQ(number(*db, "select accept::int from stk_stocks.spec_in where id = :id", {{"id", specLine}}), 0);

    const long long record = insertId(*db,
        "insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, time) "
        "values(5, 1, 1, 12.5, 3, 0, current_date, 1, 8) returning id");
    // ok is char(2), and a new shift record gets 'no' by default.
    EXPECT_EQ(scalar(*db, "select ok from accounts_dep.smena where id = :id", {{"id", record}}).toString(), "no");

    // Only d31 is given. The sum is 8 only if d1 and d30 default to 0, since a null in either
    // would make the sum null.
    exec(*db, "insert into accounts_dep.h_tabel(smena, w_id, month, year, d31) values(1, 999, 12, 2026, 8)");
    EXPECT_EQ(number(*db, "select d1 + d30 + d31 from accounts_dep.h_tabel where w_id = 999"), 8);
}

// Parents that own their lines take them along; every other reference refuses a delete
// that would orphan rows.
TEST_F(SchemaTest, DeletingAnOwnerTakesItsLinesAlong)
{
    // setup inserts a parent and its lines in one statement and returns the parent's key through
    // the lines' reference column; remaining counts the lines still pointing at that key.
    struct Case { const char* what; const char* setup; const char* remove; const char* remaining; };
    // The tech-process case makes two operations through generate_series, so its delete has to
    // take more than one line along.
    const Case cases[] = {
        {"tech process and its operations",
         "with pt as (insert into mnf_proc_tech.proc_tech(s_caption, id_inventory_items, id_gds) values('ТП', 2, 14) returning id) "
         "insert into mnf_operation.operation(id_type, id_state, price, id_inventory_items, id_proc_tech, orderby) "
         "select 1, 1, 5, 2, id, n from pt, generate_series(1, 2) n returning id_proc_tech",
         "delete from mnf_proc_tech.proc_tech where id = :key",
         "select count(*) from mnf_operation.operation where id_proc_tech = :key"},
        {"receipt order and its lines",
         "with o as (insert into stk_stocks.stock_in(id_doc, date_in, id_jur_pers, id_department) values('9', current_date, 1, 6) returning id) "
         "insert into stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price) select 14, id, 2, 1, 1 from o returning id_stock_in",
         "delete from stk_stocks.stock_in where id = :key",
         "select count(*) from stk_stocks.spec_in where id_stock_in = :key"},
        {"request and its lines",
         "with d as (insert into mnf_app.app_doc(id_jur_person, id_person) values(4, 3) returning id) "
         "insert into mnf_app.app_spec(id_ii, id_msm, cnt, id_app_doc) select 1, 1, 3, id from d returning id_app_doc",
         "delete from mnf_app.app_doc where id = :key",
         "select count(*) from mnf_app.app_spec where id_app_doc = :key"},
        {"shift record and its consumption",
         "with s as (insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, data, smena) values(5, 1, 1, 2, current_date, 1) returning id) "
         "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) select id, 14, 1 from s returning id_smena",
         "delete from accounts_dep.smena where id = :key",
         "select count(*) from accounts_dep.smena_gds_use where id_smena = :key"},
        {"shift record and its crew",
         "with s as (insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, data, smena) values(5, 1, 1, 2, current_date, 1) returning id) "
         "insert into accounts_dep.person_temp(id_smena, id_person) select id, 17 from s returning id_smena",
         "delete from accounts_dep.smena where id = :key",
         "select count(*) from accounts_dep.person_temp where id_smena = :key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction t(*db);
        // In a multi-row setup every returned row carries the same parent key.
        const long long key = insertId(*db, c.setup);
        // ASSERT makes sure lines exist before the delete, so a count of zero afterwards means
        // they were removed rather than never made; a failure here ends the whole test.
        ASSERT_GT(number(*db, c.remaining, {{"key", key}}), 0);
        // exec returns the number of rows affected, which must be exactly the one parent.
        EXPECT_EQ(exec(*db, c.remove, {{"key", key}}), 1);
        EXPECT_EQ(number(*db, c.remaining, {{"key", key}}), 0);
    }
}

// Each delete targets a demo row that other rows reference, and each must fail with SQLSTATE
// 23503, foreign_key_violation.
TEST_F(SchemaTest, ReferencedRowsAreNotDeleted)
{
    const char* refused[] = {
        "delete from cmn_inventory_items.inventory_items where id = 14",   // stock, receipts, norms
        "delete from cmn_inventory_items.inventory_items where id = 25",   // stock and a receipt line
        "delete from cmn_inventory_items.inventory_items where id = 8",    // a request line only
        "delete from cmn_department.department where id = 6",              // warehouse of orders and stock
        "delete from cmn_department.department where id = 11",             // department of employees
        "delete from hrms_staffpos.staffpos where id = 3",
        "delete from adm_role.roles where id = 3",
        "delete from cmn_contractor.jur_person where id = 1",               // supplier of orders
        "delete from cmn_contractor.jur_person where id = 4",               // customer of requests
        "delete from cmn_contractor.person where id = 5",                   // worker of shift records
        "delete from cmn_contractor.person where id = 24",                  // responsible for requests
        "delete from cmn_msm.msm where id = 2",
        "delete from mnf_operation.operation_type where id = 1",
        "delete from mnf_operation.operation where id = 1",                 // booked in shift records
        "delete from mnf_proc_tech.proc_tech where id = 1",                 // its operations are booked
        "delete from cmn_inventory_items.nomenclature where id = 1",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        // A new Transaction for each statement, so the error of one statement does not carry over
        // into the next.
        Transaction t(*db);
        EXPECT_EQ(errorState(*db, sql), "23503");
    }
}

TEST_F(SchemaTest, KeysThatMustExistAreChecked)
{
    // state is the expected SQLSTATE: 23503 for a missing referenced row, 23505 for
    // unique_violation, and empty for an insert that must succeed.
    struct Case { const char* sql; const char* state; };
    // -1 is refused as a reference, while 0 is accepted in the columns of the last four cases.
    const Case cases[] = {
        // a receipt order without a warehouse chosen (-1) is refused
        {"INSERT INTO stk_stocks.stock_in (id_doc, date_in, id_accomp_doc, id_jur_pers, id_department) "
         "VALUES('78', '25.12.2026', '0', 1, -1)", "23503"},
        // an operation without a result kind (-1) is refused
        {"INSERT INTO mnf_operation.operation(id_type, id_state, price, id_inventory_items, id_proc_tech, orderby) "
         "VALUES(1, -1, 1.5, 1, 1, 9)", "23503"},
        // a second stock row of the same warehouse and item is refused
        {"INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price) VALUES(6, 14, 1, 1)", "23505"},
        // one time-sheet row per worker, shift, month and year
        {"insert into accounts_dep.h_tabel(smena, w_id, month, year) select smena, w_id, month, year "
         "from accounts_dep.h_tabel limit 1", "23505"},
        // 0 means "none" where the client writes it
        {"insert into hrms_staffpos.staffpos(s_caption, s_description, id_department) VALUES('Поз', '', 0)", ""},
        {"insert into cmn_inventory_items.nomenclature(s_caption, id_department) VALUES('Ном', 0)", ""},
        {"insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type) "
         "VALUES('Отдел', '', 0, -1, '')", ""},
        {"insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok, prize, "
         "id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) values(5, 1, 1, 12.3457, 2.5, 0, "
         "to_date('12.12.2026', 'DD.MM.YYYY HH24:MI:SS'), 4, 0, 8, '12.12.2026', 'no', 0, 0, 0, 0, 0, 0)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Transaction t(*db);
        // errorState returns the state of the DbError, or empty on success. The time-sheet case
        // copies the key of an existing row; with an empty h_tabel its insert would add nothing
        // and report empty.
        EXPECT_EQ(errorState(*db, c.sql), c.state);
    }
}

TEST_F(SchemaTest, ADepartmentWithoutParentIsListedUnderTheRootRow)
{
    Transaction t(*db);
    // id_parent 0 has to find a row with id 0 in v_department, and that row's caption is what the
    // join below returns.
    exec(*db, "insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type) "
              "VALUES('Новый отдел', '', 0, -1, '')");
    EXPECT_EQ(scalar(*db, "select d1.s_caption from cmn_department.department d, cmn_department.v_department d1 "
                          "where d.id_parent = d1.id and d.s_caption = 'Новый отдел'").toString(), "(нет)");
}

TEST_F(SchemaTest, ItemsAppearAsGoodsUnderTheirOwnId)
{
    Transaction t(*db);
    // The new item's id is looked up in gds_and_srv under the same id, so the item and its goods
    // row share their key.
    const long long id = insertId(*db, "insert into cmn_inventory_items.inventory_items(marka, id_nom, massa, id_type) "
                                       "VALUES('Кронштейн К-1', 3, 2.5, 2) returning id");
    EXPECT_EQ(scalar(*db, "select s_caption from cmn_gds_and_srv.gds_and_srv where id = :id", {{"id", id}}).toString(),
              "Кронштейн К-1");
    // After the rename the goods caption follows marka, and after the delete the goods row is
    // gone.
    exec(*db, "UPDATE cmn_inventory_items.inventory_items SET marka='Кронштейн К-2' where id = :id", {{"id", id}});
    EXPECT_EQ(scalar(*db, "select s_caption from cmn_gds_and_srv.gds_and_srv where id = :id", {{"id", id}}).toString(),
              "Кронштейн К-2");
    exec(*db, "delete from cmn_inventory_items.inventory_items where id = :id", {{"id", id}});
    EXPECT_EQ(number(*db, "select count(*) from cmn_gds_and_srv.gds_and_srv where id = :id", {{"id", id}}), 0);
}

}  // namespace
