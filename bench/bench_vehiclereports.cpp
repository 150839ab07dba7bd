// 车辆费用查询 over the large synthetic account set without conditions: the
// 100,000 costs of the 1,000 vehicles in the sheet with their total, and the
// chart of the costs per type; beside the bare cost of the same statements
// with every row read.
#include "BenchSet.h"

#include "vehicles/VehicleReports.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CarFeeReportBuild(benchmark::State& state) { chartReportBuild<frmReport18>(state); }
BENCHMARK(BM_CarFeeReportBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_CarFeeReportQueries(benchmark::State& state) { chartReportQueries<frmReport18>(state); }
BENCHMARK(BM_CarFeeReportQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
