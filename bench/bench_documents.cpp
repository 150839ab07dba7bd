// The dispatch list (行政发文) over the synthetic set's 100,000 dispatches of
// ten years, as it opens: the types in the grouping list, every dispatch of
// "全部" in the grid, the query bar's fields, drawing included; beside it the
// bare cost of its two queries, run and every value read.
#include "BenchSet.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/mdlVariable.h"
#include "documents/DocumentRegisters.h"
#include "documents/frmFile.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_FilesListOpen(benchmark::State& state)
{
    if (!openSet(state))
        return;
    PopedomLevel = 2;
    qint64 rows = 0;
    for (auto _ : state) {
        frmFile list;
        list.resize(1200, 700);
        list.show();
        QApplication::processEvents();   // the window draws its rows
        rows = list.grid().recordCount();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FilesListOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_FilesListQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const Register::Description& d = FileRegister();
    const Register::Statement s = Register::GridStatement(d, SqlCondition());
    qint64 rows = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Register::GroupValues(d, *d.grouping(1)).size());
        rows = readEveryValue(s.sql, s.params);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FilesListQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
