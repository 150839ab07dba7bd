#include "frmMain.h"

#include "NavImages.h"
#include "NavTree.h"
#include "WindowTable.h"
#include "frmSetWidth.h"

#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"
#include "widgets/ProgramIcon.h"
#include "widgets/TabOrder.h"
#include "widgets/WindowSize.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <limits>

namespace {

frmMain* g_main = nullptr;

// settings of the build, unless the run settings name others
QString marquee()
{
    return MarqueeText.isEmpty()
               ? QStringLiteral("Kestrin 软件工作室  地址:示例市示例路1号  电话:010-00000000  网址:www.example.com")
               : MarqueeText;
}
// the hint box keeps its width and grows to the height of the lines its text
// takes at that width (never below its design height), laid out as the box
// lays out its own lines
void FitHintBox(QPlainTextEdit* box, int designHeight)
{
    const QTextDocument* doc = box->document();
    const qreal margin = doc->documentMargin();
    // the box keeps a pixel for the cursor at the end of a line
    const qreal width = box->width() - 2 * box->frameWidth() - 2 * margin - box->cursorWidth();
    qreal height = 0;
    for (const QString& paragraph : box->toPlainText().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, box->font());
        layout.setTextOption(doc->defaultTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
    }
    // the margin above and below the lines, and a pixel the box keeps free
    // below its last line
    const int needed = int(std::ceil(height + 2 * margin)) + 1 + 2 * box->frameWidth();
    box->setFixedHeight(std::max(designHeight, needed));
}

QString homePage() { return HomePageUrl.isEmpty() ? QStringLiteral("https://www.example.com/") : HomePageUrl; }
QString shopPage() { return ShopPageUrl.isEmpty() ? QStringLiteral("https://shop.example.com/") : ShopPageUrl; }

// the module openers with their right strings, codes and windows
struct Opener {
    const char* name;
    const char* kind;          // the tree node that runs it ("" for menu openers)
    const QString* read;
    int readCode;
    const QString* write;
    int writeCode;
    const char* window;        // "" when the module has no window
    bool closeFirst;           // the menu openers close the child windows themselves
};

const std::vector<Opener>& openers()
{
    static const std::vector<Opener> t = {
        {"OpenDocument", "O", &FilePopedomRead, 11, &FilePopedom, 11, "frmDocument", false},
        {"OpenFile", "N", &FilePopedomRead, 12, &FilePopedom, 12, "frmFile", false},
        {"OpenMeeting", "M", &FilePopedomRead, 13, &FilePopedom, 13, "frmMeeting", false},
        {"OpenPact", "*", &FilePopedomRead, 14, &FilePopedom, 14, "frmPact", false},
        {"OpenExteriorFile", "$", &FilePopedomRead, 15, &FilePopedom, 15, "", false},
        {"OpenAttendance", "I", &OfficePopedomRead, 11, &OfficePopedom, 11, "frmAttendance", false},
        {"OpenAddClass", "?", &OfficePopedomRead, 12, &OfficePopedom, 12, "frmAddClass", false},
        {"OpenHouse", "L", &OfficePopedomRead, 13, &OfficePopedom, 13, "frmHouse", false},
        {"OpenRefectory", "V", &OfficePopedomRead, 14, &OfficePopedom, 14, "frmRefectory", false},
        {"OpenKey", "U", &OfficePopedomRead, 15, &OfficePopedom, 15, "frmKey", false},
        {"OpenSafety", "<", &OfficePopedomRead, 16, &OfficePopedom, 16, "frmSafety", false},
        {"OpenVisit", "1", &OfficePopedomRead, 17, &OfficePopedom, 17, "frmVisit", false},
        {"OpenTicket", "2", &OfficePopedomRead, 18, &OfficePopedom, 18, "frmTicket", false},
        {"OpenTel", "3", &OfficePopedomRead, 19, &OfficePopedom, 19, "frmTel", false},
        {"OpenMoney", "9", &OfficePopedomRead, 20, &OfficePopedom, 20, "frmMoney", false},
        {"OpenEmail", "8", &OfficePopedomRead, 21, &OfficePopedom, 21, "frmEmail", false},
        {"OpenLinkman", "J", &OfficePopedomRead, 22, &OfficePopedom, 22, "frmLinkman", false},
        {"OpenThing", "R", &OfficePopedomRead, 23, &OfficePopedom, 23, "frmThing", false},
        {"OpenSeal", "%", &OfficePopedomRead, 24, &OfficePopedom, 24, "frmSeal", false},
        {"OpenPass", "(", &OfficePopedomRead, 25, &OfficePopedom, 25, "frmPass", false},
        {"OpenCar", "4", &CarPopedomRead, 11, &CarPopedom, 11, "frmCar", false},
        {"OpenCar4", "5", &CarPopedomRead, 12, &CarPopedom, 12, "frmCar4", false},
        {"OpenCar2", "6", &CarPopedomRead, 13, &CarPopedom, 13, "frmCar2", false},
        {"OpenCar6", "7", &CarPopedomRead, 14, &CarPopedom, 14, "frmCar6", false},
        {"OpenCar8", "@", &CarPopedomRead, 15, &CarPopedom, 15, "frmCar8", false},
        {"OpenPurvey", "", &AssetsPopedom, 20, &AssetsPopedom, 12, "frmPurvey", true},
        {"Setup_Employee_Click", "", &ManPopedom, 15, &ManPopedom, 12, "frmEmployee", true},
    };
    return t;
}

// the query menu: report items (report right code, window), separators
// (no caption) and 提醒预警 (code 0)
struct QueryItem {
    const char* name;
    const char* caption;
    int code;
    const char* window;
};

const std::vector<QueryItem>& queryItems()
{
    static const std::vector<QueryItem> t = {
        {"Query_Report1", "资产资料查询", 12, "frmReport5"},
        {"Query_Report", "资产借用查询", 11, "frmReport6"},
        {"Query_Report2", "资产采购查询", 13, "frmReport13"},
        {"Query_Report5", "资产报废查询", 14, "frmReport15"},
        {"Query_Report6", "资产维修查询", 15, "frmReport16"},
        {"Query_Print", "资产标签打印", 16, "frmPrintTag"},
        {"Query_Line3", nullptr, 0, ""},
        {"Query_Report3", "员工档案查询", 17, "frmReport4"},
        {"Query_Report4", "员工档案图例", 18, "frmReport3"},
        {"Query_Line", nullptr, 0, ""},
        {"Query_Car", "车辆信息查询", 31, "frmReport17"},
        {"Query_Car1", "出车记录查询", 32, "frmReport19"},
        {"Query_Car3", "车辆费用查询", 33, "frmReport18"},
        {"Query_Car4", "投保记录查询", 34, "frmReport20"},
        {"Query_Car5", "维修记录查询", 35, "frmReport21"},
        {"Query_Line4", nullptr, 0, ""},
        // no dormitory-fee report belongs to the system: the item checks its right only
        {"Query_HouseFee", "宿舍费用查询", 47, ""},
        {"Query_Visit", "来访登记查询", 41, "frmReport7"},
        {"Query_Ticket", "票务信息查询", 42, "frmReport8"},
        {"Query_Tel", "电话费用查询", 43, "frmReport9"},
        {"Query_Money", "报销费用查询", 44, "frmReport11"},
        {"Query_Mail", "来往信函查询", 45, "frmReport10"},
        {"Query_LinkMan", "通讯录查询", 46, "frmReport14"},
        {"Query_Line2", nullptr, 0, ""},
        {"Query_Remind", "提醒预警", 0, "frmRemind"},
        {"Query_Line1", nullptr, 0, ""},
        {"Query_Log", "日志查询", 51, "frmLog"},
    };
    return t;
}

const QueryItem* findQueryItem(const QString& name)
{
    for (const QueryItem& q : queryItems())
        if (QLatin1String(q.name) == name)
            return &q;
    return nullptr;
}

// the toolbar: caption, picture, and what the button does after it has
// closed every child window (separators have no caption)
struct ToolButton {
    const char* caption;
    const char* image;
    void (frmMain::*action)();
    const char* report;        // or the report item it acts as
};

const ToolButton kButtons[] = {
    {"显示编号", "format-justify-left", &frmMain::Assets_Show_Click, nullptr},
    {"数据刷新", "view-refresh", nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"资产查询", "edit-find", nullptr, "Query_Report1"},
    {"借用查询", "document-open-recent", nullptr, "Query_Report"},
    {"采购查询", "x-office-spreadsheet", nullptr, "Query_Report2"},
    {"报废查询", "user-trash", nullptr, "Query_Report5"},
    {"维修查询", "preferences-system", nullptr, "Query_Report6"},
    {"标签打印", "document-print", nullptr, "Query_Print"},
    {"员工查询", "system-users", nullptr, "Query_Report3"},
    {"员工图例", "x-office-presentation", nullptr, "Query_Report4"},
    {nullptr, nullptr, nullptr, nullptr},
    {"用户权限", "dialog-password", &frmMain::Setup_User_Click, nullptr},
    {"员工离职", "system-log-out", &frmMain::Setup_Employee_Click, nullptr},
    {"供应商", "x-office-address-book", &frmMain::Setup_Purvey_Click, nullptr},
    {"数据备份", "drive-harddisk", &frmMain::System_Backup_Click, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"帮助", "help-browser", &frmMain::Help_Help_Click, nullptr},
};

// what each edition takes away from the menus, the toolbar and the pop-up menu
const QStringList kAssetEditionHidden = {
    QStringLiteral("Query_Car"),     QStringLiteral("Query_Car1"),   QStringLiteral("Query_Car3"),
    QStringLiteral("Query_Car4"),    QStringLiteral("Query_Car5"),   QStringLiteral("Query_HouseFee"),
    QStringLiteral("Query_Visit"),   QStringLiteral("Query_Ticket"), QStringLiteral("Query_Tel"),
    QStringLiteral("Query_Money"),   QStringLiteral("Query_Mail"),   QStringLiteral("Query_LinkMan"),
    QStringLiteral("Query_Line"),    QStringLiteral("Query_Line4")};
const QStringList kPersonnelEditionHidden = {
    QStringLiteral("Query_Report1"), QStringLiteral("Query_Report"), QStringLiteral("Query_Report2"),
    QStringLiteral("Query_Report5"), QStringLiteral("Query_Report6"), QStringLiteral("Query_Print"),
    QStringLiteral("Query_Remind"),  QStringLiteral("Setup_Purvey"), QStringLiteral("Query_Line3"),
    QStringLiteral("Query_Line2"),   QStringLiteral("Setup_Line"),
    QStringLiteral("AssetsModify_AssetsAdd"), QStringLiteral("AssetsModify_AssetsMod"),
    QStringLiteral("AssetsModify_AssetsDel"), QStringLiteral("AssetsModify_TypeAdd"),
    QStringLiteral("AssetsModify_TypeMod"), QStringLiteral("AssetsModify_TypeDel"),
    QStringLiteral("AssetsModify_AssetsNameAdd"), QStringLiteral("AssetsModify_AssetsNameMod"),
    QStringLiteral("AssetsModify_AssetsNameDel"), QStringLiteral("AssetsModify_Line"),
    QStringLiteral("AssetsModify_Line4"), QStringLiteral("AssetsModify_Line1")};

QLabel* statusPanel(QStatusBar* bar, const QString& name, const QString& image, int stretch, int minWidth)
{
    auto* box = new QWidget(bar);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(2, 0, 2, 0);
    auto* icon = new QLabel(box);
    icon->setPixmap(ThemeImage(image).pixmap(16, 16));
    auto* text = new QLabel(box);
    text->setObjectName(name);
    row->addWidget(icon);
    row->addWidget(text, 1);
    box->setMinimumWidth(minWidth);
    if (stretch > 0)
        bar->addWidget(box, stretch);
    else
        bar->addPermanentWidget(box);
    return text;
}

} // namespace

