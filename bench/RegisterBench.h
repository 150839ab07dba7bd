// A register list window over the synthetic set: opened as the clerk opens
// it (the first kind's groups in L, every record in the grid, the query
// bar's fields), drawing included, and beside it the bare cost of its two
// queries, run and every value read. The rows in the counter "rows".
#pragma once
#include "BenchSet.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/mdlVariable.h"

#include <QApplication>

template <typename W>
void registerListOpen(benchmark::State& state)
{
    if (!openSet(state))
        return;
    PopedomLevel = 2;
    qint64 rows = 0;
    for (auto _ : state) {
        W list;
        list.resize(1200, 700);
        list.show();
        QApplication::processEvents();   // the window draws its rows
        rows = list.grid().recordCount();
    }
    state.counters["rows"] = double(rows);
}

inline void registerListQueries(benchmark::State& state, const Register::Description& d)
{
    if (!openSet(state))
        return;
    const Register::Statement s = Register::GridStatement(d, SqlCondition());
    qint64 rows = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Register::GroupValues(d, d.groupings.first()).size());
        rows = readEveryValue(s.sql, s.params);
    }
    state.counters["rows"] = double(rows);
}
