#pragma once

#include "production/timesheet_month.h"

#include <QAbstractTableModel>
#include <QColor>

// The time-sheet as a table: one row per worker and a totals row below; the columns are the
// worker's name and code, the days of the month, the hours and the days worked. Weekends are
// shaded; a day cell that disagrees with the worker's shift records is marked, with the
// records' hours in its tooltip.
class TimesheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kKeyColumn = 1;
    static constexpr int kFirstDayColumn = 2;
    static const QColor kWeekend;
    static const QColor kDisagreement;

    using QAbstractTableModel::QAbstractTableModel;

    void setMonth(TimesheetMonth month);
    const TimesheetMonth& month() const { return month_; }

    int hoursColumn() const { return kFirstDayColumn + month_.days(); }
    int daysColumn() const { return hoursColumn() + 1; }
    int totalsRow() const { return static_cast<int>(month_.workers.size()); }
    // The day (1-based) a column shows, 0 for the other columns.
    int dayOf(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant text(int row, int column) const;

    TimesheetMonth month_;
};
