/*
 * Exports the legacy operation list from the given query to a spreadsheet through the Excel
 * helpers, one sheet row per record. The query is opened first and its closing is tied to scope.
 * The hourglass stays up until the function returns.
 */
#include "technology/legacy_operations_export.h"

#include "data/query.h"
#include "excel/excel_writer.h"
#include "data/number_text.h"

#include <QApplication>

namespace {
// The hourglass for the length of the export, whatever way it ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Closes the query on every way out, including the early return when no spreadsheet could be
// opened.
struct CloseAfter {
    Query& query;
    ~CloseAfter() { query.close(); }
};
}  // namespace

QString legacyOperationsSql()
{
    return QStringLiteral(
        "select inventory_items.MARKA, vid_oper.VID, oper.NAIMEN, iif(naimen=0,'Готовая продукция','Заготовки') as nmn, oper.CENA, oper.id, oper.i_id,\n"
        " oper.VID as oper_vid from OPER,inventory_items,VID_OPER where OPER.i_id=Inventory_items.id \n"
        "and oper.vid=vid_oper.id order by inventory_items.marka, vid_oper.vid, oper.naimen");
}

void exportLegacyOperations(Query& operations)
{
    const WaitCursor waiting;
    operations.open();
    const CloseAfter closing{operations};
    // When ExcelOpen returns -1, nothing is written; the destructors close the query and restore
    // the cursor.
    if (ExcelOpen(QString()) == -1) return;

    operations.first();
    const QString titles[] = {QStringLiteral("Марка"), QStringLiteral("Операция"), QStringLiteral("Цена"),
                              QStringLiteral("Вид")};
    for (int column = 1; column <= 4; ++column) ExcelWrite(1, column, 1, titles[column - 1], 1);
    // Row 1 holds the titles, so the first operation goes to row 2.
    for (int row = 2; !operations.eof(); operations.next(), ++row) {
        ExcelWrite(1, 1, row, operations.field("MARKA").asString(), 1);
        ExcelWrite(1, 2, row, operations.field("VID").asString(), 1);
        ExcelWrite(1, 3, row, numberText(operations.field("CENA").asDouble()), 1);
        // The kind is worked out from NAIMEN here: 0 is finished products, anything else is
        // blanks.
        ExcelWrite(1, 4, row,
                   operations.field("NAIMEN").asInt() == 0 ? QStringLiteral("Готовая продукция")
                                                           : QStringLiteral("Заготовки"),
                   1);
    }
    ExcelVisible(true);
}
