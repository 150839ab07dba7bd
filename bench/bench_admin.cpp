// The administration windows over the synthetic set: the log viewer's
// 查询日志 over all 1,000,000 log rows until the count and the first screen
// show, beside the bare count and select that read every row; the backup of
// the SQLite account set (copy and integrity check) beside a bare copy of the
// same file.
#include "BenchSet.h"

#include "admin/AccountSetBackup.h"
#include "admin/LogQuery.h"
#include "admin/frmLog.h"
#include "common/mdlDbConn.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <benchmark/benchmark.h>

namespace {

const QDateTime kFrom(QDate(2000, 1, 1), QTime(0, 0));
const QDateTime kTo(QDate(2099, 12, 31), QTime(23, 59, 59));

void BM_LogViewerQuery(benchmark::State& state)
{
    if (!openSet(state))
        return;
    frmLog w;
    w.resize(1200, 700);
    w.DTP1->setDate(kFrom.date());
    w.DTP2->setTime(kFrom.time());
    w.DTP3->setDate(kTo.date());
    w.DTP4->setTime(kTo.time());
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        w.cmdQuery->click();
        QApplication::processEvents();   // the count and the first screen of rows
    }
    state.counters["rows"] = double(w.model().count());
    // and the grid still scrolls to the last row
    w.dbItem->scrollToBottom();
    QApplication::processEvents();
    if (w.model().text(int(w.model().count()) - 1, 0).isEmpty())
        state.SkipWithError("the last row does not show");
}
BENCHMARK(BM_LogViewerQuery)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_LogViewerQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const QVariantList params = {Db::dateTimeValue(kFrom), Db::dateTimeValue(kTo)};
    qint64 rows = 0;
    for (auto _ : state) {
        readEveryValue(QStringLiteral("SELECT COUNT(*) FROM Log WHERE LTime BETWEEN ? AND ?"), params);
        rows = readEveryValue(QStringLiteral("SELECT * FROM Log WHERE LTime BETWEEN ? AND ? ORDER BY ID DESC"), params);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LogViewerQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

QString backupTarget() { return QDir::tempPath() + QStringLiteral("/larkspan-bench/backup-copy.db"); }

void BM_BackupSqlite(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const QString target = backupTarget();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        const QString error = Backup::CopyOfSQLite()->backup(target, [](qint64, qint64) {
            QApplication::processEvents();
        });
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(target).size());
    QFile::remove(target);
}
BENCHMARK(BM_BackupSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BareFileCopy(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const QString source = Db::link().databaseName();
    const QString target = backupTarget();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        if (!QFile::copy(source, target)) {
            state.SkipWithError("copy failed");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(target).size());
    QFile::remove(target);
}
BENCHMARK(BM_BareFileCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
