// The list grids' fixed column as a clerk meets it, with real keys and real
// clicks: a cell brought into view is shown whole beside the fixed column,
// and a double-click on the fixed column does what it does on the row's
// other cells. Each case runs on a plain grid and on register lists.
#include "RealInput.h"
#include "RegisterRun.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "assets/PurveyRegister.h"
#include "common/GridModel.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"
#include "documents/DocumentRegisters.h"
#include "widgets/GridView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleHints>
#include <QTableView>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

using namespace Fixture;
using namespace Fixture::RegisterRun;

namespace {

constexpr int kRows = 90;

// a window with a list grid, and what a double-click on one of its rows
// opened: the record keys, in order
struct Subject {
    std::unique_ptr<QWidget> window;
    QTableView* M = nullptr;
    const GridModel* model = nullptr;
    std::function<QStringList(const std::function<void()>&)> opened;
};

// the plain grid: ten data columns, a record key on each row; a double-click
// opens the row's record
Subject plainGrid()
{
    auto* window = new QWidget;
    auto* model = new GridModel(window);
    QList<GridModel::Column> columns;
    for (int c = 0; c < 10; ++c)
        columns.append({QStringLiteral("列%1").arg(c), 1500});
    model->setColumns(columns);
    QList<GridModel::Row> rows;
    for (int r = 0; r < kRows; ++r) {
        QStringList cells;
        for (int c = 0; c < 10; ++c)
            cells << QStringLiteral("%1格%2").arg(1000 + r).arg(c);
        rows.append({cells, QString::number(500 + r)});
    }
    model->load(rows);
    auto* M = new QTableView(window);
    SetupGridView(M, model);
    M->setGeometry(0, 0, 460, 320);
    window->resize(460, 320);
    Subject s{std::unique_ptr<QWidget>(window), M, model, {}};
    s.opened = [M, model](const std::function<void()>& act) {
        QStringList keys;
        const auto c = QObject::connect(M, &QAbstractItemView::doubleClicked, M,
                                        [&](const QModelIndex& i) { keys << model->recordId(i.row()); });
        act();
        QObject::disconnect(c);
        return keys;
    };
    return s;
}

// a register's list window over kRows stored records whose first column
// reads as the clerk's do ("发文1042"); a double-click opens its edit window
// on a record, saved as it is (the list reads its rows anew)
Subject registerList(const QString& window, const Register::Description& d, const QString& first,
                     const QString& pattern)
{
    {
        // written at once, as one clerk's import would be
        Db::Transaction t;
        for (int r = 0; r < kRows; ++r) {
            Rows::Columns columns = rowColumns(d, QStringLiteral("甲"));
            columns.insert(first, pattern.arg(1000 + r));
            row(d, columns);
        }
        t.commit();
    }
    PopedomLevel = 2;
    std::unique_ptr<RegisterListWindow> list = openRegister(window);
    QTableView* M = Controls::child<QTableView>(list.get(), QStringLiteral("M"));
    Subject s{std::unique_ptr<QWidget>(list.release()), M, nullptr, {}};
    s.model = &static_cast<RegisterListWindow*>(s.window.get())->grid();
    s.opened = [](const std::function<void()>& act) {
        QStringList keys;
        const OnEveryModal edit([&](QWidget* w) {
            if (auto* e = qobject_cast<RegisterEditWindow*>(w))
                keys << QString::number(e->ID);
            Controls::button(w, "cmdSave")->click();
            if (w->isVisible())
                Controls::button(w, "cmdCancel")->click();
        });
        act();
        return keys;
    };
    return s;
}

Subject subject(const QString& name)
{
    if (name == QLatin1String("grid"))
        return plainGrid();
    if (name == QLatin1String("行政发文"))
        return registerList(QStringLiteral("frmFile"), FileRegister(), QStringLiteral("Fno"), QStringLiteral("发文%1"));
    return registerList(QStringLiteral("frmPurvey"), PurveyRegister(), QStringLiteral("Inc"),
                        QStringLiteral("公司%1有限公司"));
}

QTableView* fixedColumn(QTableView* M)
{
    return M->findChild<QTableView*>(QStringLiteral("fixedColumn"), Qt::FindDirectChildrenOnly);
}

// the fixed column's right edge in the grid's viewport
int fixedRight(QTableView* M)
{
    const QTableView* fixed = fixedColumn(M);
    return fixed && fixed->isVisible() ? M->viewport()->mapFrom(M, fixed->geometry().topRight()).x() + 1 : 0;
}

// where the current cell lies, when it is not shown whole beside the fixed
// column ("" when it is)
QString notWhole(QTableView* M)
{
    const QRect cell = M->visualRect(M->currentIndex());
    const int fixed = fixedRight(M);
    const int room = M->viewport()->width();
    if (cell.left() >= fixed && cell.right() < room)
        return QString();
    return QStringLiteral("cell %1..%2 beside the fixed column's %3, viewport %4")
        .arg(cell.left())
        .arg(cell.right())
        .arg(fixed)
        .arg(room);
}

// the sideways scroll at which column c lies as the state says: "not
// scrolled"; "partly beneath" the fixed column, its left edge in sight;
// "left edge out of sight" with the rest of it beside the fixed column;
// "out of sight" left of the fixed column's right edge
int scrolledFor(QTableView* M, int c, const QString& state)
{
    const int fixed = fixedRight(M);
    const int at = M->columnViewportPosition(c) + M->horizontalScrollBar()->value();
    const int w = M->columnWidth(c);
    if (state == QLatin1String("partly beneath"))
        return at - fixed / 2;
    if (state == QLatin1String("left edge out of sight"))
        return at + (w - fixed) / 2;
    if (state == QLatin1String("out of sight"))
        return at + w;
    return 0;
}

// the windows of the cases: the plain grid and two register lists
const char* const kWindows[] = {"grid", "行政发文", "供应商管理"};

const QStringList kScrollStates = {QStringLiteral("not scrolled"), QStringLiteral("partly beneath"),
                                   QStringLiteral("left edge out of sight"), QStringLiteral("out of sight")};

// the point in the grid's coordinates in the middle of the part of the cell
// that shows beside the fixed column
QPoint shownPart(QTableView* M, const QModelIndex& index)
{
    QRect cell = M->visualRect(index);
    cell.setLeft(std::max(cell.left(), fixedRight(M)));
    cell.setRight(std::min(cell.right(), M->viewport()->width() - 1));
    return M->viewport()->mapTo(M, cell.center());
}

// the fixed column's cell of the row, in the grid's coordinates
QPoint fixedCell(QTableView* M, int row)
{
    return M->viewport()->mapTo(M, QPoint(5, M->rowViewportPosition(row) + M->rowHeight(row) / 2));
}

// clicks on the grid, then waits for the view's own scroll to the clicked
// cell: it comes a double-click's time (and 100 ms) after the press, to see
// whether the click is the first of a double-click, on a timer that may be
// 5% late; once it is due, it is handled
void clickAndItsScroll(QTableView* M, QPoint at, int clicks = 1)
{
    RealInput::click(M, at, clicks);
    QElapsedTimer sinceLastPress;
    sinceLastPress.start();
    const int due = (QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100) * 105 / 100;
    QVERIFY(QTest::qWaitFor([&] { return sinceLastPress.elapsed() > due; }));
    RealInput::settle();
}

} // namespace

