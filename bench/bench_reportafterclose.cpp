// A register's report built at once after another long one was closed,
// beside the same build with nothing being freed: what a closed window leaves
// to free must not slow what the clerk does next. The ticket list's 100,000
// rows are read for 生成报表, its report window is closed with 退出 and the
// list window closed too; then 生成报表 is pressed on the supplier list (its
// 100,000 rows read again), timed until its report window has been drawn.
#include "BenchSet.h"
#include "ScreenGaps.h"

#include "common/FreeAside.h"
#include "dialogs/RegisterListWindow.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// whatever earlier work left to free, freed
void freedBefore()
{
    while (RowsWaitingToBeFreed() > 0)
        QApplication::processEvents();
}

void reportAfterClose(benchmark::State& state, bool freedFirst)
{
    const std::unique_ptr<RegisterListWindow> suppliers = shownList(state, "frmPurvey");
    if (!suppliers)
        return;
    ScreenGaps gaps(inReportWindow);
    double largest = 0, slowest = 0, waiting = 0;
    const auto round = [&] {
        suppliers->M_Show(0, std::nullopt);   // every row, to be read again
        freedBefore();
        {
            const std::unique_ptr<RegisterListWindow> tickets = shownList(state, "frmTicket");
            tickets->M_Show(0, std::nullopt);
            QApplication::processEvents();
            pressReport(*tickets, gaps);
        }
        if (freedFirst)
            freedBefore();
        waiting = std::max(waiting, double(RowsWaitingToBeFreed()));
        return pressReport(*suppliers, gaps);
    };
    // one round untimed first: the program's memory grows to what the
    // builds take once, in either benchmark, whichever runs first
    round();
    for (auto _ : state) {
        const ReportShown r = round();
        state.SetIterationTime(r.shownMs / 1000);
        slowest = std::max(slowest, r.shownMs);
        largest = std::max(largest, gaps.largestGapMs());
    }
    state.counters["rows"] = double(suppliers->grid().recordCount());
    state.counters["shown_ms"] = slowest;
    state.counters["waiting_rows"] = waiting;
    ScreenGaps::report(state, largest);
}

void BM_ReportAfterClose(benchmark::State& state) { reportAfterClose(state, false); }
BENCHMARK(BM_ReportAfterClose)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void BM_ReportAlone(benchmark::State& state) { reportAfterClose(state, true); }
BENCHMARK(BM_ReportAlone)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

} // namespace
