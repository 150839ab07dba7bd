// The users and rights editor, the main window's left panel, the report
// sheet window, the query pickers and the picture windows.
//
// A dialog's frame is the window manager's, none offscreen: where a dialog
// is designed by its outer size, the rows measure the inner area the
// program gives it. The pickers reckon a fixed dialog's border and title
// bar at 90 by 420 twips, as their designed outer sizes include them.
#include "WindowRects.h"

#include "EditorRun.h"

#include "common/Twips.h"
#include "dialogs/frmQuery.h"
#include "dialogs/frmQuery2.h"
#include "dialogs/frmReport2.h"
#include "dialogs/frmScan.h"
#include "dialogs/frmSeePic.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using Rects::At;
using Rects::kAny;
using Rects::kInner;
using Rects::Opener;
using Rects::Row;
using Rects::Twips;

QSize pixels(QSize twips) { return {TwipsToPixels(twips.width()), TwipsToPixels(twips.height())}; }

// the window's inner area made that size (twips): a child window through
// the frame around it
void giveInner(QWidget* w, QSize twips)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->resize(pixels(twips) + sub->size() - w->size());
    else
        w->resize(pixels(twips));
    QApplication::processEvents();
}

// rows of one window, opened one way: control and rectangle; a control
// "name@from" is measured from the control `from`
struct Rect {
    QString control;
    Twips rect;
};
void add(std::vector<Row>& rows, const QString& caption, const QString& window, const QString& when,
         const Opener& open, const std::vector<Rect>& rects, QSize resizeTwips = {})
{
    for (const Rect& r : rects) {
        const QStringList parts = r.control.split(QLatin1Char('@'));
        Row row = At(caption + QLatin1Char(' ') + parts[0] + QLatin1Char(' ') + when, window, {}, resizeTwips,
                     parts[0], r.rect)
                      .openedBy(open);
        if (parts.size() > 1)
            row = row.from(parts[1]);
        rows.push_back(row);
    }
}

// ---- 用户权限 (frmUser): a child window of the main window's area. Its
// controls follow its inner width W and height H in twips: SSTab2 W − 240 by
// H − 720, Frame1 W − 720 by H − 1680, SSTab1 W − 1200 by H − 4560, 退出 at
// W − 1920 from the left edge of the bar, which runs along the bottom edge,
// full width (its height, 600, is the program's).

const QStringList kUserControls = {QStringLiteral("SSTab2"), QStringLiteral("Frame1"), QStringLiteral("SSTab1"),
                                   QStringLiteral("Picture1"), QStringLiteral("cmdCancel@Picture1")};

Twips userRect(const QString& control, int W, int H)
{
    if (control == QLatin1String("SSTab2"))
        return {kAny, kAny, W - 240, H - 720};
    if (control == QLatin1String("Frame1"))
        return {kAny, kAny, W - 720, H - 1680};
    if (control == QLatin1String("SSTab1"))
        return {kAny, kAny, W - 1200, H - 4560};
    if (control == QLatin1String("Picture1"))
        return {0, H - 600, W, 600};
    return {W - 1920, kAny, kAny, kAny};   // 退出, from the bar
}

// 用户权限(&O) in a main window of that size (empty: maximised)
Opener userIn(QSize main)
{
    return [main](EditorRun& e, std::unique_ptr<QWidget>&) -> QWidget* {
        if (main.isValid()) {
            e.m->resize(main);
        } else {
            e.m->showMaximized();
            const QSize screen = e.m->screen()->availableGeometry().size();
            if (!QTest::qWaitFor([&] { return e.m->isMaximized() && e.m->frameGeometry().size() == screen; }))
                return nullptr;
        }
        QApplication::processEvents();
        return e.m->OpenWindow(QStringLiteral("frmUser")) ? e.m->LoadedWindow(QStringLiteral("frmUser")) : nullptr;
    };
}

// opened in a 1600 × 1000 main window, then given that inner size (twips)
Opener userAt(QSize inner)
{
    return [inner](EditorRun& e, std::unique_ptr<QWidget>& own) -> QWidget* {
        QWidget* w = userIn(QSize(1600, 1000))(e, own);
        if (w)
            giveInner(w, inner);
        return w;
    };
}

