// The navigation tree over the large synthetic account set: a whole rebuild
// as the timer and the refresh button run it (drawing included), and the bare
// cost of its queries, each run and every row and column read.
#include "SyntheticSet.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "mainwindow/NavTree.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// a message during a benchmark is printed, never waited for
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
    bool openWithAssociatedProgram(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void quit(int) override {}
};

// opens the synthetic set (made on first use) as DataLink, as the asset edition
bool openSet(benchmark::State& state)
{
    static PrintingUi ui;
    Ui::setBackend(&ui);
    Edition = 1;
    UnitName = QStringLiteral("基准测试公司");
    try {
        static const QString path = SyntheticSet::ensure();
        if (!Db::isOpen() || Db::link().databaseName() != path)
            Db::openSQLite(path, Db::kConnectionName);
        return true;
    } catch (const DbError& e) {
        state.SkipWithError(e.what());
        return false;
    }
}

void BM_TreeRefresh(benchmark::State& state)
{
    if (!openSet(state))
        return;
    NavTree tree;
    tree.resize(300, 700);
    tree.show();
    for (auto _ : state) {
        tree.TreeRefresh();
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
        for (const QString& sql : NavTree::TreeQueries(Edition)) {
            int columns = -1;
            Db::forEachRow(sql, {}, [&](const QSqlQuery& q) {
                if (columns < 0)
                    columns = q.record().count();
                ++rows;
                for (int i = 0; i < columns; ++i)
                    benchmark::DoNotOptimize(q.value(i));
            });
        }
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_TreeRefreshQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
