/*
 * Describes the main window's menus, toolbar, tree nodes and openable windows as one list of rows,
 * and answers questions about it. rows() writes the list out, NavTable() builds it once and keeps
 * it, and the Find functions and NavRetargetedWindows() search that kept copy. NavButtons() and
 * NavTableFaults() work on the rows handed to them instead. Rows refer to one another by plain
 * strings, which the compiler can't check, so NavTableFaults() resolves those references and
 * reports the ones that fail. The order of the rows counts: a menu stands before its items and a
 * parent node before its children.
 */
#include "NavTable.h"

#include "frmMain.h"

#include "common/mdlVariable.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

using enum NavSlot;
using enum NavEditions;
// Short names just for the values that the rows below spell out. A row that leaves out .show or
// .close keeps the default that NavRow gives it.
constexpr auto Modal = WindowShow::Modal;
constexpr auto First = NavClose::First;
constexpr auto OnRight = NavClose::OnRight;

// the master-data editor and the return window, which the tree's commands open
constexpr const char* kEditor = "frmAssetsUpdata";
// Neither this window nor the editor is opened by the .window of a menu item or a node. The Window
// rows at the end of the table are therefore what .retargets is checked against; without them each
// node row that names one of the two would be reported as a fault.
constexpr const char* kReturnWindow = "frmAssetsBorrow1";

// the openers' right strings: read-only and full rights under one code
NavRight files(int code) { return {&FilePopedomRead, code, &FilePopedom, code}; }
// The right strings go into the row by address, not by value. The table is built once and kept, so
// a test made through the row reads what the string holds at that time, not what it held when the
// table was built.
NavRight office(int code) { return {&OfficePopedomRead, code, &OfficePopedom, code}; }
// One code serves both strings here, so cars(11) looks up 11 in the read-only string and in the
// full one. A row whose two codes differ, such as Setup_Purvey with 20 and 12, writes its NavRight
// out instead of using a helper.
NavRight cars(int code) { return {&CarPopedomRead, code, &CarPopedom, code}; }
// the one right that a report or a system function tests
NavRight report(int code) { return {nullptr, 0, &ReportPopedom, code}; }
// The null read pointer says that there is no read-only right to fall back on. The opposite case,
// a read right without a write right, is a fault in NavTableFaults().
NavRight other(int code) { return {nullptr, 0, &OtherPopedom, code}; }