QString frmMain::MainCaption()
{
    QString kind;
    if (DbType == kDbTypeLocal)
        kind = QStringLiteral(" 单机版:");
    else if (DbType == kDbTypeServer)
        kind = QStringLiteral(" 网络版:");
    else
        return QString();
    return ProgramTitle() + kind + ProgramVersion() + QStringLiteral("  [") + UnitName + QStringLiteral("]");
}

frmMain* frmMain::instance() { return g_main; }

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    g_main = this;
    // the child windows and dialogs show the program's icon, never the toolkit's
    InstallProgramIcon();

    P = new QWidget(this);
    P->setObjectName(QStringLiteral("P"));
    T = new NavTree(P);
    Text1 = new QPlainTextEdit(P);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFixedSize(TwipsToPixels(3495), TwipsToPixels(495));
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { FitHintBox(Text1, TwipsToPixels(495)); });
    auto* panel = new QVBoxLayout(P);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(T, 1, Qt::AlignLeft);
    panel->addWidget(Text1, 0, Qt::AlignLeft);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDI"));
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(P);
    row->addWidget(m_mdi, 1);
    setCentralWidget(central);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    terCompany = new QTimer(this);
    terCompany->setObjectName(QStringLiteral("terCompany"));
    terCompany->setInterval(400);
    connect(terCompany, &QTimer::timeout, this, &frmMain::terCompany_Timer);

    connect(T, &NavTree::mouseReleased, this, &frmMain::T_MouseUp);
    connect(T, &NavTree::rightPressed, this, &frmMain::T_MouseDown);
    connect(T, &NavTree::itemClicked, this, [this](NavNode* node, int) { T_NodeClick(node); });
    connect(T, &NavTree::nodeDoubleClicked, this, &frmMain::T_DblClick);

    // the load
    SetWidth(TreeWidth);
    SetEditionMenu();
    ReadUnitInfo();
    WriteLog(QStringLiteral("系统登录"), QStringLiteral("【登录】 用户名称:") + UserName);
    // the window shows with the tree's top levels; its rows are read beside it
    T->beginTreeRefresh();
    const QString caption = MainCaption();
    if (!caption.isEmpty())
        setWindowTitle(caption);
    sbrPanel2->setText(QStringLiteral("用户名称:") + UserName);
    AssetClip = AssetClipRecord();
    AssetClip.Type = 0;
    AssetClip.BuyDate = Today();
    AssetClip.BuyNumber = QStringLiteral("1");
    AssetClip.BuyPrice = QStringLiteral("0");
    AssetClip.BuyMoney = QStringLiteral("0.00");
    Text1->setPlainText(Edition == 3 ? QStringLiteral("员工类的增加 修改 删除功能,请选择相关图标点击鼠标右键操作")
                                     : QStringLiteral("资产类和员工类的增加 修改 删除功能,请选择相关图标点击鼠标右键操作"));
    resize(1024, 700);
    terCompany->start();
}

void frmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_reminderShown)
        return;
    m_reminderShown = true;
    Query_Remind_Click();
}

frmMain::~frmMain()
{
    terCompany->stop();
    if (g_main == this)
        g_main = nullptr;
}

QAction* frmMain::addItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    menu->addAction(a);
    if (handler)
        connect(a, &QAction::triggered, this, std::move(handler));
    return a;
}

QAction* frmMain::addLine(QMenu* menu, const QString& name)
{
    QAction* a = menu->addSeparator();
    a->setParent(this);
    a->setObjectName(name);
    return a;
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto menu = [&](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };

    QMenu* system = menu(QStringLiteral("System"), QStringLiteral("【系统】"));
    addItem(system, QStringLiteral("Assets_Show"), QStringLiteral("资产编号显示"), [this] { Assets_Show_Click(); })
        ->setCheckable(true);
    addLine(system, QStringLiteral("System_Line"));
    addItem(system, QStringLiteral("Setup_Enrol"), QStringLiteral("公司注册(&G)"), [this] { Setup_Enrol_Click(); });
    addItem(system, QStringLiteral("Setup_User"), QStringLiteral("用户权限(&O)"), [this] { Setup_User_Click(); });
    addItem(system, QStringLiteral("Setup_Pass"), QStringLiteral("修改密码(&P)"), [this] { Setup_Pass_Click(); });
    addItem(system, QStringLiteral("System_Initialize"), QStringLiteral("套帐初始化(&I)"),
            [this] { System_Initialize_Click(); });
    addItem(system, QStringLiteral("System_Backup"), QStringLiteral("数据备份(&B)"), [this] { System_Backup_Click(); });
    addItem(system, QStringLiteral("System_UpData"), QStringLiteral("软件升级(&U)"), [this] { System_UpData_Click(); });
    addItem(system, QStringLiteral("System_Width"), QStringLiteral("模块显示区宽度设置"),
            [this] { System_Width_Click(); });
    addLine(system, QStringLiteral("System_Line1"));
    addItem(system, QStringLiteral("System_Exit"), QStringLiteral("系统退出(&X)"), [this] { System_Exit_Click(); });

    QMenu* assets = menu(QStringLiteral("Assets"), QStringLiteral("【资产借领还快速通道】"));
    addItem(assets, QStringLiteral("Assets_1"), QStringLiteral("资产借用") + QString(10, QLatin1Char(' ')),
            [this] { QuickLane(0); });
    addItem(assets, QStringLiteral("Assets_2"), QStringLiteral("资产归还"), [this] { QuickLane(1); });
    addLine(assets, QStringLiteral("Assets_Line"));
    addItem(assets, QStringLiteral("Assets_3"), QStringLiteral("资产领用"), [this] { QuickLane(2); });

    QMenu* query = menu(QStringLiteral("Query"), QStringLiteral("【查询统计】"));
    for (const QueryItem& q : queryItems()) {
        const QString name = QString::fromLatin1(q.name);
        if (!q.caption)
            addLine(query, name);
        else if (q.code == 0)
            addItem(query, name, QString::fromUtf8(q.caption), [this] { Query_Remind_Click(); });
        else
            addItem(query, name, QString::fromUtf8(q.caption), [this, name] { RunReport(name); });
    }

    QMenu* setup = menu(QStringLiteral("Setup"), QStringLiteral("【其他设置】"));
    addItem(setup, QStringLiteral("Setup_Purvey"), QStringLiteral("供应商管理"), [this] { Setup_Purvey_Click(); });
    addLine(setup, QStringLiteral("Setup_Line"));
    addItem(setup, QStringLiteral("Setup_Employee"), QStringLiteral("员工离职管理"),
            [this] { Setup_Employee_Click(); });

    m_see = menu(QStringLiteral("See"), QStringLiteral("【查看】"));
    addItem(m_see, QStringLiteral("See_WinCascade"), QStringLiteral("层叠窗口(&C)"), [this] { m_mdi->cascadeSubWindows(); });
    addItem(m_see, QStringLiteral("See_WinTileHorizontal"), QStringLiteral("水平平辅(&H)"), [this] { arrange(true); });
    addItem(m_see, QStringLiteral("See_WinTileVertical"), QStringLiteral("垂直平辅(&V)"), [this] { arrange(false); });
    addItem(m_see, QStringLiteral("See_WinCloseAll"), QStringLiteral("关闭所有窗口(&G)"),
            [this] { See_WinCloseAll_Click(); });
    addLine(m_see, QStringLiteral("See_Line"));
    QAction* tools = addItem(m_see, QStringLiteral("See_tools"), QStringLiteral("工具条(&T)"), nullptr);
    tools->setCheckable(true);
    tools->setChecked(true);
    connect(tools, &QAction::triggered, this, [this](bool on) { tbrTools->setVisible(on); });
    QAction* state = addItem(m_see, QStringLiteral("See_State"), QStringLiteral("状态栏(&S)"), nullptr);
    state->setCheckable(true);
    state->setChecked(true);
    connect(state, &QAction::triggered, this, [this](bool on) { statusBar()->setVisible(on); });
    connect(m_see, &QMenu::aboutToShow, this, &frmMain::fillWindowList);

    QMenu* help = menu(QStringLiteral("Help"), QStringLiteral("【帮助】"));
    addItem(help, QStringLiteral("Help_Help"), QStringLiteral("帮助"), [this] { Help_Help_Click(); })
        ->setShortcut(Qt::Key_F1);
    addLine(help, QStringLiteral("Help_Line"));
    addItem(help, QStringLiteral("Help_Readme"), QStringLiteral("访问Kestrin网站"), [this] { Help_Readme_Click(); });
    addItem(help, QStringLiteral("Help_Taobao"), QStringLiteral("访问KestrinTAOBAO店"), [this] { Help_Taobao_Click(); });
    addItem(help, QStringLiteral("Help_Question"), QStringLiteral("购买咨询常见问题回答"),
            [this] { Help_Question_Click(); });
    addLine(help, QStringLiteral("Help_Line2"));
    addItem(help, QStringLiteral("Help_about"), QStringLiteral("关于软件"), [this] { Help_about_Click(); })
        ->setShortcut(Qt::Key_F2);

    // the tree's pop-up menu, never in the menu bar
    AssetsModify = new QMenu(QStringLiteral("资产变更"), this);
    AssetsModify->setObjectName(QStringLiteral("AssetsModify"));
    struct PopupItem {
        const char* name;
        const char* caption;
        void (frmMain::*handler)();
    };
    const PopupItem items[] = {
        {"AssetsModify_AssetsAdd", "资产大类增加", &frmMain::AssetsModify_AssetsAdd_Click},
        {"AssetsModify_AssetsMod", "资产大类修改", &frmMain::AssetsModify_AssetsMod_Click},
        {"AssetsModify_AssetsDel", "资产大类删除", &frmMain::AssetsModify_AssetsDel_Click},
        {"AssetsModify_Line", nullptr, nullptr},
        {"AssetsModify_TypeAdd", "资产小类增加", &frmMain::AssetsModify_TypeAdd_Click},
        {"AssetsModify_TypeMod", "资产小类修改", &frmMain::AssetsModify_TypeMod_Click},
        {"AssetsModify_TypeDel", "资产小类删除", &frmMain::AssetsModify_TypeDel_Click},
        {"AssetsModify_Line4", nullptr, nullptr},
        {"AssetsModify_AssetsNameAdd", "资产增加", &frmMain::AssetsModify_AssetsNameAdd_Click},
        {"AssetsModify_AssetsNameMod", "资产修改", &frmMain::AssetsModify_AssetsNameMod_Click},
        {"AssetsModify_AssetsNameDel", "资产删除", &frmMain::AssetsModify_AssetsNameDel_Click},
        {"AssetsModify_Line1", nullptr, nullptr},
        {"AssetsModify_BranchAdd", "部门增加", &frmMain::AssetsModify_BranchAdd_Click},
        {"AssetsModify_BranchMod", "部门修改", &frmMain::AssetsModify_BranchMod_Click},
        {"AssetsModify_BranchDel", "部门删除", &frmMain::AssetsModify_BranchDel_Click},
        {"AssetsModify_Line2", nullptr, nullptr},
        {"AssetsModify_EmployeeAdd", "员工增加", &frmMain::AssetsModify_EmployeeAdd_Click},
        {"AssetsModify_EmployeeMod", "员工修改", &frmMain::AssetsModify_EmployeeMod_Click},
        {"AssetsModify_EmployeeDel", "员工删除", &frmMain::AssetsModify_EmployeeDel_Click},
    };
    for (const PopupItem& p : items) {
        if (!p.caption)
            addLine(AssetsModify, QString::fromLatin1(p.name));
        else
            addItem(AssetsModify, QString::fromLatin1(p.name), QString::fromUtf8(p.caption),
                    [this, h = p.handler] { (this->*h)(); });
    }
}

