#pragma once

// The technology windows over the test database. Each test makes its own items, tech
// processes and operations under unique names, and works with the data module's proc_tech
// open as the main menu leaves it.
#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "sql/sql_test_util.h"
#include "support/app_fixture.h"
#include "technology/operation_editor.h"
#include "technology/tech_process_list.h"
#include "technology/tech_process_operations.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

class TechnologyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_fixture::ensureWindows();
        dm = forms().DataModule6;
        dm->DecimalDelim = ".";   // as the version check at login reads it from ver
        db = test_db::open();
        list = forms().Form4;
        operations = forms().Form33;
        editor = forms().Form10;
        list->Tag = 0;
        dm->proc_tech.open();
    }
    void TearDown() override
    {
        list->Edit1->clear();
        dm->operation.close();
        dm->proc_tech.close();
        QLocale::setDefault(previousLocale_);
    }

    // A text no other test or run uses, starting with `base`.
    static QString unique(const QString& base)
    {
        static const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch(), 36);
        static int counter = 0;
        return base + stamp + QString::number(++counter);
    }
    // kind: 0 product, 2 material.
    long long newItem(const QString& marka, int kind)
    {
        return sqltest::insertId(*db,
                                 "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) "
                                 "values(:m, (select min(id) from cmn_inventory_items.nomenclature), :k) returning id",
                                 {{"m", marka}, {"k", kind}});
    }
    long long newTechProcess(const QString& caption, const QVariant& product, const QVariant& material)
    {
        return sqltest::insertId(*db,
                                 "insert into mnf_proc_tech.proc_tech(s_caption, id_inventory_items, id_gds) "
                                 "values(:c, :ii, :gds) returning id",
                                 {{"c", caption}, {"ii", product}, {"gds", material}});
    }
    long long newOperation(long long techProcess, long long item, int orderby, const char* price = "10",
                           int type = 1, int state = 1)
    {
        return sqltest::insertId(*db,
                                 "insert into mnf_operation.operation(id_type, id_state, price, id_inventory_items, "
                                 "id_proc_tech, orderby) values(:t, :s, :p, :ii, :pt, :o) returning id",
                                 {{"t", type}, {"s", state}, {"p", price}, {"ii", item}, {"pt", techProcess}, {"o", orderby}});
    }
    // A product, a material and a tech process of them; ids in the members below.
    long long newTechProcessWithItems(const QString& name)
    {
        productMarka = unique("Изд-");
        materialMarka = unique("Мат-");
        product = newItem(productMarka, 0);
        material = newItem(materialMarka, 2);
        return newTechProcess(name, product, material);
    }
    // Reads the list again and makes the tech process current.
    void select(long long techProcess)
    {
        dm->proc_tech.close();
        dm->proc_tech.open();
        ASSERT_TRUE(dm->proc_tech.locate("id", techProcess));
    }
    // The first column of the statement's first row as text ("" when none or null).
    QString scalarText(const QString& sql, long long id)
    {
        Query q(db.get());
        q.setSql(sql);
        q.setParam("id", id);
        q.open();
        return q.isEmpty() ? QString() : q.field(0).asString();
    }
    void useRussianNumbers() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    TDataModule6* dm = nullptr;
    std::unique_ptr<Connection> db;
    TForm4* list = nullptr;
    TForm33* operations = nullptr;
    TForm10* editor = nullptr;
    QString productMarka;
    QString materialMarka;
    long long product = 0;
    long long material = 0;

private:
    QLocale previousLocale_;
};
