// Who changed what: every insert, update and delete of a plant table leaves one row in the
// change log with the login of the session, also when a routine running as its owner writes.

#include "sql_test_util.h"

#include "warehouse/stock_acceptance.h"

#include <gtest/gtest.h>

using namespace sqltest;

namespace {

// What one change must leave in the log. A null old or new value means that side holds no
// values at all (an insert has no old row, a delete no new one).
struct Logged {
    // The table as the log names it, with its schema.
    const char* table;
    // One of "insert", "update" or "delete", as the log stores it.
    const char* action;
    long long key;          // the row's id
    // The one key of the old and new values that the check reads.
    const char* field;
    // The text of that key in the old values; nullptr means the log row holds no old values at
    // all.
    const char* oldValue;
    const char* newValue;
};

// One step of the scenario: act runs on a connection logged in as the login and returns the log
// rows it must have left.
struct Change {
    const char* what;
    const char* login;
    std::function<std::vector<Logged>(Connection& asLogin)> act;
};

class ChangeHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Leftovers of an earlier run are removed before the material and the receipt document the
        // steps book against are created.
        db = test_db::open();
        purge();
        material = insertId(*db, "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) "
                                 "values('Материал истории изменений (тест)', 3, 2) returning id");
        order = insertId(*db, "insert into stk_stocks.stock_in(id_doc, date_in, id_department) "
                              "values('История-1', date '2047-01-10', 6) returning id");
    }
    void TearDown() override { purge(); }

    // Accepted receipt lines and shift records are kept by the database; the test's own go
    // with the session's triggers off.
    void purge()
    {
        // Shift records and time sheets are removed before the triggers are switched off, as
        // ordinary deletes.
        purgeShiftRecords(*db, "extract(year from data) = 2047");
        exec(*db, "delete from accounts_dep.h_tabel where year = 2047");
        Transaction t(*db);
        // With the replica role, ordinary triggers don't fire until this transaction ends, so
        // accepted receipt lines go and the clean-up leaves nothing in the change log.
        exec(*db, "set local session_replication_role = replica");
        const QString materials = "select id from cmn_inventory_items.inventory_items where marka = 'Материал истории изменений (тест)'";
        // Stock and receipt lines are deleted before the documents and items they point at.
        exec(*db, "delete from stk_stocks.stock where id_ii in (" + materials + ")");
        exec(*db, "delete from stk_stocks.spec_in where id_gds in (" + materials + ")");
        exec(*db, "delete from stk_stocks.stock_in where id_doc = 'История-1'");
        exec(*db, "delete from cmn_gds_and_srv.gds_and_srv where id in (" + materials + ")");
        exec(*db, "delete from cmn_inventory_items.inventory_items where id in (" + materials + ")");
        exec(*db, "delete from cmn_department.department where s_caption like 'История: %'");
        t.commit();
    }

    // A receipt line of the test material on the test document, at price 10 and unit 1; qty
    // becomes cnt_gds.
    long long addLine(double qty)
    {
        return insertId(*db, "insert into stk_stocks.spec_in(id_stock_in, id_gds, id_msm, cnt_gds, price) "
                             "values(:o, :m, 1, :q, 10) returning id", {{"o", order}, {"m", material}, {"q", qty}});
    }
    // The stock row of the material in stock 6; it exists only once a receipt line has been
    // accepted.
    long long stockRow()
    {
        return number(*db, "select id from stk_stocks.stock where id_stock = 6 and id_ii = :m", {{"m", material}});
    }
    long long addRecord(int worker)
    {
        // Every record gets kol_vo 6 on 2047-02-03, so the division below splits 6.
        return insertId(*db, "insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, data, smena, time) "
                             "values(:w, 1, 1, 6, date '2047-02-03', 2, 8) returning id", {{"w", worker}});
    }
    // coalesce gives 0 on an empty log, so "id > before" then counts every row.
    long long lastLogId() { return number(*db, "select coalesce(max(id), 0) from erp_audit.change_log"); }

    // Exactly one row of the change after log row `before`, by the login, with the values.
    void expectLogged(long long before, const char* login, const Logged& expected)
    {
        SCOPED_TRACE(std::string(expected.table) + " " + expected.action);
        Query q(db.get());
        // ->> reads the key as text; the key count comes from the new values, or from the old ones
        // when a delete has no new values.
        q.setSql("select login, old_values->>:field as old_value, new_values->>:field as new_value, "
                 "old_values is null as no_old, new_values is null as no_new, "
                 "(select count(*) from jsonb_object_keys(coalesce(new_values, old_values))) as fields "
                 "from erp_audit.change_log where id > :before and table_name = :table and action = :action "
                 "and row_key = jsonb_build_object('id', :key::bigint)");
        bind(q, {{"field", expected.field}, {"before", before}, {"table", expected.table},
                 {"action", expected.action}, {"key", expected.key}});
        q.open();
        // More than one row would mean the change was logged twice, none that it was not logged.
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.field("login").asString(), login);
        if (expected.oldValue) {
            EXPECT_EQ(q.field("old_value").asString(), expected.oldValue);
        } else {
            EXPECT_TRUE(q.field("no_old").asBool());
        }
        if (expected.newValue) {
            EXPECT_EQ(q.field("new_value").asString(), expected.newValue);
        } else {
            EXPECT_TRUE(q.field("no_new").asBool());
        }
        // An update keeps only what it changed.
        if (std::string(expected.action) == "update") {
            // E.g. renaming a department logs just s_caption, not every column of the row.
            EXPECT_EQ(q.field("fields").asInt(), 1);
        }
    }

    std::unique_ptr<Connection> db;
    long long material = 0, order = 0;
};

