/*
 * Shared steps of the benchmarks: opening the synthetic account set, timing bare statements, and
 * driving real list and report windows by clicking their buttons. Functions that open the set
 * themselves go through openSet and return at once when it fails; buildReport and queryReportShown
 * take a window already made, so their caller opens the set first. The report timings rely on the
 * event loop, because ScreenGaps and the timer that closes a report are served only while events
 * are processed. Row counters describe the last iteration, while the shown, closing and gap times
 * are extremes over all iterations.
 */
#include "BenchSet.h"

#include "ScreenGaps.h"
#include "SyntheticSet.h"

#include "common/FreeAside.h"
#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/QueryReportWindow.h"
#include "dialogs/RegisterListWindow.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"
#include "mainwindow/RegisterWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Answers each request of the program's Ui layer at once, without opening a dialog, so a run
// cannot stall on a question nobody answers. Messages go to stderr and count as confirmed with Ok,
// printing and starting programs are refused, and quit is ignored, which keeps the benchmark
// process alive.
class PrintingUi : public Ui::Backend {
public:
    Ui::Answer message(QWidget*, const QString& text, Ui::Icon, Ui::Buttons, const QString&) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return Ui::Answer::Ok;
    }
    QString openFileName(QWidget*, const Ui::FileDialogSpec&) override { return {}; }
    QString saveFileName(QWidget*, const Ui::FileDialogSpec&) override { return {}; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
    void openWithAssociatedProgram(const QString&, std::function<void(bool)> ended) override
    {
        // The callback runs before this function returns, so code that waits for the program to
        // end gets its answer, a failure, immediately.
        if (ended)
            ended(false);
    }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void quit(int) override {}
};

} // namespace

// Unset counts as true, and so does every value except exactly "0": "off" or "false" still gives a
// set with statistics.
bool setHasStatistics() { return qEnvironmentVariable("LARKSPAN_BENCH_STATISTICS") != QLatin1String("0"); }

bool openSet(benchmark::State& state)
{
    QString error;
    if (openSet(&error)) {
        if (!setHasStatistics())
            state.SetLabel("no statistics");
        return true;
    }
    state.SkipWithError(error.toStdString().c_str());
    return false;
}

bool openSet(QString* error)
{
    // Static, because the backend is registered by address and has to outlive this call.
    static PrintingUi ui;
    Ui::setBackend(&ui);
    Edition = 1;
    UnitName = QStringLiteral("基准测试公司");
    try {
        // Made once per process, so the statistics setting is read only then and later calls reuse
        // the path. If ensure throws, the static stays uninitialised and the next call tries
        // again.
        static const QString path = SyntheticSet::ensure({.statistics = setHasStatistics()});
        // An open connection to the same file is kept, so benchmarks after the first do not pay
        // for opening it; a connection to another database is replaced.
        if (!Db::isOpen() || Db::link().databaseName() != path)
            Db::openSQLite(path, Db::kConnectionName);
        return true;
    } catch (const DbError& e) {
        *error = e.text;
        return false;
    }
}

qint64 readEveryValue(const QString& sql, const QVariantList& params)
{
    qint64 rows = 0;
    int columns = -1;
    Db::forEachRow(sql, params, [&](const QSqlQuery& q) {
        // The column count is taken from the first row only, since q.record() builds a whole
        // record and would add its cost to every row. With no rows it stays -1 and the result is
        // 0.
        if (columns < 0)
            columns = q.record().count();
        ++rows;
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(q.value(i));
    });
    return rows;
}