class TestGridViewX : public AccountSetTest {
    Q_OBJECT

    // a row for each window
    static void windowRows()
    {
        QTest::addColumn<QString>("window");
        for (const char* window : kWindows)
            QTest::newRow(window) << QString::fromUtf8(window);
    }

    // the windows of the cases, made once a pass over one account set and
    // kept open: each case places the grid as it needs it
    std::map<QString, Subject> m_subjects;

    Subject& subjectShown(const QString& name)
    {
        auto it = m_subjects.find(name);
        if (it == m_subjects.end())
            it = m_subjects.emplace(name, subject(name)).first;
        return it->second;
    }

    // the subject shown, its window given the keyboard and its grid the
    // focus; false when it could not be
    bool show(Subject& s)
    {
        RealInput::showAndActivate(s.window.get());
        s.M->setFocus();
        RealInput::settle();
        [&] {
            QVERIFY(fixedColumn(s.M) && fixedColumn(s.M)->isVisible());
            QCOMPARE(QApplication::focusWidget(), s.M);
        }();
        return !QTest::currentTestFailed();
    }

    // row r's cell in column c current, the grid scrolled sideways to state
    void place(Subject& s, int r, int c, const QString& state)
    {
        s.M->setCurrentIndex(s.model->index(r, c));
        RealInput::settle();
        QScrollBar* sideways = s.M->horizontalScrollBar();
        const int value = scrolledFor(s.M, c, state);
        QVERIFY2(value <= sideways->maximum(), qPrintable(state));
        sideways->setValue(value);
        RealInput::settle();
    }

private slots:
    void initTestCase()
    {
        openSet();
    }
    void cleanupTestCase()
    {
        m_subjects.clear();
        closeSet();
    }

