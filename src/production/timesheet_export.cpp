/*
 * Builds the month's time-sheet as a one-sheet workbook laid out like the on-screen grid, then
 * hands it on to be shown. Each write returns a message, and the note lambda keeps only the first
 * non-empty one. So every write still runs, and the sheet is finished even after a failure. The
 * rows are the title, a blank row, the column headings, one row per worker in the month's order,
 * and then the totals row. The hour totals are Excel formulas, each written together with the
 * value already summed in C++. If any write failed, an error dialog with the first message is
 * shown instead of the workbook.
 */
#include "production/timesheet_export.h"

#include "excel/excel_writer.h"
#include "excel/xlsx_workbook.h"
#include "production/timesheet_model.h"
#include "production/timesheet_month.h"
#include "widgets/dialogs.h"

namespace {

// Row 2 stays empty between the title and the column headings.
constexpr int kTitleRow = 1;
constexpr int kHeaderRow = 3;
constexpr int kFirstWorkerRow = 4;

// Excel's name of a 1-based column: 1 -> A, 27 -> AA.
QString columnLetters(int column)
{
    QString letters;
    // For 28, (28-1)%26 = 1 gives B and column becomes 27/26 = 1; then (1-1)%26 = 0 gives A, so
    // the result is AB. For 26 the first pass gives Z and the loop ends. A zero or negative column
    // yields an empty string.
    for (; column > 0; column = (column - 1) / 26) letters.prepend(QChar('A' + (column - 1) % 26));
    return letters;
}

// cellName(3, 4) is C4.
QString cellName(int column, int row) { return columnLetters(column) + QString::number(row); }

}  // namespace

void exportTimesheet(const TimesheetMonth& month)
{
    std::unique_ptr<XlsxWorkbook> book = newWorkbook({QStringLiteral("Табель")});
    // When no workbook is returned, the export ends here and this function shows no dialog.
    if (!book) return;
    const int days = month.days();
    // kFirstDayColumn is the grid's 0-based column of day 1, so day 1 lands in sheet column 3 (C),
    // after the name and code.
    const int firstDay = TimesheetModel::kFirstDayColumn + 1;   // columns of the sheet count from 1
    // For a 31-day month the days take columns 3..33, the hours column is 34 and the days column
    // 35.
    const int hoursColumn = firstDay + days, daysColumn = hoursColumn + 1;
    // With no workers the totals row is row 4, right under the headings.
    const int totalsRow = kFirstWorkerRow + static_cast<int>(month.workers.size());
    const CellStyle plain = CellStyle().bordered();
    const CellStyle weekend = plain.filled(TimesheetModel::kWeekend);
    const CellStyle total = plain.bolded();
    const CellStyle weekendTotal = total.filled(TimesheetModel::kWeekend);
    QString failure;
    auto note = [&failure](const QString& message) {
        // An empty message never overwrites, and a later failure never replaces the first one.
        if (failure.isEmpty()) failure = message;
    };
    auto dayStyle = [&month](int day, const CellStyle& weekday, const CellStyle& weekendDay) {
        return month.isWeekend(day) ? weekendDay : weekday;
    };

    note(book->write(1, 1, kTitleRow, QStringLiteral("Табель учёта рабочего времени: %1").arg(month.caption()),
                     CellStyle().bolded()));
    note(book->write(1, 1, kHeaderRow, QStringLiteral("Работник"), total));
    note(book->write(1, 2, kHeaderRow, QStringLiteral("Таб. №"), total));
    for (int day = 1; day <= days; ++day)
        note(book->write(1, firstDay + day - 1, kHeaderRow, day, dayStyle(day, total, weekendTotal)));
    note(book->write(1, hoursColumn, kHeaderRow, QStringLiteral("Часы"), total));
    note(book->write(1, daysColumn, kHeaderRow, QStringLiteral("Дни"), total));

    int row = kFirstWorkerRow;
    for (const TimesheetWorker& w : month.workers) {
        note(book->write(1, 1, row, w.name, plain));
        note(book->write(1, 2, row, w.key, plain));
        for (int day = 1; day <= days; ++day) {
            const int hours = w.hours[day - 1];
            // Days without hours are left blank rather than 0, so the COUNT formula below counts
            // only worked days, in step with daysWorked().
            note(book->write(1, firstDay + day - 1, row, hours != 0 ? QVariant(hours) : QVariant(),
                             dayStyle(day, plain, weekend)));
        }
        const QString dayCells = cellName(firstDay, row) + ':' + cellName(firstDay + days - 1, row);
        // dayCells covers only this row's day cells; for a 31-day month on row 4 it is C4:AG4.
        note(book->writeFormula(1, hoursColumn, row, "=SUM(" + dayCells + ")", w.totalHours(), total));
        note(book->writeFormula(1, daysColumn, row, "=COUNT(" + dayCells + ")", w.daysWorked(), total));
        ++row;
    }
    note(book->write(1, 1, totalsRow, QStringLiteral("Итого"), total));
    note(book->write(1, 2, totalsRow, QVariant(), total));
    const int lastWorkerRow = totalsRow - 1;
    for (int column = firstDay; column <= hoursColumn; ++column) {
        const int day = column - firstDay + 1;
        // For the hours column the month's grand total is used; day only matters for the day
        // columns.
        const double sum = column == hoursColumn ? month.totalHours() : month.dayTotal(day);
        const QString cells = cellName(column, kFirstWorkerRow) + ':' + cellName(column, lastWorkerRow);
        const CellStyle& style = column == hoursColumn ? total : dayStyle(day, total, weekendTotal);
        // With no workers the range would run from row 4 back to heading row 3, so a literal 0 is
        // written instead of a formula.
        if (month.workers.isEmpty()) note(book->write(1, column, totalsRow, 0, style));
        else note(book->writeFormula(1, column, totalsRow, "=SUM(" + cells + ")", sum, style));
    }
    // The days column gets no grand total, only a blank bold cell.
    note(book->write(1, daysColumn, totalsRow, QVariant(), total));

    note(book->setColumnPixels(1, 1, 220));
    note(book->setColumnPixels(1, 2, 60));
    for (int column = firstDay; column < hoursColumn; ++column) note(book->setColumnPixels(1, column, 28));
    note(book->setColumnPixels(1, hoursColumn, 48));
    note(book->setColumnPixels(1, daysColumn, 40));
    // The results of freeze and printA4Landscape are not passed to note, so they cannot block the
    // export.
    book->freeze(1, kFirstWorkerRow, firstDay);
    book->printA4Landscape(1);

    if (!failure.isEmpty()) {
        Dialogs::error(nullptr, QStringLiteral("Не удалось выгрузить табель в Excel. Повторите экспорт; "
                                               "если ошибка повторится, сообщите администратору.\n%1")
                                    .arg(failure));
        // The workbook is destroyed with book on return, and nothing is shown.
        return;
    }
    // Ownership of the workbook moves to showWorkbook.
    showWorkbook(std::move(book));
}
