// The ticket register over the synthetic set's 100,000 tickets: the list
// window as it opens (the types in the grouping list, every ticket in the
// grid with its amounts and the 合计 row, the query bar's fields), drawing
// included, and beside it the bare cost of its two queries, run and every
// value read.
#include "BenchSet.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/mdlVariable.h"
#include "office/FeeRegisters.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_TicketListOpen(benchmark::State& state)
{
    if (!openSet(state))
        return;
    PopedomLevel = 2;
    qint64 rows = 0;
    for (auto _ : state) {
        frmTicket list;
        list.resize(1200, 700);
        list.show();
        QApplication::processEvents();   // the window draws its rows
        rows = list.grid().recordCount();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_TicketListOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_TicketListQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const Register::Description& d = OfficeTicketRegister();
    const Register::Statement s = Register::GridStatement(d, SqlCondition());
    qint64 rows = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Register::GroupValues(d, *d.grouping(1)).size());
        rows = readEveryValue(s.sql, s.params);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_TicketListQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
