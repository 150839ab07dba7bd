// 员工档案查询 over the large synthetic account set without conditions: the
// current employees of the 10,000 with all 38 columns, beside the bare cost
// of its statements with every row read.
#include "BenchSet.h"

#include "personnel/frmReport4.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EmployeeArchiveReport(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmReport4 w;
    buildReport(state, w);
}
BENCHMARK(BM_EmployeeArchiveReport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_EmployeeArchiveReportQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmReport4 w;
    const QueryGather g = w.Gather();
    qint64 rows = 0;
    for (auto _ : state) {
        readEveryValue(w.CountSql(g), g.condition.values());
        readEveryValue(frmReport4::BranchSql(), {});
        rows = readEveryValue(w.ReportSql(g), g.condition.values());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_EmployeeArchiveReportQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
