#pragma once

#include <QList>

class LookupCombo;
class QWidget;

// Mouse wheel over an editor: while one of the given lookups has the window's focus, a step
// down acts as the Down key on it (next entry) and a step up as the Up key (previous entry).
// Otherwise the wheel does nothing, also over a lookup without the focus.
void wheelStepsLookups(QWidget* window, const QList<LookupCombo*>& lookups);