    // a row key or a click that brings a cell of the first data column
    // into view, the grid scrolled sideways as each state says
    void cellShownWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        for (const char* window : kWindows)
            for (const char* how : {"Down", "Up", "Page_Down", "Page_Up", "click"})
                QTest::addRow("%s %s", window, how) << QString::fromUtf8(window) << QString::fromLatin1(how);
    }
    void cellShownWhole()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        Subject& s = subjectShown(window);
        if (!show(s))
            return;
        const int c = s.model->firstDataColumn();
        const int start = 40;
        for (const QString& state : kScrollStates) {
            place(s, start, c, state);
            if (QTest::currentTestFailed())
                return;
            int expected = -1;
            if (how == QLatin1String("click")) {
                // a row above, clicked where its cell shows
                if (state == QLatin1String("out of sight"))
                    continue;
                expected = start - 2;
                clickAndItsScroll(s.M, shownPart(s.M, s.model->index(expected, c)));
            } else {
                RealInput::key(how);
                if (how == QLatin1String("Down"))
                    expected = start + 1;
                else if (how == QLatin1String("Up"))
                    expected = start - 1;
            }
            const QModelIndex current = s.M->currentIndex();
            if (expected >= 0)
                QCOMPARE(current.row(), expected);
            else
                QVERIFY2(current.row() != start, qPrintable(state));
            QCOMPARE(current.column(), c);
            const QString where = notWhole(s.M);
            QVERIFY2(where.isEmpty(), qPrintable(state + QStringLiteral(": ") + where));
        }
    }

    // a click on a row's fixed cell chooses the row and leaves the grid where
    // it was scrolled sideways, though the current column is beneath the
    // fixed column or out of sight; the row's current cell stays in it
    void clickOnFixedColumnKeepsTheGrid_data()
    {
        windowRows();
    }
    void clickOnFixedColumnKeepsTheGrid()
    {
        QFETCH(QString, window);
        Subject& s = subjectShown(window);
        if (!show(s))
            return;
        const int c = s.model->firstDataColumn();
        for (const QString& state : {QStringLiteral("partly beneath"), QStringLiteral("out of sight")}) {
            place(s, 3, c, state);
            if (QTest::currentTestFailed())
                return;
            const int scrolled = s.M->horizontalScrollBar()->value();
            clickAndItsScroll(s.M, fixedCell(s.M, 8));
            QCOMPARE(s.M->currentIndex(), s.model->index(8, c));
            QCOMPARE(s.M->selectionModel()->selectedRows(), QModelIndexList{s.model->index(8, 0)});
            QVERIFY2(s.M->horizontalScrollBar()->value() == scrolled, qPrintable(state));
        }
    }

    // a double-click on a row's fixed cell does what one on another of its
    // cells does: the same record opened, the same row current and the grid
    // where the other cell leaves it, scrolled sideways or not
    void doubleClickOnFixedColumn_data()
    {
        windowRows();
    }
    void doubleClickOnFixedColumn()
    {
        QFETCH(QString, window);
        Subject& s = subjectShown(window);
        if (!show(s))
            return;
        const int c = s.model->firstDataColumn();
        const int r = 8;
        for (const QString& state : {QStringLiteral("not scrolled"), QStringLiteral("out of sight")}) {
            struct Outcome {
                QStringList opened;
                int row = -1;
                int scrolled = -1;
            };
            const auto doubleClick = [&](bool fixed) {
                place(s, 3, c, state);
                const QModelIndex other = s.M->indexAt(s.M->viewport()->rect().center());
                const QPoint at = fixed ? fixedCell(s.M, r) : shownPart(s.M, other.siblingAtRow(r));
                Outcome o;
                o.opened = s.opened([&] { clickAndItsScroll(s.M, at, 2); });
                o.row = s.M->currentIndex().row();
                o.scrolled = s.M->horizontalScrollBar()->value();
                return o;
            };
            const Outcome other = doubleClick(false);
            QCOMPARE(other.opened, QStringList{s.model->recordId(r)});
            QCOMPARE(ui->texts(), QStringList());
            QCOMPARE(other.row, r);
            const Outcome fixed = doubleClick(true);
            QVERIFY2(fixed.opened == other.opened, qPrintable(state + QStringLiteral(": ") + fixed.opened.join(',')));
            QCOMPARE(fixed.row, other.row);
            QVERIFY2(fixed.scrolled == other.scrolled,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(state).arg(fixed.scrolled).arg(other.scrolled)));
        }
    }
};

LARKSPAN_X_TEST_MAIN(TestGridViewX)
#include "test_gridview_x.moc"
