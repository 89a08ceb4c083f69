// The dataset layer on the scale data (sql/bench.sql): opening the items list against raw
// libpq as the floor, a text sort, and prefix filter keystrokes. Run through scripts/bench.
#include "data/connection.h"
#include "data/connection_string.h"
#include "data/query.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

const char* kItemsSql =
    "SELECT os.s_caption as s_type, ii.marka, massa, ii.id, id_nom, n.s_caption s_nom,  ii.id_type\n"
    "FROM cmn_inventory_items.inventory_items ii, cmn_inventory_items.nomenclature n, mnf_operation.operation_state os  \n"
    "where ii.id_nom = n.id and os.id = ii.id_type order by ii.marka";

Connection& connection()
{
    static std::unique_ptr<Connection> c = [] {
        auto conn = std::make_unique<Connection>();
        conn->setConnectionString(connection_string::compose(
            qEnvironmentVariable("ERP_BENCH_SERVER"), qEnvironmentVariable("ERP_BENCH_DATABASE"),
            qEnvironmentVariable("ERP_BENCH_USER"), qEnvironmentVariable("ERP_BENCH_PASSWORD")));
        conn->open();
        return conn;
    }();
    return *c;
}

size_t heapInUse() { return mallinfo2().uordblks; }

// The floor: the same statement through PQexecParams into a PGresult.
void BM_OpenItemsRawLibpq(benchmark::State& state)
{
    size_t bytes = 0;
    int rows = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        PGresult* r = PQexecParams(connection().handle(), kItemsSql, 0, nullptr, nullptr, nullptr, nullptr, 0);
        bytes = heapInUse() - before;
        rows = PQntuples(r);
        state.PauseTiming();
        PQclear(r);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["heap_MB"] = double(bytes) / (1 << 20);
}

void BM_OpenItemsQuery(benchmark::State& state)
{
    size_t bytes = 0;
    int rows = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto q = std::make_unique<Query>(&connection());
        q->setSql(kItemsSql);
        q->open();
        state.PauseTiming();
        q->prefixIndex(0);   // the list's memory includes its text columns' indexes, built after the open
        bytes = heapInUse() - before;
        rows = q->recordCount();
        q.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["heap_MB"] = double(bytes) / (1 << 20);
}

Query& openItems()
{
    static std::unique_ptr<Query> q = [] {
        auto query = std::make_unique<Query>(&connection());
        query->setSql(kItemsSql);
        query->open();
        query->setFiltered(true);
        return query;
    }();
    return *q;
}

// A title click on a text column: the mark (unique names) and the group (few names).
const char* kTextSorts[] = {"marka DESC", "s_nom ASC", "s_nom ASC, marka DESC"};

void BM_SortItemsByText(benchmark::State& state)
{
    Query& q = openItems();
    q.setFilter("");
    const char* sort = kTextSorts[state.range(0)];
    state.SetLabel(sort);
    for (auto _ : state) {
        q.setSort(sort);
        state.PauseTiming();
        q.setSort("");
        state.ResumeTiming();
    }
}

// A keystroke in an empty filter box: every row is scanned.
void BM_FilterFirstLetter(benchmark::State& state)
{
    Query& q = openItems();
    q.setSort("");
    int shown = 0;
    for (auto _ : state) {
        q.setFilter("marka like 'к%'");
        shown = q.recordCount();
        state.PauseTiming();
        q.setFilter("");
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}

// The first keystroke in a list just opened, a third of a second after the list is shown
// (the user moves to the filter box first); the text columns are indexed meanwhile.
void BM_FilterFirstLetterAfterOpen(benchmark::State& state)
{
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto q = std::make_unique<Query>(&connection());
        q->setSql(kItemsSql);
        q->open();
        q->setFiltered(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        state.ResumeTiming();
        q->setFilter("marka like 'к%'");
        shown = q->recordCount();
        state.PauseTiming();
        q.reset();
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}

// A three-letter prefix set at once (pasted, or typed after the box was cleared).
void BM_FilterThreeLettersAtOnce(benchmark::State& state)
{
    Query& q = openItems();
    int shown = 0;
    for (auto _ : state) {
        q.setFilter("marka like 'кор%'");
        shown = q.recordCount();
        state.PauseTiming();
        q.setFilter("");
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}

// The third keystroke: "ко" -> "кор" only narrows the rows already shown.
void BM_FilterThirdLetterTyped(benchmark::State& state)
{
    Query& q = openItems();
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        q.setFilter("marka like 'ко%'");
        state.ResumeTiming();
        q.setFilter("marka like 'кор%'");
        shown = q.recordCount();
    }
    state.counters["shown"] = shown;
}

}  // namespace

BENCHMARK(BM_OpenItemsRawLibpq)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenItemsQuery)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortItemsByText)->Unit(benchmark::kMillisecond)->Iterations(3)->DenseRange(0, 2);
BENCHMARK(BM_FilterFirstLetter)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FilterFirstLetterAfterOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterThreeLettersAtOnce)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FilterThirdLetterTyped)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