void buildReport(benchmark::State& state, QueryReportWindow& w)
{
    qint64 rows = 0;
    for (auto _ : state) {
        if (w.BuildReport() != QueryReportWindow::Build::Rows) {
            state.SkipWithError("the report found no rows");
            return;
        }
        // the count the sheet states: "…【记录数:n】"
        const QString line = w.F1Book1->sheet().text(2, 1);
        // The number lies between the last colon and the closing bracket: from "【记录数:120】" mid
        // leaves "120】" and chopped(1) leaves "120". Changing the wording after that colon breaks
        // the counter, as text that is no number converts to 0.
        const qsizetype at = line.lastIndexOf(QLatin1Char(':'));
        rows = line.mid(at + 1).chopped(1).toLongLong();
    }
    state.counters["rows"] = double(rows);
}

void registerListQuery(benchmark::State& state, const Register::Description& d)
{
    if (!openSet(state))
        return;
    // Built before the loop, so only running and reading the statement is timed.
    const Register::Statement s = Register::GridStatement(d, SqlCondition());
    qint64 rows = 0;
    for (auto _ : state)
        rows = readEveryValue(s.sql, s.params);
    state.counters["rows"] = double(rows);
}

namespace {
// a register's list window by its name ("frmPurvey"), as the window table
// makes it, at PopedomLevel
RegisterListWindow* registerList(const char* window)
{
    // The name has to be one the window table knows, because the result is dereferenced without a
    // check. The caller owns the new window.
    return MakeRegisterList(*FindRegisterWindows(QLatin1String(window)));
}
} // namespace

std::unique_ptr<RegisterListWindow> shownList(benchmark::State& state, const char* window)
{
    if (!openSet(state))
        return nullptr;
    // Set before the window is made, since the window takes its level from this global.
    PopedomLevel = 2;
    std::unique_ptr<RegisterListWindow> list(registerList(window));
    list->resize(1200, 700);
    list->show();
    QApplication::processEvents();
    return list;
}

void registerListFill(benchmark::State& state, const char* window)
{
    const std::unique_ptr<RegisterListWindow> list = shownList(state, window);
    if (!list)
        return;
    for (auto _ : state) {
        list->M_Show(1, std::nullopt);
        QApplication::processEvents();   // the window draws the new rows
    }
    state.counters["rows"] = double(list->grid().recordCount());
}

void registerListOpen(benchmark::State& state, const char* window)
{
    if (!openSet(state))
        return;
    PopedomLevel = 2;
    qint64 rows = 0;
    for (auto _ : state) {
        // Lives for one iteration, so destroying the window is part of the measured time as well.
        std::unique_ptr<RegisterListWindow> list(registerList(window));
        list->resize(1200, 700);
        list->show();
        QApplication::processEvents();   // the window draws its rows
        rows = list->grid().recordCount();
    }
    state.counters["rows"] = double(rows);
}

void registerListQueries(benchmark::State& state, const Register::Description& d)
{
    if (!openSet(state))
        return;
    const Register::Statement s = Register::GridStatement(d, SqlCondition());
    qint64 rows = 0;
    for (auto _ : state) {
        // A key list reads its keys; other lists read the values of their first grouping, or
        // nothing if they have none. Only the grid statement's rows reach the counter.
        if (d.form == Register::ListForm::KeyList)
            readEveryValue(Register::ValuesOf(d, Register::Values::Keys, {})->sql, {});
        else if (!d.groupings.isEmpty())
            benchmark::DoNotOptimize(Register::GroupValues(d, d.groupings.first()).size());
        rows = readEveryValue(s.sql, s.params);
    }
    state.counters["rows"] = double(rows);
}

