#pragma once
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <optional>

class NavTree;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolBar;
class NavNode;
struct EditorMembers;
struct NavRow;
namespace TreeDelete {
enum class Command;
}

// The main window that holds every module window: the navigation tree on the
// left with its hint box, the menus, the toolbar, the status bar and the
// timer that scrolls the status text and rebuilds the tree now and then.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // the open main window (nullptr while none is open)
    static frmMain* instance();

    QMdiArea* mdiArea() const { return m_mdi; }
    // the caption: program title, kind of account set, version and company
    static QString MainCaption();

    // the rights with which the module openers open a window: the right
    // strings as columns of Users ("OfficePopedomRead") and their codes;
    // none when no opener opens it under a right
    struct WindowRights {
        QString readRights;
        int readCode = 0;
        QString writeRights;
        int writeCode = 0;
    };
    static std::optional<WindowRights> OpenerRights(const QString& window);

    // controls
    QWidget* P;                 // left panel
    NavTree* T;                 // navigation tree
    QPlainTextEdit* Text1;      // hint box
    QToolBar* tbrTools;
    QTimer* terCompany;
    QLabel* sbrPanel1;          // the scrolling text
    QLabel* sbrPanel2;          // 用户名称:
    QLabel* sbrPanel3;          // the date
    QMenu* AssetsModify;        // the tree's pop-up menu

    // timer ticks since the last rebuild of the tree by TreeRefreshKeepingPlace
    qint64 tRefresh = 0;

    // the tree's two rebuilds from the account set: TreeRefresh loses the
    // expanded and selected nodes (only the company stays open), as the
    // refresh button, 资产编号显示 and the departure register's closing do;
    // TreeRefreshKeepingPlace keeps them (Node_R, TreeRefresh, Node_W) and
    // starts the timer's count again, as the timer does now and then and the
    // quick lane after a movement
    void TreeRefreshKeepingPlace();
    // the left panel's width in twips, the tree's 60 twips less
    void SetWidth(qint64 w);
    // whether "资产编号显示" carries its check mark
    bool AssetsShowChecked() const;

    // a menu item or pop-up item by name (Assets_Show, Query_Report1, ...)
    QAction* menuItem(const QString& name) const;
    // toolbar button 1 to 18 (separators included)
    QAction* toolButton(int index) const;

    // shows a window as a child window of the main window and activates it
    QMdiSubWindow* showChild(QWidget* w);
    // opens a window of the window table: a child window shown and activated
    // (or, when it is open already, activated), or a dialog shown modally.
    // False for a name the table does not hold, or when making it failed (both reported).
    bool OpenWindow(const QString& name, qint64 arg = 0);
    // the open child window of that name; nullptr when none is open
    QWidget* LoadedWindow(const QString& name) const;
    // closes the named window when it is open
    void UnloadForm(const QString& name);

public slots:
    void terCompany_Timer();
    void See_WinCloseAll_Click();
    // rebuilds the tree, losing the expanded and selected nodes
    void TreeRefresh();

    // the menus and the toolbar; the items that open a window run their
    // rows of the navigation table
    void Assets_Show_Click();
    void System_Width_Click();
    void System_Exit_Click();
    void QuickLane(int page);
    void Query_Remind_Click();
    void Setup_Employee_Click();
    void See_WinCascade_Click();
    void See_WinTileHorizontal_Click();
    void See_WinTileVertical_Click();
    void See_tools_Click();
    void See_State_Click();
    void Help_Help_Click();
    void Help_Readme_Click();
    void Help_Taobao_Click();
    void tbrTools_ButtonClick(int index);

    // the tools of the tree
    void VidiconPhoto();
    void ShowCalendar();
    void StartCalculator();

    // tree events
    void T_MouseUp();
    void T_MouseDown(const QPoint& pos);
    void T_NodeClick(NavNode* node);
    void T_DblClick();

    // the pop-up menu: add and change open the master-data editor on the
    // selected node; ShowAssetsReturn opens the return window on a loan node
    void AssetsModify_AssetsAdd_Click();
    void AssetsModify_AssetsMod_Click();
    void AssetsModify_TypeAdd_Click();
    void AssetsModify_TypeMod_Click();
    void AssetsModify_AssetsNameAdd_Click();
    void AssetsModify_AssetsNameMod_Click();
    void AssetsModify_BranchAdd_Click();
    void AssetsModify_BranchMod_Click();
    void AssetsModify_EmployeeAdd_Click();
    void AssetsModify_EmployeeMod_Click();
    void ShowAssetsReturn();
    // delete
    void AssetsModify_AssetsDel_Click();
    void AssetsModify_TypeDel_Click();
    void AssetsModify_AssetsNameDel_Click();
    void AssetsModify_BranchDel_Click();
    void AssetsModify_EmployeeDel_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    // the reminder opens at the first show, once the area has its size
    void showEvent(QShowEvent* e) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void SetEditionMenu();
    void arrange(bool oneAboveTheOther);
    // records the expanded nodes and the selected node before a rebuild
    void Node_R();
    // brings them back after the rebuild
    void Node_W();
    void fillWindowList();

    // runs a row of the navigation table: closes the child windows when it
    // asks, tests its right (an opener hands the level on), then does its
    // action or opens its window
    void RunRow(const NavRow& row);
    void RunItem(const QString& name);
    void DeleteNode(TreeDelete::Command c);
    // an editor command on the selected node: the access level from the
    // right strings, then the members that set() gives, then DataRefresh
    void EditorCommand(bool personnel, const std::function<void(EditorMembers&, NavNode*)>& set);

    QMdiArea* m_mdi;
    QMenu* m_see = nullptr;
    QList<QAction*> m_windowList;
    QList<QAction*> m_buttons;          // toolbar buttons 1 to 18
    int MarqueeChars = 0;
    QStringList ExpandedKeys;
    QString SelectedKeys;
    bool m_reminderShown = false;       // the reminder of the login has opened
    bool m_rebuilding = false;          // TreeRefreshKeepingPlace is running (its message may wait)
};

// the tree of the main window (nullptr while no main window is open)
NavTree* MainTree();
// the open main window's TreeRefresh: rebuilds its tree, losing the expanded
// and selected nodes; nothing when no main window is open
void RefreshMainTree();
// the main window's node with this key, or nullptr
NavNode* GetNodeIndex(const QString& key);
