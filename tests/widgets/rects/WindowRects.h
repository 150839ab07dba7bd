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
// a rectangle that a Part's rule gives from the window's sizes (a window
// whose first size is not the Part's: "W − 600 wide")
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

// adds rows to the table; returns true so that a file can write
//   static const bool added = Rects::Add({...});
bool Add(std::vector<Row> rows);
const std::vector<Row>& All();

// the test's data: a column "index" and one row per table row, by name
void AddTestRows();
// opens the row's window, sizes it and compares (QVERIFY: call from a test function);
// the window stays open for the rows after it that share its opening
void Check(const Row& row);
// closes the window the last row opened, and its main window (at the end of a pass)
void Release();

} // namespace Rects
