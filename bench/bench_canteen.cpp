// The canteen purchase list over the synthetic set's 100,000 purchases: the
// whole list (全部) as the window fills it, with its 合计 row, drawing
// included, and beside it the bare cost of its query, run and every row and
// column read; and 生成报表 of the whole list as the clerk sees it.
#include "BenchSet.h"

#include "custody/CanteenRegisters.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RefectoryListFill(benchmark::State& state) { registerListFill(state, "frmRefectory"); }
BENCHMARK(BM_RefectoryListFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_RefectoryListQueries(benchmark::State& state) { registerListQuery(state, RefectoryRegister()); }
BENCHMARK(BM_RefectoryListQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_RefectoryReportShown(benchmark::State& state) { gridReportShown(state, "frmRefectory"); }
BENCHMARK(BM_RefectoryReportShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
