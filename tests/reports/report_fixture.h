#pragma once

// A small plant of known sums in March 2049 (a year no other suite dates records in): four
// workers in two departments, one product with a costed, normed operation and a second
// operation, two materials, and records whose pay, output and consumption are computed by hand in the tests.
#include "sql/sql_test_util.h"
#include "support/app_fixture.h"
#include "support/test_db.h"

#include <QDate>
#include <gtest/gtest.h>

class ReportFixture : public ::testing::Test {
protected:
    static constexpr int kA = 904901, kB = 904902, kC = 904903, kE = 904904;
    const QDate from{2049, 3, 1}, to{2049, 3, 31};

    void SetUp() override
    {
        app_fixture::ensureWindows();
        db = test_db::open();
        sqltest::purgeShiftRecords(*db, "extract(year from data) = 2049");
        sqltest::exec(*db, "delete from accounts_dep.h_tabel where year = 2049");
        sqltest::exec(*db, "delete from cmn_contractor.person where s_code in ('904901','904902','904903','904904')");
        sqltest::exec(*db, "delete from mnf_operation.operation where id_inventory_items in "
                           "(select id from cmn_inventory_items.inventory_items where marka like 'Отчетное изделие%')");
        sqltest::exec(*db, "delete from stk_stocks.stock where id_ii in "
                           "(select id from cmn_inventory_items.inventory_items where marka like 'Отчетн%')");
        sqltest::exec(*db, "delete from cmn_inventory_items.inventory_items where marka like 'Отчетн%'");
        sqltest::exec(*db, "delete from cmn_department.department where s_caption like 'Цех отчетов%'");

        shop = sqltest::insertId(*db, "insert into cmn_department.department(s_caption) values('Цех отчетов (тест)') returning id");
        otherShop = sqltest::insertId(*db, "insert into cmn_department.department(s_caption) values('Цех отчетов 2 (тест)') returning id");
        person(kA, "Аксенов (тест отчетов)", shop);
        person(kB, "Борисов (тест отчетов)", shop);
        person(kC, "Власов (тест отчетов)", shop);
        person(kE, "Горин (тест отчетов)", otherShop);
        product = sqltest::insertId(*db, "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) "
                                         "values('Отчетное изделие (тест)', 3, 0) returning id");
        material = sqltest::insertId(*db, "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) "
                                          "values('Отчетный материал (тест)', 3, 2) returning id");
        paint = sqltest::insertId(*db, "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) "
                                       "values('Отчетная краска (тест)', 3, 2) returning id");
        sqltest::exec(*db, "insert into stk_stocks.stock(id_stock, id_ii, count) values(6, :m, 1000), (6, :p, 1000)",
                      {{"m", material}, {"p", paint}});
        // Cutting at 10 a piece takes half a unit of the material per piece; welding at 4 none.
        cutting = sqltest::insertId(*db,
                                    "insert into mnf_operation.operation(id_type, id_state, price, id_inventory_items, "
                                    "id_gds_to, id_gds_from, f_qty_from) values(1, 0, 10, :p, :p, :m, 0.5) returning id",
                                    {{"p", product}, {"m", material}});
        welding = sqltest::insertId(*db,
                                    "insert into mnf_operation.operation(id_type, id_state, price, id_inventory_items) "
                                    "values(3, 1, 4, :p) returning id",
                                    {{"p", product}});
    }

    void person(int code, const QString& name, long long department)
    {
        sqltest::exec(*db, "insert into cmn_contractor.person(s_caption, id_department, s_code) values(:n, :d, :c)",
                      {{"n", name}, {"d", department}, {"c", QString::number(code)}});
    }

    long long record(int worker, long long operation, double price, int pieces, int defects, int hours, QDate day)
    {
        return sqltest::insertId(*db,
                                 "insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, time) "
                                 "values(:w, :i, :o, :c, :k, :b, :d, 1, :t) returning id",
                                 {{"w", worker}, {"i", product}, {"o", operation}, {"c", price}, {"k", pieces},
                                  {"b", defects}, {"d", day}, {"t", hours}});
    }
    void accept(long long id)
    {
        sqltest::exec(*db, "select accounts_dep.smena__accept_row_hwo(:id)", {{"id", id}});
    }

    // The records of the sums below:
    //  A's record of 12 pieces, 2 defects, 8 hours at 10, with B as crew, divided by the
    //    server: A and B each 6 pieces, 1 defect, 8 hours, pay (6-1)*10 = 50;
    //  C: 5 pieces at 10, 4 hours, pay 50, 3 units of the material booked (norm 5*0.5 = 2.5)
    //    and 2 of the paint (no norm);
    //  C: 7 pieces not accepted (left out);
    //  E (the other shop): 10 pieces, 1 defect of welding at 4, 6 hours, pay 36;
    //  A: 3 pieces in April (outside the period).
    void makeRecords()
    {
        const long long crewRecord = record(kA, cutting, 10, 12, 2, 8, QDate(2049, 3, 10));
        sqltest::exec(*db, "insert into accounts_dep.person_temp(id_smena, id_person) "
                           "select :s, id from cmn_contractor.person where s_code = :c",
                      {{"s", crewRecord}, {"c", QString::number(kB)}});
        ASSERT_EQ(sqltest::number(*db, "select accounts_dep.divide_between_person(:s)", {{"s", crewRecord}}), 1);
        const long long booked = record(kC, cutting, 10, 5, 0, 4, QDate(2049, 3, 11));
        sqltest::exec(*db, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) "
                           "values(:s, :g, 3), (:s, :p, 2)",
                      {{"s", booked}, {"g", material}, {"p", paint}});
        record(kC, cutting, 10, 7, 0, 5, QDate(2049, 3, 12));
        const long long other = record(kE, welding, 4, 10, 1, 6, QDate(2049, 3, 12));
        const long long april = record(kA, cutting, 10, 3, 0, 2, QDate(2049, 4, 1));
        Query divided(db.get());
        divided.setSql("select id from accounts_dep.smena where data = '2049-03-10'");
        divided.open();
        QList<long long> accepted{booked, other, april};
        for (divided.first(); !divided.eof(); divided.next()) accepted.append(divided.field("id").asInt64());
        for (long long id : accepted) accept(id);
    }

    std::unique_ptr<Connection> db;
    long long shop = 0, otherShop = 0, product = 0, material = 0, paint = 0, cutting = 0, welding = 0;
};

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }
