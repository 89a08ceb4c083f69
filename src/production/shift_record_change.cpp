/*
 * Implements changeShiftRecord. In one transaction it locks the stored row with select for update,
 * refuses when the row is gone or already accepted, and otherwise runs the caller's change. It
 * commits only when neither step gave a refusal.
 */
#include "production/shift_record_change.h"

#include "data/query.h"
#include "data/transaction.h"
#include "widgets/dialogs.h"

namespace {

// The refusal for a record that may no longer change; empty when it may.
QString lockForChange(Connection& connection, long long recordId)
{
    Query record(&connection);
    record.setSql("select ok from accounts_dep.smena where id = :id for update");
    record.setParam("id", recordId);
    record.open();
    if (record.isEmpty())
        return QStringLiteral("Запись смены удалена другим пользователем. Закройте окно и обновите журнал.");
    // The flag is trimmed, so a padded "ok" also counts as accepted.
    if (record.field("ok").asString().trimmed() == QStringLiteral("ok"))
        return QStringLiteral("Запись смены уже принята другим пользователем и больше не меняется. "
                              "Закройте окно и обновите журнал.");
    return {};
}

}  // namespace

bool changeShiftRecord(QWidget* parent, Connection& connection, long long recordId,
                       const std::function<QString()>& change)
{
    QString refusal;
    {
        Transaction transaction(connection);
        if (recordId != 0) refusal = lockForChange(connection, recordId);
        // change runs only when the lock gave no refusal.
        if (refusal.isEmpty()) refusal = change();
        if (refusal.isEmpty()) transaction.commit();
    }
    if (refusal.isEmpty()) return true;
    Dialogs::error(parent, refusal);
    return false;
}
