/*
 * Holds the fixed list of the three report definitions and derives from them the grid columns and
 * the sort strings the report window uses. Every sort string starts with "is_total ASC, ". The
 * totals rows therefore follow the others whatever column the user sorts by.
 */
#include "reports/summary_reports.h"

#include "reports/report_queries.h"

namespace {
// Alignment given to number columns in the grid.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// Prefix of every report sort. The trailing comma and space join it to the column that follows.
const QString kTotalsLast = QStringLiteral("is_total ASC, ");
}  // namespace

const QList<ReportDefinition>& summaryReports()
{
    // Built once, on the first call. The order must follow the ReportKind values, because
    // summaryReport indexes this list by the enum's integer. Each entry gives, in order: kind,
    // title, SQL, columns, opening sort field, chart label field, and chart series.
    static const QList<ReportDefinition> reports = {
        {ReportKind::Pay,
         QStringLiteral("Сдельная оплата по работникам"),
         report_queries::kPay,
         {{QStringLiteral("Работник"), "fio", 260},
          {QStringLiteral("Таб. №"), "w_id", 70, true},
          {QStringLiteral("Часы"), "hours", 70, true},
          {QStringLiteral("Кол-во"), "kol_vo", 90, true},
          {QStringLiteral("Брак"), "brak", 70, true},
          {QStringLiteral("Записей"), "records", 70, true},
          {QStringLiteral("Сумма"), "summa", 110, true}},
         "fio",
         "fio",
         {"summa"}},
        {ReportKind::Output,
         QStringLiteral("Выработка по изделиям и операциям"),
         report_queries::kOutput,
         {{QStringLiteral("Изделие"), "marka", 240},
          {QStringLiteral("Операция"), "operation", 160},
          {QStringLiteral("Изготовлено"), "kol_vo", 100, true},
          {QStringLiteral("Брак"), "brak", 70, true},
          {QStringLiteral("Брак, %"), "brak_share", 70, true},
          {QStringLiteral("Часы"), "hours", 70, true},
          {QStringLiteral("Сумма"), "summa", 110, true}},
         "marka",
         "marka",
         {"kol_vo"}},
        {ReportKind::Consumption,
         QStringLiteral("Расход материалов против нормы"),
         report_queries::kConsumption,
         {{QStringLiteral("Изделие"), "marka", 240},
          {QStringLiteral("Материал"), "material", 220},
          {QStringLiteral("Списано"), "booked", 100, true},
          {QStringLiteral("По норме"), "norm", 100, true},
          {QStringLiteral("Отклонение"), "difference", 100, true}},
         "marka",
         "marka",
         {"booked", "norm"}},
    };
    return reports;
}

// No range check: the kind's integer is used directly as the list index, so Consumption (2) reads
// the third entry.
const ReportDefinition& summaryReport(ReportKind kind) { return summaryReports()[static_cast<int>(kind)]; }

QList<GridColumn> gridColumns(const ReportDefinition& report)
{
    QList<GridColumn> columns;
    for (const ReportColumn& c : report.columns) {
        GridColumn column{c.title, c.field, c.width};
        // Columns that are not numbers keep the GridColumn default alignment.
        if (c.number) column.alignment = kRight;
        columns.append(column);
    }
    return columns;
}

QString reportTitleSort(const QString& field, const QString& currentSort)
{
    const QString ascending = kTotalsLast + field + QStringLiteral(" ASC");
    // For field "summa" and current sort "is_total ASC, summa ASC" this returns "is_total ASC,
    // summa DESC". Any other current sort, including the descending one, gives ascending, so a
    // third click goes back to ascending.
    return currentSort == ascending ? kTotalsLast + field + QStringLiteral(" DESC") : ascending;
}

// An empty current sort never equals the ascending string, so a report always opens ascending by
// its first sort field.
QString reportFirstSort(const ReportDefinition& report) { return reportTitleSort(report.firstSortField, QString()); }
