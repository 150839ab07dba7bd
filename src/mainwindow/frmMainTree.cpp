// The navigation tree's events and its delete commands.
#include "MasterDataEditor.h"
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

// what each kind of node offers: the tool tip, the command a double-click
// runs (module nodes run their opener, tool nodes their tool) and the items
// of the pop-up menu that a right click enables
struct NodeKind {
    const char* kind;
    const char* tip;
    void (frmMain::*command)();
    QStringList popup;
};

const std::vector<NodeKind>& nodeKinds()
{
    static const std::vector<NodeKind> t = {
        {"X", "鼠标右键点击资产类，可资产大类增加", nullptr, {QStringLiteral("AssetsModify_AssetsAdd")}},
        {"A", "鼠标右键点击资产大类，可资产大类修改、资产大类删除、资产小类增加", &frmMain::AssetsModify_AssetsMod_Click,
         {QStringLiteral("AssetsModify_AssetsMod"), QStringLiteral("AssetsModify_AssetsDel"),
          QStringLiteral("AssetsModify_TypeAdd")}},
        {"B", "鼠标右键点击资产小类，可资产小类修改、资产小类删除、资产增加", &frmMain::AssetsModify_TypeMod_Click,
         {QStringLiteral("AssetsModify_TypeMod"), QStringLiteral("AssetsModify_TypeDel"),
          QStringLiteral("AssetsModify_AssetsNameAdd")}},
        {"C", "鼠标右键点击资产，可资产修改、资产删除", &frmMain::AssetsModify_AssetsNameMod_Click,
         {QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("AssetsModify_AssetsNameDel")}},
        {"G", "", &frmMain::ShowAssetsReturn, {}},
        {"Y", "鼠标右键点击员工类，可部门增加", nullptr, {QStringLiteral("AssetsModify_BranchAdd")}},
        {"E", "鼠标右键点击部门，可部门修改、部门删除、员工增加", &frmMain::AssetsModify_BranchMod_Click,
         {QStringLiteral("AssetsModify_BranchAdd"), QStringLiteral("AssetsModify_BranchMod"),
          QStringLiteral("AssetsModify_BranchDel"), QStringLiteral("AssetsModify_EmployeeAdd")}},
        {"F", "鼠标右键点击员工，可员工修改、员工删除", &frmMain::AssetsModify_EmployeeMod_Click,
         {QStringLiteral("AssetsModify_EmployeeMod"), QStringLiteral("AssetsModify_EmployeeDel")}},
        {"H", "", &frmMain::ShowAssetsReturn, {}},
        {"T", "文件类，可进行文件管理、档案管理", nullptr, {}},
        {"O", "鼠标左键点击公司文件，可进行公司文件管理", nullptr, {}},
        {"N", "鼠标左键点击行政发文，可进行行政发文管理", nullptr, {}},
        {"M", "鼠标左键点击会议文件，可进行会议文件管理", nullptr, {}},
        {"*", "鼠标左键点击合同文件，可进行合同文件管理", nullptr, {}},
        {"$", "鼠标左键点击外部文件，可进行外部文件管理", nullptr, {}},
        {"#", "车辆类，可进行车辆管理、出车记录、车辆费用、车辆油耗、投保记录、维修记录", nullptr, {}},
        {"4", "鼠标左键点击车辆管理，可进行车辆基本资料录入和管理", nullptr, {}},
        {"5", "鼠标左键点击出车记录，可进行车辆出车记录录入和管理", nullptr, {}},
        {"6", "鼠标左键点击车辆费用，可进行车辆车辆费用、油耗费用录入和管理", nullptr, {}},
        {"7", "鼠标左键点击投保记录，可进行车辆投保记录录入和管理", nullptr, {}},
        {"@", "鼠标左键点击维修记录，可进行车辆维修记录录入和管理", nullptr, {}},
        {"Z", "办公类，可进行行政办公业务管理", nullptr, {}},
        {"I", "鼠标左键点击请假记录，可进行请假登记和管理", nullptr, {}},
        {"?", "鼠标左键点击加班记录，可进行加班记录、值班记录登记和管理", nullptr, {}},
        {"L", "鼠标左键点击宿舍管理，可进行宿舍管理、人员入住登记、宿舍费用登记和管理", nullptr, {}},
        {"V", "鼠标左键点击餐厅管理，可进行餐厅管理、人员入座登记", nullptr, {}},
        {"U", "鼠标左键点击钥匙管理，可进行钥匙分配管理、保管员登记和管理", nullptr, {}},
        {"%", "鼠标左键点击印章管理，可进行公司印章管理、保管员登记和管理", nullptr, {}},
        {"<", "鼠标左键点击检查记录，可进行公司考核项目登记和管理", nullptr, {}},
        {"1", "鼠标左键点击来访登记，可进行来访人员和来访事由登记和管理", nullptr, {}},
        {"2", "鼠标左键点击票务管理，可进行公司购买票务登记和管理", nullptr, {}},
        {"3", "鼠标左键点击电话费用，可进行公司电话费、宽带费等费用支出登记和管理", nullptr, {}},
        {"9", "鼠标左键点击报销费用，可进行费用报销登记和管理", nullptr, {}},
        {"8", "鼠标左键点击来往信函，可进行邮件、挂号、快递、包裹登记和管理", nullptr, {}},
        {"J", "鼠标左键点击通讯录，可进行公司常用联系人资料登记和管理", nullptr, {}},
        {"R", "鼠标左键点击工作计划，可进行公司的工作计划和任务登记和管理", nullptr, {}},
        {"/", "常用小工具", nullptr, {}},
        {"0", "鼠标左键点击扫描图片，可连接扫描仪，进行图片扫描", nullptr, {}},
        {"&", "鼠标左键点击摄像头拍照，可连接摄像头，进行图片摄像", nullptr, {}},
        {"K", "鼠标左键点击金额大写转换，可把数字金额转换为大写金额", nullptr, {}},
        {"P", "鼠标左键点击电话区号邮政编码，可列表查询全国各地电话区号和邮政编码", nullptr, {}},
        {">", "鼠标左键点击1900-2100万年历，可查询全球各地时间、阳历、阴历、节假日等时间表", nullptr, {}},
        {"S", "鼠标左键点击常用网址，可进行常用网址录入和管理", nullptr, {}},
        {"+", "鼠标左键点击计算器，可打开计算器软件", nullptr, {}},
    };
    return t;
}

