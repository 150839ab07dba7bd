// The asset reports over the large synthetic account set, without conditions:
// 资产资料查询 (count, items, stock, sheet with totals, chart) and
// 资产借用查询 (the 50,000 loans), each beside the bare cost of the same
// statements with every row read.
#include "BenchSet.h"

#include "assets/frmReport5.h"
#include "assets/frmReport6.h"
#include "dialogs/ReportSheetView.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace {

void BM_AssetRegisterReport(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmReport5 w;
    buildReport(state, w);
    state.counters["groups"] = double(w.chart().points.size());
}
BENCHMARK(BM_AssetRegisterReport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// the clerk's way: the window on screen, 生成报表 pressed on the conditions
// page, the progress dialog and PB moving while the sheet fills
void BM_AssetRegisterReportShown(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmReport5 w;
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    int pbMoves = 0;
    QObject::connect(w.PB, &QProgressBar::valueChanged, [&pbMoves]() { ++pbMoves; });
    for (auto _ : state) {
        w.SSTab1->setCurrentIndex(0);
        w.cmdShowReport->click();
        QApplication::processEvents();
        if (w.SSTab1->currentIndex() != 1) {
            state.SkipWithError("the report was not shown");
            return;
        }
    }
    state.counters["rows"] = double(w.F1Book1->sheet().lastRow() - 4);
    state.counters["pb_moves"] = double(pbMoves) / double(state.iterations());
}
BENCHMARK(BM_AssetRegisterReportShown)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_AssetRegisterReportQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmReport5 w;
    const QueryGather g = w.Gather();
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readEveryValue(w.CountSql(g), g.condition.values());
        for (const QString& sql : frmReport5::LookUpSql())
            readEveryValue(sql, {});
        rows = readEveryValue(w.ReportSql(g), g.condition.values());
        readEveryValue(w.ChartSql(g), g.condition.values());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_AssetRegisterReportQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_LoanReport(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmReport6 w;
    buildReport(state, w);
}
BENCHMARK(BM_LoanReport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_LoanReportQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmReport6 w;
    const QueryGather g = w.Gather();
    qint64 rows = 0;
    for (auto _ : state) {
        readEveryValue(w.CountSql(g), g.condition.values());
        rows = readEveryValue(w.ReportSql(g), g.condition.values());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LoanReportQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
