// The list grid's fixed column: column 0 stays at the left edge while the
// grid scrolls sideways, and a click on it chooses its row.
#include "GridCells.h"
#include "common/GridModel.h"
#include "widgets/GridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <set>

namespace {
// ten columns of 1500 twips
QList<GridModel::Column> tenColumns()
{
    QList<GridModel::Column> columns;
    for (int c = 0; c < 10; ++c)
        columns.append({QStringLiteral("列%1").arg(c), 1500});
    return columns;
}

// rows of ten cells ("3格2"), keyed 1, 2, …
QList<GridModel::Row> someRows(int count)
{
    QList<GridModel::Row> rows;
    for (int r = 0; r < count; ++r) {
        QStringList cells;
        for (int c = 0; c < 10; ++c)
            cells << QStringLiteral("%1格%2").arg(r).arg(c);
        rows.append({cells, QString::number(r + 1)});
    }
    return rows;
}
// the grid of the model in a window of 320 by 240 shown
QTableView* shownGrid(QWidget& window, GridModel& model)
{
    auto* M = new QTableView(&window);
    SetupGridView(M, &model);
    M->setGeometry(0, 0, 320, 240);
    window.resize(320, 240);
    window.show();
    return M;
}
} // namespace

class TestGridView : public QObject {
    Q_OBJECT
private slots:
    void fixedColumnStays_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("headerTwips");
        QTest::addColumn<bool>("totals");
        QTest::addColumn<int>("firstWidthTwips");
        QTest::newRow("running number") << int(GridModel::Standard) << 500 << false << -1;
        QTest::newRow("tall header, 合计 row") << int(GridModel::Standard) << 800 << true << -1;
        QTest::newRow("data column first") << int(GridModel::NoOptions) << 500 << false << -1;
        QTest::newRow("column 0 hidden") << int(GridModel::Standard) << 500 << false << 0;
    }

    void fixedColumnStays()
    {
        QFETCH(int, options);
        QFETCH(int, headerTwips);
        QFETCH(bool, totals);
        QFETCH(int, firstWidthTwips);
        GridModel model;
        model.setColumns(tenColumns(), GridModel::Options(options));
        model.setHeaderHeightTwips(headerTwips);
        if (firstWidthTwips >= 0)
            model.setColumnWidthTwips(0, firstWidthTwips);
        model.load(someRows(40), totals ? std::optional<QStringList>(QStringList(10, QStringLiteral("9"))) : std::nullopt);

        QWidget window;
        QTableView* M = shownGrid(window, model);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        M->setFocus();
        QApplication::processEvents();

        const QRect cells = M->viewport()->geometry();
        const int first = M->isColumnHidden(0) ? 0 : M->columnWidth(0);
        auto* fixed = M->findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
        QScrollBar* sideways = M->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        if (first == 0) {
            // a hidden column 0 is not drawn over the grid
            QVERIFY(!fixed || !fixed->isVisible());
            return;
        }

        // column 0, header and cells, looks the same scrolled to the far right
        const QRect strip(cells.left(), 0, first, cells.bottom() + 1);
        const QImage before = M->grab(strip).toImage();
        sideways->setValue(sideways->maximum());
        QApplication::processEvents();
        QVERIFY(M->columnViewportPosition(1) < 0);
        QCOMPARE(M->grab(strip).toImage(), before);
        QVERIFY(fixed && fixed->isVisible());
        QCOMPARE(fixed->geometry(), QRect(cells.left(), cells.top() - M->horizontalHeader()->height(), first,
                                          cells.height() + M->horizontalHeader()->height()));
        QCOMPARE(fixed->horizontalHeader()->height(), M->horizontalHeader()->height());
        QCOMPARE(fixed->focusPolicy(), Qt::NoFocus);

        // a click on row 3's fixed cell chooses row 3 of the grid, which
        // keeps the focus and stays scrolled
        const int scrolled = sideways->value();
        const QPoint at(cells.left() + 5, cells.top() + M->rowViewportPosition(3) + M->rowHeight(3) / 2);
        QWidget* target = M->childAt(at);
        QVERIFY(target);
        QSignalSpy clicked(M, &QAbstractItemView::clicked);
        QSignalSpy doubleClicked(M, &QAbstractItemView::doubleClicked);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(M, at));
        QCOMPARE(M->currentIndex().row(), 3);
        QCOMPARE(M->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(M->selectionModel()->selectedRows().constFirst().row(), 3);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.constFirst().constFirst().toModelIndex().row(), 3);
        QCOMPARE(sideways->value(), scrolled);
        QCOMPARE(QApplication::focusWidget(), M);
        QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(M, at));
        QCOMPARE(doubleClicked.size(), 1);
        QCOMPARE(doubleClicked.constFirst().constFirst().toModelIndex().row(), 3);

        // the arrow keys still move the grid's row, and the fixed column
        // scrolls down with the grid
        QTest::keyClick(M, Qt::Key_Down);
        QCOMPARE(M->currentIndex().row(), 4);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(M, Qt::Key_Down);
        QApplication::processEvents();
        QVERIFY(M->verticalScrollBar()->value() > 0);
        QCOMPARE(fixed->verticalScrollBar()->value(), M->verticalScrollBar()->value());
        QCOMPARE(fixed->rowViewportPosition(34), M->rowViewportPosition(34));
        QCOMPARE(sideways->value(), scrolled);
    }

    // the record made current (after a fill) shows whole beside the fixed
    // column, the grid scrolled sideways so that its column lies partly
    // beneath the fixed column or out of sight, its row current before or not
    void currentRecordShownWhole_data()
    {
        QTest::addColumn<int>("scrolled");
        QTest::addColumn<int>("row");
        QTest::newRow("partly beneath, same row") << 10 << 0;
        QTest::newRow("partly beneath, another row") << 10 << 20;
        QTest::newRow("out of sight, same row") << 200 << 0;
        QTest::newRow("out of sight, another row") << 200 << 20;
    }
    void currentRecordShownWhole()
    {
        QFETCH(int, scrolled);
        QFETCH(int, row);
        GridModel model;
        model.setColumns(tenColumns());
        model.load(someRows(40));
        QWidget window;
        QTableView* M = shownGrid(window, model);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QTableView* fixed = M->findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(fixed && fixed->isVisible());

        M->setCurrentIndex(model.index(0, 1));
        M->horizontalScrollBar()->setValue(scrolled);
        QCOMPARE(M->horizontalScrollBar()->value(), scrolled);
        SetCurrentRecord(M, model, model.recordId(row).toLongLong(), 0);
        QCOMPARE(M->currentIndex(), model.index(row, 1));
        const QRect cell = M->visualRect(M->currentIndex());
        QVERIFY2(cell.left() >= fixed->width() && cell.right() < M->viewport()->width(),
                 qPrintable(QStringLiteral("%1..%2").arg(cell.left()).arg(cell.right())));
    }

    // 100,000 rows read as they are shown: the running numbers of the last
    // rows are known at the load, and a name met only in the last rows
    // widens its column when Ctrl+End brings them into view, with no page
    // read but those drawn; a column the clerk narrowed stays so over rows
    // measured before, and none is narrower than its least width
    void columnsFollowTheRowsShown_data()
    {
        QTest::addColumn<bool>("paged");
        QTest::newRow("rows read as shown") << true;
        QTest::newRow("rows loaded at once") << false;
    }
    void columnsFollowTheRowsShown()
    {
        QFETCH(bool, paged);
        constexpr int kRows = 100000;
        const QString longName = QStringLiteral("很长的名称很长的名称很长的名称");
        const auto name = [&](qint64 key) { return key > kRows - 10 ? longName : QStringLiteral("短"); };
        GridModel model;
        model.setColumns({{QStringLiteral("名称"), 600}});
        std::set<qint64> pagesRead;
        if (paged) {
            GridModel::RowSource source;
            for (qint64 k = 1; k <= kRows; ++k)
                source.keys.push_back(k);
            source.read = [&](const std::vector<qint64>& keys) {
                QHash<qint64, QStringList> out;
                for (qint64 k : keys) {
                    pagesRead.insert((k - 1) / GridModel::kPageRows);
                    out.insert(k, {name(k)});
                }
                return out;
            };
            model.loadPaged(std::move(source));
        } else {
            QList<GridModel::Row> rows;
            for (qint64 k = 1; k <= kRows; ++k)
                rows.append({{name(k)}, QString::number(k)});
            model.load(std::move(rows));
        }
        QWidget window;
        QTableView* M = shownGrid(window, model);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(M->columnWidth(1), 40);   // 600 twips
        QVERIFY(Fixture::DrawsWhole(M, model.index(kRows - 1, 0)));
        const int numbers = M->columnWidth(0);
        QVERIFY(numbers > 33);

        M->setFocus();
        M->setCurrentIndex(model.index(0, 1));
        QTest::keyClick(M, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(M->currentIndex().row(), kRows - 1);
        QCOMPARE(Fixture::CutCellsInView(M), QStringList());
        QVERIFY(M->columnWidth(1) > 40);
        QCOMPARE(M->columnWidth(0), numbers);
        if (paged)
            QCOMPARE(pagesRead, (std::set<qint64>{0, (kRows - 1) / GridModel::kPageRows}));

        // narrowed by the clerk: back at the top and down again it stays
        M->setColumnWidth(1, 50);
        QTest::keyClick(M, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(M, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(M->columnWidth(1), 50);
    }
};

QTEST_MAIN(TestGridView)
#include "test_gridview.moc"