void frmMain::buildToolbar()
{
    tbrTools = addToolBar(QStringLiteral("tbrTools"));
    tbrTools->setObjectName(QStringLiteral("tbrTools"));
    tbrTools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbrTools->setMovable(false);
    int index = 0;
    for (const ToolButton& b : kButtons) {
        ++index;
        QAction* a = nullptr;
        if (!b.caption) {
            a = tbrTools->addSeparator();
        } else {
            a = tbrTools->addAction(ThemeImage(QString::fromLatin1(b.image)), QString::fromUtf8(b.caption));
            connect(a, &QAction::triggered, this, [this, index] { tbrTools_ButtonClick(index); });
        }
        a->setObjectName(QStringLiteral("tbrTools_%1").arg(index));
        m_buttons << a;
    }
}

void frmMain::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbrStatus"));
    sbrPanel1 = statusPanel(bar, QStringLiteral("sbrPanel1"), QStringLiteral("applications-internet"), 1, 0);
    sbrPanel2 = statusPanel(bar, QStringLiteral("sbrPanel2"), QStringLiteral("avatar-default"), 0, TwipsToPixels(3881));
    sbrPanel3 = statusPanel(bar, QStringLiteral("sbrPanel3"), QStringLiteral("x-office-calendar"), 0, TwipsToPixels(2999));
    sbrPanel3->setText(DateText(Today()));
}

