// The leave register over the synthetic set's 100,000 leave records in 120
// months: the list window as it opens (the months in the grouping list, every
// record in the grid, the query bar's fields), drawing included, and beside it
// the bare cost of its two queries, run and every value read.
#include "BenchSet.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/mdlVariable.h"
#include "personnel/LeaveRegisters.h"
#include "personnel/frmAttendance.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_LeaveRegisterOpen(benchmark::State& state)
{
    if (!openSet(state))
        return;
    PopedomLevel = 2;
    qint64 rows = 0;
    for (auto _ : state) {
        frmAttendance list;
        list.resize(1200, 700);
        list.show();
        QApplication::processEvents();   // the window draws its rows
        rows = list.grid().recordCount();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LeaveRegisterOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_LeaveRegisterOpenQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const Register::Description& d = AttendanceRegister();
    const Register::Statement s = Register::GridStatement(d, SqlCondition());
    qint64 rows = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Register::GroupValues(d, *d.grouping(1)).size());
        rows = readEveryValue(s.sql, s.params);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LeaveRegisterOpenQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
