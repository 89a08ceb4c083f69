// Opening each window on the scale data (sql/bench.sql): the queries the window opens, with
// the SQL text of the window's own code, through the dataset layer, one benchmark per window.
// A table at the end shows each window beside its target. Run through scripts/bench.
#include "connection/data_module.h"
#include "data/connection_string.h"
#include "production/material_consumption_queries.h"
#include "production/shift_record_queries.h"
#include "production/timesheet_month.h"
#include "refbooks/item_picker.h"
#include "reports/report_queries.h"
#include "warehouse/stock_list.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QDate>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <vector>

namespace {

TDataModule6& dm()
{
    static std::unique_ptr<TDataModule6> module = [] {
        auto m = std::make_unique<TDataModule6>();
        m->ADO_DB.setConnectionString(connection_string::compose(
            qEnvironmentVariable("ERP_BENCH_SERVER"), qEnvironmentVariable("ERP_BENCH_DATABASE"),
            qEnvironmentVariable("ERP_BENCH_USER"), qEnvironmentVariable("ERP_BENCH_PASSWORD")));
        m->ADO_DB.open();
        return m;
    }();
    return *module;
}

// One query of a window: its text and the parameters the window binds on opening.
struct Opened {
    QString sql;
    std::vector<std::pair<QString, QVariant>> params;
};

// Every benchmark first opens its window once untimed: each then finds the server's cache as
// a window opened a second time does, whichever benchmark ran before it (a list and its raw
// libpq twin read the same pages; without this the one run second would gain the cache).

// Opens every query of a window in a fresh dataset, as the window does, and counts the rows.
long openQueries(const std::vector<Opened>& queries, std::vector<std::unique_ptr<Query>>& open)
{
    long rows = 0;
    for (const Opened& o : queries) {
        auto q = std::make_unique<Query>(&dm().ADO_DB);
        q->setSql(o.sql);
        for (const auto& [name, value] : o.params)
            q->setParam(name, value);
        q->open();
        rows += q->recordCount();
        open.push_back(std::move(q));
    }
    return rows;
}

void openWindow(benchmark::State& state, const std::vector<Opened>& queries)
{
    {
        std::vector<std::unique_ptr<Query>> warmUp;
        openQueries(queries, warmUp);
    }
    long rows = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Query>> open;
        rows = openQueries(queries, open);
        state.PauseTiming();
        open.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

// A new record reads the lists of the mode set in "Режим работы:" (the other mode's when the
// user switches), and the empty list of materials used.
void BM_ShiftRecordEditorNewRecordByRequisition(benchmark::State& state)
{
    namespace q = shift_record_queries;
    openWindow(state, {{q::kRequisitions, {}}, {q::kRequisitionLines, {}}, {q::kMaterialsUsed, {{"id_smena", -1}}}});
}

void BM_ShiftRecordEditorNewRecordByProduct(benchmark::State& state)
{
    namespace q = shift_record_queries;
    openWindow(state,
               {{q::kGoodsAskedFor, {}},
                {q::kLinesOfGoods, {{"id_gds", 0}, {"id_gds_color", 0}}},
                {q::kMaterialsUsed, {{"id_smena", -1}}}});
}

// The material window of a shift record not yet accepted and bound to a requisition line:
// the materials it may book and both remainders of the first of them.
void BM_MaterialRemainders(benchmark::State& state)
{
    namespace q = material_consumption_queries;
    Query record(&dm().ADO_DB);
    record.setSql("select s.id, (select g.id from accounts_dep.get_gds_from_by_smena(s.id) g order by g.id limit 1) as id_gds "
                  "from accounts_dep.smena s where s.ok = 'no' and s.id_doc_item <> 0 order by s.id desc limit 1");
    record.open();
    const QVariant id = record.field("id").value(), material = record.field("id_gds").value();
    const auto remainder = [&](const char* kind) {
        return Opened{QString::fromUtf8(q::kRemainder).arg(QString::fromLatin1(kind)), {{"id_smena", id}, {"id_gds", material}}};
    };
    openWindow(state, {{q::kMaterials, {{"id_smena", id}}}, remainder("free"), remainder("reserved")});
}

void BM_ReceiptOrders(benchmark::State& state) { openWindow(state, {{dm().stock_in.sql(), {}}}); }

void BM_ItemPickerProducts(benchmark::State& state)
{
    openWindow(state, {{itemsOfKindSql(ItemKind::Product), {}}});
}

void BM_ItemPickerMaterials(benchmark::State& state)
{
    openWindow(state, {{itemsOfKindSql(ItemKind::Material), {}}});
}

void BM_Journal(benchmark::State& state)
{
    std::vector<Opened> shifts;
    for (Query* s : {&dm().Smena1, &dm().Smena2, &dm().Smena3, &dm().Smena4})
        shifts.push_back({s->sql(), {{"data", QDate::currentDate().addDays(-1)}, {"OK", QStringLiteral("ta")}}});
    openWindow(state, shifts);
}

// The time-sheet of a whole month of the data, all shifts: the sheet's rows and the month's
// records. The month before that of the newest record is complete whatever day the data were
// loaded or the benchmark runs (on the first of a month the current one has no records yet).
void BM_Timesheet(benchmark::State& state)
{
    Query newest(&dm().ADO_DB);
    newest.setSql("select max(data) as newest from accounts_dep.smena");
    newest.open();
    const QDate month = newest.field("newest").asDate().addMonths(-1);
    qsizetype workers = readTimesheetMonth(dm().ADO_DB, month.year(), month.month(), 0).workers.size();   // warm-up
    for (auto _ : state) workers = readTimesheetMonth(dm().ADO_DB, month.year(), month.month(), 0).workers.size();
    // The sheet has one row per worker.
    state.counters["rows"] = double(workers);
}

void BM_TechProcesses(benchmark::State& state)
{
    openWindow(state, {{dm().proc_tech.sql(), {}}, {dm().operation.sql(), {{"id_proc_tech", 1}}}});
}

void BM_Personnel(benchmark::State& state) { openWindow(state, {{dm().workers.sql(), {}}}); }

void BM_Requests(benchmark::State& state)
{
    openWindow(state, {{dm().app_doc.sql(), {}}, {dm().app_spec.sql(), {{"id_app_doc", 1}}}});
}

void BM_ReferenceBooks(benchmark::State& state)
{
    openWindow(state,
               {{dm().department.sql(), {}}, {dm().staffpos.sql(), {}}, {dm().role.sql(), {}},
                {dm().jur_person.sql(), {}}, {dm().nomenclature.sql(), {}}, {dm().operation_type.sql(), {}}});
}

void BM_Stock(benchmark::State& state) { openWindow(state, {{dm().stock.sql(), {}}}); }

// "Склад ГП": the finished products' part of the stock.
void BM_FinishedGoodsStock(benchmark::State& state)
{
    openWindow(state, {{finishedProductsStockSql(dm().stock.sql()), {}}});
}

void BM_ItemsList(benchmark::State& state)
{
    openWindow(state, {{dm().inventory_items.sql(), {}}});
}

// A summary report over the last month, and over the whole year of records, of every
// department: the window's own statement with the parameters it binds.
void openReport(benchmark::State& state, const char* sql, int days)
{
    const QDate to = QDate::currentDate();
    openWindow(state, {{QString::fromUtf8(sql), {{"date_from", to.addDays(-days)}, {"date_to", to}, {"id_department", 0}}}});
}
void BM_ReportPayMonth(benchmark::State& state) { openReport(state, report_queries::kPay, 31); }
void BM_ReportPayYear(benchmark::State& state) { openReport(state, report_queries::kPay, 366); }
void BM_ReportOutputMonth(benchmark::State& state) { openReport(state, report_queries::kOutput, 31); }
void BM_ReportOutputYear(benchmark::State& state) { openReport(state, report_queries::kOutput, 366); }
void BM_ReportConsumptionMonth(benchmark::State& state) { openReport(state, report_queries::kConsumption, 31); }
void BM_ReportConsumptionYear(benchmark::State& state) { openReport(state, report_queries::kConsumption, 366); }

// The floor of a whole-table list: the same statement through PQexecParams into a PGresult.
void rawLibpq(benchmark::State& state, const QString& statement)
{
    const QByteArray sql = statement.toUtf8();
    PQclear(PQexecParams(dm().ADO_DB.handle(), sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0));
    int rows = 0;
    for (auto _ : state) {
        PGresult* r = PQexecParams(dm().ADO_DB.handle(), sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        rows = PQntuples(r);
        state.PauseTiming();
        PQclear(r);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_ItemsListRawLibpq(benchmark::State& state) { rawLibpq(state, dm().inventory_items.sql()); }
void BM_StockRawLibpq(benchmark::State& state) { rawLibpq(state, dm().stock.sql()); }
// The receipt orders' floor: what of their time is the server and the transfer.
void BM_ReceiptOrdersRawLibpq(benchmark::State& state) { rawLibpq(state, dm().stock_in.sql()); }
// A picker lists a whole kind: at a million items a hundred thousand products, 700,000 materials.
void BM_ItemPickerProductsRawLibpq(benchmark::State& state) { rawLibpq(state, itemsOfKindSql(ItemKind::Product)); }
void BM_ItemPickerMaterialsRawLibpq(benchmark::State& state) { rawLibpq(state, itemsOfKindSql(ItemKind::Material)); }

// What each window is held to: at most `ms`, or at most `ratio` times the run of `floor`;
// with neither, `note` says what bounds it.
struct Target {
    const char* window;
    double ms;
    const char* floor = nullptr;
    double ratio = 0;
    const char* note = "";
};

const Target kTargets[] = {
    {"BM_ShiftRecordEditorNewRecordByRequisition", 150},
    {"BM_ShiftRecordEditorNewRecordByProduct", 150},
    {"BM_MaterialRemainders", 100},
    {"BM_Timesheet", 100},
    {"BM_ReceiptOrders", 30},
    {"BM_ReceiptOrdersRawLibpq", 0, nullptr, 0, "floor: raw libpq of the same"},
    {"BM_ItemPickerProducts", 0, "BM_ItemPickerProductsRawLibpq", 1.15},
    {"BM_ItemPickerMaterials", 0, "BM_ItemPickerMaterialsRawLibpq", 1.15},
    {"BM_Journal", 100},
    {"BM_TechProcesses", 100},
    {"BM_Personnel", 100},
    {"BM_Requests", 100},
    {"BM_ReferenceBooks", 100},
    {"BM_ReportPayMonth", 300},
    {"BM_ReportPayYear", 300},
    {"BM_ReportOutputMonth", 300},
    {"BM_ReportOutputYear", 300},
    {"BM_ReportConsumptionMonth", 300},
    {"BM_ReportConsumptionYear", 300},
    {"BM_FinishedGoodsStock", 100},
    {"BM_Stock", 0, "BM_StockRawLibpq", 1.15},
    {"BM_ItemsList", 0, "BM_ItemsListRawLibpq", 1.15},
};

// The usual console output, then one table: each window's time beside its target.
class TargetTable : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the mean of the repetitions stands for the window.
        for (const Run& run : runs)
            if (!run.error_occurred
                && (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")) {
                const auto rows = run.counters.find("rows");
                measured_[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                         rows == run.counters.end() ? 0.0 : double(rows->second)};
            }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %10s %10s  %-30s %s\n", "window", "ms", "rows", "target", "met");
        for (const Target& t : kTargets) {
            const auto found = measured_.find(t.window);
            if (found == measured_.end()) continue;
            const auto [ms, rows] = found->second;
            char target[64];
            bool met = true;
            if (t.floor) {
                const auto floor = measured_.find(t.floor);
                const double ratio = floor == measured_.end() ? 0 : ms / floor->second.first;
                std::snprintf(target, sizeof target, "<= %.2fx raw libpq (%.2fx)", t.ratio, ratio);
                met = floor != measured_.end() && ratio <= t.ratio;
            } else if (t.ms > 0) {
                std::snprintf(target, sizeof target, "<= %.0f ms", t.ms);
                met = ms <= t.ms;
            } else {
                std::snprintf(target, sizeof target, "%s", t.note);
            }
            std::printf("%-40s %10.1f %10.0f  %-30s %s\n", t.window + 3, ms, rows, target, met ? "yes" : "NO");
        }
    }

private:
    std::map<std::string, std::pair<double, double>> measured_;
};

}  // namespace

BENCHMARK(BM_ShiftRecordEditorNewRecordByRequisition)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ShiftRecordEditorNewRecordByProduct)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MaterialRemainders)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReceiptOrders)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReceiptOrdersRawLibpq)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ItemPickerProducts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ItemPickerProductsRawLibpq)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ItemPickerMaterials)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ItemPickerMaterialsRawLibpq)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Journal)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Timesheet)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TechProcesses)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Personnel)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Requests)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReferenceBooks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReportPayMonth)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportPayYear)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportOutputMonth)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportOutputYear)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportConsumptionMonth)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportConsumptionYear)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FinishedGoodsStock)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Stock)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StockRawLibpq)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ItemsList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ItemsListRawLibpq)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TargetTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