// Returns a fresh vector on each call, with its rows at new addresses. Callers go through
// NavTable(), because the lookups hand out pointers to rows and those must point into the one copy
// that stays.
std::vector<NavRow> rows()
{
    // Designated initializers must follow the order in which NavRow declares its fields, so a new
    // field in a row goes where the declaration puts it, not at the end. Text fields left out must
    // end up as empty strings and not as null, since the functions below read their first
    // character without testing the pointer. A new row goes below the menu or parent it names, and
    // a new button shifts the numbers of the buttons after it.
    return {
        // 【系统】
        {.slot = Menu, .name = "System", .caption = "【系统】"},
        {.slot = Item, .name = "Assets_Show", .caption = "资产编号显示", .menu = "System",
         .action = &frmMain::Assets_Show_Click, .checkable = true},
        {.slot = Line, .name = "System_Line", .menu = "System"},
        {.slot = Item, .name = "Setup_Enrol", .caption = "公司注册(&G)", .menu = "System", .window = "frmIncEnrol",
         .show = Modal, .close = First},
        {.slot = Item, .name = "Setup_User", .caption = "用户权限(&O)", .menu = "System", .window = "frmUser",
         .right = other(11), .close = OnRight},
        {.slot = Item, .name = "Setup_Pass", .caption = "修改密码(&P)", .menu = "System", .window = "frmPassword",
         .show = Modal, .close = First},
        {.slot = Item, .name = "System_Initialize", .caption = "套帐初始化(&I)", .menu = "System",
         .window = "frmInitialize", .show = Modal, .right = other(13), .close = OnRight},
        {.slot = Item, .name = "System_Backup", .caption = "数据备份(&B)", .menu = "System", .window = "frmBachup",
         .show = Modal, .right = other(12), .close = OnRight},
        {.slot = Item, .name = "System_UpData", .caption = "软件升级(&U)", .menu = "System", .window = "frmUpdata",
         .show = Modal, .close = First},
        {.slot = Item, .name = "System_Width", .caption = "模块显示区宽度设置", .menu = "System",
         .action = &frmMain::System_Width_Click},
        {.slot = Line, .name = "System_Line1", .menu = "System"},
        {.slot = Item, .name = "System_Exit", .caption = "系统退出(&X)", .menu = "System",
         .action = &frmMain::System_Exit_Click},

        // 【资产借领还快速通道】: a new quick-lane window on its page
        {.slot = Menu, .name = "Assets", .caption = "【资产借领还快速通道】", .editions = NotIn3},
        {.slot = Item, .name = "Assets_1", .caption = "资产借用          ", .menu = "Assets",
         .window = "frmAssetsQuick", .arg = 0, .close = First},
        {.slot = Item, .name = "Assets_2", .caption = "资产归还", .menu = "Assets", .window = "frmAssetsQuick",
         .arg = 1, .close = First},
        {.slot = Line, .name = "Assets_Line", .menu = "Assets"},
        {.slot = Item, .name = "Assets_3", .caption = "资产领用", .menu = "Assets", .window = "frmAssetsQuick",
         .arg = 2, .close = First},

        // 【查询统计】: the reports test the report right only
        {.slot = Menu, .name = "Query", .caption = "【查询统计】"},
        {.slot = Item, .name = "Query_Report1", .caption = "资产资料查询", .menu = "Query", .window = "frmReport5",
         .right = report(12), .close = OnRight, .editions = NotIn3},
        {.slot = Item, .name = "Query_Report", .caption = "资产借用查询", .menu = "Query", .window = "frmReport6",
         .right = report(11), .close = OnRight, .editions = NotIn3},
        {.slot = Item, .name = "Query_Report2", .caption = "资产采购查询", .menu = "Query", .window = "frmReport13",
         .right = report(13), .close = OnRight, .editions = NotIn3},
        {.slot = Item, .name = "Query_Report5", .caption = "资产报废查询", .menu = "Query", .window = "frmReport15",
         .right = report(14), .close = OnRight, .editions = NotIn3},
        {.slot = Item, .name = "Query_Report6", .caption = "资产维修查询", .menu = "Query", .window = "frmReport16",
         .right = report(15), .close = OnRight, .editions = NotIn3},
        {.slot = Item, .name = "Query_Print", .caption = "资产标签打印", .menu = "Query", .window = "frmPrintTag",
         .right = report(16), .close = OnRight, .editions = NotIn3},
        {.slot = Line, .name = "Query_Line3", .menu = "Query", .editions = NotIn3},
        {.slot = Item, .name = "Query_Report3", .caption = "员工档案查询", .menu = "Query", .window = "frmReport4",
         .right = report(17), .close = OnRight},
        {.slot = Item, .name = "Query_Report4", .caption = "员工档案图例", .menu = "Query", .window = "frmReport3",
         .right = report(18), .close = OnRight},
        {.slot = Line, .name = "Query_Line", .menu = "Query", .editions = NotIn1To3},
        {.slot = Item, .name = "Query_Car", .caption = "车辆信息查询", .menu = "Query", .window = "frmReport17",
         .right = report(31), .close = OnRight, .editions = NotIn1To3},
        {.slot = Item, .name = "Query_Car1", .caption = "出车记录查询", .menu = "Query", .window = "frmReport19",
         .right = report(32), .close = OnRight, .editions = NotIn1To3},
        {.slot = Item, .name = "Query_Car3", .caption = "车辆费用查询", .menu = "Query", .window = "frmReport18",
         .right = report(33), .close = OnRight, .editions = NotIn1To3},
        {.slot = Item, .name = "Query_Car4", .caption = "投保记录查询", .menu = "Query", .window = "frmReport20",
         .right = report(34), .close = OnRight, .editions = NotIn1To3},
        {.slot = Item, .name = "Query_Car5", .caption = "维修记录查询", .menu = "Query", .window = "frmReport21",
         .right = report(35), .close = OnRight, .editions = NotIn1To3},
        {.slot = Line, .name = "Query_Line4", .menu = "Query", .editions = NotIn1To3},
        // no dormitory-fee report belongs to the system: the item checks its right only
        {.slot = Item, .name = "Query_HouseFee", .caption = "宿舍费用查询", .menu = "Query", .right = report(47),
         .close = OnRight, .editions = NotIn1To3},
        {.slot = Item, .name = "Query_Visit", .caption = "来访登记查询", .menu = "Query", .window = "frmReport7",
         .right = report(41), .close = OnRight, .editions = NotIn1To3},
        {.slot = Item, .name = "Query_Ticket", .caption = "票务信息查询", .menu = "Query", .window = "frmReport8",
         .right = report(42), .close = OnRight, .editions = NotIn1To3},
        {.slot = Item, .name = "Query_Tel", .caption = "电话费用查询", .menu = "Query", .window = "frmReport9",
         .right = report(43), .close = OnRight, .editions = NotIn1To3},
        {.slot = Item, .name = "Query_Money", .caption = "报销费用查询", .menu = "Query", .window = "frmReport11",
         .right = report(44), .close = OnRight, .editions = NotIn1To3},
        {.slot = Item, .name = "Query_Mail", .caption = "来往信函查询", .menu = "Query", .window = "frmReport10",
         .right = report(45), .close = OnRight, .editions = NotIn1To3},
        {.slot = Item, .name = "Query_LinkMan", .caption = "通讯录查询", .menu = "Query", .window = "frmReport14",
         .right = report(46), .close = OnRight, .editions = NotIn1To3},
        {.slot = Line, .name = "Query_Line2", .menu = "Query", .editions = NotIn3},
        // the reminder opens beside the child windows
        {.slot = Item, .name = "Query_Remind", .caption = "提醒预警", .menu = "Query", .window = "frmRemind",
         .editions = NotIn3},
        {.slot = Line, .name = "Query_Line1", .menu = "Query"},
        {.slot = Item, .name = "Query_Log", .caption = "日志查询", .menu = "Query", .window = "frmLog",
         .right = report(51), .close = OnRight},

        // 【其他设置】: two openers that close the child windows first
        {.slot = Menu, .name = "Setup", .caption = "【其他设置】"},
        {.slot = Item, .name = "Setup_Purvey", .caption = "供应商管理", .menu = "Setup", .window = "frmPurvey",
         .right = {&AssetsPopedom, 20, &AssetsPopedom, 12}, .close = First, .editions = NotIn3},
        {.slot = Line, .name = "Setup_Line", .menu = "Setup", .editions = NotIn3},
        {.slot = Item, .name = "Setup_Employee", .caption = "员工离职管理", .menu = "Setup", .window = "frmEmployee",
         .right = {&ManPopedom, 15, &ManPopedom, 12}, .close = First},

        // 【查看】, which lists the open child windows below its items
        {.slot = Menu, .name = "See", .caption = "【查看】"},
        {.slot = Item, .name = "See_WinCascade", .caption = "层叠窗口(&C)", .menu = "See",
         .action = &frmMain::See_WinCascade_Click},
        {.slot = Item, .name = "See_WinTileHorizontal", .caption = "水平平辅(&H)", .menu = "See",
         .action = &frmMain::See_WinTileHorizontal_Click},
        {.slot = Item, .name = "See_WinTileVertical", .caption = "垂直平辅(&V)", .menu = "See",
         .action = &frmMain::See_WinTileVertical_Click},
        {.slot = Item, .name = "See_WinCloseAll", .caption = "关闭所有窗口(&G)", .menu = "See",
         .action = &frmMain::See_WinCloseAll_Click},
        {.slot = Line, .name = "See_Line", .menu = "See"},
        {.slot = Item, .name = "See_tools", .caption = "工具条(&T)", .menu = "See", .action = &frmMain::See_tools_Click,
         .checkable = true, .checked = true},
        {.slot = Item, .name = "See_State", .caption = "状态栏(&S)", .menu = "See", .action = &frmMain::See_State_Click,
         .checkable = true, .checked = true},

        // 【帮助】
        {.slot = Menu, .name = "Help", .caption = "【帮助】"},
        {.slot = Item, .name = "Help_Help", .caption = "帮助", .menu = "Help", .action = &frmMain::Help_Help_Click,
         .shortcut = Qt::Key_F1},
        {.slot = Line, .name = "Help_Line", .menu = "Help"},
        {.slot = Item, .name = "Help_Readme", .caption = "访问Kestrin网站", .menu = "Help",
         .action = &frmMain::Help_Readme_Click},
        {.slot = Item, .name = "Help_Taobao", .caption = "访问KestrinTAOBAO店", .menu = "Help",
         .action = &frmMain::Help_Taobao_Click},
        {.slot = Item, .name = "Help_Question", .caption = "购买咨询常见问题回答", .menu = "Help",
         .window = "frmQuestion", .close = First},
        {.slot = Line, .name = "Help_Line2", .menu = "Help"},
        {.slot = Item, .name = "Help_about", .caption = "关于软件", .menu = "Help", .window = "frmAbout",
         .show = Modal, .shortcut = Qt::Key_F2},

        // 资产变更, the tree's pop-up menu: add, change and delete on the selected node
        {.slot = Popup, .name = "AssetsModify", .caption = "资产变更"},
        {.slot = Item, .name = "AssetsModify_AssetsAdd", .caption = "资产大类增加", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_AssetsAdd_Click, .editions = NotIn3},
        {.slot = Item, .name = "AssetsModify_AssetsMod", .caption = "资产大类修改", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_AssetsMod_Click, .editions = NotIn3},
        {.slot = Item, .name = "AssetsModify_AssetsDel", .caption = "资产大类删除", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_AssetsDel_Click, .editions = NotIn3},
        {.slot = Line, .name = "AssetsModify_Line", .menu = "AssetsModify", .editions = NotIn3},
        {.slot = Item, .name = "AssetsModify_TypeAdd", .caption = "资产小类增加", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_TypeAdd_Click, .editions = NotIn3},
        {.slot = Item, .name = "AssetsModify_TypeMod", .caption = "资产小类修改", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_TypeMod_Click, .editions = NotIn3},
        {.slot = Item, .name = "AssetsModify_TypeDel", .caption = "资产小类删除", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_TypeDel_Click, .editions = NotIn3},
        {.slot = Line, .name = "AssetsModify_Line4", .menu = "AssetsModify", .editions = NotIn3},
        {.slot = Item, .name = "AssetsModify_AssetsNameAdd", .caption = "资产增加", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_AssetsNameAdd_Click, .editions = NotIn3},
        {.slot = Item, .name = "AssetsModify_AssetsNameMod", .caption = "资产修改", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_AssetsNameMod_Click, .editions = NotIn3},
        {.slot = Item, .name = "AssetsModify_AssetsNameDel", .caption = "资产删除", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_AssetsNameDel_Click, .editions = NotIn3},
        {.slot = Line, .name = "AssetsModify_Line1", .menu = "AssetsModify", .editions = NotIn3},
        {.slot = Item, .name = "AssetsModify_BranchAdd", .caption = "部门增加", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_BranchAdd_Click},
        {.slot = Item, .name = "AssetsModify_BranchMod", .caption = "部门修改", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_BranchMod_Click},
        {.slot = Item, .name = "AssetsModify_BranchDel", .caption = "部门删除", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_BranchDel_Click},
        {.slot = Line, .name = "AssetsModify_Line2", .menu = "AssetsModify"},
        {.slot = Item, .name = "AssetsModify_EmployeeAdd", .caption = "员工增加", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_EmployeeAdd_Click},
        {.slot = Item, .name = "AssetsModify_EmployeeMod", .caption = "员工修改", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_EmployeeMod_Click},
        {.slot = Item, .name = "AssetsModify_EmployeeDel", .caption = "员工删除", .menu = "AssetsModify",
         .action = &frmMain::AssetsModify_EmployeeDel_Click},

        // the toolbar, buttons 1 to 18: each closes the child windows first,
        // then acts as its menu item
        {.slot = Button, .caption = "显示编号", .icon = "format-justify-left", .as = "Assets_Show", .editions = NotIn3},
        {.slot = Button, .caption = "数据刷新", .icon = "view-refresh", .action = &frmMain::TreeRefresh,
         .editions = NotIn3},
        {.slot = Button, .editions = NotIn3},
        {.slot = Button, .caption = "资产查询", .icon = "edit-find", .as = "Query_Report1", .editions = NotIn3},
        {.slot = Button, .caption = "借用查询", .icon = "document-open-recent", .as = "Query_Report", .editions = NotIn3},
        {.slot = Button, .caption = "采购查询", .icon = "x-office-spreadsheet", .as = "Query_Report2", .editions = NotIn3},
        {.slot = Button, .caption = "报废查询", .icon = "user-trash", .as = "Query_Report5", .editions = NotIn3},
        {.slot = Button, .caption = "维修查询", .icon = "preferences-system", .as = "Query_Report6", .editions = NotIn3},
        {.slot = Button, .caption = "标签打印", .icon = "document-print", .as = "Query_Print", .editions = NotIn3},
        {.slot = Button, .caption = "员工查询", .icon = "system-users", .as = "Query_Report3"},
        {.slot = Button, .caption = "员工图例", .icon = "x-office-presentation", .as = "Query_Report4"},
        {.slot = Button},
        {.slot = Button, .caption = "用户权限", .icon = "dialog-password", .as = "Setup_User"},
        {.slot = Button, .caption = "员工离职", .icon = "system-log-out", .as = "Setup_Employee"},
        {.slot = Button, .caption = "供应商", .icon = "x-office-address-book", .as = "Setup_Purvey", .editions = NotIn3},
        {.slot = Button, .caption = "数据备份", .icon = "drive-harddisk", .as = "System_Backup"},
        {.slot = Button},
        {.slot = Button, .caption = "帮助", .icon = "help-browser", .as = "Help_Help"},

        // the tree's group nodes under the company, in their order; a click
        // on 资产类 or 员工类 closes the windows that the commands below open
        {.slot = Node, .name = "X", .caption = "资产类", .parent = "W", .image = 3,
         .tip = "鼠标右键点击资产类，可资产大类增加", .closesRetargeted = true,
         .popup = {QStringLiteral("AssetsModify_AssetsAdd")}, .editions = NotIn3},
        {.slot = Node, .name = "Y", .caption = "员工类", .parent = "W", .image = 6,
         .tip = "鼠标右键点击员工类，可部门增加", .closesRetargeted = true,
         .popup = {QStringLiteral("AssetsModify_BranchAdd")}},
        {.slot = Node, .name = "T", .caption = "文件类", .parent = "W", .image = 14,
         .tip = "文件类，可进行文件管理、档案管理", .editions = Only0},
        {.slot = Node, .name = "#", .caption = "车辆类", .parent = "W", .image = 41,
         .tip = "车辆类，可进行车辆管理、出车记录、车辆费用、车辆油耗、投保记录、维修记录", .editions = Only0},
        {.slot = Node, .name = "Z", .caption = "办公类", .parent = "W", .image = 19,
         .tip = "办公类，可进行行政办公业务管理", .editions = Only0},
        {.slot = Node, .name = "/", .caption = "小工具", .parent = "W", .image = 37, .tip = "常用小工具",
         .editions = Only0},

        // the kinds of nodes made from the account set's rows: a double-click
        // runs the command, a right click enables the pop-up items, a click
        // shows the node in the command's window when that is open
        {.slot = Node, .name = "A", .tip = "鼠标右键点击资产大类，可资产大类修改、资产大类删除、资产小类增加",
         .action = &frmMain::AssetsModify_AssetsMod_Click, .retargets = kEditor,
         .popup = {QStringLiteral("AssetsModify_AssetsMod"), QStringLiteral("AssetsModify_AssetsDel"),
                   QStringLiteral("AssetsModify_TypeAdd")}},
        {.slot = Node, .name = "B", .tip = "鼠标右键点击资产小类，可资产小类修改、资产小类删除、资产增加",
         .action = &frmMain::AssetsModify_TypeMod_Click, .retargets = kEditor,
         .popup = {QStringLiteral("AssetsModify_TypeMod"), QStringLiteral("AssetsModify_TypeDel"),
                   QStringLiteral("AssetsModify_AssetsNameAdd")}},
        {.slot = Node, .name = "C", .tip = "鼠标右键点击资产，可资产修改、资产删除",
         .action = &frmMain::AssetsModify_AssetsNameMod_Click, .retargets = kEditor,
         .popup = {QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("AssetsModify_AssetsNameDel")}},
        {.slot = Node, .name = "G", .action = &frmMain::ShowAssetsReturn, .retargets = kReturnWindow},
        {.slot = Node, .name = "E", .tip = "鼠标右键点击部门，可部门修改、部门删除、员工增加",
         .action = &frmMain::AssetsModify_BranchMod_Click, .retargets = kEditor,
         .popup = {QStringLiteral("AssetsModify_BranchAdd"), QStringLiteral("AssetsModify_BranchMod"),
                   QStringLiteral("AssetsModify_BranchDel"), QStringLiteral("AssetsModify_EmployeeAdd")}},
        {.slot = Node, .name = "F", .tip = "鼠标右键点击员工，可员工修改、员工删除",
         .action = &frmMain::AssetsModify_EmployeeMod_Click, .retargets = kEditor,
         .popup = {QStringLiteral("AssetsModify_EmployeeMod"), QStringLiteral("AssetsModify_EmployeeDel")}},
        {.slot = Node, .name = "H", .action = &frmMain::ShowAssetsReturn, .retargets = kReturnWindow},

        // the module nodes of the full suite: the double-click has closed the
        // child windows; the opener hands the level on and opens the register
        {.slot = Node, .name = "O", .caption = "公司文件", .parent = "T", .image = 32,
         .tip = "鼠标左键点击公司文件，可进行公司文件管理", .window = "frmDocument", .right = files(11),
         .editions = Only0},
        {.slot = Node, .name = "N", .caption = "行政发文", .parent = "T", .image = 33,
         .tip = "鼠标左键点击行政发文，可进行行政发文管理", .window = "frmFile", .right = files(12),
         .editions = Only0},
        {.slot = Node, .name = "M", .caption = "会议文件", .parent = "T", .image = 31,
         .tip = "鼠标左键点击会议文件，可进行会议文件管理", .window = "frmMeeting", .right = files(13),
         .editions = Only0},
        {.slot = Node, .name = "*", .caption = "合同文件", .parent = "T", .image = 17,
         .tip = "鼠标左键点击合同文件，可进行合同文件管理", .window = "frmPact", .right = files(14),
         .editions = Only0},
        // no window belongs to the outside files: the node checks the right only
        {.slot = Node, .name = "$", .caption = "外来文件", .parent = "T", .image = 46,
         .tip = "鼠标左键点击外部文件，可进行外部文件管理", .right = files(15), .editions = Only0},
        {.slot = Node, .name = "I", .caption = "请假记录", .parent = "Z", .image = 38,
         .tip = "鼠标左键点击请假记录，可进行请假登记和管理", .window = "frmAttendance", .right = office(11),
         .editions = Only0},
        {.slot = Node, .name = "?", .caption = "加班记录", .parent = "Z", .image = 39,
         .tip = "鼠标左键点击加班记录，可进行加班记录、值班记录登记和管理", .window = "frmAddClass",
         .right = office(12), .editions = Only0},
        {.slot = Node, .name = "L", .caption = "宿舍管理", .parent = "Z", .image = 5,
         .tip = "鼠标左键点击宿舍管理，可进行宿舍管理、人员入住登记、宿舍费用登记和管理", .window = "frmHouse",
         .right = office(13), .editions = Only0},
        {.slot = Node, .name = "V", .caption = "食堂管理", .parent = "Z", .image = 34,
         .tip = "鼠标左键点击餐厅管理，可进行餐厅管理、人员入座登记", .window = "frmRefectory", .right = office(14),
         .editions = Only0},
        {.slot = Node, .name = "U", .caption = "钥匙管理", .parent = "Z", .image = 4,
         .tip = "鼠标左键点击钥匙管理，可进行钥匙分配管理、保管员登记和管理", .window = "frmKey",
         .right = office(15), .editions = Only0},
        {.slot = Node, .name = "%", .caption = "印章管理", .parent = "Z", .image = 12,
         .tip = "鼠标左键点击印章管理，可进行公司印章管理、保管员登记和管理", .window = "frmSeal",
         .right = office(24), .editions = Only0},
        {.slot = Node, .name = "<", .caption = "检查记录", .parent = "Z", .image = 35,
         .tip = "鼠标左键点击检查记录，可进行公司考核项目登记和管理", .window = "frmSafety", .right = office(16),
         .editions = Only0},
        {.slot = Node, .name = "A1", .caption = "来访登记", .parent = "Z", .image = 28,
         .tip = "鼠标左键点击来访登记，可进行来访人员和来访事由登记和管理", .window = "frmVisit",
         .right = office(17), .editions = Only0},
        {.slot = Node, .name = "(", .caption = "放行条登记", .parent = "Z", .image = 51, .window = "frmPass",
         .right = office(25), .editions = Only0},
        {.slot = Node, .name = "A2", .caption = "票务管理", .parent = "Z", .image = 21,
         .tip = "鼠标左键点击票务管理，可进行公司购买票务登记和管理", .window = "frmTicket", .right = office(18),
         .editions = Only0},
        {.slot = Node, .name = "A3", .caption = "电话费用", .parent = "Z", .image = 22,
         .tip = "鼠标左键点击电话费用，可进行公司电话费、宽带费等费用支出登记和管理", .window = "frmTel",
         .right = office(19), .editions = Only0},
        {.slot = Node, .name = "A9", .caption = "报销费用", .parent = "Z", .image = 36,
         .tip = "鼠标左键点击报销费用，可进行费用报销登记和管理", .window = "frmMoney", .right = office(20),
         .editions = Only0},
        {.slot = Node, .name = "A8", .caption = "来往信函", .parent = "Z", .image = 25,
         .tip = "鼠标左键点击来往信函，可进行邮件、挂号、快递、包裹登记和管理", .window = "frmEmail",
         .right = office(21), .editions = Only0},
        {.slot = Node, .name = "J", .caption = "通讯录", .parent = "Z", .image = 50,
         .tip = "鼠标左键点击通讯录，可进行公司常用联系人资料登记和管理", .window = "frmLinkman",
         .right = office(22), .editions = Only0},
        {.slot = Node, .name = "R", .caption = "工作计划", .parent = "Z", .image = 20,
         .tip = "鼠标左键点击工作计划，可进行公司的工作计划和任务登记和管理", .window = "frmThing",
         .right = office(23), .editions = Only0},
        {.slot = Node, .name = "#4", .caption = "车辆管理", .parent = "#", .image = 42,
         .tip = "鼠标左键点击车辆管理，可进行车辆基本资料录入和管理", .window = "frmCar", .right = cars(11),
         .editions = Only0},
        {.slot = Node, .name = "#5", .caption = "出车记录", .parent = "#", .image = 23,
         .tip = "鼠标左键点击出车记录，可进行车辆出车记录录入和管理", .window = "frmCar4", .right = cars(12),
         .editions = Only0},
        {.slot = Node, .name = "#6", .caption = "车辆费用", .parent = "#", .image = 26,
         .tip = "鼠标左键点击车辆费用，可进行车辆车辆费用、油耗费用录入和管理", .window = "frmCar2",
         .right = cars(13), .editions = Only0},
        {.slot = Node, .name = "#7", .caption = "投保记录", .parent = "#", .image = 43,
         .tip = "鼠标左键点击投保记录，可进行车辆投保记录录入和管理", .window = "frmCar6", .right = cars(14),
         .editions = Only0},
        {.slot = Node, .name = "#@", .caption = "维修记录", .parent = "#", .image = 44,
         .tip = "鼠标左键点击维修记录，可进行车辆维修记录录入和管理", .window = "frmCar8", .right = cars(15),
         .editions = Only0},

        // the tool nodes of the full suite: no right is tested
        {.slot = Node, .name = "A0", .caption = "扫描图片", .parent = "/", .image = 27,
         .tip = "鼠标左键点击扫描图片，可连接扫描仪，进行图片扫描", .window = "frmScan", .show = Modal,
         .editions = Only0},
        {.slot = Node, .name = "A&", .caption = "摄像头拍照", .parent = "/", .image = 48,
         .tip = "鼠标左键点击摄像头拍照，可连接摄像头，进行图片摄像", .action = &frmMain::VidiconPhoto,
         .editions = Only0},
        {.slot = Node, .name = "K", .caption = "金额大写转换", .parent = "/", .image = 16,
         .tip = "鼠标左键点击金额大写转换，可把数字金额转换为大写金额", .window = "frmMoneySwitch", .show = Modal,
         .editions = Only0},
        {.slot = Node, .name = "P", .caption = "电话区号邮政编码", .parent = "/", .image = 15,
         .tip = "鼠标左键点击电话区号邮政编码，可列表查询全国各地电话区号和邮政编码", .window = "frmPostPhone",
         .editions = Only0},
        // no window exists for the identity-card check
        {.slot = Node, .name = "-", .caption = "身份证号码验证", .parent = "/", .image = 47, .editions = Only0},
        {.slot = Node, .name = ">", .caption = "1900-2100万年历", .parent = "/", .image = 24,
         .tip = "鼠标左键点击1900-2100万年历，可查询全球各地时间、阳历、阴历、节假日等时间表",
         .action = &frmMain::ShowCalendar, .editions = Only0},
        {.slot = Node, .name = "S", .caption = "常用网址", .parent = "/", .image = 30,
         .tip = "鼠标左键点击常用网址，可进行常用网址录入和管理", .window = "frmWeb", .editions = Only0},
        {.slot = Node, .name = "+", .caption = "计算器", .parent = "/", .image = 40,
         .tip = "鼠标左键点击计算器，可打开计算器软件", .action = &frmMain::StartCalculator, .editions = Only0},

        // windows opened by name from elsewhere: the master-data editor and
        // the return window by the tree's commands, an employee's record
        // sections and the first texts of a new employee's sections by the
        // employee page, a plan or a contract on its own by a reminder row
        {.slot = Window, .window = kEditor},
        {.slot = Window, .window = kReturnWindow},
        {.slot = Window, .window = "frmEmployee1", .show = Modal},
        {.slot = Window, .window = "frmManEnrol", .show = Modal},
        {.slot = Window, .window = "frmPact1", .show = Modal},
        {.slot = Window, .window = "frmThing1", .show = Modal},
    };
}

} // namespace