const NodeKind* findKind(const QString& kind)
{
    if (kind.isEmpty())
        return nullptr;
    for (const NodeKind& k : nodeKinds())
        if (QLatin1String(k.kind) == kind)
            return &k;
    return nullptr;
}

const QString kEditor = QStringLiteral("frmAssetsUpdata");
const QString kReturnWindow = QStringLiteral("frmAssetsBorrow1");

// the calculators a Linux desktop may have, tried in this order
const QStringList kCalculators = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                  QStringLiteral("galculator"), QStringLiteral("xcalc")};

} // namespace

void frmMain::T_MouseUp()
{
    const NodeKind* k = findKind(T->selectedKind());
    T->setToolTip(k ? QString::fromUtf8(k->tip) : QString());
}

void frmMain::T_MouseDown(const QPoint& pos)
{
    // the menu acts on the node under the pointer
    if (NavNode* node = T->itemAt(pos)) {
        T->setCurrentItem(node);
        node->setSelected(true);
    }
    const NodeKind* k = findKind(T->selectedKind());
    if (!k || k->popup.isEmpty())
        return;
    for (QAction* item : AssetsModify->actions())
        if (!item->isSeparator())
            item->setEnabled(k->popup.contains(item->objectName()));
    AssetsModify->popup(T->viewport()->mapToGlobal(pos));
}

void frmMain::T_NodeClick(NavNode* node)
{
    const QString kind = NavTree::nodeKind(node);
    const bool root = kind == QLatin1String("W") || kind == QLatin1String("X") || kind == QLatin1String("Y");
    auto activate = [this](const QString& name) {
        for (QMdiSubWindow* sub : mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name) {
                sub->show();
                mdiArea()->setActiveSubWindow(sub);
            }
    };
    if (FormIsLoaded(kEditor)) {
        if (root) {
            UnloadForm(kEditor);
        } else if (QStringLiteral("ABCEF").contains(kind) && kind.size() == 1) {
            activate(kEditor);
            (this->*findKind(kind)->command)();
        }
    }
    if (FormIsLoaded(kReturnWindow)) {
        if (root) {
            UnloadForm(kReturnWindow);
        } else if (kind == QLatin1String("G") || kind == QLatin1String("H")) {
            activate(kReturnWindow);
            ShowAssetsReturn();
        }
    }
}

void frmMain::T_DblClick()
{
    See_WinCloseAll_Click();
    // the kind is read now: closing a window may have rebuilt the tree
    const QString kind = T->selectedKind();
    if (kind.isEmpty())
        return;
    const NodeKind* k = findKind(kind);
    if (k && k->command)
        (this->*k->command)();
    else if (!RunOpenerOfKind(kind))
        OpenTool(kind);
}