QAction* frmMain::menuItem(const QString& name) const { return findChild<QAction*>(name); }

QAction* frmMain::toolButton(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons[index - 1] : nullptr;
}

bool frmMain::AssetsShowChecked() const { return menuItem(QStringLiteral("Assets_Show"))->isChecked(); }

void frmMain::SetEditionMenu()
{
    AssetsModify->menuAction()->setVisible(false);
    QStringList hidden;
    if (Edition == 1 || Edition == 2 || Edition == 3)
        hidden = kAssetEditionHidden;
    if (Edition == 3) {
        hidden += kPersonnelEditionHidden;
        hidden << QStringLiteral("Assets");
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15})
            toolButton(i)->setVisible(false);
    }
    for (const QString& name : hidden)
        if (QAction* a = menuItem(name))
            a->setVisible(false);
}

void frmMain::SetWidth(qint64 w)
{
    // a width the panel cannot take is passed over, as is a tree narrower than 0
    if (w < 0 || w > std::numeric_limits<qint32>::max() - kTwipsPerPixel)
        return;
    P->setFixedWidth(TwipsToPixels(int(w)));
    if (w >= 60)
        T->setFixedWidth(TwipsToPixels(int(w - 60)));
}

void frmMain::terCompany_Timer()
{
    ++MarqueeChars;
    ++tRefresh;
    if (MarqueeChars > 500)
        MarqueeChars = 0;
    sbrPanel1->setText(marquee().left(MarqueeChars));
    sbrPanel3->setText(DateText(Today()));
    if (tRefresh > TreeRefreshTicks && !m_rebuilding)
        RefreshTree();
}

