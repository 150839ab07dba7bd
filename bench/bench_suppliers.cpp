// The supplier list over the synthetic set's 100,000 suppliers: the whole
// list (全部) as the window fills it, drawing included, and beside it the
// bare cost of its query, run and every row and column read; and 生成报表 of
// that list as the clerk sees it.
#include "BenchSet.h"
#include "ScreenGaps.h"

#include "assets/PurveyRegister.h"
#include "dialogs/RegisterListWindow.h"
#include "dialogs/frmReport2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_SupplierListFill(benchmark::State& state) { registerListFill(state, "frmPurvey"); }
BENCHMARK(BM_SupplierListFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SupplierListQuery(benchmark::State& state) { registerListQuery(state, PurveyRegister()); }
BENCHMARK(BM_SupplierListQuery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// 生成报表 of the whole list, its rows read as they are shown: from the click
// until the report window shows (shown_ms, the slowest of the runs, and
// fastest_shown_ms) and from its 退出 until the list
// window is awake again (close_ms); max_gap_ms is the longest the program sat
// still with nothing moving on screen meanwhile (the benchmark fails at half a
// second)
void BM_SupplierReportShown(benchmark::State& state)
{
    const std::unique_ptr<RegisterListWindow> list = shownList(state, "frmPurvey");
    if (!list)
        return;
    auto* excel = list->findChild<QPushButton*>(QStringLiteral("cmdExcel"));
    ScreenGaps gaps([](QWidget* w) { return qobject_cast<frmReport2*>(w) != nullptr; });
    double largest = 0, shown = 0, fastest = 1e12, closing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list->M_Show(1, std::nullopt);   // every row to be read again
        QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        QElapsedTimer closeClock;
        // the report window, once it shows, is closed with 退出
        QTimer closer;
        closer.setInterval(2);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* report = qobject_cast<frmReport2*>(w); report && report->isVisible()) {
                    closer.stop();
                    const double now = double(clock.nsecsElapsed()) / 1e6;
                    shown = std::max(shown, now);
                    fastest = std::min(fastest, now);
                    gaps.moment();
                    closeClock.start();
                    report->cmdExit->click();
                    return;
                }
        });
        closer.start();
        gaps.start();
        clock.start();
        excel->click();
        closing = std::max(closing, double(closeClock.nsecsElapsed()) / 1e6);
        gaps.stop();
        if (gaps.largestGapMs() > largest) {
            largest = gaps.largestGapMs();
            state.counters["gap_at_ms"] = gaps.largestGapAtMs();
        }
    }
    state.counters["rows"] = double(list->grid().recordCount());
    state.counters["shown_ms"] = shown;
    state.counters["fastest_shown_ms"] = fastest;
    state.counters["close_ms"] = closing;
    ScreenGaps::report(state, largest);
}
BENCHMARK(BM_SupplierReportShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
