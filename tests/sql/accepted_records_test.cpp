// An accepted shift record, its consumption and its crew are kept by the database itself:
// every statement that would change them is refused, also when it races the acceptance, while
// records not yet accepted change and go as before.

#include "sql_test_util.h"

#include <gtest/gtest.h>

using namespace sqltest;

namespace {

const std::string kRefused = "55000";

class AcceptedRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = test_db::open();
        purgeShiftRecords(*db, "extract(year from data) = 2045");
        // A material of its own, so that suites reading the stock at the same time see nothing.
        if (material == 0) {
            material = insertId(*db, "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) "
                                     "values('Материал принятых записей (тест)', 3, 2) returning id");
            // Stock to book from: consumption beyond the stock is refused on its own.
            exec(*db, "insert into stk_stocks.stock(id_stock, id_ii, count) values(6, :m, 100)", {{"m", material}});
        }
        record = insertId(*db, "insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, data, smena, time) "
                               "values(5, 1, 1, 4, date '2045-03-02', 1, 8) returning id");
        consumption = insertId(*db, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) "
                                    "values(:s, :m, 1) returning id", {{"s", record}, {"m", material}});
        crew = insertId(*db, "insert into accounts_dep.person_temp(id_smena, id_person) values(:s, 17) returning id",
                        {{"s", record}});
    }
    void TearDown() override
    {
        purgeShiftRecords(*db, "extract(year from data) = 2045");
        exec(*db, "delete from stk_stocks.stock where id_ii = :m", {{"m", material}});
        exec(*db, "delete from cmn_inventory_items.inventory_items where id = :m", {{"m", material}});
        material = 0;
    }

    // Acceptance marks the record last, and may write other columns with the mark.
    void accept(Connection& c) { exec(c, "update accounts_dep.smena set ok = 'ok', prize = 1 where id = :r", {{"r", record}}); }

    // The SQLSTATE of a statement about the record, its consumption row and its crew row; what
    // it changes is undone.
    std::string tried(const char* sql)
    {
        Transaction attempt(*db);
        return errorState(*db, QString::fromUtf8(sql), {{"r", record}, {"u", consumption}, {"p", crew}, {"m", material}});
    }

    std::unique_ptr<Connection> db;
    long long material = 0, record = 0, consumption = 0, crew = 0;
};

const char* const kChanges[] = {
    "update accounts_dep.smena set kol_vo = 9 where id = :r",
    "update accounts_dep.smena set time = 3, ok = 'no' where id = :r",
    "delete from accounts_dep.smena where id = :r",
    "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) values(:r, :m, 2)",
    "update accounts_dep.smena_gds_use set f_qty_use = 5 where id = :u",
    "update accounts_dep.smena_gds_use set id_smena = :r where id = :u",
    "delete from accounts_dep.smena_gds_use where id = :u",
    "insert into accounts_dep.person_temp(id_smena, id_person) values(:r, 28)",
    "delete from accounts_dep.person_temp where id = :p",
};

TEST_F(AcceptedRecordsTest, EveryChangeOfAnAcceptedRecordIsRefused)
{
    for (const char* sql : kChanges) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(tried(sql), "") << "a record not yet accepted still changes";
    }
    accept(*db);
    for (const char* sql : kChanges) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(tried(sql), kRefused);
    }
    EXPECT_EQ(number(*db, "select count(*) from accounts_dep.smena_gds_use where id_smena = :r", {{"r", record}}), 1);
    EXPECT_EQ(number(*db, "select count(*) from accounts_dep.person_temp where id_smena = :r", {{"r", record}}), 1);
}

// Consumption and crew of another record cannot be moved onto an accepted one.
TEST_F(AcceptedRecordsTest, NothingIsMovedOntoAnAcceptedRecord)
{
    const long long other = insertId(*db, "insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, data, smena) "
                                          "values(5, 1, 1, 4, date '2045-03-03', 1) returning id");
    const long long otherUse = insertId(*db, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) "
                                             "values(:s, :m, 1) returning id", {{"s", other}, {"m", material}});
    accept(*db);
    Transaction attempt(*db);
    EXPECT_EQ(errorState(*db, "update accounts_dep.smena_gds_use set id_smena = :r where id = :u",
                         {{"r", record}, {"u", otherUse}}),
              kRefused);
}

// Deleting a record not yet accepted still takes its consumption and crew with it.
TEST_F(AcceptedRecordsTest, ARecordNotYetAcceptedGoesWithItsRows)
{
    exec(*db, "delete from accounts_dep.smena where id = :r", {{"r", record}});
    EXPECT_EQ(number(*db, "select count(*) from accounts_dep.smena_gds_use where id = :u", {{"u", consumption}}), 0);
    EXPECT_EQ(number(*db, "select count(*) from accounts_dep.person_temp where id = :p", {{"p", crew}}), 0);
}

// Another workstation accepts the record; a change started meanwhile waits for the acceptance
// and is then refused, whichever table it writes.
TEST_F(AcceptedRecordsTest, AChangeRacingTheAcceptanceIsRefused)
{
    for (const char* sql : {"update accounts_dep.smena set kol_vo = 9 where id = :r",
                            "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) values(:r, :m, 2)",
                            "delete from accounts_dep.smena_gds_use where id = :u",
                            "insert into accounts_dep.person_temp(id_smena, id_person) values(:r, 28)"}) {
        SCOPED_TRACE(sql);
        std::string state;
        const bool waited = race(*db, [&](Connection& other) { accept(other); }, [&] { state = tried(sql); });
        EXPECT_TRUE(waited);
        EXPECT_EQ(state, kRefused);
        EXPECT_EQ(number(*db, "select kol_vo from accounts_dep.smena where id = :r", {{"r", record}}), 4);
        EXPECT_EQ(number(*db, "select count(*) from accounts_dep.smena_gds_use where id_smena = :r", {{"r", record}}), 1);
        EXPECT_EQ(number(*db, "select count(*) from accounts_dep.person_temp where id_smena = :r", {{"r", record}}), 1);
        purgeShiftRecords(*db, "id = :r", {{"r", record}});
        SetUp();
    }
}

}  // namespace