// Decides whether a row belongs to an edition. Edition 0 shows rows of all four kinds, editions 1
// and 2 show All and NotIn3, and edition 3 shows All alone. That is why, of the group nodes under
// the company, just 员工类 is left in edition 3.
bool ShownInEdition(NavEditions editions, int edition)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when NavEditions gains a value.
    switch (editions) {
    case All: return true;
    case NotIn3: return edition != 3;
    // Differs from Only0 outside the range 0 to 3: edition 4 shows a NotIn1To3 row and hides an
    // Only0 row. For edition 0 the two agree.
    case NotIn1To3: return edition < 1 || edition > 3;
    case Only0: return edition == 0;
    }
    // Reached when no case matches. Such a row is shown rather than hidden.
    return true;
}

// The one shared copy of the table. Pointers to its rows, as FindNavItem() and FindNavKind()
// return them, stay valid until the program's statics are destroyed, because the vector is const
// and is never rebuilt.
const std::vector<NavRow>& NavTable()
{
    // Built on the first call and not at program start, so it doesn't depend on the order in which
    // statics of other source files are set up. The language makes this first call safe to race: a
    // second thread waits until the table is complete.
    static const std::vector<NavRow> t = rows();
    return t;
}

// Finds a menu entry or a separator by its name and answers null when there is none. Menus, pop-up
// menus, buttons and nodes are passed over, so "System" finds nothing while "System_Line" finds
// its separator.
const NavRow* FindNavItem(const QString& name)
{
    // A linear search that stops at the first match. Names are meant to be unique among menus,
    // items and separators, which NavTableFaults() checks; with a duplicate, the later row could
    // not be reached from here.
    for (const NavRow& r : NavTable())
        if ((r.slot == Item || r.slot == Line) && QLatin1String(r.name) == name)
            return &r;
    return nullptr;
}

