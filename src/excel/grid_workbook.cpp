/*
 * Exports a data grid's open query into a new one-sheet workbook: a bold, grey-filled, bordered
 * title row built from the visible grid columns with their pixel widths, then each record's values
 * below it. cellValue types each value, so numbers and dates stay numbers and dates in the sheet.
 * The export stops with a message when the query is closed or too long for a sheet. Write failures
 * do not stop the loops; the first one is shown and the workbook is dropped unsaved, otherwise it
 * goes to showWorkbook.
 */
#include "excel/grid_workbook.h"

#include "data/query.h"
#include "excel/excel_writer.h"
#include "excel/xlsx_workbook.h"
#include "widgets/data_grid.h"
#include "widgets/dialogs.h"
#include "widgets/grid_export.h"

#include <QApplication>
#include <QCursor>

namespace {

// Excel's row limit per sheet; the title row takes one of these rows.
constexpr int kMaxSheetRows = 1048576;

// A null field gives an invalid QVariant, which the export skips, leaving the cell empty; the
// other cases yield the QVariant types XlsxWorkbook::write turns into numbers, dates and
// timestamps, and every remaining type becomes the field's display text.
QVariant cellValue(const Field& field)
{
    if (field.isNull()) return {};
    const FieldType type = field.type();
    if (isIntegerType(type)) return field.asInt64();
    if (isDecimalType(type) || type == FieldType::Float) return field.asDouble();
    if (type == FieldType::Date) return field.asDate();
    if (type == FieldType::Timestamp) return field.asDateTime();
    return field.displayText();
}

}  // namespace

void exportGridToWorkbook(DataGrid& grid)
{
    const Query* query = grid.query();
    if (!query || !query->isOpen()) {
        Dialogs::information(&grid, QStringLiteral("Экспорт"),
                             QStringLiteral("Список пуст: откройте его и повторите экспорт."));
        return;
    }
    // The title row is counted: 1048575 records fit, 1048576 do not.
    if (query->recordCount() + 1 > kMaxSheetRows) {
        Dialogs::warning(&grid, QStringLiteral("Экспорт"),
                         QStringLiteral("Строк больше, чем вмещает лист Excel.\n"
                                        "Отберите строки фильтром и повторите экспорт."));
        return;
    }
    std::unique_ptr<XlsxWorkbook> workbook = newWorkbook({QStringLiteral("Лист1")});
    if (!workbook) return;

    // The cursor is restored before any error box below, so the box is not shown under a wait
    // cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<int> shown = grid.shownColumns();
    const CellStyle title = CellStyle().bolded().filled(QColor(0xDD, 0xDD, 0xDD)).bordered();
    QString failure;
    // Keeps only the first failure, so writing goes on and the error box shows a single message.
    auto note = [&failure](const QString& message) {
        if (failure.isEmpty()) failure = message;
    };
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Columns are numbered by position among the shown columns, not by the grid's own column
        // index.
        const int column = static_cast<int>(i) + 1;
        const GridColumn& gridColumn = grid.columns()[shown[i]];
        note(workbook->write(1, column, 1, gridColumn.title, title));
        note(workbook->setColumnPixels(1, column, grid.columnWidth(shown[i])));
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const int field = query->fieldIndex(grid.columns()[shown[i]].field);
        // A grid column with no matching query field keeps just its title.
        if (field < 0) continue;
        for (int row = 0; row < query->recordCount(); ++row) {
            const QVariant value = cellValue(query->fieldAt(row, field));
            // Row 1 holds the titles, so record 0 lands on row 2.
            if (value.isValid()) note(workbook->write(1, static_cast<int>(i) + 1, row + 2, value));
        }
    }
    // Row 2, column 1 keeps one row above in view and no column to the left: only the title row is
    // frozen.
    workbook->freeze(1, 2, 1);
    QApplication::restoreOverrideCursor();

    if (!failure.isEmpty()) {
        Dialogs::error(&grid, QStringLiteral("Не удалось выгрузить список в Excel. Повторите экспорт; "
                                             "если ошибка повторится, сообщите администратору.\n%1")
                                  .arg(failure));
        return;
    }
    showWorkbook(std::move(workbook));
}

void installGridExport() { setGridExporter(exportGridToWorkbook); }
