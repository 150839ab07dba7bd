// The sizes and places of windows and their controls, one table: each row
// names a window, how it is opened, the outer size it is given (none: the
// size it opens at), a control and that control's rectangle in twips. The
// test opens the window, gives it the size and compares each side the row
// gives, to the pixel (15 twips a pixel).
//
// Each module's rows live in a file of their own beside this one and join
// the table with `Rects::Add` at start-up.
#pragma once
#include <QSize>
#include <QString>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
struct EditorRun;

namespace Rects {

// a side the row does not check
constexpr int kAny = INT_MIN;

// outer sizes (twips) that rows give a window after it opened: larger than
// most windows open at, and smaller
inline const QSize kGrown(16500, 12000);    // 1100 × 800 px
inline const QSize kShrunk(12000, 9750);    //  800 × 650 px

// a rectangle in twips
struct Twips {
    int x = kAny;
    int y = kAny;
    int w = kAny;
    int h = kAny;
};

// the window's sizes in twips when the row measures it: W × H its outer
// size, w × h its inside (its client area)
struct Sizes {
    int W = 0, H = 0;
    int w = 0, h = 0;
};
// a rectangle that the window's designed rule gives from its sizes (a
// window whose first size is not its designed outer size: "W − 600 wide")
using Rule = std::function<Twips(const Sizes&)>;

// how the window of a row is opened: a window's name as the main window
// opens it, an editor command and its node ("AssetsModify_AssetsMod" with
// key "1A"), or a register's edit window (its name, key the record's ID or
// "" to add); a row that needs another road gives `open`, which returns the
// window (keeping it in `own` when the main window does not)
using Opener = std::function<QWidget*(EditorRun&, std::unique_ptr<QWidget>& own)>;

// what the row measures when `control` names the window itself
inline constexpr const char* kOuter = "<outer>";   // the window's outer size (frame and title bar included)
inline constexpr const char* kInner = "<inner>";   // the window's client area

struct Row {
    QString name;              // the row's name in the test output
    QString window;            // see Opener
    QString key;
    QSize resizeTwips;         // the outer size given before measuring; empty: as opened
    QString control;           // object name, kOuter or kInner
    Twips rect;
    QString of;                // empty: from the corner of the window's client area; a control's name: from
                               // that control's corner (any control of the window); kOuter: from the corner
                               // of the window's outer size (a place "N twips above the window's bottom edge")
    Opener open;               // when set, opens the window instead of `window`/`key`
    std::function<void()> data; // the account set's rows before the main window opens; unset: the sample
                               // company with long names
    Rule rule;                 // when set, gives the rectangle from the sizes measured, in place of `rect`
    QString opening;           // rows that follow each other with the same window, key, size and opening
                               // measure one window opened once; rows with `open` or `data` share it only
                               // when they name the same opening here

    // the same row measured from another control, opened another way, over
    // other rows of the account set
    Row from(const QString& control) const { Row r = *this; r.of = control; return r; }
    Row openedBy(Opener o, const QString& sharedAs = {}) const
    {
        Row r = *this;
        r.open = std::move(o);
        r.opening = sharedAs;
        return r;
    }
    Row over(std::function<void()> rows, const QString& sharedAs = {}) const
    {
        Row r = *this;
        r.data = std::move(rows);
        r.opening = sharedAs;
        return r;
    }
    // the rectangle the rule gives for the window's inside (twips) as it is
    // when measured: a child window that takes the room the main window's
    // area gives it
    Row following(std::function<Twips(QSize innerTwips)> f) const
    {
        Row r = *this;
        r.rule = [f = std::move(f)](const Sizes& s) { return f(QSize(s.w, s.h)); };
        return r;
    }
};

// a row: its name, the window and key, the outer size given (twips; {} for
// none), the control and its rectangle in twips
inline Row At(const QString& name, const QString& window, const QString& key, QSize resizeTwips,
              const QString& control, Twips rect)
{
    Row r;
    r.name = name;
    r.window = window;
    r.key = key;
    r.resizeTwips = resizeTwips;
    r.control = control;
    r.rect = rect;
    return r;
}

// a row whose rectangle the rule gives from the window's sizes
inline Row At(const QString& name, const QString& window, const QString& key, QSize resizeTwips,
              const QString& control, Rule rule)
{
    Row r = At(name, window, key, resizeTwips, control, Twips{});
    r.rule = std::move(rule);
    return r;
}

// a row's name: the window, the control and "at opening" or "after resize
// to W×H" (the outer size in pixels)
QString RowName(const QString& window, const QString& control, QSize resizeTwips);

// a control and the rule of its rectangle, measured from `of` (see Row);
// `also` tells a second rule of the same control apart in the row's name
struct RuleOf {
    QString control;
    Rule rule;
    QString of = {};
    QString also = {};
};
// the rows that measure one window at its opening size and after a resize
// to each outer size given, every control by its rule: `window` names the
// window (its caption) and how it opens (window, key, open, opening, data)
std::vector<Row> AtSizes(const Row& window, const std::vector<QSize>& resizes, const std::vector<RuleOf>& rules);
// the rows of a window opened by its name (Opener)
inline Row Window(const QString& caption, const QString& window, const QString& key = {})
{
    return At(caption, window, key, {}, {}, Twips{});
}

// the rows of a query-report window (the asset, personnel and vehicle
// reports share one frame) at its opening size and at each outer size
// given: the tab control W − 600 × H − 720 (at 120/120 where tabCorner is
// 120), the sheet 480 narrower and 1120 lower than it, the chart 2120 lower
// with 图例方式 at the chart's height + 1020 in the tab control (withChart),
// the progress bar W − 45 wide with its top at H − 600
std::vector<Row> QueryReportRows(const QString& caption, const QString& window, const std::vector<QSize>& resizes,
                                 bool withChart, int tabCorner = kAny);

// adds rows to the table; returns true so that a file can write
//   static const bool added = Rects::Add({...});
bool Add(std::vector<Row> rows);
// adds the rows of each part in turn
bool Add(std::initializer_list<std::vector<Row>> parts);
const std::vector<Row>& All();

// the test's data: a column "index" and one row per table row, by name
void AddTestRows();
// opens the row's window, sizes it and compares (QVERIFY: call from a test function);
// the window stays open for the rows after it that share its opening
void Check(const Row& row);
// closes the window the last row opened, and its main window (at the end of a pass)
void Release();

} // namespace Rects
