#pragma once

class Connection;
class Query;

// The rules that keep what production has taken over: a line in work is neither changed nor
// deleted, and neither is its request. The checks lock the rows they judge, so a caller that
// runs them inside its Transaction acts on what they saw until it commits.
namespace request_rules {

// Lines of the request taken into work, read afresh by the request's own counting query
// (cnt_order_in); the request row and its lines stay locked until the transaction ends, so
// no line is taken into work or added in between.
int lockedLinesInWork(Connection& connection, Query& cnt_order_in, long long requestId);

enum class LineState { New, InWork, Gone };
// The line's state, with the line locked until the transaction ends.
LineState lockLine(Connection& connection, long long lineId);

}  // namespace request_rules
