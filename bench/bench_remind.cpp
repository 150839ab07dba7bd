// The reminder over the synthetic set (5,000 open loans past their return
// date, 1,000 ended employee contracts): the full suite's load with its four
// fills, and beside it the bare cost of the four statements, run and every
// row and column read.
#include "BenchSet.h"

#include "admin/Reminder.h"
#include "admin/frmRemind.h"
#include "common/UiSeam.h"
#include "common/mdlVariable.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr Reminder::List kLists[] = {Reminder::Plans, Reminder::Contracts, Reminder::Loans,
                                     Reminder::EmployeeContracts};

void BM_ReminderFill(benchmark::State& state)
{
    if (!openSet(state))
        return;
    Edition = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        frmRemind w;
        w.show();
        QApplication::processEvents();   // the window draws its first list
        rows = 0;
        for (Reminder::List l : kLists)
            rows += w.grid(l).recordCount();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ReminderFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_ReminderQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (Reminder::List l : kLists)
            rows += readEveryValue(Reminder::Sql(l), Reminder::Params(l, Today()));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ReminderQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
