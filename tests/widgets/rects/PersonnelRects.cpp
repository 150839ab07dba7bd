// The personnel windows: departures, the archive query and the head-count
// charts. W × H is a window's outer size, w × h its inside, in twips.
#include "WindowRects.h"

namespace {

using namespace Rects;

// the departure and chart windows open smaller than kShrunk
const QSize kSmall(9000, 7200);   // 600 × 480 px

// ---- 员工离职管理 (opened at 9600 × 7200 inside): the tab control the inside
// less 240 × 720, Frame1 the inside less 720 × 1680, the grid W − 1380 wide;
// the three rows of fields stand 3400, 3040 and 2680 twips above the
// window's bottom edge and 退出 2020 twips left of its right edge. The grid's
// height (H − 4005) gives way: it ends above the first row of fields, which
// stands less than H − 4005 below the tab control's page.
std::vector<Row> departureRows()
{
    const char* const fieldRows[3][4] = {{"Label1", "txtGid", "Label4", "DTP1"},
                                         {"Label2", "txtName", "Label5", "cmbDimissionType"},
                                         {"Label3", "cmbStatus", "Label6", "txtDimissionWhys"}};
    const int above[3] = {3400, 3040, 2680};
    std::vector<RuleOf> rules = {
        {QStringLiteral("SSTab1"), [](const Sizes& s) { return Twips{kAny, kAny, s.w - 240, s.h - 720}; }},
        {QStringLiteral("Frame1"), [](const Sizes& s) { return Twips{kAny, kAny, s.w - 720, s.h - 1680}; }},
        {QStringLiteral("M"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 1380, kAny}; }},
        {QStringLiteral("cmdCancel"), [](const Sizes& s) { return Twips{s.W - 2020, kAny, kAny, kAny}; }, kOuter}};
    for (int r = 0; r < 3; ++r)
        for (const char* control : fieldRows[r]) {
            const int n = above[r];
            rules.push_back({QString::fromLatin1(control), [n](const Sizes& s) { return Twips{kAny, s.H - n, kAny, kAny}; }, kOuter});
        }
    const QString caption = QStringLiteral("员工离职管理"), window = QStringLiteral("frmEmployee");
    std::vector<Row> rows = {At(RowName(caption, kInner, {}), window, {}, {}, kInner, {0, 0, 9600, 7200})};
    for (Row& r : AtSizes(Window(caption, window), {kGrown, kSmall}, rules))
        rows.push_back(std::move(r));
    return rows;
}

// ---- 员工档案图例: the chart W − 2500 × H − 400, both frames' left edges at
// the chart's width + 250
std::vector<Row> chartRows()
{
    std::vector<RuleOf> rules = {{QStringLiteral("M"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 2500, s.H - 400}; }}};
    for (const char* frame : {"Frame1", "Frame2"})
        rules.push_back({QString::fromLatin1(frame), [](const Sizes& s) { return Twips{s.W - 2500 + 250, kAny, kAny, kAny}; }});
    return AtSizes(Window(QStringLiteral("员工档案图例"), QStringLiteral("frmReport3")), {kGrown, kSmall}, rules);
}

const bool added = Add({
    departureRows(),
    // 员工档案查询: its tab control starts 120 from the left and top
    QueryReportRows(QStringLiteral("员工档案查询"), QStringLiteral("frmReport4"), {kGrown, kShrunk}, false, 120),
    chartRows(),
});

} // namespace