ReportShown pressReport(RegisterListWindow& list, ScreenGaps& gaps)
{
    auto* excel = list.findChild<QPushButton*>(QStringLiteral("cmdExcel"));
    ReportShown shown;
    QElapsedTimer clock;
    QElapsedTimer closeClock;
    // the report window, once it has been drawn, is closed with 退出
    QTimer closer;
    closer.setInterval(2);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Waits for the painting, not just for visibility: a window is already visible before its
        // first paint, and closing it then would leave the drawing out of the time.
        if (!gaps.drawn())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* report = qobject_cast<frmReport2*>(w); report && report->isVisible()) {
                // Stopped before the click, so that events processed while the report closes
                // cannot press the button a second time.
                closer.stop();
                shown.shownMs = double(clock.nsecsElapsed()) / 1e6;
                closeClock.start();
                report->cmdExit->click();
                return;
            }
    });
    closer.start();
    // The closer cannot act on an earlier press: it fires only once click() runs the event loop,
    // and by then start() has reset drawn().
    gaps.start();
    clock.start();
    excel->click();
    // Read when the outer click has returned, so it spans from the exit button to the list window
    // regaining control.
    shown.closeMs = double(closeClock.nsecsElapsed()) / 1e6;
    gaps.stop();
    return shown;
}

bool inReportWindow(QWidget* w) { return qobject_cast<frmReport2*>(w->window()) != nullptr; }

void gridReportShown(benchmark::State& state, const char* window, bool pressedAgain)
{
    const std::unique_ptr<RegisterListWindow> list = shownList(state, window);
    if (!list)
        return;
    ScreenGaps gaps(inReportWindow);
    // fastest starts far above any real time, so the first run replaces it.
    double largest = 0, shown = 0, fastest = 1e12, closing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list->M_Show(0, std::nullopt);   // every row, to be read again
        // Rows still waiting to be freed are cleared first, then an untimed report is made and
        // closed. Its gaps are discarded, because the timed press calls start() again.
        if (pressedAgain)
            while (RowsWaitingToBeFreed() > 0)
                QApplication::processEvents();
        QApplication::processEvents();
        if (pressedAgain)
            pressReport(*list, gaps);
        state.ResumeTiming();
        const ReportShown r = pressReport(*list, gaps);
        shown = std::max(shown, r.shownMs);
        fastest = std::min(fastest, r.shownMs);
        closing = std::max(closing, r.closeMs);
        // start() clears the gaps on each run, so the largest is kept here, together with the
        // moment it began in that same run.
        if (gaps.largestGapMs() > largest) {
            largest = gaps.largestGapMs();
            state.counters["gap_at_ms"] = gaps.largestGapAtMs();
        }
    }
    state.counters["rows"] = double(list->grid().recordCount());
    state.counters["shown_ms"] = shown;
    state.counters["fastest_shown_ms"] = fastest;
    state.counters["close_ms"] = closing;
    // Comes after the other counters, because on failure it copies those already set into the
    // error message.
    ScreenGaps::report(state, largest);
}

void queryReportShown(benchmark::State& state, QueryReportWindow& w)
{
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    // A scroll area paints its contents on the viewport, so that is the widget whose paint events
    // count.
    QWidget* sheet = w.F1Book1->viewport();
    ScreenGaps gaps([sheet](QWidget* painted) { return painted == sheet; });
    double largest = 0, shown = 0;
    for (auto _ : state) {
        w.SSTab1->setCurrentIndex(0);
        QApplication::processEvents();
        QElapsedTimer clock;
        gaps.start();
        clock.start();
        // The wait that follows sleeps until an event arrives; the timer of gaps, still running,
        // wakes it every 2 ms, which is what lets the 60-second limit be noticed.
        w.cmdShowReport->click();
        // on until the sheet's page has been drawn
        while (!gaps.drawn() && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        gaps.stop();
        if (w.SSTab1->currentIndex() != 1 || !gaps.drawn()) {
            state.SkipWithError("the report was not shown");
            return;
        }
        shown = std::max(shown, double(clock.nsecsElapsed()) / 1e6);
        if (gaps.largestGapMs() > largest) {
            largest = gaps.largestGapMs();
            state.counters["gap_at_ms"] = gaps.largestGapAtMs();
        }
    }
    // Four of the sheet's rows are not records: a last row of 104 counts as 100.
    state.counters["rows"] = double(w.F1Book1->sheet().lastRow() - 4);
    state.counters["shown_ms"] = shown;
    ScreenGaps::report(state, largest);
}
