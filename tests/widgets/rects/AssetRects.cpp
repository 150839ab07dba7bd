// The master-data editor, the asset windows and their reports. W × H is a
// window's outer size, w × h its inside, in twips; a rule's place is from the
// corner of the inside unless the row names the control (or the outer corner)
// it is measured from.
#include "WindowRects.h"

#include "EditorRun.h"

#include "assets/frmBad.h"
#include "assets/frmError.h"
#include "assets/frmMaintain.h"
#include "assets/frmProcure.h"
#include "mainwindow/NavTree.h"

#include <array>

namespace {

using Rects::kAny;
using Rects::kInner;
using Rects::kOuter;
using Rects::Row;
using Rects::Sizes;
using Rects::Twips;

// the outer sizes a window is given after it opened: larger and smaller
const QSize kLarger(16500, 12000);   // 1100 × 800 px
const QSize kSmaller(12000, 9750);   //  800 × 650 px

const char* when(QSize resize) { return resize.isValid() ? resize == kLarger ? "after growing" : "after shrinking" : "at opening"; }

QString rowName(const QString& window, const QString& control, QSize resize)
{
    return window + QLatin1Char(' ') + control + QLatin1Char(' ') + QString::fromLatin1(when(resize));
}

// ---- 数据模块: the tab control is the window less 240 twips wide; its
// height gives way to the row of 保存 and 退出 below it: the inside less
// 720 (the outer height less 720 would leave that row 20 of its 24 pixels).
// Each page's frame is the tab control less 510 × 960, a class or
// department list the frame less 480 × 1200 (1440 for the minor classes);
// 保存 and 退出 stand 3460 and 2020 twips left of the window's right edge.
struct EditorPage {
    const char* caption;
    const char* command;
    const char* node;
    const char* frame;
    const char* list;     // nullptr: the page has none
    int listLess;
    bool shrinks;         // whether the page still fits at the smaller size
};
const EditorPage kEditorPages[] = {
    {"资产大类", "AssetsModify_AssetsMod", "1A", "Frame1_0", "M", 1200, true},
    {"资产小类", "AssetsModify_TypeMod", "1A1B", "Frame1_1", "M1", 1440, true},
    {"资产", "AssetsModify_AssetsNameMod", "1A1B3C", "Frame1_2", nullptr, 0, false},
    {"部门", "AssetsModify_BranchMod", "2E", "Frame1_4", "M2", 1200, true},
    {"员工", "AssetsModify_EmployeeMod", "5F", "Frame1_5", nullptr, 0, false},
};

std::vector<Row> editorRows()
{
    std::vector<Row> rows;
    for (const EditorPage& p : kEditorPages) {
        for (QSize resize : {QSize(), kLarger, kSmaller}) {
            if (resize == kSmaller && !p.shrinks)
                continue;
            const QString window = QStringLiteral("数据模块 ") + QString::fromUtf8(p.caption);
            const auto at = [&](const QString& control, Rects::Rule rule) {
                return Rects::At(rowName(window, control, resize), QString::fromLatin1(p.command),
                                 QString::fromLatin1(p.node), resize, control, std::move(rule));
            };
            rows.push_back(at(QStringLiteral("S"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 240, s.h - 720}; }));
            rows.push_back(at(QString::fromLatin1(p.frame),
                              [](const Sizes& s) { return Twips{kAny, kAny, s.W - 240 - 510, s.h - 720 - 960}; })
                               .from(QStringLiteral("S")));
            if (p.list) {
                const int less = p.listLess;
                rows.push_back(at(QString::fromLatin1(p.list), [less](const Sizes& s) {
                                   return Twips{kAny, kAny, s.W - 750 - 480, s.h - 1680 - less};
                               }).from(QString::fromLatin1(p.frame)));
            }
            rows.push_back(at(QStringLiteral("cmdOk"), [](const Sizes& s) { return Twips{s.W - 3460, kAny, kAny, kAny}; })
                               .from(kOuter));
            rows.push_back(at(QStringLiteral("cmdCancel"), [](const Sizes& s) { return Twips{s.W - 2020, kAny, kAny, kAny}; })
                               .from(kOuter));
        }
    }
    return rows;
}

// ---- 归还资产 (the return window of a loan node): designed at 6015 × 6375
// inside; the tab control at 120/120 is the inside less 240 × 720, the frame
// at 360/840 on it the inside less 720 × 1680; the value boxes stand at 1560
// in the frame in rows 360 apart and are W − 2740 wide; 退出 moves to W − 2020
QWidget* returnWindow(EditorRun& e, std::unique_ptr<QWidget>&)
{
    e.m->T->setCurrentItem(e.node(QStringLiteral("1G")));
    e.m->ShowAssetsReturn();
    return e.m->LoadedWindow(QStringLiteral("frmAssetsBorrow1"));
}

