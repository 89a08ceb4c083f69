#pragma once

#include <QList>
#include <functional>

class Connection;

// Two workstations at the race point: one holds an open transaction, the other acts (on this
// thread, usually through a window) and may have to wait for it.
namespace concurrent_sessions {

int backendPid(Connection& connection);

// Waits until `count` of the sessions wait for a lock; false when they do not within the limit.
bool waitUntilWaiting(const QList<int>& pids, int count, int limitMs = 30000);

// Runs `action` while `holder` keeps its open transaction; a helper thread commits it as soon
// as the session `waiterPid` waits for a lock, or once the action ends without ever waiting.
// Returns whether the waiter had to wait.
bool actWhileHolding(Connection& holder, int waiterPid, const std::function<void()>& action);

}  // namespace concurrent_sessions