void frmMain::OpenTool(const QString& kind)
{
    if (kind == QLatin1String("0")) {
        OpenWindow(QStringLiteral("frmScan"));
    } else if (kind == QLatin1String("&")) {
        VidiconPhoto();
    } else if (kind == QLatin1String("K")) {
        OpenWindow(QStringLiteral("frmMoneySwitch"));
    } else if (kind == QLatin1String("P")) {
        OpenWindow(QStringLiteral("frmPostPhone"));
    } else if (kind == QLatin1String("S")) {
        OpenWindow(QStringLiteral("frmWeb"));
    } else if (kind == QLatin1String(">")) {
        Ui::backend().openWithAssociatedProgram(AppPath + QStringLiteral("calendar.htm"));
    } else if (kind == QLatin1String("+")) {
        for (const QString& program : kCalculators)
            if (Ui::backend().startProgram(program, {}))
                break;
    }
}

void frmMain::VidiconPhoto()
{
    if (const CameraCapture& camera = CameraComponent())
        camera(this, AppPath + QStringLiteral("12345.jpg"));
}

namespace {

// the key less its kind letter: a department's, employee's or loan's number
// as text, "" for the roots
QString keyNumber(const NavNode* node) { return node ? NavTree::nodeKey(node).chopped(1) : QString(); }

// the loaded window made visible (not activated), or the window opened now;
// nullptr while it has no factory or failed to open
QWidget* ShowOrOpen(frmMain& main, const QString& name)
{
    if (QWidget* open = main.LoadedWindow(name)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()))
            sub->show();
        open->show();
        return open;
    }
    return main.OpenWindow(name) ? main.LoadedWindow(name) : nullptr;
}

} // namespace

void frmMain::EditorCommand(bool personnel, const std::function<void(EditorMembers&, NavNode*)>& set)
{
    PopedomLevel = personnel ? AccessLevel(ManPopedom, 14, ManPopedom, 11) : AccessLevel(AssetsPopedom, 19, AssetsPopedom, 11);
    if (PopedomLevel == 0) {
        NoRight();
        return;
    }
    NavNode* node = T->selectedNode();
    if (!node)
        return;
    // the node is read before the editor opens: opening it may not change the selection
    const QString key = NavTree::nodeKey(node);
    QWidget* open = ShowOrOpen(*this, kEditor);
    auto* editor = dynamic_cast<MasterDataEditor*>(open);
    node = T->GetNodeIndex(key);
    if (!editor || !node)
        return;
    set(editor->members(), node);
    editor->DataRefresh();
}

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

void frmMain::AssetsModify_TypeAdd_Click()
{
    EditorCommand(false, [](EditorMembers& m, NavNode* node) {
        m.Key = QStringLiteral("A");
        m.ID1 = NavTree::nodeKey(node);
        m.bAddMode = 1;
    });
}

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
        m.ID2 = parentKey.endsWith(QLatin1Char('E')) ? parentKey.chopped(1) : QString();
    });
}

void frmMain::ShowAssetsReturn()
{
    if (!HasRight(AssetsPopedom, 11)) {
        NoRight();
        return;
    }
    NavNode* node = T->selectedNode();
    if (!node)
        return;
    bool ok = false;
    const qint64 id = keyNumber(node).toLongLong(&ok);
    if (!ok)
        return;
    const QString key = NavTree::nodeKey(node);
    QWidget* open = ShowOrOpen(*this, kReturnWindow);
    auto* window = dynamic_cast<LoanReturnWindow*>(open);
    node = T->GetNodeIndex(key);
    if (!window || !node)
        return;
    window->setLoan(id, node->text(0));
    window->DataRefresh();
}

void frmMain::AssetsModify_AssetsDel_Click() { DeleteNode(TreeDelete::Command::MajorClass); }
void frmMain::AssetsModify_TypeDel_Click() { DeleteNode(TreeDelete::Command::MinorClass); }
void frmMain::AssetsModify_AssetsNameDel_Click() { DeleteNode(TreeDelete::Command::Asset); }
void frmMain::AssetsModify_BranchDel_Click() { DeleteNode(TreeDelete::Command::Department); }
void frmMain::AssetsModify_EmployeeDel_Click() { DeleteNode(TreeDelete::Command::Employee); }

void frmMain::DeleteNode(TreeDelete::Command c)
{
    const TreeDelete::Texts& t = TreeDelete::texts(c);
    if (!HasRight(TreeDelete::rightString(c), 11)) {
        NoRight();
        return;
    }
    NavNode* node = T->selectedNode();
    if (!node)
        return;
    const auto refuse = [this](const QString& text) {
        Ui::msg(text, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    };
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
    if (outcome != TreeDelete::Outcome::Deleted) {
        refuse(outcome == TreeDelete::Outcome::Refused ? t.refusal : t.gone);
        return;
    }
    UnloadForm(kEditor);
    if (c == TreeDelete::Command::Asset)
        UnloadForm(kReturnWindow);
    T->removeNode(T->GetNodeIndex(key));
    Ui::msg(QStringLiteral("删除成功"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
}