// The kind is the last character of the key: "#4" gives "4", "A1" gives "1", and a key of one
// character such as "X" is its own kind. Two keys that end alike would share a kind even though
// the keys differ, so a new key needs a last character that no other node row uses. An empty name
// gives an empty kind.
QString NavKind(const NavRow& row) { return QString::fromUtf8(row.name).right(1); }

// Collects the toolbar rows in table order, for all editions alike. The pointers lead into the
// vector passed in, so that vector must outlive the result and must not be changed meanwhile; a
// temporary would leave them dangling.
std::vector<const NavRow*> NavButtons(const std::vector<NavRow>& rows)
{
    std::vector<const NavRow*> out;
    // Buttons without a caption are kept as well, so that a place in the result is the place in
    // the full toolbar. In the table above, 资产查询 comes fourth because the empty third button is
    // counted.
    for (const NavRow& r : rows)
        if (r.slot == Button)
            out.push_back(&r);
    return out;
}

// Names the windows whose content follows the selected node, each once, in the order in which the
// table first mentions them. For this table that is the editor, first named by node A, and then
// the return window, first named by node G.
QStringList NavRetargetedWindows()
{
    QStringList out;
    // Several kinds share a window: A, B, C, E and F all name the editor. The test against the
    // names gathered so far keeps it from being listed five times.
    for (const NavRow& r : NavTable())
        if (*r.retargets && !out.contains(QLatin1String(r.retargets)))
            out << QString::fromLatin1(r.retargets);
    return out;
}

