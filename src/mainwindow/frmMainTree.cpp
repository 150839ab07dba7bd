// The navigation tree's events and its delete commands.
#include "MasterDataEditor.h"
#include "NavTable.h"
#include "NavTree.h"
#include "TreeDelete.h"
#include "WindowTable.h"
#include "frmMain.h"

#include "common/Rights.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "dialogs/frmCamera.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// Both names are keys for LoadedWindow, OpenWindow and UnloadForm, so they must stay equal to the
// names in the window table.
const QString kEditor = QStringLiteral("frmAssetsUpdata");
const QString kReturnWindow = QStringLiteral("frmAssetsBorrow1");

// the calculators a Linux desktop may have, tried in this order
const QStringList kCalculators = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                  QStringLiteral("galculator"), QStringLiteral("xcalc")};

} // namespace

// Sets the tip from the selected node's kind, not from the node under the pointer. A kind without
// a row clears the tip, so the previous node's text does not linger.
void frmMain::T_MouseUp()
{
    const NavRow* k = FindNavKind(T->selectedKind());
    T->setToolTip(k ? QString::fromUtf8(k->tip) : QString());
}

void frmMain::T_MouseDown(const QPoint& pos)
{
    // the menu acts on the node under the pointer
    if (NavNode* node = T->itemAt(pos)) {
        // Selecting first matters: the lookup below and the commands behind the menu items all
        // read the tree's selection. A press on empty space leaves the selection alone, so the
        // menu then belongs to the node selected before.
        T->setCurrentItem(node);
        node->setSelected(true);
    }
    const NavRow* k = FindNavKind(T->selectedKind());
    if (!k || k->popup.isEmpty())
        return;
    // The same menu serves all kinds. Items are matched by objectName against the row's popup list
    // and greyed out when absent, so renaming an action without changing the table disables it.
    for (QAction* item : AssetsModify->actions())
        if (!item->isSeparator())
            item->setEnabled(k->popup.contains(item->objectName()));
    AssetsModify->popup(T->viewport()->mapToGlobal(pos));
}

// A click never opens a window here; it closes or retargets those already open. With closes set,
// each open window of the list goes. Otherwise the one named by the row's retargets is brought to
// the front and the row's action then points it at the new node.
void frmMain::T_NodeClick(NavNode* node)
{
    if (!node)
        return;
    const NavRow* k = FindNavKind(NavTree::nodeKind(node));
    // the company (the tree's top node) closes them too
    const bool closes = !node->parent() || (k && k->closesRetargeted);
    // Both k and closes are settled before the loop, and node is not touched inside it, because
    // closing a window may rebuild the tree and destroy the node.
    for (const QString& name : NavRetargetedWindows()) {
        QWidget* open = LoadedWindow(name);
        if (!open)
            continue;
        if (closes) {
            UnloadForm(name);
        } else if (k && QLatin1String(k->retargets) == name) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
                sub->show();
                mdiArea()->setActiveSubWindow(sub);
            }
            (this->*k->action)();
        }
    }
}

void frmMain::T_DblClick()
{
    See_WinCloseAll_Click();
    // the kind is read now: closing a window may have rebuilt the tree
    if (const NavRow* k = FindNavKind(T->selectedKind()))
        RunRow(*k);
}

void frmMain::ShowCalendar() { Ui::backend().openWithAssociatedProgram(AppPath + QStringLiteral("calendar.htm")); }

// starts the first calculator of the list that this machine has, and tells the
// clerk when it has none
void frmMain::StartCalculator()
{
    // Stops at the first program that reports a start, so the message below appears after all the
    // names have failed.
    for (const QString& program : kCalculators)
        if (Ui::backend().startProgram(program, {}))
            return;
    Ui::msg(QStringLiteral("没有找到计算器程序"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
}

void frmMain::VidiconPhoto()
{
    // When no camera component is set, the command ends without a message.
    if (const CameraCapture& camera = CameraComponent())
        camera(this, AppPath + QStringLiteral("12345.jpg"));
}

namespace {

// the key less its kind letter: a department's, employee's or loan's number
// as text, "" for the roots
QString keyNumber(const NavNode* node) { return node ? NavTree::nodeKey(node).chopped(1) : QString(); }

// the loaded window made visible (not activated), or the window opened now;
// nullptr when it failed to open
QWidget* ShowOrOpen(frmMain& main, const QString& name)
{
    // An open window is reused, so its state survives until the caller sets new values. Its frame,
    // the QMdiSubWindow, has to be shown as well, since a widget inside a hidden parent stays
    // invisible.
    if (QWidget* open = main.LoadedWindow(name)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()))
            sub->show();
        open->show();
        return open;
    }
    return main.OpenWindow(name) ? main.LoadedWindow(name) : nullptr;
}

} // namespace

