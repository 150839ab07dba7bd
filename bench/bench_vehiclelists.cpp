// The vehicle cost list (车辆费用) over the synthetic set's 100,000 costs of
// 1,000 vehicles, as it opens: the plates in the list, every cost of "全部"
// in the grid with its 合计 row, the query bar's fields, drawing included;
// beside it the bare cost of its two queries, run and every value read.
#include "BenchSet.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/mdlVariable.h"
#include "vehicles/VehicleRegisters.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_CarFeeListOpen(benchmark::State& state)
{
    if (!openSet(state))
        return;
    PopedomLevel = 2;
    qint64 rows = 0;
    for (auto _ : state) {
        VehicleRecordList list(CarFeeRegister(), QStringLiteral("frmCar2"), QStringLiteral("frmCar3"));
        list.resize(1200, 700);
        list.show();
        QApplication::processEvents();   // the window draws its rows
        rows = list.grid().recordCount();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_CarFeeListOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_CarFeeListQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const Register::Description& d = CarFeeRegister();
    const Register::Statement s = Register::GridStatement(d, SqlCondition());
    qint64 rows = 0;
    for (auto _ : state) {
        readEveryValue(Register::KeyValuesSql(d), {});
        rows = readEveryValue(s.sql, s.params);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_CarFeeListQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
