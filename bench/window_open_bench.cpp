// Opening each window on the scale data (sql/bench.sql): the queries the window opens, with
// the SQL text of the window's own code, through the dataset layer, one benchmark per window.
// The label carries the window's target. Run through scripts/bench.
#include "connection/data_module.h"
#include "data/connection_string.h"
#include "production/shift_record_queries.h"
#include "production/timesheet_month.h"
#include "refbooks/item_picker.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QDate>

#include <functional>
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

// Opens every query of a window in a fresh dataset, as the window does, and counts the rows.
void openWindow(benchmark::State& state, const std::vector<Opened>& queries, const char* target)
{
    state.SetLabel(target);
    long rows = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Query>> open;
        rows = 0;
        for (const Opened& o : queries) {
            auto q = std::make_unique<Query>(&dm().ADO_DB);
            q->setSql(o.sql);
            for (const auto& [name, value] : o.params)
                q->setParam(name, value);
            q->open();
            rows += q->recordCount();
            open.push_back(std::move(q));
        }
        state.PauseTiming();
        open.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void BM_ShiftRecordEditorNewRecord(benchmark::State& state)
{
    namespace q = shift_record_queries;
    openWindow(state,
               {{q::kRequisitions, {}},
                {q::kRequisitionLines, {}},
                {q::kGoodsAskedFor, {}},
                {q::kLinesOfGoods, {{"id_gds", 0}, {"id_gds_color", 0}}},
                {q::kMaterialsUsed, {{"id_smena", -1}}}},
               "target <= 150 ms for all");
}

void BM_ReceiptOrders(benchmark::State& state) { openWindow(state, {{dm().stock_in.sql(), {}}}, "target <= 30 ms"); }

void BM_ItemPickerProducts(benchmark::State& state)
{
    openWindow(state, {{itemsOfKindSql(ItemKind::Product), {}}}, "target <= 100 ms");
}

void BM_ItemPickerMaterials(benchmark::State& state)
{
    openWindow(state, {{itemsOfKindSql(ItemKind::Material), {}}}, "whole kind; bounded by the transfer");
}

void BM_Journal(benchmark::State& state)
{
    std::vector<Opened> shifts;
    for (Query* s : {&dm().Smena1, &dm().Smena2, &dm().Smena3, &dm().Smena4})
        shifts.push_back({s->sql(), {{"data", QDate::currentDate().addDays(-1)}, {"OK", QStringLiteral("ta")}}});
    openWindow(state, shifts, "target <= 100 ms");
}

// The time-sheet of the current month, all shifts: the sheet's rows and the month's records.
void BM_Timesheet(benchmark::State& state)
{
    state.SetLabel("target <= 100 ms");
    const QDate today = QDate::currentDate();
    qsizetype workers = 0;
    for (auto _ : state) workers = readTimesheetMonth(dm().ADO_DB, today.year(), today.month(), 0).workers.size();
    state.counters["workers"] = double(workers);
}

void BM_TechProcesses(benchmark::State& state)
{
    openWindow(state, {{dm().proc_tech.sql(), {}}, {dm().operation.sql(), {{"id_proc_tech", 1}}}}, "target <= 100 ms");
}

void BM_Personnel(benchmark::State& state) { openWindow(state, {{dm().workers.sql(), {}}}, "target <= 100 ms"); }

void BM_Requests(benchmark::State& state)
{
    openWindow(state, {{dm().app_doc.sql(), {}}, {dm().app_spec.sql(), {{"id_app_doc", 1}}}}, "target <= 100 ms");
}

void BM_ReferenceBooks(benchmark::State& state)
{
    openWindow(state,
               {{dm().department.sql(), {}}, {dm().staffpos.sql(), {}}, {dm().role.sql(), {}},
                {dm().jur_person.sql(), {}}, {dm().nomenclature.sql(), {}}, {dm().operation_type.sql(), {}}},
               "target <= 100 ms");
}

void BM_Stock(benchmark::State& state) { openWindow(state, {{dm().stock.sql(), {}}}, "whole table; bounded by the transfer"); }

void BM_ItemsList(benchmark::State& state)
{
    openWindow(state, {{dm().inventory_items.sql(), {}}}, "target <= 1.15x ItemsListRawLibpq");
}

// The floor of the items list: the same statement through PQexecParams into a PGresult.
void BM_ItemsListRawLibpq(benchmark::State& state)
{
    const QByteArray sql = dm().inventory_items.sql().toUtf8();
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

}  // namespace

BENCHMARK(BM_ShiftRecordEditorNewRecord)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReceiptOrders)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ItemPickerProducts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ItemPickerMaterials)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Journal)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Timesheet)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TechProcesses)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Personnel)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Requests)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReferenceBooks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Stock)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ItemsList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ItemsListRawLibpq)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
