// The canteen purchase list over the synthetic set's 100,000 purchases: the
// whole list (全部) as the window fills it, with its 合计 row, drawing
// included, and beside it the bare cost of its query, run and every row and
// column read.
#include "BenchSet.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/mdlVariable.h"
#include "custody/CanteenRegisters.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_RefectoryListFill(benchmark::State& state)
{
    if (!openSet(state))
        return;
    PopedomLevel = 2;
    frmRefectory list;
    list.resize(1200, 700);
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.M_Show(1, std::nullopt);
        QApplication::processEvents();   // the window draws the new rows
    }
    state.counters["rows"] = double(list.grid().recordCount());
}
BENCHMARK(BM_RefectoryListFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_RefectoryListQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const Register::Statement s = Register::GridStatement(RefectoryRegister(), SqlCondition());
    qint64 rows = 0;
    for (auto _ : state)
        rows = readEveryValue(s.sql, s.params);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RefectoryListQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
