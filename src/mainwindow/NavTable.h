// The navigation table: every road from the main window into the program,
// one row a menu, menu item, toolbar button or tree node, with the window it
// opens and how (modeless or modal), the right it asks and when it closes the
// child windows. The menus, the toolbar, the tree's group, module and tool
// nodes with their tool tips, the openers and the window table are all read
// from it; a window that only another window opens by name has a row of its
// own, so that the window table holds it too.
//
// A module's windows are named here and in the module's registration
// function, which gives each its factory (SetWindowFactory, AddRegisterWindows).
#pragma once
#include "WindowTable.h"

#include <QString>
#include <QStringList>
#include <vector>

class frmMain;

enum class NavSlot {
    Menu,     // a top menu of the menu bar
    Popup,    // the tree's pop-up menu, never in the bar
    Item,     // a menu item
    Line,     // a menu's separator
    Button,   // a toolbar button; a separator when it has no caption
    Node,     // a tree node: a group, module or tool node, or a kind of node made from rows
    Window,   // a window that another window or a tree command opens by name
};

// the editions that show a row
enum class NavEditions {
    All,
    NotIn3,      // hidden in the personnel edition
    NotIn1To3,   // hidden in the asset and personnel editions
    Only0,       // the full suite only
};
bool ShownInEdition(NavEditions editions, int edition);

// the right a row asks: a row with a read string is an opener, which hands
// the access level on (PopedomLevel: 1 with the read code, 2 with the write
// code); a row with the write string only tests that one right; a row
// without either opens at once
struct NavRight {
    const QString* read = nullptr;
    int readCode = 0;
    const QString* write = nullptr;
    int writeCode = 0;
};

// when a row closes every child window
enum class NavClose {
    Never,
    First,     // before its right is tested
    OnRight,   // once its right is found held
};

struct NavRow {
    NavSlot slot;
    // the object name of a menu, item or separator; a node's key; for a
    // kind of node made from rows, its kind ("A" a major class)
    const char* name = "";
    // the caption of a menu, item or button, the text of a node
    const char* caption = "";
    const char* menu = "";       // the menu an item or separator stands in
    const char* parent = "";     // a node's parent ("" for a kind of node made from rows)
    int image = 0;               // a node's picture (1 to 51)
    const char* icon = "";       // a button's picture, by theme name
    const char* tip = "";        // a node's tool tip
    const char* window = "";     // the window it opens ("" none)
    WindowShow show = WindowShow::Modeless;
    qint64 arg = 0;              // handed to the window's factory (the quick lane's page)
    NavRight right = {};
    NavClose close = NavClose::Never;
    // what it does in place of opening a window
    void (frmMain::*action)() = nullptr;
    // a kind of node whose .action shows the node in a child window of its
    // own (the master-data editor, the return window): that window. A click
    // on such a node while the window is open brings the window forward and
    // runs .action again, so that it shows the clicked node
    const char* retargets = "";
    // a click on this node closes the windows that a click retargets (资产类,
    // 员工类; the company, which has no row, does so too)
    bool closesRetargeted = false;
    const char* as = "";         // a button: the menu item whose row it runs
    QStringList popup = {};      // a node: the pop-up items a right click enables
    NavEditions editions = NavEditions::All;
    int shortcut = 0;            // an item's key (Qt::Key)
    bool checkable = false;      // an item with a check mark
    bool checked = false;        // the mark at start
};

// every row: the menus with their items in menu order, the toolbar buttons
// from 1 to 18, the tree nodes in the order they are added, then the windows
// opened by name
const std::vector<NavRow>& NavTable();
// the row of a menu item or separator by its object name; nullptr for none
const NavRow* FindNavItem(const QString& name);
// the row of the tree nodes of a kind (the last letter of a node's key);
// nullptr for a kind without one (the company, 离职员工)
const NavRow* FindNavKind(const QString& kind);
// the kind of a node row: the last letter of its key
QString NavKind(const NavRow& row);
// the toolbar's buttons in their order, separators included: button n (1 to
// 18) is [n - 1]
std::vector<const NavRow*> NavButtons(const std::vector<NavRow>& rows = NavTable());
// the windows that a click on a node retargets (.retargets), in the table's order
QStringList NavRetargetedWindows();

// what in these rows breaks a rule that the table's readers rely on, one
// line a fault naming its row: item names, node keys and node kinds unique;
// every .menu and .parent naming a row above it, every .as a menu item and
// every .popup an item of the pop-up menu; a node or button shown only
// where its parent or item is; a window opened one way by all its rows; a
// read right with its write right; every .retargets a child window of the
// table, on a row with the .action that a click runs. Empty when the rows
// keep every rule.
QStringList NavTableFaults(const std::vector<NavRow>& rows);
