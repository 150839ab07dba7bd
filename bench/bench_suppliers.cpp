// The supplier list over the synthetic set's 100,000 suppliers: the whole
// list (全部) as the window fills it, drawing included, and beside it the
// bare cost of its query, run and every row and column read; and 生成报表 of
// that list as the clerk sees it.
#include "BenchSet.h"

#include "assets/PurveyRegister.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SupplierListFill(benchmark::State& state) { registerListFill(state, "frmPurvey"); }
BENCHMARK(BM_SupplierListFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SupplierListQuery(benchmark::State& state) { registerListQuery(state, PurveyRegister()); }
BENCHMARK(BM_SupplierListQuery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// 生成报表 of the whole list as the clerk sees it
void BM_SupplierReportShown(benchmark::State& state) { gridReportShown(state, "frmPurvey"); }
BENCHMARK(BM_SupplierReportShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
