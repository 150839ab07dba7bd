// The personnel windows: departures, the archive query and the head-count
// charts. W × H is a window's outer size, w × h its inside, in twips.
#include "WindowRects.h"

namespace {

using Rects::kAny;
using Rects::kInner;
using Rects::kOuter;
using Rects::Row;
using Rects::Sizes;
using Rects::Twips;

const QSize kLarger(16500, 12000);   // 1100 × 800 px
const QSize kSmaller(9000, 7200);    //  600 × 480 px

QString rowName(const QString& window, const QString& control, QSize resize)
{
    const char* when = resize.isValid() ? resize == kLarger ? "after growing" : "after shrinking" : "at opening";
    return window + QLatin1Char(' ') + control + QLatin1Char(' ') + QString::fromLatin1(when);
}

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
    std::vector<Row> rows;
    const QString window = QStringLiteral("员工离职管理");
    for (QSize resize : {QSize(), kLarger, kSmaller}) {
        const auto at = [&](const QString& control, Rects::Rule rule) {
            return Rects::At(rowName(window, control, resize), QStringLiteral("frmEmployee"), {}, resize, control,
                             std::move(rule));
        };
        if (!resize.isValid())
            rows.push_back(at(kInner, [](const Sizes&) { return Twips{0, 0, 9600, 7200}; }));
        rows.push_back(at(QStringLiteral("SSTab1"), [](const Sizes& s) { return Twips{kAny, kAny, s.w - 240, s.h - 720}; }));
        rows.push_back(at(QStringLiteral("Frame1"), [](const Sizes& s) { return Twips{kAny, kAny, s.w - 720, s.h - 1680}; }));
        rows.push_back(at(QStringLiteral("M"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 1380, kAny}; }));
        for (int r = 0; r < 3; ++r)
            for (const char* control : fieldRows[r]) {
                const int n = above[r];
                rows.push_back(at(QString::fromLatin1(control), [n](const Sizes& s) { return Twips{kAny, s.H - n, kAny, kAny}; })
                                   .from(kOuter));
            }
        rows.push_back(at(QStringLiteral("cmdCancel"), [](const Sizes& s) { return Twips{s.W - 2020, kAny, kAny, kAny}; })
                           .from(kOuter));
    }
    return rows;
}

// ---- 员工档案查询: the tab control starts 120 from the left and top and is
// W − 600 × H − 720, the sheet 480 narrower and 1120 lower; the progress bar
// W − 45 wide with its top at H − 600, just below the tab control
std::vector<Row> archiveQueryRows()
{
    std::vector<Row> rows;
    const QString window = QStringLiteral("员工档案查询");
    for (QSize resize : {QSize(), kLarger, kSmaller}) {
        const auto at = [&](const QString& control, Rects::Rule rule) {
            return Rects::At(rowName(window, control, resize), QStringLiteral("frmReport4"), {}, resize, control,
                             std::move(rule));
        };
        rows.push_back(at(QStringLiteral("SSTab1"), [](const Sizes& s) { return Twips{120, 120, s.W - 600, s.H - 720}; }));
        rows.push_back(at(QStringLiteral("F1Book1"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 1080, s.H - 1840}; })
                           .from(QStringLiteral("SSTab1")));
        rows.push_back(at(QStringLiteral("PB"), [](const Sizes& s) { return Twips{kAny, s.H - 600, s.W - 45, kAny}; }));
    }
    return rows;
}

// ---- 员工档案图例: the chart W − 2500 × H − 400, both frames' left edges at
// the chart's width + 250
std::vector<Row> chartRows()
{
    std::vector<Row> rows;
    const QString window = QStringLiteral("员工档案图例");
    for (QSize resize : {QSize(), kLarger, kSmaller}) {
        const auto at = [&](const QString& control, Rects::Rule rule) {
            return Rects::At(rowName(window, control, resize), QStringLiteral("frmReport3"), {}, resize, control,
                             std::move(rule));
        };
        rows.push_back(at(QStringLiteral("M"), [](const Sizes& s) { return Twips{kAny, kAny, s.W - 2500, s.H - 400}; }));
        for (const char* frame : {"Frame1", "Frame2"})
            rows.push_back(at(QString::fromLatin1(frame), [](const Sizes& s) { return Twips{s.W - 2500 + 250, kAny, kAny, kAny}; }));
    }
    return rows;
}

std::vector<Row> all()
{
    std::vector<Row> rows;
    for (std::vector<Row> part : {departureRows(), archiveQueryRows(), chartRows()})
        for (Row& r : part)
            rows.push_back(std::move(r));
    return rows;
}

const bool added = Rects::Add(all());

} // namespace
