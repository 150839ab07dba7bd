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

using namespace Rects;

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
        const QString frame = QString::fromLatin1(p.frame);
        std::vector<RuleOf> rules = {
            {QStringLiteral("S"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 240, s.h - 720}; }},
            {frame, [](const Sizes& s) { return Twips{kAny, kAny, s.W - 240 - 510, s.h - 720 - 960}; }, QStringLiteral("S")},
            {QStringLiteral("cmdOk"), [](const Sizes& s) { return Twips{s.W - 3460, kAny, kAny, kAny}; }, kOuter},
            {QStringLiteral("cmdCancel"), [](const Sizes& s) { return Twips{s.W - 2020, kAny, kAny, kAny}; }, kOuter}};
        if (p.list) {
            const int less = p.listLess;
            rules.push_back({QString::fromLatin1(p.list),
                             [less](const Sizes& s) { return Twips{kAny, kAny, s.W - 750 - 480, s.h - 1680 - less}; }, frame});
        }
        const Row window = Window(QStringLiteral("数据模块 ") + QString::fromUtf8(p.caption),
                                  QString::fromLatin1(p.command), QString::fromLatin1(p.node));
        for (Row& r : AtSizes(window, p.shrinks ? std::vector<QSize>{kGrown, kShrunk} : std::vector<QSize>{kGrown}, rules))
            rows.push_back(std::move(r));
        // a page taller than its room scrolls, its scroll bar beside the tab
        // control, which keeps its width
        const QSize low(12000, 7500);   // 800 × 500 px
        rows.push_back(At(RowName(window.name, QStringLiteral("S"), low), window.window, window.key, low, QStringLiteral("S"),
                          [](const Sizes& s) { return Twips{kAny, kAny, s.W - 240, kAny}; }));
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
    const char* const rowsOfBoxes[] = {"txtBorrowMan",     "dtpBorrowDate",    "txtBorrowNumber", "txtBorrowUse", "dtpReturnDate",
                                       "txtAuthorizeMan1", "txtAuthorizeMan2", "txtBorrowMan1",   "txtMemo"};
    const QString first = QStringLiteral("txtBorrowMan");
    std::vector<RuleOf> rules = {
        {QStringLiteral("SSTab1"), [](const Sizes& s) { return Twips{120, 120, s.w - 240, s.h - 720}; }},
        {QStringLiteral("Frame1"), [](const Sizes& s) { return Twips{360, 840, s.w - 720, s.h - 1680}; }, QStringLiteral("SSTab1")},
        {QStringLiteral("cmdCancel"), [](const Sizes& s) { return Twips{s.W - 2020, kAny, kAny, kAny}; }, kOuter}};
    for (int i = 0; i < int(std::size(rowsOfBoxes)); ++i) {
        const QString box = QString::fromLatin1(rowsOfBoxes[i]);
        rules.push_back({box, [](const Sizes& s) { return Twips{1560, kAny, s.W - 2740, kAny}; }, QStringLiteral("Frame1")});
        // one row under the other
        if (i > 0)
            rules.push_back({box, [i](const Sizes&) { return Twips{kAny, 360 * i, kAny, kAny}; }, first,
                             QStringLiteral("under ") + first});
    }
    const QString caption = QStringLiteral("归还资产"), opening = QStringLiteral("loan 1");
    const Row window = Window(caption, {}).openedBy(returnWindow, opening);
    std::vector<Row> rows = {
        At(RowName(caption, kInner, {}), {}, {}, {}, kInner, {0, 0, 6015, 6375}).openedBy(returnWindow, opening)};
    for (Row& r : AtSizes(window, {QSize(9000, 9000), QSize(5700, 6300)}, rules))
        rows.push_back(std::move(r));
    return rows;
}

