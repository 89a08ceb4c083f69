/*
 * Reads three server permissions of the logged-in user in one query and copies its boolean columns
 * into a GrantedRights value.
 */
#include "connection/granted_rights.h"

#include "data/query.h"

GrantedRights readGrantedRights(Connection& connection)
{
    Query q(&connection);
    // In has_table_privilege, a comma list is met by any one of its privileges. So write needs
    // INSERT or UPDATE plus DELETE, and reports needs SELECT on all four tables the reports read.
    q.setSql("select has_table_privilege('accounts_dep.smena', 'INSERT, UPDATE') "
             "and has_table_privilege('accounts_dep.smena', 'DELETE') as write, "
             "has_function_privilege('accounts_dep.smena__accept_row_hwo(numeric)', 'EXECUTE') as accept, "
             "has_table_privilege('accounts_dep.smena', 'SELECT') "
             "and has_table_privilege('accounts_dep.smena_gds_use', 'SELECT') "
             "and has_table_privilege('cmn_contractor.person', 'SELECT') "
             "and has_table_privilege('mnf_operation.operation', 'SELECT') as reports");
    q.open();
    GrantedRights g;
    g.shiftRecordsWrite = q.field("write").asBool();
    g.shiftRecordsAccept = q.field("accept").asBool();
    g.reportsRead = q.field("reports").asBool();
    return g;
}
