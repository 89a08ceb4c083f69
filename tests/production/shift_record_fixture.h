#pragma once

// A requisition of its own for each test of the shift record editor and the material window:
// a product (paint norm 0.25 per piece), a line for it in light grey (10 pieces) and one
// without a colour (40 pieces). Records are dated in 2043, which no demo row and no other
// suite uses. Numbers are shown as a Russian user sees them.
#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "production/production_journal.h"
#include "production/shift_record_editor.h"
#include "refbooks/personnel_list.h"
#include "sql/sql_test_util.h"
#include "support/app_fixture.h"
#include "support/user_input.h"
#include "technology/tech_process_list.h"
#include "technology/tech_process_operations.h"
#include "widgets/edits.h"
#include "widgets/lookup_combo.h"
#include "widgets/modal_script.h"

#include <QPushButton>
#include <QTest>
#include <QRadioButton>

#include <QDate>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

class ShiftRecordTest : public ::testing::Test {
protected:
    static constexpr int kWorker = 5;          // Попов Д. С., worker key 5
    static constexpr int kCrewMember = 17;     // Павлов К. А.
    static constexpr int kCutting = 1;         // "Резка" of the rack СТ-1800, kind 1, 12.5
    static constexpr int kAssembly = 5;        // the rack's finishing operations (kind 0)
    static constexpr int kPacking = 6;
    static constexpr int kRack = 1;            // Стеллаж СТ-1800
    static constexpr int kLightGrey = 21;      // paint RAL 7035, a colour

    void SetUp() override
    {
        app_fixture::ensureWindows();
        previousLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        db = test_db::open();
        editor = forms().Form11;
        journal = forms().Form45;
        journal->CurrentShift = 1;
        product = sqltest::insertId(*db, "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) "
                                         "values('Изделие записи смены (тест)', 1, 0) returning id");
        sqltest::exec(*db, "insert into cmn_gds_and_srv.gds_attr(id, f_color_qty) values(:p, 0.25)", {{"p", product}});
        doc = sqltest::insertId(*db, "insert into mnf_doc.doc(s_number, d_date) values(:n, current_date) returning id",
                                {{"n", QString("Т-%1").arg(product)}});
        lineGrey = addLine(kLightGrey, 10);
        linePlain = addLine(0, 40);
    }

    void TearDown() override
    {
        sqltest::purgeShiftRecords(*db, "id_doc = :d or i_id = :p", {{"d", doc}, {"p", product}});
        sqltest::exec(*db, "delete from accounts_dep.h_tabel where year = 2043");
        sqltest::exec(*db, "delete from stk_stocks.reserve where id_doc = :d", {{"d", doc}});
        sqltest::exec(*db, "delete from mnf_doc.doc where id = :d", {{"d", doc}});
        for (long long item : materials)
            sqltest::exec(*db, "delete from stk_stocks.stock where id_ii = :m", {{"m", item}});
        sqltest::exec(*db, "delete from mnf_operation.operation where id_gds_to = :p", {{"p", product}});
        for (long long item : materials)
            sqltest::exec(*db, "delete from cmn_inventory_items.inventory_items where id = :m", {{"m", item}});
        sqltest::exec(*db, "delete from cmn_inventory_items.inventory_items where id = :p", {{"p", product}});
        QLocale::setDefault(previousLocale_);
    }

    long long addLine(int colour, int quantity)
    {
        return sqltest::insertId(*db,
                                 "insert into mnf_doc.doc_item(id_doc, id_gds, id_gds_color, id_msm, f_qty) "
                                 "values(:d, :p, nullif(:c, 0), 1, :q) returning id",
                                 {{"d", doc}, {"p", product}, {"c", colour}, {"q", quantity}});
    }

    // A stored record of the product on a line of the test requisition, as the journal lists it.
    long long addRecord(long long line, int colour, const QString& quantity, QDate day, int hours = 8,
                        int operation = kCutting)
    {
        return sqltest::insertId(
            *db,
            "insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, ok, "
            "id_doc, id_doc_item, id_gds_use) values(:w, :p, :o, 12.5, :q, 0, :day, 1, :c, :h, 'no', :d, :l, :g) "
            "returning id",
            {{"w", kWorker}, {"p", product}, {"g", product}, {"o", operation}, {"q", quantity}, {"day", day},
             {"c", colour}, {"h", hours}, {"d", doc}, {"l", line}});
    }