TEST_F(ChangeHistoryTest, EveryKindOfChangeIsLoggedWithTheLoginAndTheValues)
{
    long long department = 0;
    long long record = 0;
    // The steps run in order and build on each other: the department is added, renamed and
    // deleted, and the stock row is made with 3 and then grows to 5.
    const Change changes[] = {
        {"a master adds a department", "master", [&](Connection& c) {
             department = insertId(c, "insert into cmn_department.department(s_caption) values('История: цех') returning id");
             return std::vector<Logged>{{"cmn_department.department", "insert", department, "s_caption", nullptr, "История: цех"}};
         }},
        {"a master renames it", "master", [&](Connection& c) {
             exec(c, "update cmn_department.department set s_caption = 'История: склад' where id = :id", {{"id", department}});
             return std::vector<Logged>{
                 {"cmn_department.department", "update", department, "s_caption", "История: цех", "История: склад"}};
         }},
        {"an administrator deletes it", "irlena", [&](Connection& c) {
             exec(c, "delete from cmn_department.department where id = :id", {{"id", department}});
             return std::vector<Logged>{{"cmn_department.department", "delete", department, "s_caption", "История: склад", nullptr}};
         }},
        {"an acceptor takes a receipt line into a new stock row", "vashtina", [&](Connection& c) {
             const long long line = addLine(3);
             // Accepting a line of 3 logs two rows: the line's accept flag going from false to
             // true, and a new stock row with count 3.
             acceptIntoStock(c, line);
             return std::vector<Logged>{{"stk_stocks.spec_in", "update", line, "accept", "false", "true"},
                                        {"stk_stocks.stock", "insert", stockRow(), "count", nullptr, "3"}};
         }},
        {"a master's acceptance adds to the stock row", "master", [&](Connection& c) {
             acceptIntoStock(c, addLine(2));
             // The second line adds its 2 to the existing row: 3 + 2 = 5.
             return std::vector<Logged>{{"stk_stocks.stock", "update", stockRow(), "count", "3", "5"}};
         }},
        {"a master divides a record between its crew (a routine running as its owner)", "master", [&](Connection& c) {
             record = addRecord(5);
             // The crew row is written on the test connection, so only what the routine does is
             // expected under the step's login.
             exec(*db, "insert into accounts_dep.person_temp(id_smena, id_person) values(:r, 17)", {{"r", record}});
             // The routine runs as its owner, yet its rows must carry the session's login: the
             // record's 6 becomes 3.000 and a new record for the crew member gets 3.000.
             exec(c, "select accounts_dep.divide_between_person(:r)", {{"r", record}});
             const long long share = number(*db, "select id from accounts_dep.smena where data = date '2047-02-03' "
                                                 "and w_id <> 5");
             return std::vector<Logged>{{"accounts_dep.smena", "update", record, "kol_vo", "6", "3.000"},
                                        {"accounts_dep.smena", "insert", share, "kol_vo", nullptr, "3.000"}};
         }},
        {"an acceptor accepts the record through its routine", "lumirova", [&](Connection& c) {
             // Acceptance through the routine logs only ok going from "no" to "ok".
             exec(c, "select accounts_dep.smena__accept_row_hwo(:r)", {{"r", record}});
             return std::vector<Logged>{{"accounts_dep.smena", "update", record, "ok", "no", "ok"}};
         }},
        {"a master deletes a record", "master", [&](Connection& c) {
             const long long other = addRecord(7);
             exec(c, "delete from accounts_dep.smena where id = :r", {{"r", other}});
             return std::vector<Logged>{{"accounts_dep.smena", "delete", other, "w_id", "7", nullptr}};
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Taken before the step runs, so only that step's rows are checked.
        const long long before = lastLogId();
        auto c = logIn(change.login);
        for (const Logged& expected : change.act(*c)) expectLogged(before, change.login, expected);
    }
}

TEST_F(ChangeHistoryTest, AnUpdateThatChangesNoValueLeavesNoRow)
{
    const long long record = addRecord(5);
    auto c = logIn("master");
    const long long before = lastLogId();
    // kol_vo gets its own value and time is already 8, so the update changes nothing and must
    // leave no log row.
    exec(*c, "update accounts_dep.smena set kol_vo = kol_vo, time = 8 where id = :r", {{"r", record}});
    EXPECT_EQ(number(*db, "select count(*) from erp_audit.change_log where id > :before "
                          "and table_name = 'accounts_dep.smena' and row_key = jsonb_build_object('id', :r::bigint)",
                     {{"before", before}, {"r", record}}), 0);
}

}  // namespace
