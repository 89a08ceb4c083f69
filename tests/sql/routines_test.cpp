// Views and routines of the reference database as the client calls them, what they change,
// and the plant's login roles.

#include "sql_test_util.h"

#include "connection/data_module.h"
#include "data/transaction.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace sqltest;

namespace {

class RoutinesTest : public ::testing::Test {
protected:
    void SetUp() override { db = test_db::open(); }

    // A fresh shift record of worker 5 on cutting (operation 1 of item 1) for requisition
    // line 6, not yet accepted.
    long long addRecord(double qty, int defects, int hours = 8)
    {
        return insertId(*db,
            "insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok, "
            "prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) "
            "values(5, 1, 1, 12.5, :q, :b, date '2026-01-31', 3, 21, :h, localtimestamp, 'no', 0, 4, 6, 0, 1, 0) returning id",
            {{"q", qty}, {"b", defects}, {"h", hours}});
    }

    std::unique_ptr<Connection> db;
};

// Every view and routine answers on the demo data in the form the windows read it, with
// parameters bound as untyped literals.
TEST_F(RoutinesTest, ViewsAndRoutinesAnswerOnTheDemoData)
{
    struct Case { const char* sql; Binds params; const char* columns; };
    const Case cases[] = {
        {"select id, s_caption from accounts_dep.v_mnf_requisition order by s_caption", {}, "id,s_caption"},
        {"select id, id_doc, s_caption, id_gds, f_qty, s_gds_mc from accounts_dep.v_mnf_requisition_item where f_qty>0",
         {}, "id,id_doc,s_caption,id_gds,f_qty,s_gds_mc"},
        {"select id_gds as id, * from accounts_dep.v_mnf_req_gds req_gds", {},
         "id,id_gds,s_caption,f_qty_mnf,f_qty_need,s_gds_hl,id_gds_color,s_gds_color_hl,f_qty_smena,s_msm_ident"},
        {"select id, s_caption from accounts_dep.v_cmn_gds_in", {}, "id,s_caption"},
        {"select id, s_caption from cmn_department.v_department", {}, "id,s_caption"},
        {"select * from accounts_dep.get_doc_item_by_gds(:id_gds, :id_gds_color);", {{"id_gds", 1}, {"id_gds_color", 22}},
         "id,id_doc,s_caption,f_qty_need"},
        {"select * from accounts_dep.get_doc_item_by_gds(:id_gds, :id_gds_color);", {{"id_gds", 7}, {"id_gds_color", 0}},
         "id,id_doc,s_caption,f_qty_need"},
        {"select id::t_id, s_caption, 0::t_id as id_doc, 0::t_id as id_gds, 0::t_float as f_qty, 0::t_code as s_gds_mc "
         "from accounts_dep.get_doc_item_caption_by_smena(1)", {}, "id,s_caption,id_doc,id_gds,f_qty,s_gds_mc"},
        {"select * from accounts_dep.get_gds_from_by_smena(:id_smena)", {{"id_smena", 27}}, "id,s_caption,b_is_color"},
        {"select res_qty.s_full_caption, res_qty.f_qty as f_qty_free "
         "from accounts_dep.get_reminder_qty_by_smena(:id_smena, :id_gds, 'free') res_qty;",
         {{"id_smena", 27}, {"id_gds", 14}}, "s_full_caption,f_qty_free"},
        {"select res_qty.s_full_caption, res_qty.f_qty as f_qty_free "
         "from accounts_dep.get_reminder_qty_by_smena(:id_smena, :id_gds, 'reserved') res_qty;",
         {{"id_smena", 27}, {"id_gds", 14}}, "s_full_caption,f_qty_free"},
        {"select sgu.id as id, vcgi.s_caption, cons_use.stock_s_caption, cons_use.s_caption as s_cons_use_hl, sgu.f_qty_use "
         "from accounts_dep.smena_gds_use sgu "
         "inner join cmn_gds_and_srv.gds_and_srv vcgi on vcgi.id = sgu.id_gds_use "
         "left join accounts_dep.show_consignment(sgu.id_gds_use) cons_use on cons_use.id = sgu.id_cons_use "
         "where sgu.id_smena = :id_smena", {{"id_smena", 12}}, "id,s_caption,stock_s_caption,s_cons_use_hl,f_qty_use"},
        {"select * from accounts_dep.show_consignment(14)", {}, "id,s_caption,stock_s_caption,s_full_caption"},
        // The export query of the tech processes: legacy relations and iif, unqualified.
        {"select inventory_items.MARKA, vid_oper.VID, oper.NAIMEN, iif(naimen=0,'Готовая продукция','Заготовки') as nmn, "
         "oper.CENA, oper.id, oper.i_id,\n oper.VID as oper_vid from OPER,inventory_items,VID_OPER "
         "where OPER.i_id=Inventory_items.id \nand oper.vid=vid_oper.id order by inventory_items.marka, vid_oper.vid, oper.naimen",
         {}, "marka,vid,naimen,nmn,cena,id,i_id,oper_vid"},
        // The journal of shift 2 through the legacy relations, for a day of the demo.
        {"select smena.id, s_caption fio, inventory_items.marka, vid_oper.vid, oper.naimen, "
         "(select s_caption from cmn_gds_and_srv.gds_and_srv gas where id=color) as s_caption_color "
         "from cmn_contractor.person person,accounts_dep.inventory_items,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper "
         "where smena.i_id=inventory_items.id and smena.o_id=oper.id and w_id=s_code::t_integer and "
         "oper.vid=vid_oper.id and smena.smena=2 and smena.data=:data and ok<>:ok",
         {{"data", QDate::currentDate().addDays(-4)}, {"ok", "ta"}}, "id,fio,marka,vid,naimen,s_caption_color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Query q(db.get());
        q.setSql(QString::fromUtf8(c.sql));
        bind(q, c.params);
        ASSERT_NO_THROW(q.open());
        EXPECT_GT(q.recordCount(), 0);
        QStringList names;
        for (int i = 0; i < q.fieldCount(); ++i) names << q.fieldName(i);
        EXPECT_EQ(names.join(','), QString::fromUtf8(c.columns));
    }
}

TEST_F(RoutinesTest, RequisitionLinesShowWhatIsStillToMake)
{
    // Line 2 asks for 50; its finishing operations (assembly 20+10+8, packing 12) made 38.
    EXPECT_DOUBLE_EQ(real(*db, "select f_qty from accounts_dep.v_mnf_requisition_item where id = 2"), 12.0);
    EXPECT_DOUBLE_EQ(real(*db, "select f_qty_need from accounts_dep.get_doc_item_by_gds(1, 22)"), 12.0);
    // Requisition 95 is completely made and no longer offered.
    EXPECT_EQ(number(*db, "select count(*) from accounts_dep.v_mnf_requisition where id = 1"), 0);
    // The caption of a record's line is found even when the line is closed.
    EXPECT_TRUE(scalar(*db, "select s_caption from accounts_dep.get_doc_item_caption_by_smena(1)")
                    .toString().startsWith("Заявка № 95"));

    Transaction t(*db);
    insertId(*db, "insert into accounts_dep.smena(w_id, i_id, o_id, kol_vo, brak, data, smena, id_doc, id_doc_item) "
                  "values(9, 1, 5, 13, 1, current_date, 1, 2, 2) returning id");
    EXPECT_EQ(number(*db, "select count(*) from accounts_dep.v_mnf_requisition_item where id = 2 and f_qty > 0"), 0);
    EXPECT_EQ(number(*db, "select count(*) from accounts_dep.get_doc_item_by_gds(1, 22)"), 0);
}

// The lists grouped once for all rows answer what the per-row formula answers: every line
// once with what its largest finishing operation made (0 without records), every receipt order
// once with its lines still to accept (0 when none wait).
TEST_F(RoutinesTest, GroupedListsAgreeWithThePerRowFormula)
{
    TDataModule6 dm;
    struct Case { const char* what; QString disagreeing; };
    const Case cases[] = {
        {"requisition lines",
         "select count(*) from mnf_doc.doc_item di full join mnf_doc.v_doc_item_state st on st.id = di.id "
         "where st.id is null or di.id is null or st.f_qty_made is distinct from "
         "(select coalesce(max(m.f_qty_made), 0) from mnf_doc.v_doc_item_op_made m "
         " where m.id_doc_item = di.id and m.id_state = 0)"},
        {"receipt orders",
         // Suites running beside this one add orders of their own: the orders the list shows are compared.
         "select count(*) from (" + dm.stock_in.sql() + ") l left join stk_stocks.stock_in si on si.id = l.id "
         "where si.id is null or l.cnt_accept is distinct from "
         "(select count(*) from stk_stocks.spec_in sp where sp.id_stock_in = si.id and not sp.accept)"},
    };
    // The demo has lines with finishing records and orders with and without waiting lines; a
    // line without any record is added.
    Transaction t(*db);
    insertId(*db, "insert into mnf_doc.doc_item(id_doc, id_gds, id_msm, f_qty) values(4, 7, 1, 3) returning id");
    ASSERT_GT(number(*db, "select count(*) from mnf_doc.v_doc_item_state where f_qty_made > 0"), 0);
    ASSERT_GT(number(*db, "select count(*) from stk_stocks.stock_in si where not exists "
                          "(select 1 from stk_stocks.spec_in sp where sp.id_stock_in = si.id and not sp.accept)"), 0);
    ASSERT_GT(number(*db, "select count(*) from stk_stocks.spec_in where not accept"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(number(*db, c.disagreeing), 0);
    }
}

TEST_F(RoutinesTest, MaterialsOfARecordAreItsNormsItsProcessMaterialAndItsColour)
{
    Query q(db.get());
    q.setSql("select * from accounts_dep.get_gds_from_by_smena(:id_smena) order by id");
    q.setParam("id_smena", 27);   // cutting of a rack in light grey
    q.open();
    QStringList got;
    for (q.first(); !q.eof(); q.next())
        got << QStringLiteral("%1:%2").arg(q.field("id").asInt64()).arg(q.field("b_is_color").asInt());
    EXPECT_EQ(got.join(' '), "14:0 18:0 19:0 21:1");
}

TEST_F(RoutinesTest, BookingAndAcceptanceMoveTheRemainders)
{
    Transaction t(*db);
    auto free14 = [&] {
        return real(*db, "select f_qty from accounts_dep.get_reminder_qty_by_smena(27, :g, 'free')", {{"g", 14}});
    };
    auto reserved14 = [&] {
        return real(*db, "select f_qty from accounts_dep.get_reminder_qty_by_smena(27, :g, 'reserved')", {{"g", 14}});
    };
    auto stock14 = [&] { return real(*db, "select sum(count) from stk_stocks.stock where id_ii = 14"); };

    const double free0 = free14(), reserved0 = reserved14(), stock0 = stock14();
    ASSERT_GT(reserved0, 5.0);
    EXPECT_EQ(number(*db, "select count(*) from accounts_dep.get_reminder_qty_by_smena(-1, 14, 'free')"), 0);

    // Booking on a record of the requisition uses its reservation first; free stays.
    const long long record = addRecord(10, 0);
    exec(*db, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) values(:s, 14, 5)", {{"s", record}});
    EXPECT_NEAR(reserved14(), reserved0 - 5, 1e-9);
    EXPECT_NEAR(free14(), free0, 1e-9);
    EXPECT_NEAR(stock14(), stock0, 1e-9);

    // Acceptance writes the consumption off the stock and marks the record.
    exec(*db, "select accounts_dep.smena__accept_row_hwo(:id)\n", {{"id", record}});
    EXPECT_EQ(scalar(*db, "select ok from accounts_dep.smena where id = :id", {{"id", record}}).toString(), "ok");
    EXPECT_NEAR(stock14(), stock0 - 5, 1e-9);
    EXPECT_NEAR(free14(), free0, 1e-9);

    // Accepting again changes nothing.
    exec(*db, "select accounts_dep.smena__accept_row_hwo(:id)\n", {{"id", record}});
    EXPECT_NEAR(stock14(), stock0 - 5, 1e-9);
}

TEST_F(RoutinesTest, OutputIsDividedAmongTheCrew)
{
    Transaction t(*db);
    const long long record = addRecord(10, 2, 6);
    for (int person : {17, 28, 5})   // worker 5 is the record's own worker
        exec(*db, "insert into accounts_dep.person_temp(id_smena, id_person) values(:s_id,:p_id)",
             {{"s_id", record}, {"p_id", QString::number(person)}});

    exec(*db, "select accounts_dep.divide_between_person(:s_id)", {{"s_id", record}});

    Query q(db.get());
    q.setSql("select w_id, kol_vo, brak, time from accounts_dep.smena where data = date '2026-01-31' and smena = 3 "
             "and o_id = 1 order by w_id");
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    double total = 0;
    long long defects = 0;
    QStringList workers;
    for (q.first(); !q.eof(); q.next()) {
        workers << q.field("w_id").asString();
        total += q.field("kol_vo").asDouble();
        defects += q.field("brak").asInt64();
        EXPECT_EQ(q.field("time").asInt(), 6);
    }
    EXPECT_EQ(workers.join(','), "5,17,28");
    EXPECT_NEAR(total, 10.0, 1e-9);
    EXPECT_EQ(defects, 2);
    EXPECT_NEAR(real(*db, "select kol_vo from accounts_dep.smena where id = :id", {{"id", record}}), 3.334, 1e-9);
    // The crew's time-sheet cells hold their hours of that day.
    EXPECT_EQ(number(*db, "select d31 from accounts_dep.h_tabel where w_id = 17 and smena = 3 and month = 1 and year = 2026"), 6);
    EXPECT_EQ(number(*db, "select count(*) from accounts_dep.person_temp where id_smena = :id", {{"id", record}}), 0);

    // A second call finds no crew and divides nothing again.
    exec(*db, "select accounts_dep.divide_between_person(:s_id)", {{"s_id", record}});
    EXPECT_EQ(number(*db, "select count(*) from accounts_dep.smena where data = date '2026-01-31' and o_id = 1"), 3);
}

TEST_F(RoutinesTest, DividingAnUnknownOrAcceptedRecordFails)
{
    {
        Transaction t(*db);
        EXPECT_FALSE(errorState(*db, "select accounts_dep.divide_between_person(:s_id)", {{"s_id", -1}}).empty());
    }
    Transaction t(*db);
    EXPECT_FALSE(errorState(*db, "select accounts_dep.divide_between_person(:s_id)", {{"s_id", 1}}).empty());
}

TEST(PlantRolesTest, AWrongPasswordIsRefused)
{
    Connection c;
    c.setConnectionString(test_db::connectionStringFor("master", test_db::rolePassword() + "x"));
    EXPECT_THROW(c.open(), DbError);
}

}  // namespace
