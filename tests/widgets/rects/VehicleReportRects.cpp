// The vehicle report windows. W × H is a window's outer size in twips.
#include "WindowRects.h"

namespace {

using namespace Rects;

struct Report {
    const char* caption;
    const char* window;
};
const Report kReports[] = {{"车辆查询", "frmReport17"},
                           {"车辆费用查询", "frmReport18"},
                           {"出车记录查询", "frmReport19"},
                           {"投保记录查询", "frmReport20"},
                           {"维修记录查询", "frmReport21"}};

// ---- the frame of the five, the query-report window's (the sheet 640 + 480
// lower than the tab control, the chart 1640 + 480)
std::vector<Row> frameRows()
{
    std::vector<Row> rows;
    for (const Report& report : kReports) {
        const std::vector<Row> part = QueryReportRows(QString::fromUtf8(report.caption),
                                                             QString::fromLatin1(report.window), {kGrown, kShrunk}, true);
        rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
}

// ---- the conditions as each member draws them: the frame 查询条件 at
// 360/840 in the tab control, its controls in twips from the frame's corner;
// the frame 图例选项 and its options one under the other. They keep their
// places whatever the window's size.
struct Place {
    const char* control;
    Twips rect;
};
struct Drawn {
    const char* window;
    const char* caption;
    Twips conditions;            // Frame2 in the tab control
    Twips options;               // Frame1 in the tab control
    std::vector<Place> places;   // in Frame2
    std::vector<int> optionTops; // Opt_0 … in Frame1
};

std::vector<Row> drawnRows()
{
    const std::vector<Drawn> drawn = {
        // two rows at 480 and 840: left controls at 1320, right at 5040
        {"frmReport18", "车辆费用查询", {360, 840, 7815, 1455}, {360, 2400, 7815, 2055},
         {{"cmbNumber", {1320, 480, 2415, kAny}},
          {"cmbType", {5040, 480, 2415, kAny}},
          {"cmbBs1", {1320, 840, 735, kAny}},
          {"DTP1", {2040, 840, 1695, kAny}},
          {"cmbBs2", {5040, 840, 735, kAny}},
          {"txtMoney", {5760, 840, 1680, kAny}}},
         {360, 840, 1320}},
        // five rows from 480, 360 apart: left boxes at 1320, right at 5040
        {"frmReport19", "出车记录查询", {360, 840, 7815, 2535}, {360, 3480, 7815, 3015},
         {{"cmbNumber", {1320, 480, 2415, kAny}},
          {"cmbType", {5040, 480, 2415, kAny}},
          {"txtDriver", {1320, 840, 2100, kAny}},
          {"cmdQuery", {3420, kAny, kAny, kAny}},
          {"cmbBranch", {5040, 840, 2415, kAny}},
          {"txtUsers", {1320, 1200, 2100, kAny}},
          {"cmdQuery1", {3420, kAny, kAny, kAny}},
          {"txtMission", {5040, 1200, 2400, kAny}},
          {"cmbBs1", {1320, 1560, 735, kAny}},
          {"DTP1", {2040, 1560, kAny, kAny}},
          {"cmbBs2", {5040, 1560, kAny, kAny}},
          {"DTP2", {5760, 1560, kAny, kAny}},
          {"txtKilometer", {1320, 1920, 2400, kAny}},
          {"cmbBs3", {5040, 1920, kAny, kAny}},
          {"txtMoney", {5760, 1920, 1680, kAny}}},
         {360, 840, 1320, 1800, 2280}},
        // four rows from 480: first controls at 1440 and 5280, each operator
        // list 735 wide and its date (1695) or amount (1680) at 2160 or 6000
        {"frmReport20", "投保记录查询", {360, 840, 8055, 2175}, {kAny, kAny, kAny, kAny},
         {{"cmbNumber", {1440, 480, 2415, kAny}},
          {"cmbType", {5280, 480, 2415, kAny}},
          {"cmbInc", {1440, 840, 2415, kAny}},
          {"txtBill", {5280, 840, 2400, kAny}},
          {"cmbBs1", {1440, 1200, 735, kAny}},
          {"DTP1", {2160, 1200, 1695, kAny}},
          {"cmbBs2", {5280, 1200, 735, kAny}},
          {"txtMoney", {6000, 1200, 1680, kAny}},
          {"cmbBs3", {1440, 1560, 735, kAny}},
          {"txtMoney1", {2160, 1560, 1680, kAny}},
          {"cmbBs4", {5280, 1560, 735, kAny}},
          {"DTP2", {6000, 1560, 1695, kAny}}},
         {}},
        // three rows from 480: left controls at 1440, right at 5280
        {"frmReport21", "维修记录查询", {360, 840, 8055, 1815}, {360, 2760, 8055, 2055},
         {{"cmbNumber", {1440, 480, 2415, kAny}},
          {"cmbType", {5280, 480, 2415, kAny}},
          {"cmbBs1", {1440, 840, 735, kAny}},
          {"DTP1", {2160, 840, 1695, kAny}},
          {"txtRecord", {5280, 840, 2400, kAny}},
          {"cmbInc", {1440, 1200, 2415, kAny}},
          {"cmbBs2", {5280, 1200, 735, kAny}},
          {"txtMoney", {6000, 1200, 1680, kAny}}},
         {360, 840, 1320}},
    };
    std::vector<Row> rows;
    for (const Drawn& d : drawn) {
        const QString caption = QString::fromUtf8(d.caption), window = QString::fromLatin1(d.window);
        for (QSize resize : {QSize(), kGrown}) {
            const auto at = [&](const QString& control, const Twips& rect) {
                return At(RowName(caption, control, resize), window, {}, resize, control, rect);
            };
            rows.push_back(at(QStringLiteral("Frame2"), d.conditions).from(QStringLiteral("SSTab1")));
            if (d.options.x != kAny)
                rows.push_back(at(QStringLiteral("Frame1"), d.options).from(QStringLiteral("SSTab1")));
            if (resize.isValid())
                continue;
            for (const Place& p : d.places)
                rows.push_back(at(QString::fromLatin1(p.control), p.rect).from(QStringLiteral("Frame2")));
            for (int i = 0; i < int(d.optionTops.size()); ++i)
                rows.push_back(at(QStringLiteral("Opt_%1").arg(i), {kAny, d.optionTops[size_t(i)], kAny, kAny})
                                   .from(QStringLiteral("Frame1")));
        }
    }
    return rows;
}

const bool added = Add({frameRows(), drawnRows()});

} // namespace