std::vector<Row> returnRows()
{
    const char* const boxes[] = {"txtBorrowMan",     "dtpBorrowDate",    "txtBorrowNumber", "txtBorrowUse", "dtpReturnDate",
                                 "txtAuthorizeMan1", "txtAuthorizeMan2", "txtBorrowMan1",   "txtMemo"};
    std::vector<Row> rows;
    const QString window = QStringLiteral("归还资产");
    for (QSize resize : {QSize(), QSize(9000, 9000), QSize(5700, 6300)}) {
        const QString size = QString::fromLatin1(resize.isValid() ? resize.width() > 6015 ? "after growing" : "after shrinking"
                                                                   : "at opening");
        const auto at = [&](const QString& control, Rects::Rule rule) {
            return Rects::At(window + QLatin1Char(' ') + control + QLatin1Char(' ') + size, {}, {}, resize, control,
                             std::move(rule))
                .openedBy(returnWindow, QStringLiteral("loan 1"));
        };
        if (!resize.isValid())
            rows.push_back(at(kInner, [](const Sizes&) { return Twips{0, 0, 6015, 6375}; }));
        rows.push_back(at(QStringLiteral("SSTab1"), [](const Sizes& s) { return Twips{120, 120, s.w - 240, s.h - 720}; }));
        rows.push_back(at(QStringLiteral("Frame1"), [](const Sizes& s) { return Twips{360, 840, s.w - 720, s.h - 1680}; })
                           .from(QStringLiteral("SSTab1")));
        for (int i = 0; i < int(std::size(boxes)); ++i) {
            const QString box = QString::fromLatin1(boxes[i]);
            rows.push_back(at(box, [](const Sizes& s) { return Twips{1560, kAny, s.W - 2740, kAny}; })
                               .from(QStringLiteral("Frame1")));
            // one row under the other
            if (i > 0) {
                Row r = at(box, [i](const Sizes&) { return Twips{kAny, 360 * i, kAny, kAny}; }).from(QStringLiteral("txtBorrowMan"));
                r.name = window + QLatin1Char(' ') + box + QStringLiteral(" under txtBorrowMan ") + size;
                rows.push_back(r);
            }
        }
        rows.push_back(at(QStringLiteral("cmdCancel"), [](const Sizes& s) { return Twips{s.W - 2020, kAny, kAny, kAny}; })
                           .from(kOuter));
    }
    return rows;
}

// ---- the movement windows: the one design at 8415 × 5520 inside, the tab
// control at 120/120 8175 × 4815; in the frame the labels at 600 (the second
// column's at 4080), the boxes at 1560 (5040): asset number at 360, name at
// 720, configuration at 1080 (855 high), date and quantity at 2040, price and
// money at 2400, remark at 2760 (855 high); 确定 and 退出 at 5160 and 6600
template <typename W>
Rects::Opener movementWindow()
{
    return [](EditorRun& e, std::unique_ptr<QWidget>& own) -> QWidget* {
        auto* w = new W(e.m);
        own.reset(w);
        w->AID = QStringLiteral("A004");
        w->Aname = QStringLiteral("联想ThinkPad X1 Carbon 笔记本电脑");
        w->APrice = QStringLiteral("8999.00");
        w->ANumber = QStringLiteral("1");
        w->level = 2;
        w->Form_Load();
        return w;
    };
}

