// The lists and the one bulk write of the master-data editor over the
// synthetic set, each beside the bare cost of its statements: the employees
// of a top department and its subtree (M2 of the department page), the items
// of a major class with the 合计 row (M of the class page), and the seniority
// update of every employee, rolled back after each run so the set stays as
// it was.
#include "BenchSet.h"

#include "assets/CatalogueStore.h"
#include "assets/ClassPages.h"
#include "assets/DepartmentData.h"
#include "assets/EmployeeRecord.h"
#include "common/GridModel.h"
#include "common/mdlDbConn.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kTopDepartment = 1;
const QString kMajorClass = QStringLiteral("1A");

void BM_DepartmentEmployeeList(benchmark::State& state)
{
    if (!openSet(state))
        return;
    GridModel model;
    for (auto _ : state)
        LoadDepartmentEmployees(model, kTopDepartment);
    state.counters["rows"] = double(model.recordCount());
}
BENCHMARK(BM_DepartmentEmployeeList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_DepartmentEmployeeQuery(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const Register::Statement s = DepartmentEmployeeStatement(kTopDepartment);
    qint64 rows = 0;
    for (auto _ : state)
        rows = readEveryValue(s.sql, s.params);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DepartmentEmployeeQuery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_ClassItemList(benchmark::State& state)
{
    if (!openSet(state))
        return;
    GridModel model;
    model.setColumns(Catalogue::ClassListColumns(), GridModel::RunningNumber);
    for (auto _ : state)
        M_Show(&model, kMajorClass, false, nullptr);
    state.counters["rows"] = double(model.recordCount());
}
BENCHMARK(BM_ClassItemList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_ClassItemQuery(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const QString sql = Catalogue::ClassItemsSql(false);
    qint64 rows = 0;
    for (auto _ : state)
        rows = readEveryValue(sql, {kMajorClass});
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ClassItemQuery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_WorkyearUpdate(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const int year = QDate::currentDate().year();
    qint64 written = 0;
    for (auto _ : state) {
        Db::Transaction tx;
        written = UpdateWorkyears(year);
        tx.rollback();
    }
    state.counters["rows"] = double(written);
}
BENCHMARK(BM_WorkyearUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_WorkyearBareUpdate(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const QList<Register::Statement> statements = WorkyearStatements(QDate::currentDate().year());
    qint64 written = 0;
    for (auto _ : state) {
        Db::Transaction tx;
        written = 0;
        for (const Register::Statement& s : statements)
            written += Db::execCount(s.sql, s.params);
        tx.rollback();
    }
    state.counters["rows"] = double(written);
    state.counters["statements"] = double(statements.size());
}
BENCHMARK(BM_WorkyearBareUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
