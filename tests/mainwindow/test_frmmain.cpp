// The main window: its load, the menus and toolbar by edition, every road of
// the clerk's (tree nodes, menu items, toolbar buttons, the tree's pop-up
// menu) with its right and what it shows, the timer, the tree's events and
// the width setting.
#include "MainWindowRun.h"
#include "TestSupport.h"
#include "Rows.h"

#include "dialogs/frmCamera.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/WindowTable.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSetWidth.h"

#include "common/ProfileFile.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "widgets/WidgetHelpers.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

using namespace Fixture;
using Fixture::RecordingUi;
using Fixture::TestAccountSet;

namespace {

// a stand-in for a module window; remembers the level it was loaded with
struct FakeWindow {
    explicit FakeWindow(const QString& name)
        : standIn(name, [this](QWidget*, qint64 arg) {
              levelAtLoad = PopedomLevel;
              argAtLoad = arg;
              ++loads;
              return new QWidget;
          })
    {
    }
    int levelAtLoad = -1;
    qint64 argAtLoad = -1;
    int loads = 0;
    Fixture::WindowStandIn standIn;
};

QWidget* openChild(frmMain& m, const QString& name = QStringLiteral("frmDummy"))
{
    auto* w = new QWidget;
    w->setObjectName(name);
    m.showChild(w);
    return w;
}

int childCount(frmMain& m) { return int(m.mdiArea()->subWindowList().size()); }

// when a road closes the open child windows: before its right is tested,
// once the right is found held, or never
enum class Closes { First, OnRight, Never };

// a road of the clerk's: a tree node clicked and double-clicked, a menu item
// or toolbar button clicked, or an item of the tree's pop-up menu chosen on a
// node; a node's picture and the tip that a click on it shows; the right it
// asks (an opener's read and write strings, or the one right that a report,
// system item or command tests) and what the clerk then sees:
//   "modal W C" / "child W C"  the window W with its caption C over the main
//                            window or inside it (the master-data editor with
//                            its page and state); a report's 打印 is disabled
//                            until it has built a report, and every window
//                            closes on its 退出 (or 离开, 取消)
//   "message T"              a message or question (questions are refused)
//   "opened F", "started P", "camera F"  a file or address opened with its
//                            program, a program started, the camera's picture
//   "tree rebuilt"           rows written meanwhile show in the tree
//   "tree folded"            the opened nodes are closed
//   "asset numbers shown"    asset items show their number
struct Road {
    const char* road = "";     // "node", "item", "button" or "popup"
    const char* caption = "";
    const char* on = "";       // the node a pop-up item is chosen on
    int picture = 0;           // a node's picture (1 to 51)
    const char* tip = "";      // a node's tool tip; "" none
    const char* read = "";     // an opener's read string; "" none
    int readCode = 0;
    const char* write = "";    // its write string, or the one right tested; "" none
    int writeCode = 0;
    Closes closes = Closes::First;
    QStringList shows = {};
};

constexpr auto Never = Closes::Never;
constexpr auto OnRight = Closes::OnRight;

// the roads of the menus, the toolbar, the tree and its commands, and what
// each shows the clerk
const Road kRoads[] = {
    // the module nodes of the full suite; a double-click closes the child windows first
    {.road = "node", .caption = "公司文件", .picture = 32, .tip = "鼠标左键点击公司文件，可进行公司文件管理", .read = "FilePopedomRead", .readCode = 11, .write = "FilePopedom", .writeCode = 11, .shows = {"child frmDocument 公司文件"}},
    {.road = "node", .caption = "行政发文", .picture = 33, .tip = "鼠标左键点击行政发文，可进行行政发文管理", .read = "FilePopedomRead", .readCode = 12, .write = "FilePopedom", .writeCode = 12, .shows = {"child frmFile 行政发文"}},
    {.road = "node", .caption = "会议文件", .picture = 31, .tip = "鼠标左键点击会议文件，可进行会议文件管理", .read = "FilePopedomRead", .readCode = 13, .write = "FilePopedom", .writeCode = 13, .shows = {"child frmMeeting 会议文件"}},
    {.road = "node", .caption = "合同文件", .picture = 17, .tip = "鼠标左键点击合同文件，可进行合同文件管理", .read = "FilePopedomRead", .readCode = 14, .write = "FilePopedom", .writeCode = 14, .shows = {"child frmPact 合同文件"}},
    {.road = "node", .caption = "外来文件", .picture = 46, .tip = "鼠标左键点击外部文件，可进行外部文件管理", .read = "FilePopedomRead", .readCode = 15, .write = "FilePopedom", .writeCode = 15},
    {.road = "node", .caption = "请假记录", .picture = 38, .tip = "鼠标左键点击请假记录，可进行请假登记和管理", .read = "OfficePopedomRead", .readCode = 11, .write = "OfficePopedom", .writeCode = 11, .shows = {"child frmAttendance 请假记录"}},
    {.road = "node", .caption = "加班记录", .picture = 39, .tip = "鼠标左键点击加班记录，可进行加班记录、值班记录登记和管理", .read = "OfficePopedomRead", .readCode = 12, .write = "OfficePopedom", .writeCode = 12, .shows = {"child frmAddClass 加班记录"}},
    {.road = "node", .caption = "宿舍管理", .picture = 5, .tip = "鼠标左键点击宿舍管理，可进行宿舍管理、人员入住登记、宿舍费用登记和管理", .read = "OfficePopedomRead", .readCode = 13, .write = "OfficePopedom", .writeCode = 13, .shows = {"child frmHouse 宿舍管理"}},
    {.road = "node", .caption = "食堂管理", .picture = 34, .tip = "鼠标左键点击餐厅管理，可进行餐厅管理、人员入座登记", .read = "OfficePopedomRead", .readCode = 14, .write = "OfficePopedom", .writeCode = 14, .shows = {"child frmRefectory 食堂管理"}},
    {.road = "node", .caption = "钥匙管理", .picture = 4, .tip = "鼠标左键点击钥匙管理，可进行钥匙分配管理、保管员登记和管理", .read = "OfficePopedomRead", .readCode = 15, .write = "OfficePopedom", .writeCode = 15, .shows = {"child frmKey 钥匙管理"}},
    {.road = "node", .caption = "检查记录", .picture = 35, .tip = "鼠标左键点击检查记录，可进行公司考核项目登记和管理", .read = "OfficePopedomRead", .readCode = 16, .write = "OfficePopedom", .writeCode = 16, .shows = {"child frmSafety 检查记录"}},
    {.road = "node", .caption = "来访登记", .picture = 28, .tip = "鼠标左键点击来访登记，可进行来访人员和来访事由登记和管理", .read = "OfficePopedomRead", .readCode = 17, .write = "OfficePopedom", .writeCode = 17, .shows = {"child frmVisit 来访登记"}},
    {.road = "node", .caption = "票务管理", .picture = 21, .tip = "鼠标左键点击票务管理，可进行公司购买票务登记和管理", .read = "OfficePopedomRead", .readCode = 18, .write = "OfficePopedom", .writeCode = 18, .shows = {"child frmTicket 票务管理"}},
    {.road = "node", .caption = "电话费用", .picture = 22, .tip = "鼠标左键点击电话费用，可进行公司电话费、宽带费等费用支出登记和管理", .read = "OfficePopedomRead", .readCode = 19, .write = "OfficePopedom", .writeCode = 19, .shows = {"child frmTel 电话费用"}},
    {.road = "node", .caption = "报销费用", .picture = 36, .tip = "鼠标左键点击报销费用，可进行费用报销登记和管理", .read = "OfficePopedomRead", .readCode = 20, .write = "OfficePopedom", .writeCode = 20, .shows = {"child frmMoney 报销费用"}},
    {.road = "node", .caption = "来往信函", .picture = 25, .tip = "鼠标左键点击来往信函，可进行邮件、挂号、快递、包裹登记和管理", .read = "OfficePopedomRead", .readCode = 21, .write = "OfficePopedom", .writeCode = 21, .shows = {"child frmEmail 来往信函"}},
    {.road = "node", .caption = "通讯录", .picture = 50, .tip = "鼠标左键点击通讯录，可进行公司常用联系人资料登记和管理", .read = "OfficePopedomRead", .readCode = 22, .write = "OfficePopedom", .writeCode = 22, .shows = {"child frmLinkman 通讯录"}},
    {.road = "node", .caption = "工作计划", .picture = 20, .tip = "鼠标左键点击工作计划，可进行公司的工作计划和任务登记和管理", .read = "OfficePopedomRead", .readCode = 23, .write = "OfficePopedom", .writeCode = 23, .shows = {"child frmThing 工作计划"}},
    {.road = "node", .caption = "印章管理", .picture = 12, .tip = "鼠标左键点击印章管理，可进行公司印章管理、保管员登记和管理", .read = "OfficePopedomRead", .readCode = 24, .write = "OfficePopedom", .writeCode = 24, .shows = {"child frmSeal 印章管理"}},
    {.road = "node", .caption = "放行条登记", .picture = 51, .read = "OfficePopedomRead", .readCode = 25, .write = "OfficePopedom", .writeCode = 25, .shows = {"child frmPass 放行条登记"}},
    {.road = "node", .caption = "车辆管理", .picture = 42, .tip = "鼠标左键点击车辆管理，可进行车辆基本资料录入和管理", .read = "CarPopedomRead", .readCode = 11, .write = "CarPopedom", .writeCode = 11, .shows = {"child frmCar 车辆登记"}},
    {.road = "node", .caption = "出车记录", .picture = 23, .tip = "鼠标左键点击出车记录，可进行车辆出车记录录入和管理", .read = "CarPopedomRead", .readCode = 12, .write = "CarPopedom", .writeCode = 12, .shows = {"child frmCar4 出车记录"}},
    {.road = "node", .caption = "车辆费用", .picture = 26, .tip = "鼠标左键点击车辆费用，可进行车辆车辆费用、油耗费用录入和管理", .read = "CarPopedomRead", .readCode = 13, .write = "CarPopedom", .writeCode = 13, .shows = {"child frmCar2 车辆费用"}},
    {.road = "node", .caption = "投保记录", .picture = 43, .tip = "鼠标左键点击投保记录，可进行车辆投保记录录入和管理", .read = "CarPopedomRead", .readCode = 14, .write = "CarPopedom", .writeCode = 14, .shows = {"child frmCar6 投保记录"}},
    {.road = "node", .caption = "维修记录", .picture = 44, .tip = "鼠标左键点击维修记录，可进行车辆维修记录录入和管理", .read = "CarPopedomRead", .readCode = 15, .write = "CarPopedom", .writeCode = 15, .shows = {"child frmCar8 维修记录"}},
    // the company and the group nodes open nothing
    {.road = "node", .caption = "测试公司", .picture = 7},
    {.road = "node", .caption = "资产类", .picture = 3, .tip = "鼠标右键点击资产类，可资产大类增加"},
    {.road = "node", .caption = "员工类", .picture = 6, .tip = "鼠标右键点击员工类，可部门增加"},
    {.road = "node", .caption = "离职员工", .picture = 28},
    {.road = "node", .caption = "文件类", .picture = 14, .tip = "文件类，可进行文件管理、档案管理"},
    {.road = "node", .caption = "车辆类", .picture = 41, .tip = "车辆类，可进行车辆管理、出车记录、车辆费用、车辆油耗、投保记录、维修记录"},
    {.road = "node", .caption = "办公类", .picture = 19, .tip = "办公类，可进行行政办公业务管理"},
    {.road = "node", .caption = "小工具", .picture = 37, .tip = "常用小工具"},
    // the tools: no right is tested
    {.road = "node", .caption = "扫描图片", .picture = 27, .tip = "鼠标左键点击扫描图片，可连接扫描仪，进行图片扫描", .shows = {"modal frmScan 扫描图片"}},
    {.road = "node", .caption = "摄像头拍照", .picture = 48, .tip = "鼠标左键点击摄像头拍照，可连接摄像头，进行图片摄像", .shows = {"camera 12345.jpg"}},
    {.road = "node", .caption = "金额大写转换", .picture = 16, .tip = "鼠标左键点击金额大写转换，可把数字金额转换为大写金额", .shows = {"modal frmMoneySwitch 金额大写转换"}},
    {.road = "node", .caption = "电话区号邮政编码", .picture = 15, .tip = "鼠标左键点击电话区号邮政编码，可列表查询全国各地电话区号和邮政编码", .shows = {"child frmPostPhone 电话区号邮政编码"}},
    {.road = "node", .caption = "身份证号码验证", .picture = 47},
    {.road = "node", .caption = "1900-2100万年历", .picture = 24, .tip = "鼠标左键点击1900-2100万年历，可查询全球各地时间、阳历、阴历、节假日等时间表", .shows = {"opened calendar.htm"}},
    {.road = "node", .caption = "常用网址", .picture = 30, .tip = "鼠标左键点击常用网址，可进行常用网址录入和管理", .shows = {"child frmWeb 常用网址"}},
    {.road = "node", .caption = "计算器", .picture = 40, .tip = "鼠标左键点击计算器，可打开计算器软件", .shows = {"started gnome-calculator"}},
    // the nodes made from the account set: a double-click changes the
    // class, item, department or employee in the master-data editor, or
    // opens the return window on a loan
    {.road = "node", .caption = "办公设备", .picture = 8, .tip = "鼠标右键点击资产大类，可资产大类修改、资产大类删除、资产小类增加", .read = "AssetsPopedom", .readCode = 19, .write = "AssetsPopedom", .writeCode = 11, .shows = {"child frmAssetsUpdata 数据模块 资产大类 修改状态"}},
    {.road = "node", .caption = "电脑类", .picture = 9, .tip = "鼠标右键点击资产小类，可资产小类修改、资产小类删除、资产增加", .read = "AssetsPopedom", .readCode = 19, .write = "AssetsPopedom", .writeCode = 11, .shows = {"child frmAssetsUpdata 数据模块 资产小类 修改状态"}},
    {.road = "node", .caption = "电脑", .picture = 10, .tip = "鼠标右键点击资产，可资产修改、资产删除", .read = "AssetsPopedom", .readCode = 19, .write = "AssetsPopedom", .writeCode = 11, .shows = {"child frmAssetsUpdata 数据模块 资产 修改状态"}},
    {.road = "node", .caption = "总经办", .picture = 5, .tip = "鼠标右键点击部门，可部门修改、部门删除、员工增加", .read = "ManPopedom", .readCode = 14, .write = "ManPopedom", .writeCode = 11, .shows = {"child frmAssetsUpdata 数据模块 部门 修改状态"}},
    {.road = "node", .caption = "王五", .picture = 49, .tip = "鼠标右键点击员工，可员工修改、员工删除", .read = "ManPopedom", .readCode = 14, .write = "ManPopedom", .writeCode = 11, .shows = {"child frmAssetsUpdata 数据模块 员工 修改状态"}},
    {.road = "node", .caption = "张三[2]", .picture = 1, .write = "AssetsPopedom", .writeCode = 11, .shows = {"child frmAssetsBorrow1 归还资产"}},
    {.road = "node", .caption = "电脑[2]", .picture = 2, .write = "AssetsPopedom", .writeCode = 11, .shows = {"child frmAssetsBorrow1 归还资产"}},
    // the tree's pop-up menu, on the node under the pointer: the editor
    // opens beside the child windows; a delete asks or refuses
    {.road = "popup", .caption = "资产大类增加", .on = "资产类", .read = "AssetsPopedom", .readCode = 19, .write = "AssetsPopedom", .writeCode = 11, .closes = Never, .shows = {"child frmAssetsUpdata 数据模块 资产大类 增加状态"}},
    {.road = "popup", .caption = "资产大类修改", .on = "办公设备", .read = "AssetsPopedom", .readCode = 19, .write = "AssetsPopedom", .writeCode = 11, .closes = Never, .shows = {"child frmAssetsUpdata 数据模块 资产大类 修改状态"}},
    {.road = "popup", .caption = "资产大类删除", .on = "车辆", .write = "AssetsPopedom", .writeCode = 11, .closes = Never, .shows = {"message 是否删除该资产大类"}},
    {.road = "popup", .caption = "资产小类增加", .on = "办公设备", .read = "AssetsPopedom", .readCode = 19, .write = "AssetsPopedom", .writeCode = 11, .closes = Never, .shows = {"child frmAssetsUpdata 数据模块 资产小类 增加状态"}},
    {.road = "popup", .caption = "资产小类修改", .on = "电脑类", .read = "AssetsPopedom", .readCode = 19, .write = "AssetsPopedom", .writeCode = 11, .closes = Never, .shows = {"child frmAssetsUpdata 数据模块 资产小类 修改状态"}},
    {.road = "popup", .caption = "资产小类删除", .on = "打印机", .write = "AssetsPopedom", .writeCode = 11, .closes = Never, .shows = {"message 该资产小类有子项,不能删除"}},
    {.road = "popup", .caption = "资产增加", .on = "电脑类", .read = "AssetsPopedom", .readCode = 19, .write = "AssetsPopedom", .writeCode = 11, .closes = Never, .shows = {"child frmAssetsUpdata 数据模块 资产 增加状态"}},
    {.road = "popup", .caption = "资产修改", .on = "电脑", .read = "AssetsPopedom", .readCode = 19, .write = "AssetsPopedom", .writeCode = 11, .closes = Never, .shows = {"child frmAssetsUpdata 数据模块 资产 修改状态"}},
    {.road = "popup", .caption = "资产删除", .on = "电脑", .write = "AssetsPopedom", .writeCode = 11, .closes = Never, .shows = {"message 该资产没有归还,不能删除"}},
    {.road = "popup", .caption = "部门增加", .on = "员工类", .read = "ManPopedom", .readCode = 14, .write = "ManPopedom", .writeCode = 11, .closes = Never, .shows = {"child frmAssetsUpdata 数据模块 部门 增加状态"}},
    {.road = "popup", .caption = "部门修改", .on = "总经办", .read = "ManPopedom", .readCode = 14, .write = "ManPopedom", .writeCode = 11, .closes = Never, .shows = {"child frmAssetsUpdata 数据模块 部门 修改状态"}},
    {.road = "popup", .caption = "部门删除", .on = "总经办", .write = "ManPopedom", .writeCode = 11, .closes = Never, .shows = {"message 该部门有子项,不能删除"}},
    {.road = "popup", .caption = "员工增加", .on = "总经办", .read = "ManPopedom", .readCode = 14, .write = "ManPopedom", .writeCode = 11, .closes = Never, .shows = {"child frmAssetsUpdata 数据模块 员工 增加状态"}},
    {.road = "popup", .caption = "员工修改", .on = "王五", .read = "ManPopedom", .readCode = 14, .write = "ManPopedom", .writeCode = 11, .closes = Never, .shows = {"child frmAssetsUpdata 数据模块 员工 修改状态"}},
    {.road = "popup", .caption = "员工删除", .on = "王五", .write = "ManPopedom", .writeCode = 11, .closes = Never, .shows = {"message 该员工没有进行资产借用,可以删除该员工"}},
    // 【系统】
    {.road = "item", .caption = "资产编号显示", .closes = Never, .shows = {"tree rebuilt", "tree folded", "asset numbers shown"}},
    {.road = "item", .caption = "公司注册(&G)", .shows = {"modal frmIncEnrol 公司注册"}},
    {.road = "item", .caption = "用户权限(&O)", .write = "OtherPopedom", .writeCode = 11, .closes = OnRight, .shows = {"child frmUser 用户权限"}},
    {.road = "item", .caption = "修改密码(&P)", .shows = {"modal frmPassword 修改密码"}},
    {.road = "item", .caption = "套帐初始化(&I)", .write = "OtherPopedom", .writeCode = 13, .closes = OnRight, .shows = {"modal frmInitialize 套帐初始化"}},
    {.road = "item", .caption = "数据备份(&B)", .write = "OtherPopedom", .writeCode = 12, .closes = OnRight, .shows = {"modal frmBachup 数据备份"}},
    {.road = "item", .caption = "软件升级(&U)", .shows = {"modal frmUpdata 在线升级"}},
    {.road = "item", .caption = "模块显示区宽度设置", .closes = Never, .shows = {"modal frmSetWidth 模块显示区宽度设置"}},
    // the quick lane
    {.road = "item", .caption = "资产借用", .shows = {"child frmAssetsQuick 资产借领还列表"}},
    {.road = "item", .caption = "资产归还", .shows = {"child frmAssetsQuick 资产借领还列表"}},
    {.road = "item", .caption = "资产领用", .shows = {"child frmAssetsQuick 资产借领还列表"}},
    // 【查询统计】: a report tests its one right and closes the child windows once it is held
    {.road = "item", .caption = "资产资料查询", .write = "ReportPopedom", .writeCode = 12, .closes = OnRight, .shows = {"child frmReport5 资产资料查询"}},
    {.road = "item", .caption = "资产借用查询", .write = "ReportPopedom", .writeCode = 11, .closes = OnRight, .shows = {"child frmReport6 资产借用查询"}},
    {.road = "item", .caption = "资产采购查询", .write = "ReportPopedom", .writeCode = 13, .closes = OnRight, .shows = {"child frmReport13 资产采购查询"}},
    {.road = "item", .caption = "资产报废查询", .write = "ReportPopedom", .writeCode = 14, .closes = OnRight, .shows = {"child frmReport15 资产报废查询"}},
    {.road = "item", .caption = "资产维修查询", .write = "ReportPopedom", .writeCode = 15, .closes = OnRight, .shows = {"child frmReport16 资产维修查询"}},
    {.road = "item", .caption = "资产标签打印", .write = "ReportPopedom", .writeCode = 16, .closes = OnRight, .shows = {"child frmPrintTag 资产标签打印"}},
    {.road = "item", .caption = "员工档案查询", .write = "ReportPopedom", .writeCode = 17, .closes = OnRight, .shows = {"child frmReport4 员工档案查询"}},
    {.road = "item", .caption = "员工档案图例", .write = "ReportPopedom", .writeCode = 18, .closes = OnRight, .shows = {"child frmReport3 员工档案图例"}},
    {.road = "item", .caption = "车辆信息查询", .write = "ReportPopedom", .writeCode = 31, .closes = OnRight, .shows = {"child frmReport17 车辆查询"}},
    {.road = "item", .caption = "出车记录查询", .write = "ReportPopedom", .writeCode = 32, .closes = OnRight, .shows = {"child frmReport19 出车记录查询"}},
    {.road = "item", .caption = "车辆费用查询", .write = "ReportPopedom", .writeCode = 33, .closes = OnRight, .shows = {"child frmReport18 车辆费用查询"}},
    {.road = "item", .caption = "投保记录查询", .write = "ReportPopedom", .writeCode = 34, .closes = OnRight, .shows = {"child frmReport20 投保记录查询"}},
    {.road = "item", .caption = "维修记录查询", .write = "ReportPopedom", .writeCode = 35, .closes = OnRight, .shows = {"child frmReport21 维修记录查询"}},
    {.road = "item", .caption = "宿舍费用查询", .write = "ReportPopedom", .writeCode = 47, .closes = OnRight},
    {.road = "item", .caption = "来访登记查询", .write = "ReportPopedom", .writeCode = 41, .closes = OnRight, .shows = {"child frmReport7 来访登记查询"}},
    {.road = "item", .caption = "票务信息查询", .write = "ReportPopedom", .writeCode = 42, .closes = OnRight, .shows = {"child frmReport8 票务信息查询"}},
    {.road = "item", .caption = "电话费用查询", .write = "ReportPopedom", .writeCode = 43, .closes = OnRight, .shows = {"child frmReport9 电话费用查询"}},
    {.road = "item", .caption = "报销费用查询", .write = "ReportPopedom", .writeCode = 44, .closes = OnRight, .shows = {"child frmReport11 报销费用查询"}},
    {.road = "item", .caption = "来往信函查询", .write = "ReportPopedom", .writeCode = 45, .closes = OnRight, .shows = {"child frmReport10 来往信函查询"}},
    {.road = "item", .caption = "通讯录查询", .write = "ReportPopedom", .writeCode = 46, .closes = OnRight, .shows = {"child frmReport14 通讯录查询"}},
    // the reminder opens beside the child windows
    {.road = "item", .caption = "提醒预警", .closes = Never, .shows = {"child frmRemind 提醒预警"}},
    {.road = "item", .caption = "日志查询", .write = "ReportPopedom", .writeCode = 51, .closes = OnRight, .shows = {"child frmLog 日志查询"}},
    // 【其他设置】
    {.road = "item", .caption = "供应商管理", .read = "AssetsPopedom", .readCode = 20, .write = "AssetsPopedom", .writeCode = 12, .shows = {"child frmPurvey 供应商管理"}},
    {.road = "item", .caption = "员工离职管理", .read = "ManPopedom", .readCode = 15, .write = "ManPopedom", .writeCode = 12, .shows = {"child frmEmployee 员工离职管理"}},
    // 【查看】
    {.road = "item", .caption = "关闭所有窗口(&G)"},
    // 【帮助】
    {.road = "item", .caption = "帮助", .closes = Never, .shows = {"opened Help.chm"}},
    {.road = "item", .caption = "访问Kestrin网站", .closes = Never, .shows = {"opened https://www.example.com/"}},
    {.road = "item", .caption = "访问KestrinTAOBAO店", .closes = Never, .shows = {"opened https://shop.example.com/"}},
    {.road = "item", .caption = "购买咨询常见问题回答", .shows = {"child frmQuestion 购买咨询常见问题回答"}},
    {.road = "item", .caption = "关于软件", .closes = Never, .shows = {"modal frmAbout 关于 Zenfold 办公管理系统"}},
    // the toolbar: every button closes the child windows first
    {.road = "button", .caption = "显示编号", .shows = {"tree rebuilt", "tree folded", "asset numbers shown"}},
    {.road = "button", .caption = "数据刷新", .shows = {"tree rebuilt", "tree folded"}},
    {.road = "button", .caption = "资产查询", .write = "ReportPopedom", .writeCode = 12, .shows = {"child frmReport5 资产资料查询"}},
    {.road = "button", .caption = "借用查询", .write = "ReportPopedom", .writeCode = 11, .shows = {"child frmReport6 资产借用查询"}},
    {.road = "button", .caption = "采购查询", .write = "ReportPopedom", .writeCode = 13, .shows = {"child frmReport13 资产采购查询"}},
    {.road = "button", .caption = "报废查询", .write = "ReportPopedom", .writeCode = 14, .shows = {"child frmReport15 资产报废查询"}},
    {.road = "button", .caption = "维修查询", .write = "ReportPopedom", .writeCode = 15, .shows = {"child frmReport16 资产维修查询"}},
    {.road = "button", .caption = "标签打印", .write = "ReportPopedom", .writeCode = 16, .shows = {"child frmPrintTag 资产标签打印"}},
    {.road = "button", .caption = "员工查询", .write = "ReportPopedom", .writeCode = 17, .shows = {"child frmReport4 员工档案查询"}},
    {.road = "button", .caption = "员工图例", .write = "ReportPopedom", .writeCode = 18, .shows = {"child frmReport3 员工档案图例"}},
    {.road = "button", .caption = "用户权限", .write = "OtherPopedom", .writeCode = 11, .shows = {"child frmUser 用户权限"}},
    {.road = "button", .caption = "员工离职", .read = "ManPopedom", .readCode = 15, .write = "ManPopedom", .writeCode = 12, .shows = {"child frmEmployee 员工离职管理"}},
    {.road = "button", .caption = "供应商", .read = "AssetsPopedom", .readCode = 20, .write = "AssetsPopedom", .writeCode = 12, .shows = {"child frmPurvey 供应商管理"}},
    {.road = "button", .caption = "数据备份", .write = "OtherPopedom", .writeCode = 12, .shows = {"modal frmBachup 数据备份"}},
    {.road = "button", .caption = "帮助", .shows = {"opened Help.chm"}},
};

// a window as the clerk tells it: its name and caption, and for the
// master-data editor the page it shows and whether it adds or changes
QString shownAs(QWidget* w)
{
    QString text = w->objectName() + QLatin1Char(' ') + w->windowTitle();
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("S"));
    if (w->objectName() != QLatin1String("frmAssetsUpdata") || !pages)
        return text;
    text += QLatin1Char(' ') + pages->tabText(pages->currentIndex());
    // each page stands in its scroll area
    QWidget* page = pages->currentWidget();
    if (auto* scroll = qobject_cast<QScrollArea*>(page); scroll && scroll->widget())
        page = scroll->widget();
    if (auto* frame = page->findChild<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
        text += QLatin1Char(' ') + frame->title();
    return text;
}

// what a window that has just opened shows against the rules of every
// window: a report's 打印 is disabled until it has built a report; "" when
// it keeps them
QString brokenRules(QWidget* w)
{
    auto* print = w->findChild<QPushButton*>(QStringLiteral("cmdPrintReport"));
    return print && print->isEnabled() ? w->objectName() + QStringLiteral(" ") + print->text() + QStringLiteral(" enabled")
                                       : QString();
}

// the button that leaves the window (退出, 离开, 取消), if it shows one
QPushButton* exitButton(QWidget* w)
{
    for (const char* name : {"cmdExit", "cmdCancel"})
        if (auto* b = w->findChild<QPushButton*>(QLatin1String(name)); b && b->isVisibleTo(w) && b->isEnabled())
            return b;
    return nullptr;
}

// records every modal window that shows while it lives, with what it
// breaks, and leaves it by its exit button (or closes it when it has none)
struct ModalCatcher {
    ModalCatcher()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            shown << shownAs(w);
            if (const QString broken = brokenRules(w); !broken.isEmpty())
                broke << broken;
            if (QPushButton* exit = exitButton(w)) {
                exit->click();
                if (w->isVisible())
                    broke << w->objectName() + QStringLiteral(" stays open on ") + exit->text();
            }
            if (w->isVisible())
                w->close();
        });
        timer.start(10);
    }
    QTimer timer;
    QStringList shown;
    QStringList broke;
};