// Shared path of the add and change commands: access level, selected node, editor window, then
// set() and DataRefresh. Without a selected node nothing opens, even for a command whose set()
// ignores the node.
void frmMain::EditorCommand(bool personnel, const std::function<void(EditorMembers&, NavNode*)>& set)
{
    // PopedomLevel is shared state outside this class and is overwritten by each command,
    // including a refused one, where it stays 0.
    PopedomLevel = personnel ? AccessLevel(ManPopedom, 14, ManPopedom, 11) : AccessLevel(AssetsPopedom, 19, AssetsPopedom, 11);
    if (PopedomLevel == 0) {
        ::NoRight(this);
        return;
    }
    NavNode* node = T->selectedNode();
    if (!node)
        return;
    // the node is read before the editor opens: opening it may not change the selection
    const QString key = NavTree::nodeKey(node);
    QWidget* open = ShowOrOpen(*this, kEditor);
    auto* editor = dynamic_cast<MasterDataEditor*>(open);
    // Opening the window may have rebuilt the tree and freed the old pointer, so the node is
    // looked up again by key. If it has gone, the editor stays open but its members are left
    // untouched.
    node = T->GetNodeIndex(key);
    if (!editor || !node)
        return;
    set(editor->members(), node);
    // Must follow set(), so that the editor refreshes with the new members and not the former
    // ones.
    editor->DataRefresh();
}

// In these command names Assets is the major class, Type the minor class, AssetsName the asset and
// Branch the department, as the delete commands below show. A new major class has no class above
// it, so no node key is passed on.
void frmMain::AssetsModify_AssetsAdd_Click()
{
    EditorCommand(false, [](EditorMembers& m, NavNode*) {
        m.Key = QStringLiteral("X");
        m.bAddMode = 1;
    });
}

void frmMain::AssetsModify_AssetsMod_Click()
{
    EditorCommand(false, [](EditorMembers& m, NavNode* node) {
        m.Key = QStringLiteral("A");
        m.sName = node->text(0);
        m.ID1 = NavTree::nodeKey(node);
        m.bAddMode = 2;
    });
}

// An add command for a minor class or an asset sends the letter of the level above, with the
// selected node's key as the parent in ID1. The matching change command sends the next letter: A
// to add a minor class, B to change one.
void frmMain::AssetsModify_TypeAdd_Click()
{
    EditorCommand(false, [](EditorMembers& m, NavNode* node) {
        m.Key = QStringLiteral("A");
        m.ID1 = NavTree::nodeKey(node);
        m.bAddMode = 1;
    });
}

// The class commands pass the whole node key, kind letter included, while the personnel commands
// below pass the bare number through keyNumber.
void frmMain::AssetsModify_TypeMod_Click()
{
    EditorCommand(false, [](EditorMembers& m, NavNode* node) {
        m.Key = QStringLiteral("B");
        m.sName = node->text(0);
        m.ID2 = NavTree::nodeKey(node);
        m.bAddMode = 2;
    });
}

void frmMain::AssetsModify_AssetsNameAdd_Click()
{
    EditorCommand(false, [](EditorMembers& m, NavNode* node) {
        m.Key = QStringLiteral("B");
        m.ID1 = NavTree::nodeKey(node);
        m.bAddMode = 1;
    });
}

void frmMain::AssetsModify_AssetsNameMod_Click()
{
    EditorCommand(false, [](EditorMembers& m, NavNode* node) {
        m.Key = QStringLiteral("C");
        m.sName = node->text(0);
        m.ID3 = NavTree::nodeKey(node);
        // the major class, which the page hands to the circulation window
        if (node->parent() && node->parent()->parent())
            m.ID1 = NavTree::nodeKey(node->parent()->parent());
        m.bAddMode = 2;
    });
}

void frmMain::AssetsModify_BranchAdd_Click()
{
    EditorCommand(true, [](EditorMembers& m, NavNode* node) {
        m.Key = QStringLiteral("Y");
        m.ID1 = keyNumber(node);
        m.ID2 = NavTree::nodeKey(node);
    });
}

// For a department key such as 12E, ID1 becomes 12.
void frmMain::AssetsModify_BranchMod_Click()
{
    EditorCommand(true, [](EditorMembers& m, NavNode* node) {
        m.Key = QStringLiteral("E");
        m.sName = node->text(0);
        m.ID1 = keyNumber(node);
        m.bAddMode = 2;
    });
}

void frmMain::AssetsModify_EmployeeAdd_Click()
{
    EditorCommand(true, [](EditorMembers& m, NavNode* node) {
        m.Key = QStringLiteral("E");
        m.ID1 = keyNumber(node);
        m.bAddMode = 1;
    });
}

