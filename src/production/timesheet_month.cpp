/*
 * Loads one month of the time-sheet, for one shift or for all, next to the shift records it must
 * match. A single query unnests each row's d1..d31 columns into one row per day and sums them per
 * worker and day over all matching shift rows. It sums the shift records the same way, full-joins
 * the two, keeps pairs where either side is non-zero and adds the person's name.
 * readTimesheetMonth folds these rows into one TimesheetWorker per code and then sorts the lines.
 * The remaining functions derive totals, weekends and captions from the result.
 */
#include "production/timesheet_month.h"

#include "data/query.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace {

// The sheet's day cells of the month and the hours of the month's shift records, per worker
// and day, where either is not zero. The worker's name is that of the person whose code it is.
const char* const kMonthSql = R"(
with sheet as (
    select h.w_id, u.day::int as day, sum(u.hours)::int as hours
    from accounts_dep.h_tabel h
    cross join lateral unnest(array[h.d1, h.d2, h.d3, h.d4, h.d5, h.d6, h.d7, h.d8, h.d9, h.d10,
        h.d11, h.d12, h.d13, h.d14, h.d15, h.d16, h.d17, h.d18, h.d19, h.d20, h.d21, h.d22, h.d23,
        h.d24, h.d25, h.d26, h.d27, h.d28, h.d29, h.d30, h.d31]) with ordinality as u(hours, day)
    where h.year = :year and h.month = :month and (:shift = 0 or h.smena = :shift)
    group by h.w_id, u.day
), records as (
    select s.w_id, extract(day from s.data)::int as day, sum(s.time)::int as hours
    from accounts_dep.smena s
    where s.data >= :first and s.data < :after and (:shift = 0 or s.smena = :shift)
    group by s.w_id, s.data
), cells as (
    select coalesce(t.w_id, r.w_id) as w_id, coalesce(t.day, r.day) as day,
           coalesce(t.hours, 0) as hours, coalesce(r.hours, 0) as record_hours
    from sheet t full join records r on r.w_id = t.w_id and r.day = t.day
    where coalesce(t.hours, 0) <> 0 or coalesce(r.hours, 0) <> 0
)
select c.w_id, coalesce(p.s_caption, '') as name, c.day, c.hours, c.record_hours
from cells c
left join lateral (select p.s_caption from cmn_contractor.person p
                   where p.s_code::integer = c.w_id order by p.id limit 1) p on true
)";

}  // namespace

int TimesheetWorker::totalHours() const
{
    int total = 0;
    // Sums all 31 slots, not only the days of the month.
    for (int h : hours) total += h;
    return total;
}

int TimesheetWorker::daysWorked() const
{
    // Any non-zero value counts as a worked day, a negative one included.
    return static_cast<int>(std::count_if(hours.begin(), hours.end(), [](int h) { return h != 0; }));
}

int TimesheetMonth::days() const { return QDate(year, month, 1).daysInMonth(); }

// Qt numbers Monday as 1, so 6 and 7 are Saturday and Sunday.
bool TimesheetMonth::isWeekend(int day) const { return QDate(year, month, day).dayOfWeek() >= 6; }

int TimesheetMonth::dayTotal(int day) const
{
    int total = 0;
    // day is 1-based and must lie in 1..31; it indexes the array unchecked.
    for (const TimesheetWorker& w : workers) total += w.hours[day - 1];
    return total;
}

int TimesheetMonth::totalHours() const
{
    int total = 0;
    for (const TimesheetWorker& w : workers) total += w.totalHours();
    return total;
}

QString monthName(int month)
{
    static const char* const names[] = {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль",
                                        "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    // Month numbers outside 1..12 give an empty string.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString shiftName(int shift)
{
    switch (shift) {
    // 0 stands for all shifts and 4 for overtime; 1..3 are shown as their numbers.
    case 0: return QStringLiteral("все");
    case 4: return QStringLiteral("Переработка");
    default: return QString::number(shift);
    }
}

QString TimesheetMonth::caption() const
{
    return QStringLiteral("%1 %2, смена: %3").arg(monthName(month)).arg(year).arg(shiftName(shift));
}

TimesheetMonth readTimesheetMonth(Connection& connection, int year, int month, int shift)
{
    TimesheetMonth sheet;
    sheet.year = year;
    sheet.month = month;
    sheet.shift = shift;
    // first and the next month's first day bound the shift records as a half-open range, so every
    // day is included whatever the month's length.
    const QDate first(year, month, 1);

    Query query(&connection);
    query.setSql(QString::fromUtf8(kMonthSql));
    query.setParam("year", year);
    query.setParam("month", month);
    // With shift 0, the query's ':shift = 0 or' clauses let every shift through.
    query.setParam("shift", shift);
    query.setParam("first", first);
    query.setParam("after", first.addMonths(1));
    query.open();

    // Maps a worker code to its index in sheet.workers, so that worker's day rows, arriving in any
    // order, collect on one line. The name comes from that worker's first row.
    QHash<int, qsizetype> lineOf;
    const int key = query.fieldIndex("w_id"), name = query.fieldIndex("name"), day = query.fieldIndex("day");
    const int hours = query.fieldIndex("hours"), records = query.fieldIndex("record_hours");
    for (int row = 0; row < query.recordCount(); ++row) {
        const int worker = query.fieldAt(row, key).asInt();
        auto line = lineOf.constFind(worker);
        if (line == lineOf.cend()) {
            line = lineOf.insert(worker, sheet.workers.size());
            // Both arrays start zeroed, so days with no returned row stay 0 and agree.
            sheet.workers.append(TimesheetWorker{worker, query.fieldAt(row, name).asString(), {}, {}});
        }
        TimesheetWorker& w = sheet.workers[*line];
        const int d = query.fieldAt(row, day).asInt();
        // A day outside 1..31 is skipped, though its worker line has already been created.
        if (d < 1 || d > 31) continue;
        w.hours[d - 1] = query.fieldAt(row, hours).asInt();
        w.recordHours[d - 1] = query.fieldAt(row, records).asInt();
    }
    // Sorting only after filling keeps the indexes in lineOf valid while rows are added. Equal
    // names are ordered by code, and localeAwareCompare follows the system locale.
    std::sort(sheet.workers.begin(), sheet.workers.end(), [](const TimesheetWorker& a, const TimesheetWorker& b) {
        const int byName = QString::localeAwareCompare(a.name, b.name);
        return byName != 0 ? byName < 0 : a.key < b.key;
    });
    return sheet;
}
