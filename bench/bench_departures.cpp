// The departure register over the synthetic set's 10,000 employees: the grid
// as the window fills it, drawing included, and beside it the bare cost of
// its query, run and every row and column read.
#include "BenchSet.h"

#include "common/GridModel.h"
#include "common/mdlVariable.h"
#include "personnel/frmEmployee.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

const QString kGridQuery = QStringLiteral(
    "Select ID,GID,Name,Status,DimissionDate,DimissionType,DimissionWhys From Employee Order By Status Desc,ID");

void BM_DepartureGridFill(benchmark::State& state)
{
    if (!openSet(state))
        return;
    PopedomLevel = 2;
    frmEmployee window;
    window.resize(1200, 700);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.M_DateRefresh();
        QApplication::processEvents();   // the window draws the new rows
    }
    state.counters["rows"] = double(window.model->recordCount());
}
BENCHMARK(BM_DepartureGridFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_DepartureGridFillQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    qint64 rows = 0;
    for (auto _ : state)
        rows = readEveryValue(kGridQuery, {});
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DepartureGridFillQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