    // The journal's "Изменить" on a stored record of that day: the editor opens for a change.
    void openChange(long long record, QDate day)
    {
        journal->DateT->setDate(day);
        journal->DateTChange();
        ASSERT_TRUE(journal->CurrentQuery->locate("id", record));
        editor->openForChange(*journal->CurrentQuery);
    }

    // Another workstation accepts the record while `act` runs here; true when `act` waited
    // for the acceptance to commit.
    bool acceptedMeanwhile(long long record, const std::function<void()>& act)
    {
        QString error;
        const bool waited = sqltest::race(
            forms().DataModule6->ADO_DB,
            [record](Connection& other) {
                sqltest::exec(other, "select accounts_dep.smena__accept_row_hwo(:id)", {{"id", record}});
            },
            act, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return waited;
    }

    // A material item (kind 2) that only this test uses.
    long long addMaterial(const QString& name)
    {
        const long long id = sqltest::insertId(
            *db, "insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) values(:n, 3, 2) returning id",
            {{"n", name}});
        materials.append(id);
        return id;
    }

    // The user picks the person in the personnel list with "Выбрать" (demo names: s_caption).
    static void pickPersonNext(ModalScript& script, int person, const QString& name)
    {
        script.expect<TForm5>([person, name](TForm5* w) {
            ASSERT_TRUE(w->dataset().locate("id", person));
            EXPECT_EQ(w->dataset().field("s_caption").asString(), name);
            w->Button2->click();
        });
    }
    // The user opens the rack's tech process with "Выбрать" and picks the operation with
    // "Выбрать" in its operations window, which closes both.
    static void pickOperationNext(ModalScript& script, int operation)
    {
        script.expect<TForm4>([&script, operation](TForm4* w) {
            ASSERT_TRUE(forms().DataModule6->proc_tech.locate("id", 1));
            script.expect<TForm33>([operation](TForm33* ops) {
                ASSERT_TRUE(forms().DataModule6->operation.locate("id", operation));
                ops->Button2->click();
            });
            w->Button2->click();
        });
    }

    // A new record's header filled by requisition "По ЗВП": line, worker, cutting, 8 hours.
    void fillNewRecord(long long line, QDate day)
    {
        showEditor();
        editor->openForNewRecord(day);
        editor->RG1ByRequisition->click();
        ASSERT_TRUE(user_input::choose(editor->LCB_id_doc, doc));
        ASSERT_TRUE(user_input::choose(editor->LCB_id_doc_item, line));
        ModalScript script;
        pickPersonNext(script, kWorker, QStringLiteral("Попов Д. С."));
        pickOperationNext(script, kCutting);
        editor->Button3->click();
        editor->Button4->click();
        editor->Edit6->setText(QStringLiteral("8"));
    }

    // The editor as the journal shows it, for the user's mouse and keys (Выход hides it).
    void showEditor()
    {
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    }

    QVariant column(long long record, const QString& name)
    {
        return sqltest::scalar(*db, QString("select %1::text from accounts_dep.smena where id = :id").arg(name), {{"id", record}});
    }
    long long recordsOfRequisition()
    {
        return sqltest::number(*db, "select count(*) from accounts_dep.smena where id_doc = :d", {{"d", doc}});
    }
    // The day cell of the worker's month row in shift 1, or -1 when there is no row.
    long long cell(int worker, QDate day)
    {
        const QVariant v = sqltest::scalar(*db,
                                           QString("select d%1 from accounts_dep.h_tabel where w_id=:w and smena=1 "
                                                   "and month=:m and year=:y")
                                               .arg(day.day()),
                                           {{"w", worker}, {"m", day.month()}, {"y", day.year()}});
        return v.isValid() ? v.toLongLong() : -1;
    }

    std::unique_ptr<Connection> db;
    TForm11* editor = nullptr;
    TForm45* journal = nullptr;
    long long product = 0;
    long long doc = 0;
    long long lineGrey = 0;
    long long linePlain = 0;
    QList<long long> materials;

private:
    QLocale previousLocale_;
};
