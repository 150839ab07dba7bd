// The account set every benchmark runs on: the large synthetic set, made on
// first use, opened as DataLink as the asset edition opens it; messages are
// printed, never waited for.
#pragma once
#include "common/GridModel.h"
#include "common/mdlVariable.h"

#include <QApplication>
#include <QString>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class QueryReportWindow;
class RegisterListWindow;
class ScreenGaps;
namespace Register {
struct Description;
}

// false (and the benchmark skipped with the reason) when the set cannot be
// made or opened. With LARKSPAN_BENCH_STATISTICS=0 in the environment the set
// has no planner statistics, as a clerk's set filled through the program has
// none before its first ANALYZE; every benchmark is then labelled so.
bool openSet(benchmark::State& state);
// false when LARKSPAN_BENCH_STATISTICS=0
bool setHasStatistics();
// the same outside a benchmark: false with the reason in error
bool openSet(QString* error);

// the bare cost of a statement: runs it and reads every value of every row;
// returns the number of rows
qint64 readEveryValue(const QString& sql, const QVariantList& params);

// builds a query report without conditions once per iteration; the rows
// written in the counter "rows"
void buildReport(benchmark::State& state, QueryReportWindow& w);

// a chart report without conditions, built as 显示报表 builds it (W made once),
// with the number of chart groups in the counter "groups"
template <typename W>
void chartReportBuild(benchmark::State& state)
{
    if (!openSet(state))
        return;
    W w;
    buildReport(state, w);
    state.counters["groups"] = double(w.chart().points.size());
}

// the bare cost of the same report's count, list and chart statements, every
// row read
template <typename W>
void chartReportQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    W w;
    const auto g = w.Gather();
    qint64 rows = 0;
    for (auto _ : state) {
        readEveryValue(w.CountSql(g), g.condition.values());
        rows = readEveryValue(w.ReportSql(g), g.condition.values());
        readEveryValue(w.ChartSql(g), g.condition.values());
    }
    state.counters["rows"] = double(rows);
}

// a register's list window opened at the write level, shown and drawn;
// none (the benchmark skipped) when the set cannot be opened
std::unique_ptr<RegisterListWindow> shownList(benchmark::State& state, const char* window);

// a register's list window as it opens and refills its grid for 全部 of
// its first kind (the 合计 row included where it totals), drawing included;
// the rows in the counter "rows"
void registerListFill(benchmark::State& state, const char* window);

// the bare cost of the same register's grid statement without a condition,
// every value of every row read
void registerListQuery(benchmark::State& state, const Register::Description& d);

// 生成报表 of a register's whole list (its rows read as they are shown) as
// the clerk sees it: from the click until the report window has been drawn
// (shown_ms, the slowest of the runs, and fastest_shown_ms), and from its 退出
// until the list window is awake again (close_ms); max_gap_ms is the longest
// the program sat still with nothing moving on screen meanwhile, the first
// showing of the report included (the benchmark fails at ScreenGaps::kLimitMs).
// Pressed again: before each timed press the list's rows are read anew, what
// waits is freed, and 生成报表 is pressed and its report closed, untimed, so
// that the timed one is a second report over rows already read
void gridReportShown(benchmark::State& state, const char* window, bool pressedAgain = false);

// 生成报表 pressed on a shown list window: the time until its report window
// has been drawn, and from its 退出 until the list window is awake again;
// gaps (watching inReportWindow) hears the whole of it
struct ReportShown {
    double shownMs = 0;
    double closeMs = 0;
};
ReportShown pressReport(RegisterListWindow& list, ScreenGaps& gaps);
// a widget of a report window (frmReport2)
bool inReportWindow(QWidget* w);

// a query report without conditions the clerk's way: the window on screen,
// 显示报表 pressed on the conditions page, until the sheet's page has been
// drawn (shown_ms); max_gap_ms as above
void queryReportShown(benchmark::State& state, QueryReportWindow& w);

// a register's list window opened as the clerk opens it (made, shown and
// drawn) once per iteration, at the write level; the grid's records in the
// counter "rows"
void registerListOpen(benchmark::State& state, const char* window);
// the bare cost of the same opening: the values of its list (the first
// grouping kind, or the keys of a key list) and the grid statement of every
// row, run and every value read
void registerListQueries(benchmark::State& state, const Register::Description& d);
