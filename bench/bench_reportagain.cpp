// What follows a long report on a register list: 生成报表 pressed a second
// time on the same list (its 100,000 rows already read, the first report's
// sheet closed with 退出 just before), and the list window closed with 退出
// after its report. Neither may leave the program still: the second build
// shows its progress while it runs or is short, and what the closed windows
// held is freed beside the program.
#include "BenchSet.h"
#include "ScreenGaps.h"

#include "common/FreeAside.h"
#include "common/GridModel.h"
#include "dialogs/RegisterListWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// the lists of the second report: the vehicle costs, the seals
constexpr const char* kSecondReportLists[] = {"frmCar2", "frmSeal"};

// 生成报表 of the whole list pressed once and its report closed, untimed,
// then pressed again at once: the second report timed until its window has
// been drawn (shown_ms), max_gap_ms over the whole second press
void BM_SecondReportShown(benchmark::State& state)
{
    gridReportShown(state, kSecondReportLists[state.range(0)], true);
}
BENCHMARK(BM_SecondReportShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// a window that moves all the time, as a clock on the screen: each of its
// drawings is a moment, so a gap is the time the program served no event
class Ticker : public QWidget {
public:
    Ticker()
    {
        resize(40, 20);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// how long the program is watched after the close, at least
constexpr int kWatchedMs = 1000;

// the supplier list as the main window holds it (deleted once closed), its
// 100,000 rows read for 生成报表, the report closed with 退出, then the list
// closed with 退出, at once (/0) or once the report's rows have been freed
// (/1): watched from that click for a second and until nothing waits to be
// freed (freed_ms: the time until then; waiting_rows: what waited then),
// max_gap_ms the longest the program served no event meanwhile
void BM_RegisterClosedAfterReport(benchmark::State& state)
{
    if (!openSet(state))
        return;
    Ticker ticker;
    ticker.show();
    ScreenGaps reportGaps(inReportWindow);
    ScreenGaps gaps([&ticker](QWidget* w) { return w == &ticker; });
    double largest = 0, freed = 0, waiting = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<RegisterListWindow> list = shownList(state, "frmPurvey").release();
        list->setAttribute(Qt::WA_DeleteOnClose);
        pressReport(*list, reportGaps);
        while (state.range(0) == 1 && RowsWaitingToBeFreed() > 0)
            QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        gaps.start();
        clock.start();
        list->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        waiting = std::max(waiting, double(RowsWaitingToBeFreed()));
        double freedAt = 0;
        while ((list || RowsWaitingToBeFreed() > 0 || clock.elapsed() < kWatchedMs) && clock.elapsed() < 60000) {
            if (list || RowsWaitingToBeFreed() > 0)
                freedAt = double(clock.nsecsElapsed()) / 1e6;
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // the deletion the main window's event loop would do
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        gaps.stop();
        if (list) {
            state.SkipWithError("the list window was not closed");
            return;
        }
        freed = std::max(freed, freedAt);
        if (gaps.largestGapMs() > largest) {
            largest = gaps.largestGapMs();
            state.counters["gap_at_ms"] = gaps.largestGapAtMs();
        }
    }
    state.counters["freed_ms"] = freed;
    state.counters["waiting_rows"] = waiting;
    ScreenGaps::report(state, largest);
}
BENCHMARK(BM_RegisterClosedAfterReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

