#include "connection/granted_rights.h"

#include "data/query.h"

GrantedRights readGrantedRights(Connection& connection)
{
    Query q(&connection);
    q.setSql("select has_table_privilege('accounts_dep.smena', 'INSERT, UPDATE') "
             "and has_table_privilege('accounts_dep.smena', 'DELETE') as write, "
             "has_function_privilege('accounts_dep.smena__accept_row_hwo(numeric)', 'EXECUTE') as accept, "
             "has_table_privilege('erp_audit.change_log', 'SELECT') as history");
    q.open();
    GrantedRights g;
    g.shiftRecordsWrite = q.field("write").asBool();
    g.shiftRecordsAccept = q.field("accept").asBool();
    g.changeHistoryRead = q.field("history").asBool();
    return g;
}