void addUser(std::vector<Row>& rows)
{
    // at its designed inner size, which the room of a 1600 × 1000 main
    // window holds, and given a larger and a smaller one
    const struct {
        const char* when;
        QSize inner;
        Opener open;
    } sizes[] = {{"at opening", {12000, 9300}, userIn(QSize(1600, 1000))},
                 {"after resize to 15000x10500", {15000, 10500}, userAt({15000, 10500})},
                 {"after resize to 9000x6600", {9000, 6600}, userAt({9000, 6600})}};
    for (const auto& s : sizes) {
        const int W = s.inner.width();
        const int H = s.inner.height();
        std::vector<Rect> rects{{QString::fromLatin1(kInner), {kAny, kAny, W, H}}};
        for (const QString& c : kUserControls)
            rects.push_back({c, userRect(c.section(QLatin1Char('@'), 0, 0), W, H)});
        add(rows, QStringLiteral("用户权限"), QStringLiteral("frmUser"), QString::fromUtf8(s.when), s.open, rects);
    }
    // at the size the room of the main window's area gives it
    const struct {
        const char* when;
        QSize main;
    } rooms[] = {{"at opening in a 1024x700 main window", {1024, 700}},
                 {"at opening in a 1600x1000 main window", {1600, 1000}},
                 {"at opening in a maximised main window", {}}};
    for (const auto& room : rooms)
        for (const QString& c : kUserControls) {
            const QString control = c.section(QLatin1Char('@'), 0, 0);
            std::vector<Row> one;
            add(one, QStringLiteral("用户权限"), QStringLiteral("frmUser"), QString::fromUtf8(room.when),
                userIn(room.main), {{c, {}}});
            rows.push_back(one.front().following(
                [control](QSize in) { return userRect(control, in.width(), in.height()); }));
        }
}

// ---- the main window (frmMain): the left panel P is TreeWidth wide (3555
// at start) and as high as the client area C between toolbar and status bar;
// the tree T at its top left is the panel less 60 wide and C − 480 high; the
// hint box Text1 stands at C − 480, 3495 × 495, its width not following the
// panel's. The hint box grows upward to show its text whole where the font
// needs more lines than 495 twips hold, and the tree is shorter by as much:
// the rows measure the heights with a hint of one line.

// the main window with its client area C twips high, the panel that wide and
// (when given) a hint of one line
Opener mainWith(int clientTwips, qint64 panelTwips, const QString& hint = {})
{
    return [clientTwips, panelTwips, hint](EditorRun& e, std::unique_ptr<QWidget>&) -> QWidget* {
        e.m->SetWidth(panelTwips);
        if (!hint.isEmpty())
            e.m->Text1->setPlainText(hint);
        const int want = TwipsToPixels(clientTwips);
        e.m->resize(e.m->width(), e.m->height() + want - e.m->P->height());
        return QTest::qWaitFor([&] { return e.m->P->height() == want; }) ? e.m : nullptr;
    };
}

void addMain(std::vector<Row>& rows)
{
    const struct {
        const char* when;
        int C;
        int panel;
    } sizes[] = {{"at opening", 9000, 3555}, {"after resize and 宽屏", 12000, 4555}, {"after resize smaller", 6000, 3555}};
    for (const auto& s : sizes) {
        add(rows, QStringLiteral("主窗口"), QStringLiteral("frmMain"), QString::fromUtf8(s.when),
            mainWith(s.C, s.panel),
            {{QStringLiteral("P"), {0, kAny, s.panel, s.C}},
             {QStringLiteral("T@P"), {0, 0, s.panel - 60, kAny}},
             {QStringLiteral("Text1@P"), {0, kAny, 3495, kAny}}});
        add(rows, QStringLiteral("主窗口"), QStringLiteral("frmMain"), QString::fromUtf8(s.when) + QStringLiteral(", a hint of one line"),
            mainWith(s.C, s.panel, QStringLiteral("提示")),
            {{QStringLiteral("T@P"), {0, 0, s.panel - 60, s.C - 480}},
             {QStringLiteral("Text1@P"), {0, s.C - 480, 3495, 495}}});
    }
}

// ---- the report sheet window (frmReport2): a fixed border, inner size
// 11070 × 7185, every control at its designed place

Opener report() 
{
    return [](EditorRun&, std::unique_ptr<QWidget>& own) -> QWidget* {
        own = std::make_unique<frmReport2>();
        return own.get();
    };
}

