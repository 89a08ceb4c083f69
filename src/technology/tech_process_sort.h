#pragma once

#include <QString>

// The tech process list's sort after a click on the title of the column showing `field`:
// the ascending form when the current sort is descending, otherwise the descending form.
// Empty for a field without a sort.
QString techProcessTitleSort(const QString& field, const QString& currentSort);
