/*
 * Maps a Transaction onto BEGIN/COMMIT/ROLLBACK, or onto a numbered savepoint when the connection
 * already has a transaction open. done_ makes commit and rollback take effect once, so the
 * destructor rolls back only what was neither committed nor rolled back.
 */
#include "data/transaction.h"

#include "data/connection.h"

namespace {
// Never reset, so each savepoint in the program gets its own name: the second nested transaction
// uses erp_sp_2.
int savepointCounter = 0;
}

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    nested_ = connection_.inTransaction();
    if (nested_) {
        depthId_ = ++savepointCounter;
        connection_.execSimple("SAVEPOINT erp_sp_" + QByteArray::number(depthId_));
    } else {
        connection_.execSimple("BEGIN");
    }
}

Transaction::~Transaction()
{
    if (!done_) rollback();
}

void Transaction::commit()
{
    if (done_) return;
    // done_ is set before the statement runs, so a COMMIT that throws is not rolled back again by
    // the destructor.
    done_ = true;
    if (nested_)
        connection_.execSimple("RELEASE SAVEPOINT erp_sp_" + QByteArray::number(depthId_));
    else
        connection_.execSimple("COMMIT");
}

void Transaction::rollback()
{
    if (done_) return;
    done_ = true;
    try {
        if (nested_)
            connection_.execSimple("ROLLBACK TO SAVEPOINT erp_sp_" + QByteArray::number(depthId_));
        else
            connection_.execSimple("ROLLBACK");
    } catch (...) {
        // A rollback that fails (connection lost) leaves nothing committed either.
    }
}