void frmMain::RefreshTree()
{
    // the ticks go on while a message of the rebuild waits for the user:
    // they count towards the next rebuild and start none under it
    m_rebuilding = true;
    tRefresh = 0;
    Node_R();
    T->TreeRefresh();
    Node_W();
    m_rebuilding = false;
}

void frmMain::Node_R()
{
    ExpandedKeys = T->expandedKeys();
    SelectedKeys = NavTree::nodeKey(T->selectedNode());
}

void frmMain::Node_W() { T->restoreState(ExpandedKeys, SelectedKeys); }

void frmMain::Assets_Show_Click()
{
    // the tree's setting is the mark; a click on the checkable item has
    // flipped the item already, so the mark is set from the tree's setting
    const bool show = !T->showAssetNumbers;
    menuItem(QStringLiteral("Assets_Show"))->setChecked(show);
    toolButton(1)->setText(show ? QStringLiteral("隐含编号") : QStringLiteral("显示编号"));
    T->showAssetNumbers = show;
    T->TreeRefresh();
}

QMdiSubWindow* frmMain::showChild(QWidget* w)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    // the size the window gave itself, if any, is its first size
    const QSize design = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
    // the box the window chose for the focus, else its first input box
    QWidget* chosen = w->focusWidget();
    QMdiSubWindow* sub = m_mdi->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    // the size its content needs, or the size it gave itself when larger
    if (design.isValid())
        w->setProperty("designSize", design);
    GrowWindow(w, design);
    m_mdi->setActiveSubWindow(sub);
    if (chosen && chosen != w && chosen->isVisibleTo(w))
        chosen->setFocus();
    else
        FocusFirstBox(w);
    return sub;
}