std::vector<Row> movementRows()
{
    struct Place {
        const char* control;
        Twips rect;
    };
    const Place whole[] = {
        {kInner, {0, 0, 8415, 5520}},
        {"SSTab1", {120, 120, 8175, 4815}},
        {"Label1", {600, kAny, kAny, kAny}},
        {"Label2", {600, kAny, kAny, kAny}},
        {"Label3", {600, kAny, kAny, kAny}},
        {"Label4", {600, kAny, kAny, kAny}},
        {"Label5", {4080, kAny, kAny, kAny}},
        {"Label6", {600, kAny, kAny, kAny}},
        {"Label7", {4080, kAny, kAny, kAny}},
        {"Label8", {600, kAny, kAny, kAny}},
        {"txtAid", {1560, 360, kAny, kAny}},
        {"txtAname", {1560, 720, kAny, kAny}},
        {"txtAconfig", {1560, 1080, kAny, 855}},
        {"dtpBuyDate", {1560, 2040, kAny, kAny}},
        {"txtBuyNumber", {5040, 2040, kAny, kAny}},
        {"txtBuyPrice", {1560, 2400, kAny, kAny}},
        {"txtBuyMoney", {5040, 2400, kAny, kAny}},
        {"txtMemo", {1560, 2760, kAny, 855}},
        {"cmdOk", {5160, kAny, kAny, kAny}},
        {"cmdCancel", {6600, kAny, kAny, kAny}},
    };
    std::vector<Row> rows;
    const auto add = [&](const QString& caption, const Rects::Opener& open, bool all) {
        for (const Place& p : whole) {
            const QString control = QString::fromLatin1(p.control);
            if (!all && control != QLatin1String(kInner) && control != QLatin1String("SSTab1") &&
                control != QLatin1String("txtMemo"))
                continue;
            Row r = Rects::At(rowName(caption, control, {}), {}, {}, {}, control, p.rect).openedBy(open, caption);
            // the fields are placed in their frame
            if (control.startsWith(QLatin1String("Label")) || control.startsWith(QLatin1String("txt")) ||
                control.startsWith(QLatin1String("dtp")))
                r = r.from(QStringLiteral("Frame1"));
            rows.push_back(r);
        }
    };
    add(QStringLiteral("资产采购登记"), movementWindow<frmProcure>(), true);
    add(QStringLiteral("资产报废登记"), movementWindow<frmBad>(), false);
    add(QStringLiteral("资产维修登记"), movementWindow<frmMaintain>(), false);
    add(QStringLiteral("资产冲正登记"), movementWindow<frmError>(), false);
    return rows;
}

// ---- 资产借领还列表: the tab control W − 360 × H − 1200, each page's grid
// the tab control less 240 × 880, 退出 at W − 1860 in the strip; the strip's
// buttons 1400 × 360 at the left edges each page gives them
QWidget* quickLane(EditorRun& e, int page)
{
    if (!e.m->OpenWindow(QStringLiteral("frmAssetsQuick"), page))
        return nullptr;
    return e.m->LoadedWindow(QStringLiteral("frmAssetsQuick"));
}

std::vector<Row> quickLaneRows()
{
    std::vector<Row> rows;
    const QString window = QStringLiteral("资产借领还列表");
    for (QSize resize : {QSize(), kLarger, kSmaller}) {
        const auto at = [&](const QString& control, Rects::Rule rule) {
            return Rects::At(rowName(window, control, resize), QStringLiteral("frmAssetsQuick"), {}, resize, control,
                             std::move(rule));
        };
        rows.push_back(at(QStringLiteral("SSTab1"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 360, s.H - 1200}; }));
        for (const char* grid : {"M", "M1", "M2"})
            rows.push_back(at(QString::fromLatin1(grid),
                              [](const Sizes& s) { return Twips{kAny, kAny, s.W - 360 - 240, s.H - 1200 - 880}; }));
        rows.push_back(at(QStringLiteral("cmdCancel"), [](const Sizes& s) { return Twips{s.W - 1860, kAny, 1400, 360}; })
                           .from(QStringLiteral("Picture1")));
    }
    // the strip of each page: the left edges in twips, 0 for a hidden control
    struct Strip {
        int page;
        const char* caption;
        std::array<int, 7> left;   // 增加借用, 归还, 增加领用, 生成报表, search type, search text, 查询
    };
    const Strip strips[] = {{0, "资产借用列表", {360, 1800, 0, 3240, 4680, 6220, 7760}},
                            {1, "资产归还列表", {0, 0, 0, 360, 1800, 3340, 4880}},
                            {2, "资产领用列表", {0, 0, 360, 1800, 3240, 4780, 6320}}};
    const char* const controls[] = {"cmdAdd", "cmdDel", "cmdSave", "cmdExcel", "cmbQueryType", "txtQuery", "cmdQuery"};
    for (const Strip& s : strips) {
        const int page = s.page;
        for (int i = 0; i < 7; ++i) {
            if (s.left[i] == 0)
                continue;
            const bool button = QByteArray(controls[i]).startsWith("cmd");
            const QString control = QString::fromLatin1(controls[i]);
            rows.push_back(Rects::At(window + QLatin1Char(' ') + QString::fromUtf8(s.caption) + QLatin1Char(' ') + control,
                                     {}, {}, {}, control, {s.left[i], kAny, button ? 1400 : kAny, button ? 360 : kAny})
                               .from(QStringLiteral("Picture1"))
                               .openedBy([page](EditorRun& e, std::unique_ptr<QWidget>&) { return quickLane(e, page); },
                                         QStringLiteral("page %1").arg(page)));
        }
    }
    return rows;
}

