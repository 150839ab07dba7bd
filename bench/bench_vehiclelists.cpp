// The vehicle cost list (车辆费用) over the synthetic set's 100,000 costs of
// 1,000 vehicles, as it opens: the plates in the list, every cost of "全部"
// in the grid with its 合计 row, the query bar's fields, drawing included;
// beside it the bare cost of its two queries, run and every value read.
#include "BenchSet.h"

#include "vehicles/VehicleRegisters.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CarFeeListOpen(benchmark::State& state)
{
    registerListOpen(state, "frmCar2");
}
BENCHMARK(BM_CarFeeListOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_CarFeeListQueries(benchmark::State& state) { registerListQueries(state, CarFeeRegister()); }
BENCHMARK(BM_CarFeeListQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
