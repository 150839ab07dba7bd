// The quick lane's three lists over the synthetic set's 50,000 loans (20,000
// lent, 15,000 returned, 15,000 issued): all three as the window fills them,
// drawing included, and the search by asset name with a text found in about
// 1% of the names; each beside the bare cost of its queries, run and every
// row and column read. The lent list alone is timed too (lent_ms).
#include "BenchSet.h"

#include "assets/QuickLane.h"
#include "assets/frmAssetsQuick.h"
#include "common/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

using QuickLane::List;

// 资产12, 资产120 … 资产12999: 1,111 of the 100,000 names
const QString kSearch = QStringLiteral("资产12");
constexpr int kByAssetName = 1;

void fillLists(benchmark::State& state, int queryType, const QString& text)
{
    if (!openSet(state))
        return;
    frmAssetsQuick list;
    list.Form_Load();
    list.cmbQueryType->setCurrentIndex(queryType);
    list.txtQuery->setText(text);
    list.resize(1200, 700);
    list.show();
    QApplication::processEvents();
    double lentMs = 0;
    for (auto _ : state) {
        QElapsedTimer lent;
        lent.start();
        list.M_Show();
        QApplication::processEvents();
        lentMs += double(lent.nsecsElapsed()) / 1e6;
        list.M1_Show();
        list.M2_Show();
        QApplication::processEvents();   // the window draws the new rows
    }
    state.counters["lent_ms"] = lentMs / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["rows"] = double(list.grid(List::Lent).recordCount() + list.grid(List::Returned).recordCount() +
                                    list.grid(List::Issued).recordCount());
}

void readLists(benchmark::State& state, int queryType, const QString& text)
{
    if (!openSet(state))
        return;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (List l : {List::Lent, List::Returned, List::Issued}) {
            const Register::Statement s = QuickLane::ListStatement(l, queryType, text);
            rows += readEveryValue(s.sql, s.params);
        }
    }
    state.counters["rows"] = double(rows);
}

void BM_QuickLaneLists(benchmark::State& state) { fillLists(state, 0, QString()); }
BENCHMARK(BM_QuickLaneLists)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_QuickLaneListQueries(benchmark::State& state) { readLists(state, 0, QString()); }
BENCHMARK(BM_QuickLaneListQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_QuickLaneSearch(benchmark::State& state) { fillLists(state, kByAssetName, kSearch); }
BENCHMARK(BM_QuickLaneSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_QuickLaneSearchQuery(benchmark::State& state) { readLists(state, kByAssetName, kSearch); }
BENCHMARK(BM_QuickLaneSearchQuery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