// Finds the node row for a kind, not for a key. Asking for "4" finds the row "#4", while asking
// for "#4" finds nothing, because the kind it is compared with is a single character. A caller
// that holds a key has to cut it down to its last character first.
const NavRow* FindNavKind(const QString& kind)
{
    // An empty kind would otherwise match a node row with an empty name, since NavKind() gives an
    // empty string for that.
    if (kind.isEmpty())
        return nullptr;
    // The first match wins. NavTableFaults() reports node rows that share a kind, because the
    // later one could not be found here.
    for (const NavRow& r : NavTable())
        if (r.slot == Node && NavKind(r) == kind)
            return &r;
    return nullptr;
}

namespace {

// Captions hold Chinese characters, so the table's strings are read as UTF-8. Names and window
// names are plain ASCII, which reads the same this way and as the Latin-1 used by the lookups
// above.
QString text(const char* s) { return QString::fromUtf8(s); }
// The quotes keep keys such as "-", "/" or "+" recognisable in a message, and make an empty name
// visible as a pair of quotes.
QString quoted(const char* s) { return QLatin1Char('"') + text(s) + QLatin1Char('"'); }

// a row as a reader of a fault finds it in the table: a menu, item or
// separator by its name, a button by its place on the toolbar, a node by
// its key, with its caption
QString rowName(const NavRow& r, int button)
{
    // Brings its own leading blank, so a row without a caption gets no trailing one. An item then
    // reads: item "Query_Car" 车辆信息查询.
    const QString caption = *r.caption ? QLatin1Char(' ') + text(r.caption) : QString();
    // The number in button matters to Button rows alone; for other slots the caller passes a value
    // that goes unused.
    switch (r.slot) {
    case Menu: return QStringLiteral("menu ") + quoted(r.name) + caption;
    case Popup: return QStringLiteral("pop-up menu ") + quoted(r.name) + caption;
    case Item: return QStringLiteral("item ") + quoted(r.name) + caption;
    case Line: return QStringLiteral("separator ") + quoted(r.name);
    // The caption is added after arg() has run and not passed through the pattern, so a percent
    // sign in it could not be taken for a placeholder. The fourth button reads: button 4 资产查询.
    case Button: return QStringLiteral("button %1").arg(button) + caption;
    case Node: return QStringLiteral("node ") + quoted(r.name) + caption;
    case Window: return QStringLiteral("window row ") + quoted(r.window);
    }
    // For a slot value outside the cases; the message then starts with an empty name.
    return {};
}

// every edition that shows the first shows the second too
bool shownWhereShown(NavEditions first, NavEditions second)
{
    // Tries the editions 0 to 3 one by one instead of comparing the two enum values, so the rules
    // stay in ShownInEdition() alone. With NotIn3 first and Only0 second it stops at edition 1,
    // which shows the first and hides the second. The other way round it passes, since edition 0
    // shows both.
    for (int edition = 0; edition <= 3; ++edition)
        if (ShownInEdition(first, edition) && !ShownInEdition(second, edition))
            return false;
    return true;
}

// Accepts null, so the result of a failed hash lookup can be passed in directly.
bool isMenu(const NavRow* r) { return r && (r->slot == Menu || r->slot == Popup); }

} // namespace

