// 票务信息查询 without conditions over the 100,000 tickets (count, list and
// chart queries, the 12-column sheet with its totals row, the chart) beside
// the bare cost of the same statements with every row read.
#include "BenchSet.h"

#include "office/frmReport8.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TicketReportBuild(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmReport8 w;
    buildReport(state, w);
    state.counters["groups"] = double(w.chart().points.size());
}
BENCHMARK(BM_TicketReportBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_TicketReportQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmReport8 w;
    const QueryGather g = w.Gather();
    qint64 rows = 0;
    for (auto _ : state) {
        readEveryValue(w.CountSql(g), g.condition.values());
        rows = readEveryValue(w.ReportSql(g), g.condition.values());
        readEveryValue(w.ChartSql(g), g.condition.values());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_TicketReportQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
