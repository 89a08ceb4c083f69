#pragma once

#include <QString>
#include <functional>

class Connection;
class QWidget;

// Every change of a stored shift record and of its consumption and crew runs through here:
// in one transaction, the record is locked first (an acceptance in flight on another
// workstation is waited for, and one that follows waits for this change), then `change` runs
// unless the record was accepted or deleted meanwhile. `change` returns the text of its own
// refusal, empty when it has changed what it should. A refusal rolls everything back and is
// shown in the error box after the locks are gone; the window keeps what the user typed.
// A record id of 0 (a record not yet stored) locks nothing. Returns true when committed;
// throws DbError.
bool changeShiftRecord(QWidget* parent, Connection& connection, long long recordId,
                       const std::function<QString()>& change);
