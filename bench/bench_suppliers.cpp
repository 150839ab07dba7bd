// The supplier list over the synthetic set's 100,000 suppliers: the whole
// list (全部) as the window fills it, drawing included, and beside it the
// bare cost of its query, run and every row and column read.
#include "BenchSet.h"

#include "assets/PurveyRegister.h"
#include "assets/frmPurvey.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SupplierListFill(benchmark::State& state) { registerListFill<frmPurvey>(state); }
BENCHMARK(BM_SupplierListFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SupplierListQuery(benchmark::State& state) { registerListQuery(state, PurveyRegister()); }
BENCHMARK(BM_SupplierListQuery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
