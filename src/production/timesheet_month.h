#pragma once

#include <QList>
#include <QString>
#include <array>

class Connection;

// One worker's line of the monthly time-sheet: the hours of the sheet for each day and the
// hours of that worker's shift records of the day, which the sheet must equal.
struct TimesheetWorker {
    int key = 0;             // worker code (w_id)
    QString name;
    std::array<int, 31> hours{};
    std::array<int, 31> recordHours{};

    int totalHours() const;
    int daysWorked() const;
    // The sheet and the records disagree on this day (1-based).
    bool disagrees(int day) const { return hours[day - 1] != recordHours[day - 1]; }
};

// The time-sheet of one month for one shift (1, 2, 3, 4 = "Переработка") or for all (0).
struct TimesheetMonth {
    int year = 0;
    int month = 0;
    int shift = 0;
    QList<TimesheetWorker> workers;   // by name, then code

    int days() const;
    bool isWeekend(int day) const;
    int dayTotal(int day) const;
    int totalHours() const;
    // "Январь 2048, смена: все" and the like.
    QString caption() const;
};

QString monthName(int month);
QString shiftName(int shift);

// Reads the month from the time-sheet and the shift records in one statement. Throws DbError.
TimesheetMonth readTimesheetMonth(Connection& connection, int year, int month, int shift);
