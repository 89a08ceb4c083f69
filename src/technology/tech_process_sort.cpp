/*
 * Maps a click on a column title of the tech process list to that list's next sort, taken from a
 * fixed table.
 */
#include "technology/tech_process_sort.h"

namespace {
struct TitleSort {
    const char* field;
    const char* ascending;
    const char* descending;
};

constexpr TitleSort sorts[] = {
    {"id", "id ASC", "id DESC, s_ii ASC"},
    {"s_ii", "s_ii ASC", "s_ii DESC, id ASC"},
    {"s_gds", "s_gds ASC", "s_gds DESC, id ASC"},
    {"s_caption", "s_caption  ASC", "s_caption DESC, s_ii, id ASC"},
    {"full_price", "full_price, s_ii, id ASC", "full_price DESC, s_ii, id ASC"},
};
}  // namespace

QString techProcessTitleSort(const QString& field, const QString& currentSort)
{
    // Any DESC anywhere in the current sort counts. Example: after "s_gds DESC, id ASC", a click
    // on "id" yields "id ASC". After "full_price, s_ii, id ASC", which has no DESC, a click on
    // "full_price" yields "full_price DESC, s_ii, id ASC".
    const bool descending = currentSort.contains(QStringLiteral("DESC"));
    for (const TitleSort& s : sorts)
        if (field == QLatin1String(s.field))
            return QString::fromLatin1(descending ? s.ascending : s.descending);
    // A field missing from the table leaves the caller with an empty string.
    return {};
}
