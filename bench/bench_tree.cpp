// The navigation tree over the large synthetic account set: a whole rebuild
// as the timer and the refresh button run it (drawing included), and the bare
// cost of its queries, each run and every row and column read.
#include "BenchSet.h"

#include "common/mdlVariable.h"
#include "mainwindow/NavTree.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_TreeRefresh(benchmark::State& state)
{
    if (!openSet(state))
        return;
    NavTree tree;
    tree.resize(300, 700);
    tree.show();
    for (auto _ : state) {
        tree.rebuild();
        QApplication::processEvents();   // the window draws the new tree
    }
    state.counters["nodes"] = double(tree.nodeCount());
}
BENCHMARK(BM_TreeRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_TreeRefreshQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QString& sql : NavTree::TreeQueries(Edition))
            rows += readEveryValue(sql, {});
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_TreeRefreshQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
