// The seal register over the synthetic set's 100,000 seals: the short list's
// fill with no condition into its grid, drawing included, and beside it the
// bare cost of the same select, run and every value read; and 生成报表 of the
// whole list as the clerk sees it.
#include "BenchSet.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/mdlVariable.h"
#include "custody/SealRegisters.h"
#include "dialogs/RegisterListWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_SealListFill(benchmark::State& state)
{
    const std::unique_ptr<RegisterListWindow> list = shownList(state, "frmSeal");
    if (!list)
        return;
    for (auto _ : state) {
        list->M_Show(SqlCondition());
        QApplication::processEvents();   // the window draws the new rows
    }
    state.counters["rows"] = double(list->grid().recordCount());
}
BENCHMARK(BM_SealListFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SealListQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const Register::Statement s = Register::GridStatement(SealRegister(), SqlCondition());
    qint64 rows = 0;
    for (auto _ : state)
        rows = readEveryValue(s.sql, s.params);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_SealListQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SealReportShown(benchmark::State& state) { gridReportShown(state, "frmSeal"); }
BENCHMARK(BM_SealReportShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
