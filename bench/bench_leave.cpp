// The leave register over the synthetic set's 100,000 leave records in 120
// months: the list window as it opens (the months in the grouping list, every
// record in the grid, the query bar's fields), drawing included, and beside it
// the bare cost of its two queries, run and every value read.
#include "BenchSet.h"

#include "personnel/LeaveRegisters.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LeaveRegisterOpen(benchmark::State& state)
{
    registerListOpen(state, "frmAttendance");
}
BENCHMARK(BM_LeaveRegisterOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_LeaveRegisterOpenQueries(benchmark::State& state) { registerListQueries(state, AttendanceRegister()); }
BENCHMARK(BM_LeaveRegisterOpenQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
