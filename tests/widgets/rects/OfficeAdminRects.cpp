// The office query reports and the administration windows: each control
// that a window's resize rules size or place, after the window has been
// given an outer size W × H (twips). The reports, the reminder and the
// area-code window open at a size the room of the main window's area
// decides, so they are measured at outer sizes of their own.
#include "WindowRects.h"

#include "EditorRun.h"

#include "admin/frmPostPhone.h"
#include "admin/frmRemind.h"

#include <QMdiSubWindow>

namespace {

using Rects::kAny;
using Rects::kOuter;
using Rects::Row;
using Rects::Twips;

// the outer sizes a window is given: one larger than the other (twips, each
// a whole number of pixels)
const QSize kLarge(15000, 10500);
const QSize kSmall(10500, 7500);

QString after(QSize outer)
{
    return QStringLiteral("after resize to %1 x %2").arg(outer.width()).arg(outer.height());
}

// the rows of one control of a window at one outer size
Row at(const QString& caption, const QString& window, QSize outer, const QString& control, Twips rect)
{
    return Rects::At(caption + QLatin1Char(' ') + control + QLatin1Char(' ') + after(outer), window, QString(), outer,
                     control, rect);
}

// a query report (W and H its outer size): SSTab1 W − 600 ×
// H − 720; F1Book1 SSTab1's width − 480 × its height − 1120; MMM SSTab1's
// width − 480 × its height − 2120, the frame 图例方式 (Frame3) MMM's height
// + 1020 below the tab control's top; PB W − 45 wide with its top at H − 600
std::vector<Row> report(const QString& caption, const QString& window, bool chart, QSize outer)
{
    const int W = outer.width();
    const int H = outer.height();
    const int tabW = W - 600;
    const int tabH = H - 720;
    std::vector<Row> rows = {
        at(caption, window, outer, kOuter, {kAny, kAny, W, H}),
        at(caption, window, outer, QStringLiteral("SSTab1"), {kAny, kAny, tabW, tabH}),
        at(caption, window, outer, QStringLiteral("F1Book1"), {kAny, kAny, tabW - 480, tabH - 1120}),
        at(caption, window, outer, QStringLiteral("PB"), {kAny, H - 600, W - 45, kAny}),
    };
    if (chart) {
        const int chartH = tabH - 2120;
        rows.push_back(at(caption, window, outer, QStringLiteral("MMM"), {kAny, kAny, tabW - 480, chartH}));
        rows.push_back(at(caption, window, outer, QStringLiteral("Frame3"), {kAny, chartH + 1020, kAny, kAny})
                           .from(QStringLiteral("SSTab1")));
    }
    return rows;
}

// a child window's inner size at an outer size: its frame is 4 pixels a
// side with a title bar of 24 pixels (120 twips across, 420 down)
QSize inner(QSize outer)
{
    return outer - QSize(120, 420);
}

// a window that opens maximised in the main window's area, restored by the
// clerk before it is given another size
Rects::Opener restored(const QString& window)
{
    return [window](EditorRun& e, std::unique_ptr<QWidget>&) -> QWidget* {
        QWidget* w = e.m->OpenWindow(window) ? e.m->LoadedWindow(window) : nullptr;
        if (auto* sub = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr)
            sub->showNormal();
        return w;
    };
}

// 电话区号邮政编码: L at the left edge, 2025 twips wide; M right of
// it, W − 2155 wide; both from the top, as high as the inner height
std::vector<Row> postPhone(QSize outer)
{
    const QString caption = QStringLiteral("电话区号邮政编码");
    const QString window = QStringLiteral("frmPostPhone");
    const QSize in = inner(outer);
    std::vector<Row> rows = {
        at(caption, window, outer, Rects::kInner, {kAny, kAny, in.width(), in.height()}),
        at(caption, window, outer, QStringLiteral("L"), {0, 0, 2025, in.height()}),
        at(caption, window, outer, QStringLiteral("M"), {2025, 0, outer.width() - 2155, in.height()}),
    };
    for (Row& r : rows)
        r = r.openedBy(restored(window));
    return rows;
}

// 购买咨询常见问题回答: the text box fills the inner area
std::vector<Row> readme(QSize outer)
{
    const QSize in = inner(outer);
    return {at(QStringLiteral("购买咨询常见问题回答"), QStringLiteral("frmQuestion"), outer,
               QStringLiteral("txtReadme"), {0, 0, in.width(), in.height()})};
}

// 提醒预警: SSTab1 W − 360 × H − 720; the grids M, M1, M2 and M3
// SSTab1's width − 240 × its height − 880
std::vector<Row> reminder(QSize outer)
{
    const QString caption = QStringLiteral("提醒预警");
    const QString window = QStringLiteral("frmRemind");
    const int tabW = outer.width() - 360;
    const int tabH = outer.height() - 720;
    std::vector<Row> rows = {
        at(caption, window, outer, kOuter, {kAny, kAny, outer.width(), outer.height()}),
        at(caption, window, outer, QStringLiteral("SSTab1"), {kAny, kAny, tabW, tabH}),
    };
    for (const char* grid : {"M", "M1", "M2", "M3"})
        rows.push_back(at(caption, window, outer, QString::fromLatin1(grid), {kAny, kAny, tabW - 240, tabH - 880}));
    return rows;
}

// 日志查询: SSTab1 W − 600 × H − 720; dbItem W − 1300 × H − 4200;
// stbItem W − 1300 wide, its top dbItem's height + 2800 below the tab
// control's top
std::vector<Row> logViewer(const QString& when, QSize outer)
{
    const QString caption = QStringLiteral("日志查询");
    const QString window = QStringLiteral("frmLog");
    const int W = outer.width();
    const int H = outer.height();
    auto row = [&](const QString& control, Twips rect) {
        return Rects::At(caption + QLatin1Char(' ') + control + QLatin1Char(' ') + when, window, QString(),
                         when.startsWith(QLatin1String("after")) ? outer : QSize(), control, rect);
    };
    return {
        row(kOuter, {kAny, kAny, W, H}),
        row(QStringLiteral("SSTab1"), {kAny, kAny, W - 600, H - 720}),
        row(QStringLiteral("dbItem"), {kAny, kAny, W - 1300, H - 4200}),
        row(QStringLiteral("stbItem"), {kAny, H - 4200 + 2800, W - 1300, kAny}).from(QStringLiteral("SSTab1")),
    };
}

// the ID column of a grid: the grid's fixed column over its left edge is as
// wide as column 0. The row measures it inside the grid, opened by `grid`.
Row idColumn(const QString& caption, const QString& grid, int twips, Rects::Opener open)
{
    return Rects::At(caption + QLatin1Char(' ') + grid + QStringLiteral(" ID column at opening"), grid, QString(), {},
                     QStringLiteral("fixedColumn"), {kAny, kAny, twips, kAny})
        .openedBy(std::move(open));
}

// a window made as on a clerk's Chinese desktop, whose sans font (Noto Sans
// CJK) has glyphs far wider than "ID": opened afresh in the full suite, and
// the grid that `grid` picks of it
template <typename Window>
Rects::Opener gridOf(const QString& window, std::function<QTableView*(Window*)> grid)
{
    return [window, grid](EditorRun& e, std::unique_ptr<QWidget>&) -> QWidget* {
        e.m->UnloadForm(window);
        const QFont font = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        const bool opened = e.m->OpenWindow(window);
        QApplication::setFont(font);
        auto* w = opened ? qobject_cast<Window*>(e.m->LoadedWindow(window)) : nullptr;
        return w ? grid(w) : nullptr;
    };
}

// the reminder's grid of a list, its tab chosen
Rects::Opener reminderGrid(Reminder::List list)
{
    return gridOf<frmRemind>(QStringLiteral("frmRemind"), [list](frmRemind* w) {
        w->SSTab1->setCurrentIndex(list);
        return w->grids[list];
    });
}

std::vector<Row> all()
{
    std::vector<Row> rows;
    auto add = [&rows](std::vector<Row> more) {
        for (Row& r : more)
            rows.push_back(std::move(r));
    };
    const struct {
        const char* caption;
        const char* window;
        bool chart;
    } reports[] = {
        {"来访登记查询", "frmReport7", false}, {"票务信息查询", "frmReport8", true},
        {"电话费用查询", "frmReport9", true},  {"来往信函查询", "frmReport10", true},
        {"报销费用查询", "frmReport11", true}, {"通讯录查询", "frmReport14", false},
    };
    for (const auto& r : reports)
        for (QSize outer : {kLarge, kSmall})
            add(report(QString::fromUtf8(r.caption), QString::fromLatin1(r.window), r.chart, outer));

    for (QSize outer : {kLarge, kSmall})
        add(reminder(outer));
    // "ID" and the running numbers fit in the 500 twips of column 0
    for (Reminder::List list : {Reminder::Plans, Reminder::Contracts, Reminder::Loans, Reminder::EmployeeContracts})
        rows.push_back(idColumn(QStringLiteral("提醒预警"), Reminder::TabOf(list).grid, 500, reminderGrid(list)));

    // 电话区号邮政编码: "ID" in 500 twips
    rows.push_back(idColumn(QStringLiteral("电话区号邮政编码"), QStringLiteral("M"), 500,
                            gridOf<frmPostPhone>(QStringLiteral("frmPostPhone"), [](frmPostPhone* w) { return w->M; })));

    for (QSize outer : {kLarge, kSmall}) {
        add(postPhone(outer));
        add(readme(outer));
    }

    // the log viewer opens 900 × 560 pixels inside its frame
    add(logViewer(QStringLiteral("at opening"), QSize(13500, 8400) + QSize(120, 420)));
    for (QSize outer : {kLarge, kSmall})
        add(logViewer(after(outer), outer));

    return rows;
}

const bool added = Rects::Add(all());

} // namespace
