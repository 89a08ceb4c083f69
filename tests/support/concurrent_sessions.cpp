/*
 * Detects sessions blocked on a lock by polling pg_stat_activity every 5 ms from an observer
 * connection of its own, matching backend pids whose wait_event_type is 'Lock'. waitUntilWaiting
 * polls until exactly the given number of sessions wait. actWhileHolding runs an action on the
 * calling thread while a helper thread watches one waiter, then commits the holder's open
 * transaction as soon as the waiter waits or the action ends.
 */
#include "support/concurrent_sessions.h"

#include "data/connection.h"
#include "data/query.h"
#include "support/test_db.h"

#include <QStringList>
#include <QThread>
#include <atomic>
#include <thread>

namespace concurrent_sessions {

namespace {

// The pids are bound as a PostgreSQL array literal, e.g. {4211,4212}, which the query casts to
// int[]; the query is closed before each new bind.
int waitingCount(Query& waiting, const QList<int>& pids)
{
    QStringList ids;
    for (int pid : pids) ids << QString::number(pid);
    waiting.close();
    waiting.setParam("pids", "{" + ids.join(',') + "}");
    waiting.open();
    return waiting.field(0).asInt();
}

}  // namespace

int backendPid(Connection& connection)
{
    Query pid(&connection);
    pid.setSql("select pg_backend_pid()");
    pid.open();
    return pid.field(0).asInt();
}

bool waitUntilWaiting(const QList<int>& pids, int count, int limitMs)
{
    auto observer = test_db::open();
    Query waiting(observer.get());
    waiting.setSql("select count(*) from pg_stat_activity "
                   "where pid = any(:pids::int[]) and wait_event_type = 'Lock'");
    // Only the sleeps count towards limitMs, so the real time can exceed it by the queries'
    // duration; a waiting count above `count` never matches.
    for (int waited = 0; waited < limitMs; waited += 5) {
        if (waitingCount(waiting, pids) == count) return true;
        QThread::msleep(5);
    }
    return false;
}

bool actWhileHolding(Connection& holder, int waiterPid, const std::function<void()>& action)
{
    std::atomic<bool> actionDone = false;
    std::atomic<bool> waited = false;
    std::thread releaser([&] {
        auto observer = test_db::open();
        Query waiting(observer.get());
        waiting.setSql("select count(*) from pg_stat_activity "
                       "where pid = any(:pids::int[]) and wait_event_type = 'Lock'");
        while (!actionDone) {
            if (waitingCount(waiting, {waiterPid}) == 1) {
                waited = true;
                break;
            }
            QThread::msleep(5);
        }
        // COMMIT goes to the holder's connection from this thread, while the action may be blocked
        // on the waiter's lock on the calling thread.
        holder.execSimple("COMMIT");
    });
    try {
        action();
    } catch (...) {
        actionDone = true;
        releaser.join();
        throw;
    }
    actionDone = true;
    releaser.join();
    return waited;
}

}  // namespace concurrent_sessions