QWidget* frmMain::LoadedWindow(const QString& name) const
{
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name)
            return sub->widget();
    return nullptr;
}

bool frmMain::OpenWindow(const QString& name, qint64 arg)
{
    const WindowEntry* e = FindWindow(name);
    if (!e) {
        Ui::errorMsg(QStringLiteral("OpenWindow"), QStringLiteral("没有名为") + name + QStringLiteral("的窗口"), this);
        return false;
    }
    if (!e->create)
        return false;
    // a window is single: one that is open already comes to the front
    if (QWidget* open = LoadedWindow(name)) {
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget());
        if (sub) {
            if (sub->isMinimized() || sub->isHidden())
                sub->showNormal();
            GrowWindow(open, open->property("designSize").toSize());
            m_mdi->setActiveSubWindow(sub);
        }
        return true;
    }
    // a window that cannot be made or loaded is reported, and the program goes on
    const QString procedure = name + QStringLiteral("_Load");
    std::unique_ptr<QWidget> w;
    try {
        w.reset(e->create(e->show == WindowShow::Modal ? this : nullptr, arg));
    } catch (const std::exception& ex) {
        Ui::errorMsg(procedure, ex, this);
        return false;
    }
    if (!w)
        return false;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    if (e->show == WindowShow::Modal) {
        if (auto* d = qobject_cast<QDialog*>(w.get()))
            d->exec();
        return true;
    }
    showChild(w.release());
    return true;
}

void frmMain::UnloadForm(const QString& name)
{
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name && sub->close())
            delete sub;
}

void frmMain::See_WinCloseAll_Click()
{
    // the child windows from the last opened down, each with its own closing
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if ((*it)->close())
            delete *it;
    // and any other window of the program that is open beside the main window
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !w->isModal() && w->objectName().startsWith(QLatin1String("frm")))
            w->close();
}

void frmMain::arrange(bool oneAboveTheOther)
{
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* s : m_mdi->subWindowList())
        if (s->isVisible() && !s->isMinimized())
            subs << s;
    if (subs.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        subs[i]->showNormal();
        if (oneAboveTheOther) {
            const int h = area.height() / n;
            subs[i]->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            subs[i]->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void frmMain::fillWindowList()
{
    qDeleteAll(m_windowList);
    m_windowList.clear();
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList();
    if (!subs.isEmpty())
        m_windowList << m_see->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        QAction* a = m_see->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { m_mdi->setActiveSubWindow(sub); });
        m_windowList << a;
    }
}

void frmMain::NoRight() { ::NoRight(this); }

std::optional<frmMain::WindowRights> frmMain::OpenerRights(const QString& window)
{
    const auto column = [](const QString* global) {
        for (const auto& [name, g] : RightStringGlobals())
            if (g == global)
                return name;
        return QString();
    };
    for (const Opener& o : openers())
        if (*o.window && QLatin1String(o.window) == window)
            return WindowRights{column(o.read), o.readCode, column(o.write), o.writeCode};
    return std::nullopt;
}