// ---- the movement windows: the one design at 8415 × 5520 inside, the tab
// control at 120/120 8175 × 4815; in the frame the labels at 600 (the second
// column's at 4080), the boxes at 1560 (5040): asset number at 360, name at
// 720, configuration at 1080 (855 high), date and quantity at 2040, price and
// money at 2400, remark at 2760 (855 high); 确定 and 退出 at 5160 and 6600.
// They have no resize handling.
template <typename W>
Opener movementWindow()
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
        bool inFrame;
    };
    const Place places[] = {
        {kInner, {0, 0, 8415, 5520}, false},
        {"SSTab1", {120, 120, 8175, 4815}, false},
        {"Label1", {600, kAny, kAny, kAny}, true},
        {"Label2", {600, kAny, kAny, kAny}, true},
        {"Label3", {600, kAny, kAny, kAny}, true},
        {"Label4", {600, kAny, kAny, kAny}, true},
        {"Label5", {4080, kAny, kAny, kAny}, true},
        {"Label6", {600, kAny, kAny, kAny}, true},
        {"Label7", {4080, kAny, kAny, kAny}, true},
        {"Label8", {600, kAny, kAny, kAny}, true},
        {"txtAid", {1560, 360, kAny, kAny}, true},
        {"txtAname", {1560, 720, kAny, kAny}, true},
        {"txtAconfig", {1560, 1080, kAny, 855}, true},
        {"dtpBuyDate", {1560, 2040, kAny, kAny}, true},
        {"txtBuyNumber", {5040, 2040, kAny, kAny}, true},
        {"txtBuyPrice", {1560, 2400, kAny, kAny}, true},
        {"txtBuyMoney", {5040, 2400, kAny, kAny}, true},
        {"txtMemo", {1560, 2760, kAny, 855}, true},
        {"cmdOk", {5160, kAny, kAny, kAny}, false},
        {"cmdCancel", {6600, kAny, kAny, kAny}, false},
    };
    std::vector<Row> rows;
    // the purchase window wholly, the other three (the same window) by their size, tab control and remark
    const auto add = [&](const QString& caption, const Opener& open, bool whole) {
        for (const Place& p : places) {
            const QString control = QString::fromLatin1(p.control);
            if (!whole && control != QLatin1String(kInner) && control != QLatin1String("SSTab1") &&
                control != QLatin1String("txtMemo"))
                continue;
            Row r = At(RowName(caption, control, {}), {}, {}, {}, control, p.rect).openedBy(open, caption);
            rows.push_back(p.inFrame ? r.from(QStringLiteral("Frame1")) : r);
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
    const QString caption = QStringLiteral("资产借领还列表");
    std::vector<RuleOf> rules = {
        {QStringLiteral("SSTab1"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 360, s.H - 1200}; }},
        {QStringLiteral("cmdCancel"), [](const Sizes& s) { return Twips{s.W - 1860, kAny, 1400, 360}; }, QStringLiteral("Picture1")}};
    for (const char* grid : {"M", "M1", "M2"})
        rules.push_back({QString::fromLatin1(grid), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 360 - 240, s.H - 1200 - 880}; }});
    std::vector<Row> rows = AtSizes(Window(caption, QStringLiteral("frmAssetsQuick")), {kGrown, kShrunk}, rules);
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
            rows.push_back(At(RowName(caption + QLatin1Char(' ') + QString::fromUtf8(s.caption), control, {}),
                                     {}, {}, {}, control, {s.left[i], kAny, button ? 1400 : kAny, button ? 360 : kAny})
                               .from(QStringLiteral("Picture1"))
                               .openedBy([page](EditorRun& e, std::unique_ptr<QWidget>&) { return quickLane(e, page); },
                                         QStringLiteral("page %1").arg(page)));
        }
    }
    return rows;
}

// ---- 资产标签打印: designed at 11340 × 8430 inside, its controls at their
// designed places in the tab control; once shown the tab control is W − 600
// × H − 720, the sheet the tab control less 480 × 1120, the tree H − 2040
// high, the progress bar W − 45 wide at H − 600; the buttons keep their places
std::vector<Row> labelSheetRows()
{
    const QString caption = QStringLiteral("资产标签打印"), window = QStringLiteral("frmPrintTag"), tab = QStringLiteral("SSTab1");
    std::vector<RuleOf> rules = {
        {tab, [](const Sizes& s) { return Twips{240, 120, s.W - 600, s.H - 720}; }},
        {QStringLiteral("T"), [](const Sizes& s) { return Twips{360, 960, 5175, s.H - 2040}; }, tab},
        {QStringLiteral("F1Book1"), [](const Sizes& s) { return Twips{240, 840, s.W - 1080, s.H - 1840}; }, tab},
        {QStringLiteral("PB"), [](const Sizes& s) { return Twips{0, s.H - 600, s.W - 45, 135}; }}};
    const char* const buttons[] = {"cmdShowReport", "cmdPrintReport", "cmdExcel", "cmdExit"};
    for (int i = 0; i < 4; ++i)
        rules.push_back({QString::fromLatin1(buttons[i]), [i](const Sizes&) { return Twips{6000, 960 + 360 * i, 1400, 360}; }, tab});
    std::vector<Row> rows = {At(RowName(caption, kInner, {}), window, {}, {}, kInner, {0, 0, 11340, 8430})};
    for (Row& r : AtSizes(Window(caption, window), {kGrown, kShrunk}, rules))
        rows.push_back(std::move(r));
    return rows;
}

const bool added = Add({
    editorRows(),
    returnRows(),
    movementRows(),
    quickLaneRows(),
    QueryReportRows(QStringLiteral("资产资料查询"), QStringLiteral("frmReport5"), {kGrown, kShrunk}, true),
    QueryReportRows(QStringLiteral("资产借用查询"), QStringLiteral("frmReport6"), {kGrown, kShrunk}, false),
    QueryReportRows(QStringLiteral("资产采购查询"), QStringLiteral("frmReport13"), {kGrown, kShrunk}, false),
    QueryReportRows(QStringLiteral("资产报废查询"), QStringLiteral("frmReport15"), {kGrown, kShrunk}, false),
    QueryReportRows(QStringLiteral("资产维修查询"), QStringLiteral("frmReport16"), {kGrown, kShrunk}, false),
    labelSheetRows(),
});

} // namespace
