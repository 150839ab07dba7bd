// The main window after the login over the synthetic set: made, shown and
// drawn for the first time (the tree's rows are read beside it; the time until
// they have joined the tree is the counter "filled_ms"), beside the bare cost
// of the tree's queries (BM_TreeRefreshQueries). And the first opening of a
// register in a fresh process, where nothing has been opened before, with the
// second opening in that process as the counter "second_ms".
#include "BenchSet.h"

#include "common/mdlVariable.h"
#include "dialogs/ReportSheetRender.h"
#include "dialogs/Translations.h"
#include "dialogs/RegisterListWindow.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// shows the window and draws it whole once, as its first paint does
void showAndPaint(QWidget& w)
{
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.grab());
}

void BM_MainWindowShown(benchmark::State& state)
{
    if (!openSet(state))
        return;
    UserName = QStringLiteral("管理员");
    double filledMs = 0;
    qsizetype nodes = 0;
    for (auto _ : state) {
        QElapsedTimer since;
        since.start();
        auto main = std::make_unique<frmMain>();
        main->terCompany->stop();
        showAndPaint(*main);
        state.PauseTiming();
        // the rows join the tree from the event loop
        while (main->T->isFilling())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        filledMs += double(since.nsecsElapsed()) / 1e6;
        nodes = main->T->nodeCount();
        main.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["filled_ms"] = filledMs / double(state.iterations());
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// the registers a fresh process opens: the supplier register and the leave register
const char* const kColdWindows[] = {"frmPurvey", "frmAttendance"};

void BM_RegisterColdOpen(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const QString window = QString::fromLatin1(kColdWindows[state.range(0)]);
    state.SetLabel(window.toStdString());
    double second = 0;
    double firstCpu = 0;
    double secondCpu = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cold-open=") + window});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError("the child process failed");
            return;
        }
        const QList<QByteArray> times = child.readAllStandardOutput().trimmed().split(' ');
        if (times.size() != 4) {
            state.SkipWithError("the child process printed no times");
            return;
        }
        state.SetIterationTime(times[0].toDouble() / 1000.0);
        second += times[1].toDouble();
        firstCpu += times[2].toDouble();
        secondCpu += times[3].toDouble();
    }
    const double n = double(state.iterations());
    state.counters["second_ms"] = second / n;
    // the processor time of the two openings, which a loaded machine does not stretch
    state.counters["first_cpu_ms"] = firstCpu / n;
    state.counters["second_cpu_ms"] = secondCpu / n;
}
BENCHMARK(BM_RegisterColdOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Opening {
    double ms = 0;
    double cpuMs = 0;
};

// one opening of the register: made, shown and drawn with its rows
Opening openOnce(const QString& window)
{
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    const std::unique_ptr<RegisterListWindow> w(MakeRegisterList(*FindRegisterWindows(window)));
    w->resize(1200, 700);
    showAndPaint(*w);
    return {double(t.nsecsElapsed()) / 1e6, cpuMs() - cpu};
}

} // namespace

// the child process of BM_RegisterColdOpen: opens the window twice and prints
// the milliseconds of both openings, then the processor milliseconds of both
int RunColdOpen(const QString& window)
{
    // set up as the program sets itself up
    InstallTranslations(*qApp);
    Report::InstallSheetFonts();
    QString error;
    if (!openSet(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    PopedomLevel = 2;
    if (!FindRegisterWindows(window))
        return 1;
    const Opening first = openOnce(window);
    const Opening second = openOnce(window);
    std::printf("%.3f %.3f %.3f %.3f\n", first.ms, second.ms, first.cpuMs, second.cpuMs);
    return 0;
}
