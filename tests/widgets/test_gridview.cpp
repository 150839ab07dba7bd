// The list grid's fixed column: column 0 stays at the left edge while the
// grid scrolls sideways, and a click on it chooses its row.
#include "common/GridModel.h"
#include "widgets/GridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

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
        QList<GridModel::Column> columns;
        for (int c = 0; c < 10; ++c)
            columns.append({QStringLiteral("列%1").arg(c), 1500});
        model.setColumns(columns, GridModel::Options(options));
        model.setHeaderHeightTwips(headerTwips);
        if (firstWidthTwips >= 0)
            model.setColumnWidthTwips(0, firstWidthTwips);
        QList<GridModel::Row> rows;
        for (int r = 0; r < 40; ++r) {
            QStringList cells;
            for (int c = 0; c < 10; ++c)
                cells << QStringLiteral("%1格%2").arg(r).arg(c);
            rows.append({cells, QString::number(r + 1)});
        }
        model.load(rows, totals ? std::optional<QStringList>(QStringList(10, QStringLiteral("9"))) : std::nullopt);

        QWidget window;
        auto* M = new QTableView(&window);
        SetupGridView(M, &model);
        M->setGeometry(0, 0, 320, 240);
        window.resize(320, 240);
        window.show();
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
};

QTEST_MAIN(TestGridView)
#include "test_gridview.moc"
