// What each group of the plant's logins may do, asked of the server as that login: every
// statement either works or is refused with insufficient privilege (42501).

#include "sql_test_util.h"

#include "connection/user_rights.h"
#include "data/granted_rights.h"
#include "data/transaction.h"
#include "reports/report_queries.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace sqltest;

namespace {

enum Group { Admins = 1, Acceptors = 2, Masters = 4, Economist = 8 };
constexpr int Everybody = Admins | Acceptors | Masters | Economist;
constexpr int Writers = Admins | Acceptors | Masters;

struct Login { const char* name; Group group; };
constexpr Login kLogins[] = {{"sys", Admins}, {"irlena", Admins}, {"lumirova", Acceptors}, {"vashtina", Acceptors},
                             {"ulmerova", Acceptors}, {"master", Masters}, {"econom", Economist}};

// An UPDATE or DELETE matching no row is checked for privileges all the same.
struct Statement { const char* sql; int allowed; };
constexpr Statement kStatements[] = {
    {"select count(*) from accounts_dep.smena", Everybody},
    {"select count(*) from stk_stocks.stock", Everybody},
    {"select delim from ver", Everybody},
    // Reference books: administrators and masters.
    {"insert into cmn_contractor.jur_person(s_caption, s_full_caption, s_ogrn, s_inn) values('a','b','c','d')", Admins | Masters},
    {"update cmn_department.department set s_caption = s_caption where false", Admins | Masters},
    {"delete from cmn_inventory_items.inventory_items where false", Admins | Masters},
    {"update mnf_operation.operation_type set s_caption = s_caption where false", Admins | Masters},
    // Shift records, their consumption and crew: administrators and masters.
    {"update accounts_dep.smena set kol_vo = kol_vo where false", Admins | Masters},
    {"delete from accounts_dep.smena where false", Admins | Masters},
    {"delete from accounts_dep.smena_gds_use where false", Admins | Masters},
    {"delete from accounts_dep.person_temp where false", Admins | Masters},
    {"select accounts_dep.h_tabel_refresh_day(-1, 1, date '2026-01-01')", Admins | Masters},
    // Acceptance: administrators and acceptors, through the routine only.
    {"select accounts_dep.smena__accept_row_hwo(-1)", Admins | Acceptors},
    // Warehouse, requests, tech processes: everybody but the economist.
    {"insert into stk_stocks.stock_in(id_doc) values('x')", Writers},
    {"update stk_stocks.stock set count = count where false", Writers},
    {"delete from stk_stocks.spec_in where false", Writers},
    {"delete from mnf_app.app_doc where false", Writers},
    {"update mnf_app.app_spec set id = id where false", Writers},
    {"delete from mnf_proc_tech.proc_tech where false", Writers},
    {"delete from mnf_operation.operation where false", Writers},
    // Time-sheet cells and the build stamp only through their routines; the separator is the
    // administrators'.
    {"update accounts_dep.h_tabel set d1 = d1 where false", 0},
    {"update ver set d = d, t = t", 0},
    {"insert into ver(d, t) values(1, 1)", 0},
    {"delete from ver", 0},
    {"update ver set delim = delim", Admins},
    // The kept made quantities of the requisition lines: only the shift records' triggers.
    {"delete from mnf_doc.doc_item_made_qty where false", 0},
    {"select mnf_doc.doc_item_made_refresh(array[]::numeric[])", 0},
    {"select ver_advance(0, 0)", Everybody},
    // The change history: administrators read it; only the database's own trigger writes it.
    {"select count(*) from erp_audit.change_log", Admins},
    {"insert into erp_audit.change_log(changed_at, login, table_name, row_key, action) "
     "values(now(), 'sys', 'adm_role.roles', '{}', 'insert')", 0},
    {"update erp_audit.change_log set login = 'sys' where false", 0},
    {"delete from erp_audit.change_log where false", 0},
    {"select erp_audit.set_logging(false)", 0},
};

void expectRights(Connection& c, int group)
{
    for (const Statement& s : kStatements) {
        SCOPED_TRACE(s.sql);
        Transaction t(c);
        EXPECT_EQ(errorState(c, s.sql), (s.allowed & group) ? "" : "42501");
    }
}

TEST(PlantRightsTest, EveryLoginMayRunWhatItsGroupMayAndIsRefusedTheRest)
{
    for (const Login& login : kLogins) {
        SCOPED_TRACE(login.name);
        auto c = logIn(login.name);
        expectRights(*c, login.group);
    }
}

// The summary reports run under each login's own grants, and the login window's reading of the
// grants agrees: every group reads them; a role that may not read the consumption may not.
TEST(PlantRightsTest, EveryLoginReadsTheSummaryReportsAndTheGrantCheckAgrees)
{
    const Binds period{{"date_from", QDate(2049, 1, 1)}, {"date_to", QDate(2049, 12, 31)}, {"id_department", 0}};
    const char* reports[] = {report_queries::kPay, report_queries::kOutput, report_queries::kConsumption};
    for (const Login& login : kLogins) {
        SCOPED_TRACE(login.name);
        auto c = logIn(login.name);
        for (const char* sql : reports) EXPECT_EQ(errorState(*c, sql, period), "");
        EXPECT_TRUE(withGrants(UserRights{}, GrantedRights::read(*c)).reports);
    }

    auto admin = test_db::open();
    Transaction rolledBack(*admin);
    exec(*admin, "create role erp_test_no_consumption nologin");
    exec(*admin, "grant usage on schema accounts_dep, cmn_contractor, cmn_inventory_items, mnf_operation "
                 "to erp_test_no_consumption");
    exec(*admin, "grant select on accounts_dep.smena, cmn_contractor.person, mnf_operation.operation "
                 "to erp_test_no_consumption");
    exec(*admin, "set local role erp_test_no_consumption");
    EXPECT_FALSE(withGrants(UserRights{}, GrantedRights::read(*admin)).reports);
    EXPECT_EQ(errorState(*admin, report_queries::kConsumption, period), "42501");
}

TEST(PlantRightsTest, ANewLoginBecomesAMasterWithOneGrant)
{
    auto admin = test_db::open();
    exec(*admin, "select set_config('erp_test.password', :pw, false)", {{"pw", test_db::rolePassword()}});
    exec(*admin, "drop role if exists erp_test_newcomer");
    exec(*admin, "do $$ begin execute format('create role erp_test_newcomer login password %L', "
                 "current_setting('erp_test.password')); end $$");
    exec(*admin, "grant erp_masters to erp_test_newcomer");
    {
        auto c = logIn("erp_test_newcomer");
        expectRights(*c, Masters);
    }
    exec(*admin, "drop role erp_test_newcomer");
}

TEST(PlantRightsTest, TheBuildStampOnlyMovesForward)
{
    auto c = logIn("econom");
    Transaction t(*c);
    const auto stamp = [&] { return number(*c, "select d::bigint * 100000 + t from ver"); };
    exec(*c, "select ver_advance(:d, :t)", {{"d", 29991231}, {"t", 500}});
    EXPECT_EQ(stamp(), 29991231LL * 100000 + 500);
    exec(*c, "select ver_advance(:d, :t)", {{"d", 29991231}, {"t", 499}});
    exec(*c, "select ver_advance(:d, :t)", {{"d", 20000101}, {"t", 86000}});
    EXPECT_EQ(stamp(), 29991231LL * 100000 + 500);
    exec(*c, "select ver_advance(:d, :t)", {{"d", 29991231}, {"t", 501}});
    EXPECT_EQ(stamp(), 29991231LL * 100000 + 501);
}

}  // namespace