// the node of the tree with this text
NavNode* nodeWithText(NavTree& tree, const QString& text)
{
    std::vector<NavNode*> stack{tree.topLevelItem(0)};
    while (!stack.empty()) {
        NavNode* n = stack.back();
        stack.pop_back();
        if (n->text(0) == text)
            return n;
        for (int i = 0; i < n->childCount(); ++i)
            stack.push_back(n->child(i));
    }
    return nullptr;
}

// the middle of the node on the screen, its parents opened
QPoint pointAt(NavTree& tree, NavNode* node)
{
    for (NavNode* p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree.scrollToItem(node);
    return tree.visualItemRect(node).center();
}

// the menu item or toolbar button with this caption (blanks around it aside)
QAction* actionWithCaption(const QList<QAction*>& actions, const QString& caption)
{
    for (QAction* a : actions)
        if (a->text().trimmed() == caption)
            return a;
    return nullptr;
}

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture::MainWindowRun> run;
    RecordingUi* ui = nullptr;
    frmMain* m = nullptr;

    // the tree's rows are joined at once: the rows a test adds afterwards
    // are then in no build before the test's own
    void open(int edition = 1)
    {
        m = &run->open(edition);
        m->T->finishFill();
    }
    void select(const QString& key)
    {
        NavNode* n = m->T->GetNodeIndex(key);
        QVERIFY2(n, qPrintable(key));
        m->T->setCurrentItem(n);
    }

private slots:
    void init()
    {
        run = std::make_unique<Fixture::MainWindowRun>();
        ui = &run->ui;
        Rows::sampleCompany();
        loginWithAllRights();
        open();
    }
    void cleanup()
    {
        m = nullptr;
        ui = nullptr;
        run.reset();
    }

    void load()
    {
        QCOMPARE(m->windowTitle(), frmMain::MainCaption());
        QVERIFY(m->windowTitle().endsWith(QStringLiteral("  [测试公司]")));
        QCOMPARE(m->sbrPanel2->text(), QStringLiteral("用户名称:管理员"));
        QCOMPARE(m->sbrPanel3->text(), DateText(Today()));
        QCOMPARE(m->Text1->toPlainText(), QStringLiteral("资产类和员工类的增加 修改 删除功能,请选择相关图标点击鼠标右键操作"));
        QCOMPARE(AssetClip.BuyNumber, QStringLiteral("1"));
        QCOMPARE(AssetClip.BuyPrice, QStringLiteral("0"));
        QCOMPARE(AssetClip.BuyMoney, QStringLiteral("0.00"));
        QCOMPARE(AssetClip.BuyDate, Today());
        QCOMPARE(AssetClip.Type, 0);
        QVERIFY(AssetClip.Name.isEmpty());
        QCOMPARE(m->T->GetNodeIndex("W")->text(0), QStringLiteral("测试公司"));
        QCOMPARE(m->T->topLevelItem(0), m->T->GetNodeIndex("W"));
        QVERIFY(m->T->GetNodeIndex("1G"));
        QCOMPARE(MainTree(), m->T);
        QCOMPARE(m->P->width(), TwipsToPixels(3555));
        QCOMPARE(m->T->width(), TwipsToPixels(3495));
        QCOMPARE(m->toolButton(1)->text(), QStringLiteral("显示编号"));
        QVERIFY(!m->AssetsShowChecked());
        QVERIFY(m->menuItem("See_tools")->isChecked() && m->menuItem("See_State")->isChecked());
        const auto log = Db::rows(QStringLiteral("SELECT * FROM Log"));
        QCOMPARE(log.size(), size_t(1));
        QCOMPARE(Db::text(log[0], QStringLiteral("ModuleName")), QStringLiteral("系统登录"));
        QCOMPARE(Db::text(log[0], QStringLiteral("Memo")), QStringLiteral("【登录】 用户名称:管理员"));
        QCOMPARE(Db::text(log[0], QStringLiteral("Type")), QStringLiteral("登录"));

        // the personnel edition's hint; the reminder window opens at every load
        FakeWindow remind(QStringLiteral("frmRemind"));
        m = &run->open(3, true);
        m->T->finishFill();
        QCOMPARE(m->Text1->toPlainText(), QStringLiteral("员工类的增加 修改 删除功能,请选择相关图标点击鼠标右键操作"));
        QCOMPARE(remind.loads, 1);
        QVERIFY(FormIsLoaded(QStringLiteral("frmRemind")));
        QVERIFY(ui->messages.isEmpty());
    }

    // the window shows before the tree's rows are read: they join the tree
    // from the event loop, the whole tree with the company open
    void treeFillsAfterTheWindowShows()
    {
        m = &run->open(1);
        QTRY_VERIFY(!m->T->isFilling());
        NavTree built;
        built.rebuild();
        QCOMPARE(m->T->nodeCount(), built.nodeCount());
        QCOMPARE(m->T->expandedKeys(), QStringList({"W"}));
        QVERIFY(m->T->GetNodeIndex("1G"));
        QVERIFY(ui->messages.isEmpty());
    }

    // the hint box shows every line of its text at its design width; a long
    // label in the tree shows whole, and the tree scrolls sideways to it
    void wholeTexts()
    {
        QPlainTextEdit* hint = m->Text1;
        for (const QString& text : {hint->toPlainText(), hint->toPlainText().repeated(3) + QStringLiteral("\n末行")}) {
            hint->setPlainText(text);
            QApplication::processEvents();
            QCOMPARE(hint->width(), TwipsToPixels(3495));
            QTextCursor first(hint->document());
            QTextCursor last(hint->document());
            last.movePosition(QTextCursor::End);
            QVERIFY(hint->cursorRect(last).top() > hint->cursorRect(first).top());   // more than one line
            QVERIFY(hint->cursorRect(first).top() >= 0);
            QVERIFY2(hint->cursorRect(last).bottom() < hint->viewport()->height(),
                     qPrintable(QStringLiteral("%1 of %2").arg(hint->cursorRect(last).bottom()).arg(hint->viewport()->height())));
            QCOMPARE(hint->verticalScrollBar()->maximum(), 0);
        }

        const QString name = QStringLiteral("一位名字非常非常非常非常非常非常非常非常非常非常长的员工");
        Rows::employee({.id = 50, .name = name, .branch = 3});
        m->T->rebuild();
        NavNode* node = m->T->GetNodeIndex("50F");
        QVERIFY(node);
        m->T->scrollToItem(node);
        QApplication::processEvents();
        QCOMPARE(node->text(0), name);
        QCOMPARE(m->T->textElideMode(), Qt::ElideNone);
        QVERIFY(m->T->horizontalScrollBar()->maximum() > 0);
        const QRect shown = m->T->visualItemRect(node);
        QVERIFY(shown.width() >= m->T->iconSize().width() + m->T->fontMetrics().horizontalAdvance(name));
        QVERIFY(ui->messages.isEmpty());
    }

    void editionMenus_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("hiddenButtons");
        const QStringList vehicleAndOffice = {"Query_Car", "Query_Car1", "Query_Car3", "Query_Car4", "Query_Car5",
                                              "Query_HouseFee", "Query_Visit", "Query_Ticket", "Query_Tel",
                                              "Query_Money", "Query_Mail", "Query_LinkMan", "Query_Line", "Query_Line4"};
        const QStringList assets = {"Assets", "Query_Report1", "Query_Report", "Query_Report2", "Query_Report5",
                                    "Query_Report6", "Query_Print", "Query_Remind", "Setup_Purvey", "Query_Line3",
                                    "Query_Line2", "Setup_Line", "AssetsModify_AssetsAdd", "AssetsModify_AssetsNameDel",
                                    "AssetsModify_TypeMod", "AssetsModify_Line", "AssetsModify_Line4",
                                    "AssetsModify_Line1"};
        const QStringList always = {"Query_Report3", "Query_Report4", "Query_Log", "Setup_Employee", "Setup_User",
                                    "AssetsModify_BranchAdd", "AssetsModify_EmployeeDel", "AssetsModify_Line2"};
        QTest::newRow("0") << 0 << QStringList() << (vehicleAndOffice + assets + always) << QList<int>();
        QTest::newRow("1") << 1 << vehicleAndOffice << (assets + always) << QList<int>();
        QTest::newRow("2") << 2 << vehicleAndOffice << (assets + always) << QList<int>();
        QTest::newRow("3") << 3 << (vehicleAndOffice + assets) << always << QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 15});
    }
    void editionMenus()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, hiddenButtons);
        open(edition);
        for (const QString& name : hidden)
            QVERIFY2(!m->menuItem(name)->isVisible(), qPrintable(name));
        for (const QString& name : shown)
            QVERIFY2(m->menuItem(name)->isVisible(), qPrintable(name));
        for (int i = 1; i <= 18; ++i)
            QCOMPARE(m->toolButton(i)->isVisible(), !hiddenButtons.contains(i));
        QVERIFY(!m->menuBar()->actions().contains(m->AssetsModify->menuAction()));
        QCOMPARE(m->menuBar()->actions().size(), 6);
    }

    void assetNumberSwitch()
    {
        m->menuItem("Assets_Show")->trigger();
        QVERIFY(m->AssetsShowChecked());
        QCOMPARE(m->toolButton(1)->text(), QStringLiteral("隐含编号"));
        QCOMPARE(m->T->GetNodeIndex("1A1B1C")->text(0), QStringLiteral("[A001]电脑"));
        // the button switches back, after closing the child windows
        openChild(*m);
        m->toolButton(1)->trigger();
        QCOMPARE(childCount(*m), 0);
        QVERIFY(!m->AssetsShowChecked());
        QCOMPARE(m->toolButton(1)->text(), QStringLiteral("显示编号"));
        QCOMPARE(m->T->GetNodeIndex("1A1B1C")->text(0), QStringLiteral("电脑"));
        QVERIFY(ui->messages.isEmpty());
    }

    // every road of the clerk's, on the windows and commands the modules
    // make: without its right it is refused, the child windows closed or
    // left as the road does; with the read right an opener opens at level
    // 1, with the write right at level 2; a report, system item or command
    // acts with its one right and hands on no level; the others act without
    // a right. The clerk then sees what the road's row says, the child
    // windows open before it closed or left as the road does.
    void whatEachRoadShows_data()
    {
        QTest::addColumn<int>("road");
        for (int i = 0; i < int(std::size(kRoads)); ++i)
            QTest::addRow("%s %s%s%s", kRoads[i].road, kRoads[i].caption, *kRoads[i].on ? " on " : "", kRoads[i].on)
                << i;
    }
    void whatEachRoadShows()
    {
        QFETCH(int, road);
        const Road& r = kRoads[road];
        const QString caption = QString::fromUtf8(r.caption);
        const QLatin1String kind(r.road);
        open(0);
        QFile help(HelpFile);
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        QString photo;
        const CameraCapture camera = std::exchange(CameraComponent(), [&photo](QWidget*, const QString& path) {
            photo = path;
            return CameraResult::Written;
        });
        const auto restoreCamera = qScopeGuard([&camera] { CameraComponent() = camera; });
        const auto inProgramFolder = [](const QString& path) {
            return path.startsWith(AppPath) ? path.mid(AppPath.size()) : path;
        };
        QList<QAction*> items;
        for (QAction* top : m->menuBar()->actions())
            items += top->menu()->actions();
        QAction* action = kind == QLatin1String("item")     ? actionWithCaption(items, caption)
                          : kind == QLatin1String("button") ? actionWithCaption(m->tbrTools->actions(), caption)
                                                            : nullptr;
        QVERIFY2(action || kind == QLatin1String("node") || kind == QLatin1String("popup"), r.caption);

        // uses the road once, with a child window open, a row written meanwhile
        // and the staff opened in the tree; the questions it asks are refused
        QStringList seen;
        int picture = 0;
        QString tip;
        bool othersClosed = false;
        qint64 newcomer = 90;
        const auto use = [&] {
            m->See_WinCloseAll_Click();
            openChild(*m);
            ++newcomer;
            Rows::employee({.id = newcomer, .name = QStringLiteral("新员工%1").arg(newcomer), .branch = 2,
                            .sex = QStringLiteral("男")});
            m->T->GetNodeIndex(QStringLiteral("Y"))->setExpanded(true);
            ui->clear();
            ui->answers = {};
            ui->answers.enqueue(Ui::Answer::Cancel);
            photo.clear();
            ModalCatcher modal;
            if (kind == QLatin1String("node")) {
                // a click selects the node and shows its tip
                NavNode* n = nodeWithText(*m->T, caption);
                QVERIFY2(n, r.caption);
                QTest::mouseClick(m->T->viewport(), Qt::LeftButton, {}, pointAt(*m->T, n));
                QCOMPARE(NavTree::nodeKey(m->T->selectedNode()), NavTree::nodeKey(n));
                picture = NavTree::nodeImage(n);
                tip = m->T->toolTip();
                m->T_DblClick();
            } else if (kind == QLatin1String("popup")) {
                // a right click on the node shows the pop-up menu with the item enabled
                NavNode* n = nodeWithText(*m->T, QString::fromUtf8(r.on));
                QVERIFY2(n, r.on);
                const QPoint at = pointAt(*m->T, n);
                QTest::mousePress(m->T->viewport(), Qt::RightButton, {}, at);
                QAction* item = actionWithCaption(m->AssetsModify->actions(), caption);
                QVERIFY2(item && m->AssetsModify->isVisible() && item->isEnabled(), r.caption);
                m->AssetsModify->hide();
                QTest::mouseRelease(m->T->viewport(), Qt::RightButton, {}, at);
                item->trigger();
            } else {
                action->trigger();
            }
            seen.clear();
            for (const QString& name : modal.shown)
                seen << QStringLiteral("modal ") + name;
            seen << modal.broke;
            othersClosed = true;
            QList<QPointer<QWidget>> opened;
            for (QMdiSubWindow* sub : m->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
                if (sub->widget()->objectName() == QLatin1String("frmDummy")) {
                    othersClosed = false;
                } else {
                    seen << QStringLiteral("child ") + shownAs(sub->widget());
                    if (const QString broken = brokenRules(sub->widget()); !broken.isEmpty())
                        seen << broken;
                    opened << sub->widget();
                }
            }
            for (const Fixture::Message& msg : ui->messages)
                seen << QStringLiteral("message ") + msg.text;
            for (const QString& target : ui->opened)
                seen << QStringLiteral("opened ") + inProgramFolder(target);
            for (const QStringList& program : ui->started)
                seen << QStringLiteral("started ") + program.first();
            if (!photo.isEmpty())
                seen << QStringLiteral("camera ") + inProgramFolder(photo);
            if (m->T->GetNodeIndex(QStringLiteral("%1F").arg(newcomer)))
                seen << QStringLiteral("tree rebuilt");
            if (!m->T->GetNodeIndex(QStringLiteral("Y"))->isExpanded())
                seen << QStringLiteral("tree folded");
            if (m->T->GetNodeIndex(QStringLiteral("1A1B1C"))->text(0).startsWith(QLatin1Char('[')))
                seen << QStringLiteral("asset numbers shown");
            // the child windows opened leave on their exit button
            for (const QPointer<QWidget>& w : opened) {
                QPushButton* exit = w ? exitButton(w) : nullptr;
                if (!exit)
                    continue;
                const QString left = w->objectName() + QStringLiteral(" stays open on ") + exit->text();
                exit->click();
                QTest::qWait(0);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                if (w && m->LoadedWindow(w->objectName()) == w)
                    seen << left;
                // and its frame in the work area with it, never left empty
                for (QMdiSubWindow* sub : m->mdiArea()->subWindowList())
                    if (!sub->widget())
                        seen << left + QStringLiteral(" (an empty frame)");
            }
        };
        // what was seen beside what the road shows, readable
        const auto compared = [&seen](const QStringList& shows) {
            return QStringLiteral("seen: ") + seen.join(QStringLiteral("; ")) + QStringLiteral("\n   the road shows: ") +
                   shows.join(QStringLiteral("; "));
        };
        const auto grant = [](const char* column, const QList<int>& codes) {
            for (const auto& [name, global] : RightStringGlobals())
                if (name == QLatin1String(column))
                    *global = MakeRightString(codes);
        };

        loginWithNoRights();
        if (*r.write) {
            // every other right of its strings is held
            for (const char* column : {r.read, r.write}) {
                QList<int> others;
                for (int code = 1; code <= 99; ++code)
                    if (!(qstrcmp(column, r.read) == 0 && code == r.readCode) &&
                        !(qstrcmp(column, r.write) == 0 && code == r.writeCode))
                        others << code;
                if (*column)
                    grant(column, others);
            }
            use();
            QVERIFY2(seen == QStringList{QStringLiteral("message ") + NoRightMsg}, qPrintable(compared({QStringLiteral("message ") + NoRightMsg})));
            QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
            QCOMPARE(ui->messages[0].title, QStringLiteral("提示"));
            QCOMPARE(othersClosed, r.closes == Closes::First);
            loginWithNoRights();
        }
        if (*r.read) {
            grant(r.read, {r.readCode});
            use();
            QVERIFY2(seen == r.shows, qPrintable(compared(r.shows)));
            QCOMPARE(othersClosed, r.closes != Closes::Never);
            QCOMPARE(PopedomLevel, 1);
            loginWithNoRights();
        }
        grant(r.write, {r.writeCode});
        PopedomLevel = 7;
        use();
        QVERIFY2(seen == r.shows, qPrintable(compared(r.shows)));
        QCOMPARE(othersClosed, r.closes != Closes::Never);
        QCOMPARE(PopedomLevel, *r.read ? 2 : 7);
        if (kind == QLatin1String("node")) {
            QCOMPARE(picture, r.picture);
            QCOMPARE(tip, QString::fromUtf8(r.tip));
        }
    }

    // every window of the table is opened by a road, but for those that
    // another window opens: a reminder row opens a plan or a contract on its
    // own, the employee page an employee's record sections and the first
    // texts of a new employee's sections
    void everyWindowHasARoad()
    {
        const QStringList byAnotherWindow{QStringLiteral("frmThing1"), QStringLiteral("frmPact1"),
                                          QStringLiteral("frmEmployee1"), QStringLiteral("frmManEnrol")};
        QStringList shown;
        for (const Road& r : kRoads)
            for (const QString& s : r.shows)
                if (s.startsWith(QLatin1String("child ")) || s.startsWith(QLatin1String("modal ")))
                    shown << s.section(QLatin1Char(' '), 1, 1);
        for (const WindowEntry& e : WindowEntries())
            QVERIFY2(shown.contains(e.name) != byAnotherWindow.contains(e.name), qPrintable(e.name));
    }

    // a help file that is not there is named
    void missingHelpFile()
    {
        for (QAction* help : {m->menuItem("Help_Help"), actionWithCaption(m->tbrTools->actions(), QStringLiteral("帮助"))}) {
            ui->clear();
            help->trigger();
            QCOMPARE(ui->texts(), QStringList({QStringLiteral("没有发现文件：") + HelpFile}));
            QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
            QVERIFY(ui->opened.isEmpty());
        }
    }

    void quickLane()
    {
        FakeWindow quick(QStringLiteral("frmAssetsQuick"));
        m->menuItem("Assets_1")->trigger();
        QCOMPARE(quick.argAtLoad, qint64(0));
        QCOMPARE(childCount(*m), 1);
        m->menuItem("Assets_1")->trigger();   // a fresh window on the same page
        QCOMPARE(quick.loads, 2);
        QCOMPARE(childCount(*m), 1);
        m->menuItem("Assets_3")->trigger();
        QCOMPARE(quick.argAtLoad, qint64(2));
        QCOMPARE(m->menuItem("Assets_1")->text(), QStringLiteral("资产借用          "));
    }

    // 用户权限 opens the editor modeless in the work area, the main window
    // going on; opened again, it is the one editor there, in front; its 退出
    // takes its frame with it
    void userRightsInTheWorkArea()
    {
        openChild(*m);
        for (int opening = 0; opening < 2; ++opening) {
            m->menuItem("Setup_User")->trigger();
            QWidget* w = m->LoadedWindow(QStringLiteral("frmUser"));
            QVERIFY(w && w->isVisible());
            QVERIFY(!QApplication::activeModalWidget());
            QCOMPARE(childCount(*m), 1);
            QCOMPARE(m->mdiArea()->activeSubWindow()->widget(), w);
        }
        m->LoadedWindow(QStringLiteral("frmUser"))->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(childCount(*m), 0);
        QVERIFY(ui->messages.isEmpty());
    }

    void closeAllAndArrange()
    {
        QWidget* a = openChild(*m, QStringLiteral("frmA"));
        openChild(*m, QStringLiteral("frmB"));
        QCOMPARE(childCount(*m), 2);
        m->menuItem("See_WinTileVertical")->trigger();
        QCOMPARE(a->parentWidget()->x(), 0);
        m->menuItem("See_WinCloseAll")->trigger();
        QCOMPARE(childCount(*m), 0);
        QVERIFY(!FormIsLoaded(QStringLiteral("frmA")) && !FormIsLoaded(QStringLiteral("frmB")));
        // the view switches
        m->menuItem("See_tools")->trigger();
        QVERIFY(!m->tbrTools->isVisible());
        m->menuItem("See_tools")->trigger();
        QVERIFY(m->tbrTools->isVisible());
        m->menuItem("See_State")->trigger();
        QVERIFY(!m->statusBar()->isVisible());
    }

    void timer()
    {
        MarqueeText = QStringLiteral("abc");
        m->terCompany_Timer();
        QCOMPARE(m->sbrPanel1->text(), QStringLiteral("a"));
        for (int i = 2; i <= 500; ++i)
            m->terCompany_Timer();
        QCOMPARE(m->sbrPanel1->text(), QStringLiteral("abc"));
        m->terCompany_Timer();   // tick 501
        QCOMPARE(m->sbrPanel1->text(), QString());
        m->terCompany_Timer();
        QCOMPARE(m->sbrPanel1->text(), QStringLiteral("a"));

        // the rebuild on tick 1001 keeps what was open and selected
        m->tRefresh = 0;
        m->T->GetNodeIndex("2E")->setExpanded(true);
        m->T->GetNodeIndex("Y")->setExpanded(true);
        select(QStringLiteral("1F"));
        Rows::employee({.id = 40, .name = QStringLiteral("新员工"), .branch = 2, .sex = QStringLiteral("男")});
        for (int i = 0; i < 1000; ++i)
            m->terCompany_Timer();
        QVERIFY(!m->T->GetNodeIndex("40F"));
        QCOMPARE(m->tRefresh, qint64(1000));
        m->terCompany_Timer();
        QVERIFY(m->T->GetNodeIndex("40F"));
        QCOMPARE(m->tRefresh, qint64(0));
        QVERIFY(m->T->GetNodeIndex("2E")->isExpanded());
        QVERIFY(!m->T->GetNodeIndex("1E")->isExpanded());
        QCOMPARE(NavTree::nodeKey(m->T->selectedNode()), QStringLiteral("1F"));
        QVERIFY(ui->messages.isEmpty());
    }

    void timedRebuildWhileItsMessageWaits()
    {
        // an employee of no department is reported by every build; while
        // that message waits for the user the timer goes on ticking
        struct TickingUi : RecordingUi {
            frmMain* main = nullptr;
            int ticks = 0;
            Ui::Answer message(QWidget* parent, const QString& text, Ui::Icon icon, Ui::Buttons buttons,
                               const QString& title) override
            {
                const Ui::Answer a = RecordingUi::message(parent, text, icon, buttons, title);
                if (main && messages.size() == 1)
                    for (int i = 0; i < ticks; ++i)
                        main->terCompany_Timer();
                return a;
            }
        };
        Rows::employee({.id = 41, .name = QStringLiteral("无部门"), .branch = 99, .sex = QStringLiteral("男")});
        TickingUi ticking;   // answers the messages in place of the run's recorder
        ticking.main = m;
        ticking.ticks = 2 * int(TreeRefreshTicks) + 2;
        m->tRefresh = TreeRefreshTicks;
        m->terCompany_Timer();
        QCOMPARE(ticking.messages.size(), qsizetype(1));
        QVERIFY(ticking.messages[0].text.startsWith(QStringLiteral("TreeRefresh的错误为:")));
        // the ticks under the message count towards the next rebuild
        QCOMPARE(m->tRefresh, qint64(2 * TreeRefreshTicks + 2));
        ticking.main = nullptr;
        m->terCompany_Timer();
        QCOMPARE(ticking.messages.size(), qsizetype(2));
        QCOMPARE(m->tRefresh, qint64(0));
    }

    void rightClick_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("asset root") << "X" << QStringList({"AssetsModify_AssetsAdd"});
        QTest::newRow("major") << "1A"
                               << QStringList({"AssetsModify_AssetsMod", "AssetsModify_AssetsDel", "AssetsModify_TypeAdd"});
        QTest::newRow("minor") << "1A1B"
                               << QStringList({"AssetsModify_TypeMod", "AssetsModify_TypeDel",
                                               "AssetsModify_AssetsNameAdd"});
        QTest::newRow("item") << "1A1B2C"
                              << QStringList({"AssetsModify_AssetsNameMod", "AssetsModify_AssetsNameDel"});
        QTest::newRow("staff root") << "Y" << QStringList({"AssetsModify_BranchAdd"});
        QTest::newRow("department") << "2E"
                                    << QStringList({"AssetsModify_BranchAdd", "AssetsModify_BranchMod",
                                                    "AssetsModify_BranchDel", "AssetsModify_EmployeeAdd"});
        QTest::newRow("employee") << "3F" << QStringList({"AssetsModify_EmployeeMod", "AssetsModify_EmployeeDel"});
        QTest::newRow("root: no menu") << "W" << QStringList();
        QTest::newRow("departed: no menu") << "Q" << QStringList();
        QTest::newRow("loan: no menu") << "1G" << QStringList();
    }
    void rightClick()
    {
        QFETCH(QString, node);
        QFETCH(QStringList, enabled);
        m->T->expandAll();
        select(QStringLiteral("1F"));   // another node was selected before
        NavNode* n = m->T->GetNodeIndex(node);
        m->T->scrollToItem(n);
        const QPoint at = m->T->visualItemRect(n).center();
        QTest::mousePress(m->T->viewport(), Qt::RightButton, {}, at);
        // the node under the pointer is selected before the menu is built
        QCOMPARE(NavTree::nodeKey(m->T->selectedNode()), node);
        QCOMPARE(m->AssetsModify->isVisible(), !enabled.isEmpty());
        if (!enabled.isEmpty())
            for (QAction* a : m->AssetsModify->actions())
                if (!a->isSeparator())
                    QCOMPARE(a->isEnabled(), enabled.contains(a->objectName()));
        m->AssetsModify->hide();
        QTest::mouseRelease(m->T->viewport(), Qt::RightButton, {}, at);
    }

    // a click beside the nodes leaves the selected node selected: its tip
    // stays, a double-click there acts on it and a right click there pops
    // up its menu
    void clickBesideTheNodes()
    {
        FakeWindow editor(QStringLiteral("frmAssetsUpdata"));
        openChild(*m);
        select(QStringLiteral("2E"));
        QWidget* area = m->T->viewport();
        const QPoint beside(5, area->height() - 5);
        QVERIFY(!m->T->indexAt(beside).isValid());
        QTest::mouseClick(area, Qt::LeftButton, {}, beside);
        QCOMPARE(NavTree::nodeKey(m->T->selectedNode()), QStringLiteral("2E"));
        QCOMPARE(m->T->toolTip(), QStringLiteral("鼠标右键点击部门，可部门修改、部门删除、员工增加"));
        QTest::mouseDClick(area, Qt::LeftButton, {}, beside);
        QCOMPARE(editor.loads, 1);
        QCOMPARE(childCount(*m), 1);
        QCOMPARE(m->mdiArea()->subWindowList().first()->widget()->objectName(), QStringLiteral("frmAssetsUpdata"));
        QTest::mousePress(area, Qt::RightButton, {}, beside);
        QCOMPARE(NavTree::nodeKey(m->T->selectedNode()), QStringLiteral("2E"));
        QVERIFY(m->AssetsModify->isVisible());
        QVERIFY(m->menuItem("AssetsModify_BranchMod")->isEnabled());
        QVERIFY(!m->menuItem("AssetsModify_EmployeeMod")->isEnabled());
        m->AssetsModify->hide();
        QTest::mouseRelease(area, Qt::RightButton, {}, beside);
        QVERIFY(ui->messages.isEmpty());
    }

    void clickRetargetsOrClosesTheEditor()
    {
        openChild(*m, QStringLiteral("frmAssetsUpdata"));
        openChild(*m, QStringLiteral("frmAssetsBorrow1"));
        m->T_NodeClick(m->T->GetNodeIndex("1A"));
        QCOMPARE(m->mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmAssetsUpdata"));
        m->T_NodeClick(m->T->GetNodeIndex("1G"));
        QCOMPARE(m->mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmAssetsBorrow1"));
        m->T_NodeClick(m->T->GetNodeIndex("Q"));
        QCOMPARE(childCount(*m), 2);
        m->T_NodeClick(m->T->GetNodeIndex("Y"));
        QCOMPARE(childCount(*m), 0);
        // the company closes them too; 资产类 does, in its turn
        for (const char* closer : {"W", "X"}) {
            openChild(*m, QStringLiteral("frmAssetsUpdata"));
            openChild(*m, QStringLiteral("frmAssetsBorrow1"));
            m->T_NodeClick(m->T->GetNodeIndex(closer));
            QCOMPARE(childCount(*m), 0);
        }
        QVERIFY(ui->messages.isEmpty());
    }

    // without camera support 摄像头拍照 does nothing
    void noCamera()
    {
        open(0);
        const CameraCapture camera = std::exchange(CameraComponent(), CameraCapture());
        select(QStringLiteral("A&"));
        m->T_DblClick();
        CameraComponent() = camera;
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(childCount(*m), 0);
    }

    // 计算器 starts the first calculator of its list that this machine has,
    // and says when it has none; missing: the calculators the machine lacks,
    // started: the one that starts ("" none)
    void calculator_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("started");
        QTest::newRow("none") << QStringList{"gnome-calculator", "kcalc", "galculator", "xcalc"} << "";
        QTest::newRow("the second of the list") << QStringList{"gnome-calculator", "galculator", "xcalc"} << "kcalc";
        QTest::newRow("the last of the list") << QStringList{"gnome-calculator", "kcalc", "galculator"} << "xcalc";
    }
    void calculator()
    {
        QFETCH(QStringList, missing);
        QFETCH(QString, started);
        open(0);
        ui->missingPrograms = missing;
        select(QStringLiteral("+"));
        m->T_DblClick();
        if (started.isEmpty()) {
            QVERIFY(ui->started.isEmpty());
            QCOMPARE(ui->texts(), QStringList{QStringLiteral("没有找到计算器程序")});
            QCOMPARE(ui->messages[0].icon, Ui::Icon::Information);
            QCOMPARE(ui->messages[0].buttons, Ui::Buttons::Ok);
            QCOMPARE(ui->messages[0].title, QStringLiteral("提示"));
        } else {
            QCOMPARE(ui->started, QList<QStringList>{{started}});
            QVERIFY(ui->messages.isEmpty());
        }
        QCOMPARE(childCount(*m), 0);
    }

    void widthSetting()
    {
        openChild(*m);
        Fixture::onNextModal([](QWidget* w) {
            auto* d = qobject_cast<frmSetWidth*>(w);
            QCOMPARE(d->txtWidth->text(), QStringLiteral("3555"));
            d->Option1_1->click();
            d->cmdSave->click();
        });
        m->menuItem("System_Width")->trigger();
        QCOMPARE(Profile::read(IniFile, QStringLiteral("DataBase"), QStringLiteral("Width")), QStringLiteral("4555"));
        QCOMPARE(TreeWidth, qint64(4555));
        QCOMPARE(m->P->width(), TwipsToPixels(4555));
        QCOMPARE(m->T->width(), TwipsToPixels(4495));
        QCOMPARE(childCount(*m), 1);   // the child windows stay open
        // 退出 re-applies the unchanged width
        Fixture::onNextModal([](QWidget* w) {
            auto* d = qobject_cast<frmSetWidth*>(w);
            d->txtWidth->setText(QStringLiteral("9000"));
            d->cmdCancel->click();
        });
        m->menuItem("System_Width")->trigger();
        QCOMPARE(TreeWidth, qint64(4555));
        QCOMPARE(m->P->width(), TwipsToPixels(4555));
        // a width below 60 twips: the tree keeps its width
        m->SetWidth(45);
        QCOMPARE(m->P->width(), TwipsToPixels(45));
        QCOMPARE(m->T->width(), TwipsToPixels(4495));
    }
};

LARKSPAN_DB_TEST_MAIN(TestFrmMain)
#include "test_frmmain.moc"