void frmMain::AssetsModify_EmployeeMod_Click()
{
    EditorCommand(true, [](EditorMembers& m, NavNode* node) {
        m.Key = QStringLiteral("F");
        m.sName = node->text(0);
        m.ID1 = keyNumber(node);
        // the department; "" for an employee under 离职员工 (or the root)
        const QString parentKey = node->parent() ? NavTree::nodeKey(node->parent()) : QString();
        // A department key ends in E, so 12E gives 12. Any other parent gives an empty text;
        // chopping without the test would pass some other node's number off as a department.
        m.ID2 = parentKey.endsWith(QLatin1Char('E')) ? parentKey.chopped(1) : QString();
    });
}

// Works like EditorCommand but tests a single right and leaves PopedomLevel alone.
void frmMain::ShowAssetsReturn()
{
    if (!HasRight(AssetsPopedom, 11)) {
        ::NoRight(this);
        return;
    }
    NavNode* node = T->selectedNode();
    if (!node)
        return;
    bool ok = false;
    // The number is parsed before any window opens. A key of 57 plus its letter gives 57; a root
    // gives an empty text, which fails to parse, and the command ends silently.
    const qint64 id = keyNumber(node).toLongLong(&ok);
    if (!ok)
        return;
    const QString key = NavTree::nodeKey(node);
    QWidget* open = ShowOrOpen(*this, kReturnWindow);
    auto* window = dynamic_cast<LoanReturnWindow*>(open);
    node = T->GetNodeIndex(key);
    if (!window || !node)
        return;
    // The loan is set first, because DataRefresh has to work on the new one.
    window->setLoan(id, node->text(0));
    window->DataRefresh();
}

void frmMain::AssetsModify_AssetsDel_Click() { DeleteNode(TreeDelete::Command::MajorClass); }
void frmMain::AssetsModify_TypeDel_Click() { DeleteNode(TreeDelete::Command::MinorClass); }
void frmMain::AssetsModify_AssetsNameDel_Click() { DeleteNode(TreeDelete::Command::Asset); }
void frmMain::AssetsModify_BranchDel_Click() { DeleteNode(TreeDelete::Command::Department); }
void frmMain::AssetsModify_EmployeeDel_Click() { DeleteNode(TreeDelete::Command::Employee); }

// Checks run from cheap to costly: the right, the children in the tree, the look-up in the
// database, the clerk's answer, then the deletion. Each failure returns before the tree or a
// window is changed.
void frmMain::DeleteNode(TreeDelete::Command c)
{
    const TreeDelete::Texts& t = TreeDelete::texts(c);
    if (!HasRight(TreeDelete::rightString(c), 11)) {
        ::NoRight(this);
        return;
    }
    NavNode* node = T->selectedNode();
    if (!node)
        return;
    const auto refuse = [this](const QString& text) {
        Ui::msg(text, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    };
    // The tree may be older than the database, so this test just saves a query; look->hasChildren
    // repeats the question on current data.
    if (node->childCount() > 0) {
        refuse(t.refusal);
        return;
    }
    // the node may go while a question waits (a timed rebuild): keep its key
    const QString key = NavTree::nodeKey(node);
    const QString text = node->text(0);
    std::optional<TreeDelete::LookUp> look;
    try {
        look = TreeDelete::lookUp(c, key);
    } catch (const DbError& e) {
        Ui::errorMsg(t.handler, e.text, this);
        return;
    }
    // An empty look-up means the record no longer exists, which gets its own text, apart from the
    // refusal and the database error.
    if (!look) {
        refuse(t.gone);
        return;
    }
    if (look->hasChildren) {
        refuse(t.refusal);
        return;
    }
    if (Ui::msg(TreeDelete::confirmation(c, *look), Ui::Icon::Question, Ui::Buttons::OkCancel,
                QStringLiteral("提示"), this) != Ui::Answer::Ok)
        return;
    TreeDelete::Outcome outcome;
    try {
        outcome = TreeDelete::run(c, key, text, *look);
    } catch (const DbError& e) {
        Ui::errorMsg(t.handler, e.text, this);
        return;
    }
    // The data can change while the question waits, so run() may still report a refusal or a
    // vanished record after the look-up passed.
    if (outcome != TreeDelete::Outcome::Deleted) {
        refuse(outcome == TreeDelete::Outcome::Refused ? t.refusal : t.gone);
        return;
    }
    // The editor, and for an asset the return window, might still show the deleted record, so they
    // are closed before the node goes.
    UnloadForm(kEditor);
    if (c == TreeDelete::Command::Asset)
        UnloadForm(kReturnWindow);
    // Looked up by key at the last moment, since the pointer read at the start may be stale after
    // a rebuild.
    T->removeNode(T->GetNodeIndex(key));
    Ui::msg(QStringLiteral("删除成功"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
}