void addReport(std::vector<Row>& rows)
{
    const std::vector<Rect> design{{QString::fromLatin1(kInner), {kAny, kAny, 11070, 7185}},
                                   {QStringLiteral("F1Book1"), {0, 0, 11055, 6615}},
                                   {QStringLiteral("F1Book2"), {0, 0, 11055, 6495}},
                                   {QStringLiteral("cmdExcel"), {6480, 6720, 1400, 360}},
                                   {QStringLiteral("cmdPrint"), {7920, 6720, 1400, 360}},
                                   {QStringLiteral("cmdExcel1"), {6480, 6720, 1400, 360}},
                                   {QStringLiteral("cmdPrint1"), {7920, 6720, 1400, 360}},
                                   {QStringLiteral("cmdExit"), {9360, 6720, 1400, 360}}};
    add(rows, QStringLiteral("报表"), QStringLiteral("frmReport2"), QStringLiteral("at opening"), report(), design);
    // the clerk cannot change its size
    add(rows, QStringLiteral("报表"), QStringLiteral("frmReport2"), QStringLiteral("after resize"), report(), design,
        QSize(15000, 10500));
}

// ---- the query pickers (frmQuery, frmQuery3): a fixed border, designed
// inner size 7455 × 4305. The load makes the outer width W the columns' sum
// plus 440 (6800 from a sum of 5500; frmQuery3 always 6800), at least 3500;
// the outer height H is the inner 4305 and the title bar, 4725. The grid is
// H − 1092 high from the top left, as wide as the window; 增加 (hidden)
// stands at W − 3 × 1400 − 540, 确定 and 退出 1580 and 3160 to its right,
// all at the grid's height plus 180, 1400 × 360.

std::vector<Rect> pickerRects(int W)
{
    const int H = 4305 + 420;
    const int grid = H - 1092;
    const int add = W - 3 * 1400 - 540;
    return {{QString::fromLatin1(kInner), {kAny, kAny, W - 90, H - 420}},
            {QStringLiteral("dgrQuery"), {0, 0, W - 90, grid}},
            {QStringLiteral("cmdAdd"), {add, grid + 180, 1400, 360}},
            {QStringLiteral("cmdOK"), {add + 1580, grid + 180, 1400, 360}},
            {QStringLiteral("cmdCancel"), {add + 3160, grid + 180, 1400, 360}}};
}

// the picker on a query, then (width > 0) given that outer width by its caller
Opener picker(bool three, const QString& sql, int width = 0)
{
    return [three, sql, width](EditorRun&, std::unique_ptr<QWidget>& own) -> QWidget* {
        auto* p = three ? new frmQuery3(sql) : new frmQuery(sql);
        own.reset(p);
        if (width > 0)
            p->SetWindowWidth(width);
        return p;
    };
}

void addPickers(std::vector<Row>& rows)
{
    // one narrow column: its sum is far below 2560, so the least width, 3500
    const QString numbers = QStringLiteral("Select ID As 编号 From Branch Order By ID");
    add(rows, QStringLiteral("查询"), QStringLiteral("frmQuery"), QStringLiteral("at opening"), picker(false, numbers),
        pickerRects(3500));
    add(rows, QStringLiteral("查询"), QStringLiteral("frmQuery"), QStringLiteral("after resize"),
        picker(false, numbers), pickerRects(3500), QSize(9000, 6000));
    const QString holders = QStringLiteral("Select ID As 编号,Name As 部门,Name As 名称 From Branch Order By ID");
    add(rows, QStringLiteral("查询"), QStringLiteral("frmQuery3"), QStringLiteral("at opening"), picker(true, holders),
        pickerRects(6800));
    add(rows, QStringLiteral("查询"), QStringLiteral("frmQuery3"), QStringLiteral("after resize"), picker(true, holders),
        pickerRects(6800), QSize(9000, 6000));
    // a caller that gives the picker another width
    add(rows, QStringLiteral("查询"), QStringLiteral("frmQuery3"), QStringLiteral("after its caller's 5000"),
        picker(true, holders, 5000), pickerRects(5000));
    add(rows, QStringLiteral("查询"), QStringLiteral("frmQuery3"), QStringLiteral("after its caller's 2000"),
        picker(true, holders, 2000), pickerRects(3500));
}

// ---- the fixed dialogs laid out at their designed places: the employee
// multi-select picker (6030 × 5415) and the scanner window (7935 × 6585)

template <typename Dialog>
Opener dialog()
{
    return [](EditorRun&, std::unique_ptr<QWidget>& own) -> QWidget* {
        own = std::make_unique<Dialog>();
        return own.get();
    };
}

