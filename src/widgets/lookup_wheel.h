#pragma once

#include <QList>

class LookupCombo;
class QWidget;

// Mouse wheel over an editor: while one of the given lookups has the window's focus, a step
// down anywhere over the window acts as the Down key on it (next entry, a choice that closes
// it up) and a step up as the Up key. With none of them focused the wheel changes nothing.
void wheelStepsLookups(QWidget* window, const QList<LookupCombo*>& lookups);
