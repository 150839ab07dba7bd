// The table of window sizes and places, and the check of one row.
#include "WindowRects.h"

#include "EditorRun.h"
#include "RealInput.h"
#include "WindowControls.h"

#include "common/Twips.h"
#include "common/mdlVariable.h"
#include "widgets/WindowSize.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <memory>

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

bool Add(std::initializer_list<std::vector<Row>> parts)
{
    for (const std::vector<Row>& part : parts)
        Add(part);
    return true;
}

const std::vector<Row>& All() { return Table(); }

QString RowName(const QString& window, const QString& control, QSize resizeTwips)
{
    const QString when = resizeTwips.isValid() ? QStringLiteral("after resize to %1x%2")
                                                     .arg(TwipsToPixels(resizeTwips.width()))
                                                     .arg(TwipsToPixels(resizeTwips.height()))
                                               : QStringLiteral("at opening");
    return window + QLatin1Char(' ') + control + QLatin1Char(' ') + when;
}

std::vector<Row> AtSizes(const Row& window, const std::vector<QSize>& resizes, const std::vector<RuleOf>& rules)
{
    std::vector<Row> rows;
    std::vector<QSize> sizes = {QSize()};
    sizes.insert(sizes.end(), resizes.begin(), resizes.end());
    for (QSize resize : sizes)
        for (const RuleOf& r : rules) {
            Row row = window;
            row.name = RowName(window.name, r.also.isEmpty() ? r.control : r.control + QLatin1Char(' ') + r.also, resize);
            row.resizeTwips = resize;
            row.control = r.control;
            row.rule = r.rule;
            row.of = r.of;
            rows.push_back(std::move(row));
        }
    return rows;
}

std::vector<Row> QueryReportRows(const QString& caption, const QString& window, const std::vector<QSize>& resizes,
                                 bool withChart, int tabCorner)
{
    const QString tab = QStringLiteral("SSTab1");
    std::vector<RuleOf> rules = {
        {tab, [tabCorner](const Sizes& s) { return Twips{tabCorner, tabCorner, s.W - 600, s.H - 720}; }},
        {QStringLiteral("F1Book1"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 600 - 480, s.H - 720 - 1120}; }, tab},
        {QStringLiteral("PB"), [](const Sizes& s) { return Twips{kAny, s.H - 600, s.W - 45, kAny}; }}};
    if (withChart) {
        rules.push_back({QStringLiteral("MMM"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 600 - 480, s.H - 720 - 2120}; }, tab});
        rules.push_back({QStringLiteral("Frame3"), [](const Sizes& s) { return Twips{kAny, s.H - 720 - 2120 + 1020, kAny, kAny}; }, tab});
    }
    return AtSizes(Window(caption, window), resizes, rules);
}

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

// under a window manager a window of its own is framed after it shows; the
// frame's size is known once the manager has told it (no manager: at once)
bool onDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// why the last window could not be measured
QString& openFailure()
{
    static QString failure;
    return failure;
}

// false, with the failure told, when the window manager never frames it (on
// a loaded machine the frame may take seconds; it ends the wait when it comes)
bool waitForFrame(QWidget* top)
{
    const auto framed = [top] { return top->frameGeometry().size() != top->geometry().size(); };
    if (!onDesktop() || QTest::qWaitFor(framed, 3000))
        return true;
    // Qt reads the frame once, when the window is configured: where it read
    // it before the window manager had put the frame round the window, it
    // knows no frame until the window is configured again. A move of a
    // pixel has the manager configure it (the rows measure no place on the
    // screen).
    top->move(top->pos() + QPoint(1, 0));
    if (QTest::qWaitFor(framed, 12000))
        return true;
    openFailure() = QStringLiteral("the window manager gave %1 no frame (%2)")
                        .arg(top->objectName(), RealInput::property(top->winId(), QStringLiteral("_NET_FRAME_EXTENTS")));
    return false;
}

// the outer size of the window made that many pixels; a window of its own
// is resized through the window manager, which answers later (a window of
// a fixed size keeps its size)
bool giveOuterSize(QWidget* w, QSize pixels)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->resize(pixels);
    } else {
        QWidget* top = w->window();
        if (!waitForFrame(top))
            return false;
        top->resize(pixels - (top->frameGeometry().size() - top->geometry().size()));
        static_cast<void>(QTest::qWaitFor([w, pixels] { return OuterSize(w) == pixels; }, onDesktop() ? 3000 : 0));
    }
    QApplication::processEvents();
    return true;
}