// ---- the query reports: the tab control W − 600 × H − 720, the sheet and
// the chart 480 narrower and 1120 and 2120 lower than it, 图例方式 at the
// chart's height + 1020 in the tab control; the progress bar W − 45 wide,
// its top at H − 600
std::vector<Row> reportRows(const QString& caption, const QString& window, bool chart, bool tabAt120)
{
    std::vector<Row> rows;
    const int corner = tabAt120 ? 120 : kAny;
    for (QSize resize : {QSize(), kLarger, kSmaller}) {
        const auto at = [&](const QString& control, Rects::Rule rule) {
            return Rects::At(rowName(caption, control, resize), window, {}, resize, control, std::move(rule));
        };
        rows.push_back(at(QStringLiteral("SSTab1"),
                          [corner](const Sizes& s) { return Twips{corner, corner, s.W - 600, s.H - 720}; }));
        rows.push_back(at(QStringLiteral("F1Book1"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 1080, s.H - 1840}; })
                           .from(QStringLiteral("SSTab1")));
        if (chart) {
            rows.push_back(at(QStringLiteral("MMM"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 1080, s.H - 2840}; })
                               .from(QStringLiteral("SSTab1")));
            rows.push_back(at(QStringLiteral("Frame3"), [](const Sizes& s) { return Twips{kAny, s.H - 2840 + 1020, kAny, kAny}; })
                               .from(QStringLiteral("SSTab1")));
        }
        rows.push_back(at(QStringLiteral("PB"), [](const Sizes& s) { return Twips{kAny, s.H - 600, s.W - 45, kAny}; }));
    }
    return rows;
}

// ---- 资产标签打印: designed at 11340 × 8430 inside, its controls at their
// designed places in the tab control; once shown the tab control is W − 600
// × H − 720, the sheet the tab control less 480 × 1120, the tree H − 2040
// high, the progress bar W − 45 wide at H − 600; the buttons keep their places
std::vector<Row> labelSheetRows()
{
    std::vector<Row> rows;
    const QString caption = QStringLiteral("资产标签打印"), window = QStringLiteral("frmPrintTag");
    for (QSize resize : {QSize(), kLarger, kSmaller}) {
        const auto at = [&](const QString& control, Rects::Rule rule) {
            return Rects::At(rowName(caption, control, resize), window, {}, resize, control, std::move(rule));
        };
        const QString tab = QStringLiteral("SSTab1");
        if (!resize.isValid())
            rows.push_back(at(kInner, [](const Sizes&) { return Twips{0, 0, 11340, 8430}; }));
        rows.push_back(at(tab, [](const Sizes& s) { return Twips{240, 120, s.W - 600, s.H - 720}; }));
        rows.push_back(at(QStringLiteral("T"), [](const Sizes& s) { return Twips{360, 960, 5175, s.H - 2040}; }).from(tab));
        const char* const buttons[] = {"cmdShowReport", "cmdPrintReport", "cmdExcel", "cmdExit"};
        for (int i = 0; i < 4; ++i)
            rows.push_back(at(QString::fromLatin1(buttons[i]), [i](const Sizes&) { return Twips{6000, 960 + 360 * i, 1400, 360}; })
                               .from(tab));
        rows.push_back(at(QStringLiteral("F1Book1"), [](const Sizes& s) { return Twips{240, 840, s.W - 1080, s.H - 1840}; })
                           .from(tab));
        rows.push_back(at(QStringLiteral("PB"), [](const Sizes& s) { return Twips{0, s.H - 600, s.W - 45, 135}; }));
    }
    return rows;
}

std::vector<Row> all()
{
    std::vector<Row> rows;
    for (std::vector<Row> part : {editorRows(), returnRows(), movementRows(), quickLaneRows(),
                                  reportRows(QStringLiteral("资产资料查询"), QStringLiteral("frmReport5"), true, false),
                                  reportRows(QStringLiteral("资产借用查询"), QStringLiteral("frmReport6"), false, false),
                                  reportRows(QStringLiteral("资产采购查询"), QStringLiteral("frmReport13"), false, false),
                                  reportRows(QStringLiteral("资产报废查询"), QStringLiteral("frmReport15"), false, false),
                                  reportRows(QStringLiteral("资产维修查询"), QStringLiteral("frmReport16"), false, false),
                                  labelSheetRows()})
        for (Row& r : part)
            rows.push_back(std::move(r));
    return rows;
}

const bool added = Rects::Add(all());

} // namespace
