// The dispatch list (行政发文) over the synthetic set's 100,000 dispatches of
// ten years, as it opens: the types in the grouping list, every dispatch of
// "全部" in the grid, the query bar's fields, drawing included; beside it the
// bare cost of its two queries, run and every value read.
#include "BenchSet.h"

#include "documents/DocumentRegisters.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FilesListOpen(benchmark::State& state)
{
    registerListOpen(state, "frmFile");
}
BENCHMARK(BM_FilesListOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_FilesListQueries(benchmark::State& state) { registerListQueries(state, FileRegister()); }
BENCHMARK(BM_FilesListQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