void addFixed(std::vector<Row>& rows)
{
    const std::vector<Rect> multi{{QString::fromLatin1(kInner), {kAny, kAny, 6030, 5415}},
                                  {QStringLiteral("M"), {0, 0, 2775, 4740}},
                                  {QStringLiteral("L"), {2880, 0, 3135, 4740}},
                                  {QStringLiteral("cmdOK"), {3000, 4920, 1400, 360}},
                                  {QStringLiteral("cmdCancel"), {4440, 4920, 1400, 360}}};
    const std::vector<Rect> scan{{QString::fromLatin1(kInner), {kAny, kAny, 7935, 6585}},
                                 {QStringLiteral("ImgEdit1"), {15, 0, 7920, 5400}},
                                 {QStringLiteral("cmdAction_0"), {360, 5595, 1400, 360}},
                                 {QStringLiteral("cmdAction_1"), {1800, 5595, 1400, 360}},
                                 {QStringLiteral("cmdAction_2"), {3240, 5595, 1400, 360}},
                                 {QStringLiteral("cmdAction_3"), {4680, 5595, 1400, 360}},
                                 {QStringLiteral("cmdAction_6"), {6120, 5595, 1400, 360}},
                                 {QStringLiteral("cmdLoadfile"), {360, 6075, 1400, 360}},
                                 {QStringLiteral("cmdAction_4"), {1800, 6075, 1400, 360}},
                                 {QStringLiteral("cmdAction_5"), {3240, 6075, 1400, 360}},
                                 {QStringLiteral("cmdselectscan"), {4680, 6075, 1400, 360}},
                                 {QStringLiteral("cmdscan"), {6120, 6075, 1400, 360}}};
    for (const char* when : {"at opening", "after resize"}) {
        const QSize resize = QLatin1String(when) == QLatin1String("at opening") ? QSize() : QSize(12000, 9000);
        add(rows, QStringLiteral("员工查询  [可多项选择]"), QStringLiteral("frmQuery2"), QString::fromUtf8(when),
            dialog<frmQuery2>(), multi, resize);
        add(rows, QStringLiteral("扫描图片"), QStringLiteral("frmScan"), QString::fromUtf8(when), dialog<frmScan>(),
            scan, resize);
    }
}

// ---- the picture viewer (frmSeePic): resizable, designed inner size
// 8805 × 6525; on every resize, with W and H its inner width and height:
// Picture1 at 0, 0, W − 300 by H − 300 (the bars' 300), the picture Picture2
// at its top left corner at its own size, VScroll1 right of it and HScroll1
// below it, each as long as Picture1's side

// the viewer with a picture of 1000 × 800 pixels, given that inner size
Opener viewer(QSize inner)
{
    return [inner](EditorRun&, std::unique_ptr<QWidget>& own) -> QWidget* {
        auto* v = new frmSeePic;
        own.reset(v);
        QPixmap picture(1000, 800);
        picture.fill(Qt::darkCyan);
        v->SetPicture(picture);
        if (inner.isValid())
            giveInner(v, inner);
        return v;
    };
}

void addViewer(std::vector<Row>& rows)
{
    const struct {
        const char* when;
        QSize inner;
    } sizes[] = {{"at opening", {}}, {"after resize to 12000x9000", {12000, 9000}}, {"after resize to 6000x4500", {6000, 4500}}};
    for (const auto& s : sizes) {
        const QSize in = s.inner.isValid() ? s.inner : QSize(8805, 6525);
        const int W = in.width();
        const int H = in.height();
        add(rows, QStringLiteral("图片浏览"), QStringLiteral("frmSeePic"), QString::fromUtf8(s.when),
            viewer(s.inner),
            {{QString::fromLatin1(kInner), {kAny, kAny, W, H}},
             {QStringLiteral("Picture1"), {0, 0, W - 300, H - 300}},
             {QStringLiteral("Picture2@Picture1"), {0, 0, 15000, 12000}},
             {QStringLiteral("VScroll1"), {W - 300, 0, 300, H - 300}},
             {QStringLiteral("HScroll1"), {0, H - 300, W - 300, 300}}});
    }
}

std::vector<Row> startupRows()
{
    std::vector<Row> rows;
    addUser(rows);
    addMain(rows);
    addReport(rows);
    addPickers(rows);
    addFixed(rows);
    addViewer(rows);
    return rows;
}

const bool added = Rects::Add(startupRows());

} // namespace
