/*
 * Presents one TimesheetMonth as a flat Qt table. Its rows are the workers followed by a totals
 * row, and its columns follow the month's length. setMonth swaps in the whole month under a model
 * reset. data() dispatches by role; the display text comes from text(), which computes totals from
 * the month on every call instead of storing them. A month with year 0, the default, yields an
 * empty table.
 */
#include "production/timesheet_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

const QColor TimesheetModel::kWeekend(0xE4, 0xE4, 0xE4);
const QColor TimesheetModel::kDisagreement(0xFF, 0xA0, 0xA0);

void TimesheetModel::setMonth(TimesheetMonth month)
{
    // A full reset is used because both the number of rows and the number of day columns change
    // with the month.
    beginResetModel();
    month_ = std::move(month);
    endResetModel();
}

int TimesheetModel::dayOf(int column) const
{
    // Column 2 gives day 1. In a 30-day month column 32 is the hours column, so its day 31 is out
    // of range and 0 is returned.
    const int day = column - kFirstDayColumn + 1;
    return day >= 1 && day <= month_.days() ? day : 0;
}

int TimesheetModel::rowCount(const QModelIndex& parent) const
{
    // Year 0 means no month is loaded, as after a failed read, and then not even the totals row
    // shows.
    return parent.isValid() || month_.year == 0 ? 0 : totalsRow() + 1;
}

int TimesheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || month_.year == 0 ? 0 : daysColumn() + 1;
}

// Empty where nothing was worked, so the worked days stand out.
static QVariant hoursText(int hours) { return hours != 0 ? QVariant(hours) : QVariant(); }

QVariant TimesheetModel::text(int row, int column) const
{
    const int day = dayOf(column);
    // In the totals row the code and days-worked cells stay empty; only the label, the day sums
    // and the hour total show.
    if (row == totalsRow()) {
        if (column == kNameColumn) return QStringLiteral("Итого");
        if (day) return hoursText(month_.dayTotal(day));
        if (column == hoursColumn()) return month_.totalHours();
        return {};
    }
    // Only reached for rows below the totals row, since data() rejects rows past it.
    const TimesheetWorker& w = month_.workers[row];
    if (column == kNameColumn) return w.name;
    if (column == kKeyColumn) return w.key;
    if (day) return hoursText(w.hours[day - 1]);
    if (column == hoursColumn()) return w.totalHours();
    if (column == daysColumn()) return w.daysWorked();
    return {};
}

QVariant TimesheetModel::data(const QModelIndex& index, int role) const
{
    // A row equal to totalsRow() is the totals row and passes this check.
    if (!index.isValid() || index.row() > totalsRow()) return {};
    const int row = index.row(), column = index.column(), day = dayOf(column);
    const bool worker = row < totalsRow();
    switch (role) {
    case Qt::DisplayRole:
        return text(row, column);
    case Qt::TextAlignmentRole:
        return static_cast<int>(column == kNameColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::BackgroundRole:
        // A disagreement outranks weekend shading; the totals row gets weekend shading only.
        if (worker && day && month_.workers[row].disagrees(day)) return QBrush(kDisagreement);
        if (day && month_.isWeekend(day)) return QBrush(kWeekend);
        return {};
    case Qt::ToolTipRole:
        // The first number is the sheet's hours, the second the sum of the shift records for that
        // day.
        if (worker && day && month_.workers[row].disagrees(day))
            return QStringLiteral("В табеле %1 ч, по записям смены %2 ч. Проверьте записи этого дня.")
                .arg(month_.workers[row].hours[day - 1])
                .arg(month_.workers[row].recordHours[day - 1]);
        return {};
    case Qt::FontRole:
        if (!worker) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant TimesheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header and sections out of range fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::BackgroundRole && dayOf(section) && month_.isWeekend(dayOf(section))) return QBrush(kWeekend);
    if (role != Qt::DisplayRole) return {};
    if (section == kNameColumn) return QStringLiteral("Работник");
    if (section == kKeyColumn) return QStringLiteral("Таб. №");
    if (const int day = dayOf(section)) return day;
    // Only the hours and days columns are left at this point.
    return section == hoursColumn() ? QStringLiteral("Часы") : QStringLiteral("Дни");
}
