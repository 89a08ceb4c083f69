#pragma once

// Windows of the production requests over the test database. Each test makes its own
// requests (customer 4 and employee 3 of the demo data unless told) and lines, and works
// with the data module's app_doc open as the menu leaves it.
#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "sql/sql_test_util.h"
#include "support/app_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

class RequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_fixture::ensureWindows();
        dm = forms().DataModule6;
        dm->DecimalDelim = ".";   // as the version check at login reads it from ver
        db = test_db::open();
        dm->app_doc.open();
    }
    void TearDown() override
    {
        dm->app_spec.close();
        dm->app_doc.close();
        dm->app_doc.setSort({});
    }

    long long newRequest(long long customer = 4, long long employee = 3,
                         QDate mnf = QDate(2026, 3, 1), QDate out = QDate(2026, 3, 5))
    {
        return sqltest::insertId(*db,
                                 "insert into mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out) "
                                 "values(:jp, :p, :mnf, :out) returning id",
                                 {{"jp", customer}, {"p", employee}, {"mnf", mnf}, {"out", out}});
    }
    long long newLine(long long request, int state, long long item = 1, const char* cnt = "3")
    {
        return sqltest::insertId(*db,
                                 "insert into mnf_app.app_spec(id_ii, id_msm, cnt, id_app_doc, state) "
                                 "values(:ii, 1, :cnt, :doc, :state) returning id",
                                 {{"ii", item}, {"cnt", cnt}, {"doc", request}, {"state", state}});
    }
    long long count(const QString& sql, long long id)
    {
        return sqltest::number(*db, sql, {{"id", id}});
    }
    // Makes the request current in app_doc, reading the list again to see new rows.
    void select(long long request)
    {
        dm->app_doc.refresh();
        ASSERT_TRUE(dm->app_doc.locate("id", request));
    }

    TDataModule6* dm = nullptr;
    std::unique_ptr<Connection> db;
};