void frmMain::RunOpener(const QString& name)
{
    for (const Opener& o : openers()) {
        if (QLatin1String(o.name) != name)
            continue;
        if (o.closeFirst)
            See_WinCloseAll_Click();
        PopedomLevel = AccessLevel(*o.read, o.readCode, *o.write, o.writeCode);
        if (PopedomLevel == 0) {
            NoRight();
            return;
        }
        if (*o.window)
            OpenWindow(QString::fromLatin1(o.window));
        return;
    }
}

bool frmMain::RunOpenerOfKind(const QString& kind)
{
    for (const Opener& o : openers())
        if (*o.kind && QString::fromLatin1(o.kind) == kind) {
            RunOpener(QString::fromLatin1(o.name));
            return true;
        }
    return false;
}

void frmMain::RunReport(const QString& item)
{
    const QueryItem* q = findQueryItem(item);
    if (!q)
        return;
    if (!HasRight(ReportPopedom, q->code)) {
        NoRight();
        return;
    }
    See_WinCloseAll_Click();
    if (*q->window)
        OpenWindow(QString::fromLatin1(q->window));
}

void frmMain::SystemFunction(int code, const QString& window)
{
    if (!HasRight(OtherPopedom, code)) {
        NoRight();
        return;
    }
    See_WinCloseAll_Click();
    OpenWindow(window);
}

void frmMain::Setup_Enrol_Click()
{
    See_WinCloseAll_Click();
    OpenWindow(QStringLiteral("frmIncEnrol"));
}

void frmMain::Setup_User_Click()
{
    if (!HasRight(OtherPopedom, 11)) {
        NoRight();
        return;
    }
    See_WinCloseAll_Click();
    OpenWindow(QStringLiteral("frmUser"));
}

void frmMain::Setup_Pass_Click()
{
    See_WinCloseAll_Click();
    OpenWindow(QStringLiteral("frmPassword"));
}

void frmMain::System_Initialize_Click() { SystemFunction(13, QStringLiteral("frmInitialize")); }

void frmMain::System_Backup_Click() { SystemFunction(12, QStringLiteral("frmBachup")); }

void frmMain::System_UpData_Click()
{
    See_WinCloseAll_Click();
    OpenWindow(QStringLiteral("frmUpdata"));
}

void frmMain::System_Width_Click()
{
    {
        frmSetWidth dlg(this);
        dlg.exec();
    }
    SetWidth(TreeWidth);
}

void frmMain::System_Exit_Click() { ExitSystem(); }

void frmMain::QuickLane(int page)
{
    See_WinCloseAll_Click();
    OpenWindow(QStringLiteral("frmAssetsQuick"), page);
}

void frmMain::Query_Remind_Click() { OpenWindow(QStringLiteral("frmRemind")); }

void frmMain::Setup_Purvey_Click() { RunOpener(QStringLiteral("OpenPurvey")); }

void frmMain::Setup_Employee_Click() { RunOpener(QStringLiteral("Setup_Employee_Click")); }

void frmMain::Help_Help_Click()
{
    if (HelpFile.isEmpty() || !FileExists(HelpFile)) {
        Ui::msg(QStringLiteral("没有发现文件：") + HelpFile, Ui::Icon::Critical, Ui::Buttons::Ok,
                QStringLiteral("提示"), this);
        return;
    }
    Ui::backend().openWithAssociatedProgram(HelpFile);
}

void frmMain::Help_Readme_Click() { Ui::backend().openWithAssociatedProgram(homePage()); }

void frmMain::Help_Taobao_Click() { Ui::backend().openWithAssociatedProgram(shopPage()); }

void frmMain::Help_Question_Click()
{
    See_WinCloseAll_Click();
    OpenWindow(QStringLiteral("frmQuestion"));
}

void frmMain::Help_about_Click() { OpenWindow(QStringLiteral("frmAbout")); }

void frmMain::tbrTools_ButtonClick(int index)
{
    if (index < 1 || index > int(std::size(kButtons)) || !kButtons[index - 1].caption)
        return;
    See_WinCloseAll_Click();
    const ToolButton& b = kButtons[index - 1];
    if (b.report)
        RunReport(QString::fromLatin1(b.report));
    else if (b.action)
        (this->*b.action)();
    else
        T->TreeRefresh();
}

void frmMain::closeEvent(QCloseEvent* e)
{
    e->accept();
    ExitSystem();
}

NavTree* MainTree()
{
    frmMain* m = frmMain::instance();
    return m ? m->T : nullptr;
}

void TreeRefresh()
{
    if (NavTree* t = MainTree())
        t->TreeRefresh();
}

NavNode* GetNodeIndex(const QString& key)
{
    NavTree* t = MainTree();
    return t ? t->GetNodeIndex(key) : nullptr;
}
