// 票务信息查询 without conditions over the 100,000 tickets (count, list and
// chart queries, the 12-column sheet with its totals row, the chart) beside
// the bare cost of the same statements with every row read; and the same
// report the clerk's way, shown with its progress until its page is drawn.
#include "BenchSet.h"

#include "office/frmReport8.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TicketReportBuild(benchmark::State& state) { chartReportBuild<frmReport8>(state); }
BENCHMARK(BM_TicketReportBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_TicketReportQueries(benchmark::State& state) { chartReportQueries<frmReport8>(state); }
BENCHMARK(BM_TicketReportQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_TicketReportShown(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmReport8 w;
    queryReportShown(state, w);
}
BENCHMARK(BM_TicketReportShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
