// The table of window sizes and places, and the check of one row.
#include "WindowRects.h"

#include "EditorRun.h"
#include "WindowControls.h"

#include "common/Twips.h"
#include "common/mdlVariable.h"
#include "widgets/WindowSize.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

namespace Rects {

std::vector<Row>& Table()
{
    static std::vector<Row> rows;
    return rows;
}

bool Add(std::vector<Row> rows)
{
    for (Row& r : rows)
        Table().push_back(std::move(r));
    return true;
}

const std::vector<Row>& All() { return Table(); }

} // namespace Rects

namespace {

void longNames()
{
    Fixture::Rows::sampleCompany();
    Fixture::Rows::longNamedRecords();
}

QString twipsText(const Rects::Twips& t)
{
    const auto side = [](int v) { return v == Rects::kAny ? QStringLiteral("*") : QString::number(v); };
    return QStringLiteral("%1,%2 %3x%4").arg(side(t.x), side(t.y), side(t.w), side(t.h));
}

// a control on a page of a tab control is measured with its page shown
void showPagesOf(QWidget* c, QWidget* window)
{
    for (QWidget* p = c; p && p != window && p->parentWidget(); p = p->parentWidget()) {
        auto* tabs = p->parentWidget()->parentWidget() ? qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())
                                                       : nullptr;
        if (tabs && tabs->indexOf(p) >= 0) {
            tabs->setTabEnabled(tabs->indexOf(p), true);
            tabs->setCurrentWidget(p);
        }
    }
    QApplication::processEvents();
}

// the outer size of the window made that many pixels
void giveOuterSize(QWidget* w, QSize pixels)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->resize(pixels);
    } else {
        QWidget* top = w->window();
        top->resize(pixels - (top->frameGeometry().size() - top->geometry().size()));
    }
    QApplication::processEvents();
}

} // namespace

void Rects::Check(const Row& row)
{
    EditorRun e(row.data ? row.data : std::function<void()>(longNames));
    Edition = 0;
    PopedomLevel = 2;
    std::unique_ptr<QWidget> own;
    QWidget* w = nullptr;
    if (row.open) {
        e.m->resize(1600, 1000);
        QApplication::processEvents();
        w = row.open(e, own);
        if (w) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w->window()));
        }
    } else {
        w = e.openActive(row.window, row.key, own);
    }
    QVERIFY2(w, qPrintable(row.window));
    if (row.resizeTwips.isValid())
        giveOuterSize(w, QSize(TwipsToPixels(row.resizeTwips.width()), TwipsToPixels(row.resizeTwips.height())));
    QApplication::processEvents();

    QRect got;
    if (row.control == QLatin1String(Rects::kOuter)) {
        got = QRect(QPoint(), OuterSize(w));
    } else if (row.control == QLatin1String(Rects::kInner)) {
        got = QRect(QPoint(), w->size());
    } else {
        auto* c = Controls::child<QWidget>(w, row.control);
        showPagesOf(c, w);
        QWidget* from = row.of.isEmpty() ? w : Controls::child<QWidget>(w, row.of);
        got = QRect(c->mapTo(from, QPoint()), c->size());
    }
    const Rects::Twips want =
        row.rule ? row.rule(QSize(PixelsToTwips(w->width()), PixelsToTwips(w->height()))) : row.rect;
    const bool same = (want.x == Rects::kAny || got.x() == TwipsToPixels(want.x))
        && (want.y == Rects::kAny || got.y() == TwipsToPixels(want.y))
        && (want.w == Rects::kAny || got.width() == TwipsToPixels(want.w))
        && (want.h == Rects::kAny || got.height() == TwipsToPixels(want.h));
    QVERIFY2(same, qPrintable(QStringLiteral("%1 %2: %3,%4 %5x%6 px; the rule gives %7 twips (%8,%9 %10x%11 px)")
                                  .arg(row.window, row.control)
                                  .arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())
                                  .arg(twipsText(want))
                                  .arg(want.x == Rects::kAny ? -1 : TwipsToPixels(want.x))
                                  .arg(want.y == Rects::kAny ? -1 : TwipsToPixels(want.y))
                                  .arg(want.w == Rects::kAny ? -1 : TwipsToPixels(want.w))
                                  .arg(want.h == Rects::kAny ? -1 : TwipsToPixels(want.h))));
}

void Rects::AddTestRows()
{
    QTest::addColumn<int>("index");
    const auto& rows = All();
    for (int i = 0; i < int(rows.size()); ++i)
        QTest::newRow(qPrintable(rows[size_t(i)].name)) << i;
}
