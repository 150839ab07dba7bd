// What follows a long report on a register list: 生成报表 pressed a second
// time on the same list (its 100,000 rows already read, the first report's
// sheet closed with 退出 just before), and the list window closed with 退出
// after its report, alone or in the main window as the clerk has it. Neither
// may leave the program still: the second build shows its progress while it
// runs or is short, and what the closed windows held is freed beside the
// program.
#include "BenchSet.h"
#include "ScreenGaps.h"

#include "common/FreeAside.h"
#include "common/GridModel.h"
#include "common/Rights.h"
#include "common/mdlVariable.h"
#include "dialogs/RegisterListWindow.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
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
// drawings is a moment, so a gap is the time the program served no event.
// It fills no background, so its drawings open no painter: a painter's
// state is a heap block of a kilobyte or more, and each such request makes
// the allocator sweep up the small blocks freed since the last one. Swept
// every 5 ms by the watch itself, a pile that the program would leave to
// one later request (a paint of the status bar) would never be seen.
class Ticker : public QWidget {
public:
    Ticker()
    {
        resize(40, 20);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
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

// the clerk's pause between the report's 退出 and the register's
constexpr int kPauseMs = 300;
// how long the program is watched after the register's 退出
constexpr int kWatchedInMainMs = 2000;

// the supplier register as the clerk has it: opened from the main window's
// 供应商管理 into its work area, 生成报表 of its 100,000 rows, the report
// closed with 退出, and kPauseMs later the register closed with 退出, the
// window deleted by the main window's event loop; watched from the report's
// 退出 until kWatchedInMainMs after the register's (and until nothing waits
// to be freed). max_gap_ms is the longest the program served no event
// meanwhile (gap_at_ms: when it began, from the register's 退出)
void BM_RegisterClosedInMainWindow(benchmark::State& state)
{
    if (!openSet(state))
        return;
    // the administrator after the login: every right, the tree rebuilt now
    // and then as the login sets it
    UserName = QStringLiteral("管理员");
    for (const auto& [column, global] : RightStringGlobals())
        *global = AllRights(column);
    TreeRefreshTicks = 1000;
    frmMain main;
    main.show();
    while (main.T->isFilling())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    Ticker ticker;
    ticker.show();
    ScreenGaps reportGaps(inReportWindow);
    ScreenGaps gaps([&ticker](QWidget* w) { return w == &ticker; });
    QAction* purvey = main.menuItem(QStringLiteral("Setup_Purvey"));
    double largest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        purvey->trigger();
        QPointer<QWidget> list = main.LoadedWindow(QStringLiteral("frmPurvey"));
        auto* shown = qobject_cast<RegisterListWindow*>(list.data());
        if (!shown) {
            state.SkipWithError("供应商管理 opened no register");
            return;
        }
        QApplication::processEvents();   // the register is drawn
        pressReport(*shown, reportGaps);
        state.ResumeTiming();
        // the rest in the main window's event loop, which deletes the closed window
        QEventLoop loop;
        QElapsedTimer clock;   // from the register's 退出
        double closedAt = 0;   // when it was pressed, from the report's 退出
        QElapsedTimer since;
        gaps.start();
        since.start();
        QTimer::singleShot(kPauseMs, Qt::PreciseTimer, &loop, [&] {
            closedAt = double(since.nsecsElapsed()) / 1e6;
            clock.start();
            if (list)
                list->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        QTimer watched;
        watched.setInterval(50);
        QObject::connect(&watched, &QTimer::timeout, &loop, [&] {
            const bool done = !list && RowsWaitingToBeFreed() == 0;
            if (clock.isValid() && ((done && clock.elapsed() >= kWatchedInMainMs) || clock.elapsed() >= 60000))
                loop.quit();
        });
        watched.start();
        loop.exec();
        gaps.stop();
        if (list || main.LoadedWindow(QStringLiteral("frmPurvey"))) {
            state.SkipWithError("the register was not closed and deleted");
            return;
        }
        if (gaps.largestGapMs() > largest) {
            largest = gaps.largestGapMs();
            state.counters["gap_at_ms"] = gaps.largestGapAtMs() - closedAt;
        }
    }
    ScreenGaps::report(state, largest);
}
BENCHMARK(BM_RegisterClosedInMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

} // namespace

