#pragma once

// Shift records and time-sheet rows of the test database. Tests work in years no demo row
// uses (2041 for the time-sheet, 2042 for the journal) and clear them first, so reruns on one
// database start clean.
#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "sql/sql_test_util.h"
#include "support/app_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

class ProductionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_fixture::ensureWindows();
        dm = forms().DataModule6;
        db = test_db::open();
        sqltest::purgeShiftRecords(*db, "extract(year from data) in (2041, 2042)");
        sqltest::exec(*db, "delete from accounts_dep.h_tabel where year in (2041, 2042)");
    }

    // A record of the demo operation 1 (its item and price), not accepted unless told.
    long long newRecord(int worker, QDate day, int shift, int hours, const QString& ok = "no")
    {
        return newRecordOn(*db, worker, day, shift, hours, ok);
    }
    // The same, stored through a connection of another workstation.
    static long long newRecordOn(Connection& c, int worker, QDate day, int shift, int hours, const QString& ok = "no")
    {
        return sqltest::insertId(
            c,
            "insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, data, smena, time, ok) "
            "select :w, o.id_inventory_items, o.id, o.price, 5, :d, :s, :t, :ok "
            "from mnf_operation.operation o where o.id = 1 returning id",
            {{"w", worker}, {"d", day}, {"s", shift}, {"t", hours}, {"ok", ok}});
    }

    // One consumption row of a material of this test, held in plenty by the raw materials
    // warehouse, so that booking and accepting it are never refused.
    void addConsumption(long long record)
    {
        if (material == 0) {
            material = sqltest::insertId(*db, "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) "
                                              "values('Материал журнала (тест)', 3, 2) returning id");
            sqltest::exec(*db, "insert into stk_stocks.stock(id_stock, id_ii, count) values(6, :m, 1000)",
                          {{"m", material}});
        }
        sqltest::exec(*db, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) values(:s, :g, 1)",
                      {{"s", record}, {"g", material}});
    }

    // The day cell of the worker's month row, or -1 when there is no row.
    long long cell(int worker, int shift, QDate day)
    {
        const QVariant v = sqltest::scalar(*db,
                                           QString("select d%1 from accounts_dep.h_tabel where w_id=:w and smena=:s "
                                                   "and month=:m and year=:y")
                                               .arg(day.day()),
                                           {{"w", worker}, {"s", shift}, {"m", day.month()}, {"y", day.year()}});
        return v.isValid() ? v.toLongLong() : -1;
    }

    // Month rows of the worker and shift.
    long long monthRows(int worker, int shift, QDate day)
    {
        return sqltest::number(*db, "select count(*) from accounts_dep.h_tabel where w_id=:w and smena=:s and month=:m and year=:y",
                               {{"w", worker}, {"s", shift}, {"m", day.month()}, {"y", day.year()}});
    }
    // The hours of all days of the month row.
    long long monthTotal(int worker, int shift, QDate day)
    {
        QString days = "d1";
        for (int d = 2; d <= 31; ++d) days += QString("+d%1").arg(d);
        return sqltest::number(*db, "select " + days + " from accounts_dep.h_tabel where w_id=:w and smena=:s and month=:m and year=:y",
                               {{"w", worker}, {"s", shift}, {"m", day.month()}, {"y", day.year()}});
    }

    bool exists(long long record)
    {
        return sqltest::number(*db, "select count(*) from accounts_dep.smena where id=:id", {{"id", record}}) == 1;
    }
    QString okOf(long long record)
    {
        return sqltest::scalar(*db, "select ok from accounts_dep.smena where id=:id", {{"id", record}}).toString();
    }

    TDataModule6* dm = nullptr;
    std::unique_ptr<Connection> db;
    long long material = 0;
};
