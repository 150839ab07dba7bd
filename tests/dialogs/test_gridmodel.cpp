// The shared list-grid model and the grid view set up on it.
#include "TestSupport.h"

#include "common/GridModel.h"
#include "widgets/GridView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

QList<GridModel::Column> twoColumns()
{
    return {{QStringLiteral("资产编号"), 1500}, {QStringLiteral("资产名称"), 2000}};
}

QList<GridModel::Row> rowsOf(int n)
{
    QList<GridModel::Row> rows;
    for (int i = 0; i < n; ++i)
        rows.append({{QStringLiteral("A%1").arg(i), QStringLiteral("名称%1").arg(i)}, QString::number(100 + i)});
    return rows;
}

} // namespace

class TestGridModel : public QObject {
    Q_OBJECT
private slots:
    void loads_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("totals");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("columnCount");
        const int standard = GridModel::Standard;
        QTest::newRow("records") << standard << 3 << false << 3 << 4;
        QTest::newRow("records and totals") << standard << 3 << true << 4 << 4;
        QTest::newRow("empty: one blank row") << standard << 0 << false << 1 << 4;
        QTest::newRow("empty with totals: the 合计 row alone") << standard << 0 << true << 1 << 4;
        QTest::newRow("no running number, no ID") << int(GridModel::NoOptions) << 2 << false << 2 << 2;
        QTest::newRow("no blank row") << int(GridModel::RunningNumber | GridModel::RecordId) << 0 << false << 0 << 4;
    }
    void loads()
    {
        QFETCH(int, options);
        QFETCH(int, records);
        QFETCH(bool, totals);
        QFETCH(int, rowCount);
        QFETCH(int, columnCount);
        GridModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setColumns(twoColumns(), GridModel::Options(options));
        m.load(rowsOf(records), totals ? std::optional<QStringList>(QStringList{QString(), QStringLiteral("9.00")})
                                      : std::nullopt);
        QCOMPARE(m.rowCount(), rowCount);
        QCOMPARE(m.columnCount(), columnCount);
        QCOMPARE(m.recordCount(), records);
        for (int r = 0; r < m.rowCount(); ++r)
            for (int c = 0; c < m.columnCount(); ++c)
                QCOMPARE(m.data(m.index(r, c)).toString(), m.text(r, c));
        m.load(rowsOf(records + 1));   // a second fill replaces the first
        QCOMPARE(m.recordCount(), records + 1);
        m.clearRows();
        QCOMPARE(m.rowCount(), 0);
    }

    void standardLayout()
    {
        GridModel m;
        m.setColumns(twoColumns());
        m.load(rowsOf(2), QStringList{QString(), QStringLiteral("合计值")});
        // header
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("资产编号"));
        QCOMPARE(m.headerData(3, Qt::Horizontal).toString(), QString());
        QCOMPARE(m.columnWidthTwips(0), 500);
        QCOMPARE(m.columnWidthTwips(2), 2000);
        QCOMPARE(m.columnWidthTwips(3), 0);
        QCOMPARE(m.idColumn(), 3);
        QCOMPARE(m.headerHeightTwips(), 500);
        // record rows: running number, texts, hidden ID
        QCOMPARE(m.text(0, 0), QStringLiteral("1"));
        QCOMPARE(m.text(1, 0), QStringLiteral("2"));
        QCOMPARE(m.text(1, 2), QStringLiteral("名称1"));
        QCOMPARE(m.text(1, 3), QStringLiteral("101"));
        QCOMPARE(m.recordId(0), QStringLiteral("100"));
        // the 合计 row: no number, no ID
        QVERIFY(m.isTotalsRow(2));
        QCOMPARE(m.text(2, 0), QStringLiteral("合计"));
        QCOMPARE(m.text(2, 1), QString());
        QCOMPARE(m.text(2, 2), QStringLiteral("合计值"));
        QCOMPARE(m.recordId(2), QString());
        // out of range and short rows read as empty
        QCOMPARE(m.text(5, 1), QString());
        m.load({{{QStringLiteral("only")}, QStringLiteral("7")}});
        QCOMPARE(m.text(0, 2), QString());
        QVERIFY(!(m.flags(m.index(0, 1)) & Qt::ItemIsEditable));
    }

    void emptyResultShowsOneBlankRow()
    {
        GridModel m;
        m.setColumns(twoColumns());
        m.load({});
        QCOMPARE(m.rowCount(), 1);
        QVERIFY(m.isBlankRow(0));
        QVERIFY(!m.isRecordRow(0));
        for (int c = 0; c < m.columnCount(); ++c)
            QCOMPARE(m.text(0, c), QString());
        QCOMPARE(m.recordId(0), QString());
    }

    void viewHidesTheIdColumn()
    {
        GridModel m;
        m.setColumns(twoColumns());
        m.load(rowsOf(5));
        QTableView M;
        SetupGridView(&M, &m);
        QVERIFY(M.isColumnHidden(3));
        QVERIFY(!M.isColumnHidden(1));
        QCOMPARE(M.columnWidth(0), 33);    // 500 twips
        QCOMPARE(M.columnWidth(1), 100);   // 1500 twips
        QCOMPARE(M.horizontalHeader()->height(), 33);
        QVERIFY(M.verticalHeader()->isHidden());
        QCOMPARE(M.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(M.editTriggers(), QAbstractItemView::NoEditTriggers);
        // a new header brings its widths along
        m.setColumns({{QStringLiteral("车牌"), 3000}, {QStringLiteral("隐藏"), 0}, {QStringLiteral("备注"), 1500}});
        QCOMPARE(M.columnWidth(1), 200);
        QVERIFY(M.isColumnHidden(2));
        QVERIFY(M.isColumnHidden(4));
        m.setColumnWidthTwips(2, 750);
        QVERIFY(!M.isColumnHidden(2));
        QCOMPARE(M.columnWidth(2), 50);
    }

    // the record ID placed inside the row: the data columns after it move
    // one column right, the 合计 row keeps its texts under their headers, and
    // the view hides the inner column
    void recordIdInsideTheRow()
    {
        GridModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setColumns({{QStringLiteral("编号"), 1500}, {QStringLiteral("附件"), 4000}, {QStringLiteral("提醒时间"), 1200}});
        m.setRecordIdAfter(2);
        m.load({{{QStringLiteral("HT-1"), QStringLiteral("a.doc"), QStringLiteral("2008-03-20")}, QStringLiteral("7")}},
               QStringList{QStringLiteral("合计1"), QString(), QStringLiteral("合计3")});
        QCOMPARE(m.columnCount(), 5);
        QCOMPARE(m.idColumn(), 3);
        const QStringList headers = {QStringLiteral("ID"), QStringLiteral("编号"), QStringLiteral("附件"), QString(),
                                     QStringLiteral("提醒时间")};
        const QStringList cells = {QStringLiteral("1"), QStringLiteral("HT-1"), QStringLiteral("a.doc"), QStringLiteral("7"),
                                   QStringLiteral("2008-03-20")};
        const QStringList totals = {QStringLiteral("合计"), QStringLiteral("合计1"), QString(), QString(),
                                    QStringLiteral("合计3")};
        const QList<int> widths = {500, 1500, 4000, 0, 1200};
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(m.headerText(c), headers[c]);
            QCOMPARE(m.text(0, c), cells[c]);
            QCOMPARE(m.text(1, c), totals[c]);
            QCOMPARE(m.columnWidthTwips(c), widths[c]);
        }
        QCOMPARE((QList<int>{m.dataColumn(0), m.dataColumn(1), m.dataColumn(2)}), (QList<int>{1, 2, 4}));
        QCOMPARE(m.recordId(0), QStringLiteral("7"));
        m.setColumnWidthTwips(4, 900);
        QCOMPARE(m.columnWidthTwips(4), 900);
        QCOMPARE(m.columnWidthTwips(2), 4000);

        QTableView M;
        SetupGridView(&M, &m);
        QVERIFY(M.isColumnHidden(3));
        QVERIFY(!M.isColumnHidden(4));
        // a new header puts the record ID last again
        m.setColumns(twoColumns());
        QCOMPARE(m.idColumn(), 3);
        QCOMPARE(m.dataColumn(1), 2);
    }

    // a column is never narrower than its header nor than the widest value of
    // its first screen, measured with the grid's font; the given width is the least
    void columnsFitTheirValues()
    {
        GridModel m;
        m.setColumns({{QStringLiteral("身份证"), 600}, {QStringLiteral("借出时间"), 300}, {QStringLiteral("备注"), 3000},
                      {QStringLiteral("拟归还时间很长的标题"), 300}});
        QTableView M;
        SetupGridView(&M, &m);
        QList<GridModel::Row> rows;
        rows.append({{QStringLiteral("44030619900101123X"), QStringLiteral("2024-03-01 09:30:00"), QStringLiteral("短")}, "1"});
        for (int i = 0; i < 200; ++i)
            rows.append({{QStringLiteral("1"), QStringLiteral("2024-03-01")}, QString::number(i + 2)});
        // a value below the first screen does not widen its column
        rows.append({{QStringLiteral("一个在第一屏之后的非常非常非常非常非常长的值")}, "999"});
        m.load(std::move(rows));
        M.resize(800, 400);
        M.show();
        QApplication::processEvents();
        const QFontMetrics metrics = M.fontMetrics();
        for (int c = 1; c <= 2; ++c) {
            const QString widest = m.text(0, c);
            // the text the delegate draws fits its cell: nothing is elided
            QVERIFY2(metrics.horizontalAdvance(widest) < M.columnWidth(c) - 4, qPrintable(widest));
            QCOMPARE(M.model()->index(0, c).data().toString(), widest);
        }
        QVERIFY(M.columnWidth(1) < metrics.horizontalAdvance(m.text(201, 1)));
        QCOMPARE(M.columnWidth(3), 200);                                      // the given width is more
        QVERIFY(M.columnWidth(4) >= M.horizontalHeader()->sectionSizeHint(4));   // the header is more
        QVERIFY(M.isColumnHidden(5));
    }

    // one reset for the whole fill, however many rows
    void hundredThousandRowsLoadAtOnce()
    {
        GridModel m;
        m.setColumns({{QStringLiteral("a"), 1000}, {QStringLiteral("b"), 1000}, {QStringLiteral("c"), 1000}});
        QTableView M;
        SetupGridView(&M, &m);
        M.resize(600, 400);
        M.show();
        QList<GridModel::Row> rows;
        rows.reserve(100000);
        for (int i = 0; i < 100000; ++i)
            rows.append({{QString::number(i), QStringLiteral("x"), QStringLiteral("y")}, QString::number(i)});
        QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
        m.load(std::move(rows), QStringList{QString(), QString(), QStringLiteral("1")});
        QCoreApplication::processEvents();
        QCOMPARE(resets.size(), 1);
        QCOMPARE(m.rowCount(), 100001);
        QCOMPARE(m.text(99999, 0), QStringLiteral("100000"));
        QCOMPARE(m.text(100000, 0), QStringLiteral("合计"));
        M.scrollToBottom();
        QCoreApplication::processEvents();
        QCOMPARE(M.rowAt(M.viewport()->height() - 2), 100000);   // the 合计 row shows at the bottom
    }

    // a paged load: the keys at once, a page of cells read when one of its
    // cells is first asked for, and every row read in one go for a copy; the
    // texts are those of the same rows loaded whole, less a row gone since
    // its key was read
    void pagedLoadReadsPagesAsShown()
    {
        const int n = 2 * GridModel::kPageRows + 50;
        QList<GridModel::Row> whole = rowsOf(n);
        GridModel::RowSource source;
        QHash<qint64, QStringList> cells;
        for (const GridModel::Row& r : whole) {
            source.keys.push_back(r.id.toLongLong());
            cells.insert(r.id.toLongLong(), r.cells);
        }
        QList<std::vector<qint64>> reads;
        int readAlls = 0;
        source.read = [&](const std::vector<qint64>& keys) {
            reads << keys;
            QHash<qint64, QStringList> out;
            for (const qint64 k : keys)
                if (k != 101)   // a row gone since its key was read
                    out.insert(k, cells.value(k));
            return out;
        };
        source.readAll = [&](const std::function<bool()>&) {
            ++readAlls;
            QHash<qint64, QStringList> out = cells;
            out.remove(101);
            return out;
        };
        const QList<GridModel::Row> full = whole;   // as the keys were read
        whole.removeAt(1);
        const QStringList totals = {QString(), QStringLiteral("9.00")};
        GridModel expected;
        expected.setColumns(twoColumns());
        expected.load(whole, totals);

        GridModel m;
        auto tester = std::make_unique<QAbstractItemModelTester>(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setColumns(twoColumns());
        m.loadPaged(source, totals);
        QCOMPARE(m.rowCount(), n + 1);
        QCOMPARE(m.recordCount(), n);
        QVERIFY(m.isTotalsRow(n));
        QCOMPARE(m.recordId(n - 1), full[n - 1].id);
        QCOMPARE(m.text(n, 2), QStringLiteral("9.00"));
        QVERIFY(reads.isEmpty());   // keys, running numbers and the 合计 row read nothing
        QCOMPARE(m.text(n - 1, 1), full[n - 1].cells[0]);   // the last page first
        QCOMPARE(m.text(2 * GridModel::kPageRows, 2), full[2 * GridModel::kPageRows].cells[1]);
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads[0], std::vector<qint64>(source.keys.begin() + 2 * GridModel::kPageRows, source.keys.end()));
        // the first page finds its second row gone: blank while the page is
        // drawn, then the row leaves the grid
        QCOMPARE(m.text(1, 1), QString());
        QCOMPARE(reads.size(), 2);
        QCOMPARE(m.rowCount(), n + 1);
        // the running numbers of the rows after the one removed change with
        // it, which the tester takes for rows that moved wrongly
        tester.reset();
        QCoreApplication::processEvents();
        QCOMPARE(m.rowCount(), n);
        for (int r = 0; r < m.rowCount(); ++r)
            for (int c = 0; c < m.columnCount(); ++c)
                QCOMPARE(m.data(m.index(r, c)).toString(), expected.text(r, c));
        QCOMPARE(reads.size(), 5);   // each page once more: the rows after the gone one moved up
        QCOMPARE(readAlls, 0);

        // every row read in one go (or page after page without a reader of
        // every row): the same texts, nothing read again
        for (const bool inOneGo : {true, false}) {
            GridModel::RowSource from = source;
            if (!inOneGo)
                from.readAll = {};
            GridModel copy;
            copy.setColumns(twoColumns());
            copy.loadPaged(from, totals);
            QSignalSpy resets(&copy, &QAbstractItemModel::modelReset);
            reads.clear();
            copy.readAllRows();
            QCOMPARE(readAlls, 1);
            QCOMPARE(reads.size(), inOneGo ? 0 : 3);
            QCOMPARE(resets.size(), 1);   // the row gone has left
            for (int r = 0; r < copy.rowCount(); ++r)
                for (int c = 0; c < copy.columnCount(); ++c)
                    QCOMPARE(copy.text(r, c), expected.text(r, c));
            QCOMPARE(reads.size(), inOneGo ? 0 : 3);
        }

        // a page that cannot be read shows blank and says why; an empty
        // paged load shows the blank row
        source.read = [](const std::vector<qint64>&) -> QHash<qint64, QStringList> {
            throw std::runtime_error("读取失败");
        };
        m.loadPaged(source);
        QSignalSpy failed(&m, &GridModel::pageFailed);
        QCOMPARE(m.text(0, 1), QString());
        QCOMPARE(m.text(0, 0), QStringLiteral("1"));
        QCOMPARE(m.recordId(0), QStringLiteral("100"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), QStringLiteral("读取失败"));
        m.loadPaged({});
        QCOMPARE(m.rowCount(), 1);
        QVERIFY(m.isBlankRow(0));
    }

    // the 合计 row follows the rows: a page read with other figures, or
    // without a row gone since the keys were read, changes it once the
    // drawing is done, and every row read for a copy sums it anew
    void totalsFollowTheRowsRead()
    {
        const int n = GridModel::kPageRows + 2;
        QHash<qint64, QStringList> cells;
        GridModel::RowSource source;
        source.totalled = {{1, GridTotals::Money}};
        for (int i = 0; i < n; ++i) {
            source.keys.push_back(i);
            cells.insert(i, {QStringLiteral("A%1").arg(i), QStringLiteral("1.00")});
            source.summed << QStringLiteral("1.00");
        }
        source.read = [&cells](const std::vector<qint64>& keys) {
            QHash<qint64, QStringList> out;
            for (const qint64 k : keys)
                if (cells.contains(k))
                    out.insert(k, cells.value(k));
            return out;
        };
        source.readAll = [&cells](const std::function<bool()>&) { return cells; };
        GridModel m;
        auto tester = std::make_unique<QAbstractItemModelTester>(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setColumns({{QStringLiteral("编号"), 1000}, {QStringLiteral("金额"), 1000, GridModel::Kind::Money}});
        m.loadPaged(source);
        QCOMPARE(m.text(n, 2), QStringLiteral("202.00"));
        QCOMPARE(m.text(n, 0), QStringLiteral("合计"));
        // another clerk changes the last row and deletes the one before it
        cells[n - 1][1] = QStringLiteral("5000.00");
        cells.remove(n - 2);
        QCOMPARE(m.text(0, 2), QStringLiteral("1.00"));
        QCoreApplication::processEvents();
        QCOMPARE(m.text(n, 2), QStringLiteral("202.00"));
        QCOMPARE(m.text(n - 1, 2), QStringLiteral("5000.00"));   // the second page read now
        QCOMPARE(m.text(n, 2), QStringLiteral("202.00"));
        // the running numbers after the row removed change (see above)
        tester.reset();
        QCoreApplication::processEvents();
        QCOMPARE(m.recordCount(), n - 1);
        QCOMPARE(m.text(n - 2, 2), QStringLiteral("5000.00"));
        QCOMPARE(m.text(n - 1, 2), QStringLiteral("5200.00"));
        // a row already read changes too: the copy reads it again
        cells[0][1] = QStringLiteral("2.00");
        QVERIFY(m.readAllRows());
        QCOMPARE(m.text(0, 2), QStringLiteral("2.00"));
        QCOMPARE(m.text(n - 1, 2), QStringLiteral("5201.00"));
        QVERIFY(!m.hasUnreadRows());
    }

    // reading every row of a paged load tells its progress every 256 rows of
    // every record row; a stop said there ends the reading at once and leaves
    // the grid as it was, its pages read as they are shown
    void readingEveryRowTellsItsProgress_data()
    {
        QTest::addColumn<bool>("inOneGo");
        QTest::addColumn<int>("stopAt");   // the report that says stop; 0 = none
        QTest::newRow("in one go") << true << 0;
        QTest::newRow("page by page") << false << 0;
        QTest::newRow("in one go, stopped") << true << 2;
        QTest::newRow("page by page, stopped") << false << 2;
    }
    void readingEveryRowTellsItsProgress()
    {
        QFETCH(bool, inOneGo);
        QFETCH(int, stopAt);
        const int n = 3 * 256 + 10;
        const QList<GridModel::Row> whole = rowsOf(n);
        GridModel::RowSource source;
        QHash<qint64, QStringList> cells;
        for (const GridModel::Row& r : whole) {
            source.keys.push_back(r.id.toLongLong());
            cells.insert(r.id.toLongLong(), r.cells);
        }
        int rowsRead = 0;
        source.read = [&](const std::vector<qint64>& keys) {
            QHash<qint64, QStringList> out;
            for (const qint64 k : keys)
                out.insert(k, cells.value(k));
            rowsRead += int(keys.size());
            return out;
        };
        if (inOneGo)
            source.readAll = [&](const std::function<bool()>& rowRead) {
                QHash<qint64, QStringList> out;
                for (const qint64 k : source.keys) {
                    out.insert(k, cells.value(k));
                    ++rowsRead;
                    if (!rowRead())
                        break;
                }
                return out;
            };
        GridModel m;
        m.setColumns(twoColumns());
        m.loadPaged(source);
        QList<std::pair<qint64, qint64>> heard;
        const bool read = m.readAllRows([&](qint64 done, qint64 total) {
            heard.append({done, total});
            return stopAt == 0 || heard.size() < stopAt;
        });
        QCOMPARE(read, stopAt == 0);
        QList<std::pair<qint64, qint64>> expected = {{256, n}, {512, n}, {768, n}};
        QCOMPARE(heard, expected.mid(0, stopAt == 0 ? 3 : stopAt));
        QCOMPARE(m.hasUnreadRows(), stopAt != 0);
        if (stopAt != 0) {
            // read no further than the row of the stop (page by page: its page)
            QCOMPARE(rowsRead, inOneGo ? 512 : 3 * GridModel::kPageRows);
            rowsRead = 0;
            QCOMPARE(m.text(n - 1, 2), whole.last().cells.at(1));
            QCOMPARE(rowsRead, n % GridModel::kPageRows);   // the last page, as it is shown
            return;
        }
        QCOMPARE(rowsRead, n);
        for (int r = 0; r < n; ++r)
            QCOMPARE(m.text(r, 1), whole[r].cells.at(0));
        QCOMPARE(rowsRead, n);
    }

    // the 合计 row adds the cells as shown, by the column's kind
    void totals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("total");
        QTest::newRow("money") << int(GridTotals::Money) << QStringList{"0.10", "0.20", "", "1.00"} << "1.30";
        QTest::newRow("money, a leading number") << int(GridTotals::Money) << QStringList{"3.50", "2元"} << "5.50";
        // a cell or a sum beyond what an amount holds leaves no total to show
        QTest::newRow("money beyond an amount") << int(GridTotals::Money) << QStringList{"1.00", "1e19"} << "";
        QTest::newRow("money summed beyond an amount")
            << int(GridTotals::Money) << QStringList{"900000000000000.00", "900000000000000.00"} << "";
        QTest::newRow("whole numbers") << int(GridTotals::Whole) << QStringList{"12", "-2", ""} << "10";
        QTest::newRow("whole, a part not whole") << int(GridTotals::Whole) << QStringList{"12", "0.5"} << "12.5";
        QTest::newRow("leading numbers") << int(GridTotals::Leading) << QStringList{"3.5 km", "10公里", "x"} << "13.5";
        QTest::newRow("nothing") << int(GridTotals::Leading) << QStringList{} << "0";
    }
    void totals()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, cells);
        QFETCH(QString, total);
        GridTotals sums({{1, GridTotals::Kind(kind)}}, 3);
        for (const QString& c : cells)
            sums.add({QStringLiteral("x"), c, QStringLiteral("9")});
        QCOMPARE(sums.texts(), (QStringList{QString(), total, QString()}));
    }
};

QTEST_MAIN(TestGridModel)
#include "test_gridmodel.moc"