// the rectangle of a control in the window: from the corner of the window's
// inside, of another control (not only one it lies in) or of the window's
// outer size
QRect placeOf(QWidget* c, QWidget* w, const QString& of)
{
    QPoint corner;
    if (of == QLatin1String(Rects::kOuter))
        corner = -InnerCorner(w);
    else if (!of.isEmpty())
        corner = Controls::child<QWidget>(w, of)->mapTo(w, QPoint());
    return QRect(c->mapTo(w, QPoint()) - corner, c->size());
}

// the window of the rows measured last: a main window over a fresh account
// set and the window opened in it, sized as the rows give
struct Opened {
    QString opening;
    std::unique_ptr<EditorRun> run;
    std::unique_ptr<QWidget> own;
    QPointer<QWidget> window;
};
Opened& opened()
{
    static Opened o;
    return o;
}

// what makes two rows measure the same window; empty: a window of its own
QString openingOf(const Rects::Row& r)
{
    if ((r.open || r.data) && r.opening.isEmpty())
        return {};
    return QStringLiteral("%1\n%2\n%3x%4\n%5")
        .arg(r.window, r.key)
        .arg(r.resizeTwips.width())
        .arg(r.resizeTwips.height())
        .arg(r.opening);
}

// the row's window opened anew (nullptr when it did not open)
QWidget* open(const Rects::Row& row)
{
    Opened& o = opened();
    o.run = std::make_unique<EditorRun>(row.data ? row.data : std::function<void()>(longNames));
    EditorRun& e = *o.run;
    Edition = 0;
    PopedomLevel = 2;
    openFailure().clear();
    if (!waitForFrame(e.m))
        return nullptr;
    QWidget* w = nullptr;
    if (row.open) {
        e.m->resize(1600, 1000);
        QApplication::processEvents();
        w = row.open(e, o.own);
        if (w) {
            w->show();
            if (!QTest::qWaitForWindowExposed(w->window()))
                return nullptr;
        }
    } else {
        w = e.openActive(row.window, row.key, o.own);
    }
    if (!w || !waitForFrame(w->window()))
        return nullptr;
    if (row.resizeTwips.isValid() &&
        !giveOuterSize(w, QSize(TwipsToPixels(row.resizeTwips.width()), TwipsToPixels(row.resizeTwips.height()))))
        return nullptr;
    QApplication::processEvents();
    o.window = w;
    o.opening = openingOf(row);
    return w;
}

} // namespace

void Rects::Release()
{
    Opened& o = opened();
    o.opening.clear();
    o.window = nullptr;
    o.own.reset();
    o.run.reset();
    QApplication::processEvents();
}

void Rects::Check(const Row& row)
{
    const QString opening = openingOf(row);
    QWidget* w = opened().window;
    if (opening.isEmpty() || opening != opened().opening || !w) {
        Release();
        w = open(row);
    }
    QVERIFY2(w, qPrintable(row.name + QStringLiteral(": ") +
                           (openFailure().isEmpty() ? QStringLiteral("the window did not open") : openFailure())));

    const QSize outer = OuterSize(w);
    QRect got;
    if (row.control == QLatin1String(Rects::kOuter)) {
        got = QRect(QPoint(), outer);
    } else if (row.control == QLatin1String(Rects::kInner)) {
        got = QRect(QPoint(), w->size());
    } else {
        auto* c = Controls::child<QWidget>(w, row.control);
        showPagesOf(c, w);
        got = placeOf(c, w, row.of);
    }
    const Rects::Twips want = row.rule ? row.rule({PixelsToTwips(outer.width()), PixelsToTwips(outer.height()),
                                                   PixelsToTwips(w->width()), PixelsToTwips(w->height())})
                                       : row.rect;
    const bool same = (want.x == Rects::kAny || got.x() == TwipsToPixels(want.x))
        && (want.y == Rects::kAny || got.y() == TwipsToPixels(want.y))
        && (want.w == Rects::kAny || got.width() == TwipsToPixels(want.w))
        && (want.h == Rects::kAny || got.height() == TwipsToPixels(want.h));
    QVERIFY2(same, qPrintable(QStringLiteral("%1 %2: %3,%4 %5x%6 px; the rule gives %7 twips (%8,%9 %10x%11 px)")
                                  .arg(row.name, row.control)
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