// Checks that the strings by which rows refer to each other lead somewhere and that no two rows
// claim the same name, key or kind. The first pass checks each row against those above it and
// fills the hashes; the second resolves references that may point further down, for which the
// hashes must be complete. It doesn't stop at the first fault, so one row can add several lines.
// An empty list means that none of these checks failed.
QStringList NavTableFaults(const std::vector<NavRow>& rows)
{
    // Filled for all rows before the checks start, because a message may have to name a second row
    // besides the faulty one. The key is the row's address, so the vector must not change while
    // the checks run.
    QHash<const NavRow*, QString> names;
    const std::vector<const NavRow*> buttons = NavButtons(rows);
    for (const NavRow& r : rows) {
        // Compares addresses, not contents, which works because the pointers in buttons lead into
        // this same vector. Comparing contents would not tell apart the empty buttons, which are
        // alike.
        const auto place = std::find(buttons.cbegin(), buttons.cend(), &r);
        // Counts from 1, as the toolbar comment in the table does. For a row that isn't a button
        // the search ends at cend(), which gives the number of buttons plus one, 19 for this
        // table; rowName() ignores it there.
        names.insert(&r, rowName(r, int(place - buttons.cbegin()) + 1));
    }

    QStringList faults;
    // Starts each message with the name of the faulty row, so that the checks just supply what is
    // wrong.
    const auto fault = [&](const NavRow& r, const QString& what) { faults << names.value(&r) + QStringLiteral(": ") + what; };
    // the rows read so far, by what names them
    QHash<QString, const NavRow*> items;   // menus, pop-up menus, items and separators
    // Holds the rows passed so far and not the whole table, which is how the parent check below
    // finds a parent that stands too low: it is simply not here yet.
    QHash<QString, const NavRow*> nodes;   // by key
    // Kept apart from the keys because two different keys can have the same kind. Keys "A1" and
    // "#1" would both fit into nodes but clash here.
    QHash<QString, const NavRow*> kinds;
    // Holds the first row of each window name, whatever its slot. Later rows are compared with
    // that one, and .retargets is resolved through it in the second pass.
    QHash<QString, const NavRow*> windows;
    // the company and 离职员工 are nodes the build makes without a row
    const QSet<QString> rowless = {QStringLiteral("W"), QStringLiteral("Q")};

    for (const NavRow& r : rows) {
        // These checks depend on what the row is. The ones after the switch, for windows, rights
        // and retargeting, run for every slot, also for a row that has already failed here.
        switch (r.slot) {
        case Menu:
        case Popup:
        case Item:
        case Line:
            // Menus, pop-up menus, items and separators share one set of names, so an item can't
            // be called like a menu either. On a clash the first row stays in the hash, and
            // references to the name go on leading to it. A name not yet seen gives a null
            // pointer, which the test takes as free.
            if (const NavRow* taken = items.value(text(r.name)))
                fault(r, QStringLiteral("its name is taken by ") + names.value(taken));
            else
                items.insert(text(r.name), &r);
            // As items holds just the rows read so far, a menu that stands below its entry is
            // missed and reported like a misspelt one. An entry whose .menu names another item or
            // a separator fails as well, since isMenu() looks at the slot.
            if ((r.slot == Item || r.slot == Line) && !isMenu(items.value(text(r.menu))))
                fault(r, QStringLiteral(".menu ") + quoted(r.menu) + QStringLiteral(" names no menu above it"));
            break;
        case Node: {
            // A repeated key is reported once and the row's kind and parent are then left
            // unchecked. Its kind would be taken as well, as the same key has the same last
            // character, and a second message would add nothing.
            if (const NavRow* taken = nodes.value(text(r.name))) {
                fault(r, QStringLiteral("its key is taken by ") + names.value(taken));
                break;
            }
            // Entered before the kind is checked, so a node with a clashing kind can still be
            // found as the parent of the nodes below it.
            nodes.insert(text(r.name), &r);
            const QString kind = NavKind(r);
            // A key such as "#Q" would be caught here: its kind is Q, which belongs to a node made
            // without a row. The kind isn't entered in kinds then, so a second key of that kind
            // gets this same message and not the one about a taken kind.
            if (rowless.contains(kind))
                fault(r, QStringLiteral("its kind \"%1\" is a node that the tree makes without a row").arg(kind));
            else if (const NavRow* taken = kinds.value(kind))
                fault(r, QStringLiteral("its kind \"%1\" is taken by ").arg(kind) + names.value(taken));
            else
                kinds.insert(kind, &r);
            // a node made from the account set's rows has no parent; a group
            // node hangs under the company; a module or tool node under a
            // node above it
            if (!*r.parent || rowless.contains(text(r.parent)))
                break;
            // For 公司文件 this looks up T. The row must exist and have a parent of its own, as T has
            // with W. Kinds made from the account set's rows, such as A, have no .parent and so
            // are refused as a parent: they stand for many nodes in the tree, not for one place to
            // hang something.
            const NavRow* parent = nodes.value(text(r.parent));
            if (!parent || !*parent->parent)
                fault(r, QStringLiteral(".parent ") + quoted(r.parent) + QStringLiteral(" names no node above it"));
            else if (!shownWhereShown(r.editions, parent->editions))
                fault(r, QStringLiteral("it is shown in an edition that hides its parent ") + names.value(parent));
            break;
        }
        case Button:
            // A button either borrows the command of a menu item through .as or has its own
            // .action or .window; with both it would be unclear which one runs. A button with a
            // caption and none of the three is reported. An empty one passes, as the third,
            // twelfth and seventeenth buttons do.
            if (*r.as && (r.action || *r.window))
                fault(r, QStringLiteral("it runs .as ") + quoted(r.as) + QStringLiteral(" and a command of its own"));
            else if (*r.caption && !*r.as && !r.action && !*r.window)
                fault(r, QStringLiteral("it does nothing"));
            break;
        case Window:
            // A Window row has nothing but its window name to be found by, so an empty one could
            // never be reached.
            if (!*r.window)
                fault(r, QStringLiteral("it names no window"));
            break;
        }
        // Several rows may open the same window as long as they agree on .show. The three
        // quick-lane items all open frmAssetsQuick and differ in .arg alone, which is allowed. If
        // one of them were Modal, it would be reported when it comes after the others, and the row
        // after it when it comes first.
        if (*r.window) {
            if (const NavRow* first = windows.value(text(r.window)); !first)
                windows.insert(text(r.window), &r);
            else if (first->show != r.show)
                fault(r, QStringLiteral("it opens ") + quoted(r.window) + QStringLiteral(" otherwise than ") +
                             names.value(first));
        }
        // A right with the write string alone is valid, as report() and other() make it, and so is
        // none at all, as for the tool nodes.
        if (r.right.read && !r.right.write)
            fault(r, QStringLiteral("it has a read right without its write right"));
        // a click on the node runs .action without asking
        if (*r.retargets && !r.action)
            fault(r, QStringLiteral("it retargets ") + quoted(r.retargets) + QStringLiteral(" without an .action"));
    }

    // .as, .popup and .retargets may name rows further down
    for (const NavRow& r : rows) {
        // Must wait for the second pass: the node rows name the editor and the return window,
        // whose Window rows stand at the very end of the table.
        if (*r.retargets) {
            const NavRow* opener = windows.value(text(r.retargets));
            // The window hash gives the first row with that name, and the first pass has reported
            // any later row that shows the window in another way, so looking at this one row is
            // enough.
            if (!opener || opener->show != WindowShow::Modeless)
                fault(r, QStringLiteral(".retargets ") + quoted(r.retargets) +
                             QStringLiteral(" names no child window of the table"));
        }
        // The target must be an item; a menu or a separator has a name in the same hash but no
        // command to borrow. The item must also be shown wherever the button is. 资产查询 and
        // Query_Report1 are both NotIn3, so they vanish together; were the button marked All,
        // edition 3 would show it without its item, and that would be reported.
        if (*r.as) {
            const NavRow* item = items.value(text(r.as));
            if (!item || item->slot != Item)
                fault(r, QStringLiteral(".as ") + quoted(r.as) + QStringLiteral(" names no menu item"));
            else if (!shownWhereShown(r.editions, item->editions))
                fault(r, QStringLiteral("it is shown in an edition that hides ") + names.value(item));
        }
        // Each name is checked by itself, so a node with three misspelt entries gives three
        // messages.
        for (const QString& p : r.popup) {
            const NavRow* item = items.value(p);
            // Goes from the item to the menu it belongs to. AssetsModify_AssetsAdd leads to
            // AssetsModify, whose slot is Popup, and passes; Query_Car leads to Query, an ordinary
            // menu, and is reported. An unknown name or a separator gives null here and ends in
            // the same message.
            const NavRow* menu = item && item->slot == Item ? items.value(text(item->menu)) : nullptr;
            if (!menu || menu->slot != Popup)
                fault(r, QStringLiteral(".popup \"") + p + QStringLiteral("\" names no item of a pop-up menu"));
        }
    }
    // The first-pass faults come first in table order, followed by those of the second pass, so
    // the messages about one row need not stand together.
    return faults;
}
