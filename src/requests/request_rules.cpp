#include "requests/request_rules.h"

#include "data/command.h"
#include "data/query.h"

namespace request_rules {

int lockedLinesInWork(Connection& connection, Query& cnt_order_in, long long requestId)
{
    // Locking the request row holds back new lines (their reference check shares that row);
    // locking the lines holds back a change of their state.
    Command lock(&connection);
    lock.setSql("SELECT id FROM mnf_app.app_doc WHERE id = :id FOR UPDATE");
    lock.setParam("id", requestId);
    lock.execute();
    lock.setSql("SELECT id FROM mnf_app.app_spec WHERE id_app_doc = :id FOR UPDATE");
    lock.execute();

    cnt_order_in.close();
    cnt_order_in.setParam("id_app_doc", requestId);
    cnt_order_in.open();
    return cnt_order_in.field("cnt").asInt();
}

LineState lockLine(Connection& connection, long long lineId)
{
    Query line(&connection);
    line.setSql("SELECT state FROM mnf_app.app_spec WHERE id = :id FOR UPDATE");
    line.setParam("id", lineId);
    line.open();
    if (line.isEmpty()) return LineState::Gone;
    return line.field("state").asInt64() == 0 ? LineState::New : LineState::InWork;
}

}  // namespace request_rules
