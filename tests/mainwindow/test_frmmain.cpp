// The main window: its load, the menus and toolbar by edition, the openers
// and their access levels, the report items, the timer, the tree's events
// and the width setting.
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
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <iterator>
#include <memory>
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

// a road into a window: a tree node, a menu item or a toolbar button, by its
// caption, the right it asks (an opener's read and write strings, or the one
// right a report or system item tests) and the window it shows
struct Road {
    const char* road;     // "node", "item" or "button"
    const char* caption;
    const char* read;     // an opener's read string; "" none
    int readCode;
    const char* write;    // its write string, or the one right tested; "" none
    int writeCode;
    const char* window;   // the object name of the window shown; "" none
};

// the roads as the menus, the toolbar, the tree and the openers are specified
const Road kRoads[] = {
    // the module nodes of the full suite
    {"node", "公司文件", "FilePopedomRead", 11, "FilePopedom", 11, "frmDocument"},
    {"node", "行政发文", "FilePopedomRead", 12, "FilePopedom", 12, "frmFile"},
    {"node", "会议文件", "FilePopedomRead", 13, "FilePopedom", 13, "frmMeeting"},
    {"node", "合同文件", "FilePopedomRead", 14, "FilePopedom", 14, "frmPact"},
    {"node", "外来文件", "FilePopedomRead", 15, "FilePopedom", 15, ""},
    {"node", "请假记录", "OfficePopedomRead", 11, "OfficePopedom", 11, "frmAttendance"},
    {"node", "加班记录", "OfficePopedomRead", 12, "OfficePopedom", 12, "frmAddClass"},
    {"node", "宿舍管理", "OfficePopedomRead", 13, "OfficePopedom", 13, "frmHouse"},
    {"node", "食堂管理", "OfficePopedomRead", 14, "OfficePopedom", 14, "frmRefectory"},
    {"node", "钥匙管理", "OfficePopedomRead", 15, "OfficePopedom", 15, "frmKey"},
    {"node", "检查记录", "OfficePopedomRead", 16, "OfficePopedom", 16, "frmSafety"},
    {"node", "来访登记", "OfficePopedomRead", 17, "OfficePopedom", 17, "frmVisit"},
    {"node", "票务管理", "OfficePopedomRead", 18, "OfficePopedom", 18, "frmTicket"},
    {"node", "电话费用", "OfficePopedomRead", 19, "OfficePopedom", 19, "frmTel"},
    {"node", "报销费用", "OfficePopedomRead", 20, "OfficePopedom", 20, "frmMoney"},
    {"node", "来往信函", "OfficePopedomRead", 21, "OfficePopedom", 21, "frmEmail"},
    {"node", "通讯录", "OfficePopedomRead", 22, "OfficePopedom", 22, "frmLinkman"},
    {"node", "工作计划", "OfficePopedomRead", 23, "OfficePopedom", 23, "frmThing"},
    {"node", "印章管理", "OfficePopedomRead", 24, "OfficePopedom", 24, "frmSeal"},
    {"node", "放行条登记", "OfficePopedomRead", 25, "OfficePopedom", 25, "frmPass"},
    {"node", "车辆管理", "CarPopedomRead", 11, "CarPopedom", 11, "frmCar"},
    {"node", "出车记录", "CarPopedomRead", 12, "CarPopedom", 12, "frmCar4"},
    {"node", "车辆费用", "CarPopedomRead", 13, "CarPopedom", 13, "frmCar2"},
    {"node", "投保记录", "CarPopedomRead", 14, "CarPopedom", 14, "frmCar6"},
    {"node", "维修记录", "CarPopedomRead", 15, "CarPopedom", 15, "frmCar8"},
    // the tools that open a window
    {"node", "扫描图片", "", 0, "", 0, "frmScan"},
    {"node", "金额大写转换", "", 0, "", 0, "frmMoneySwitch"},
    {"node", "电话区号邮政编码", "", 0, "", 0, "frmPostPhone"},
    {"node", "常用网址", "", 0, "", 0, "frmWeb"},
    // 【系统】
    {"item", "公司注册(&G)", "", 0, "", 0, "frmIncEnrol"},
    {"item", "用户权限(&O)", "", 0, "OtherPopedom", 11, "frmUser"},
    {"item", "修改密码(&P)", "", 0, "", 0, "frmPassword"},
    {"item", "套帐初始化(&I)", "", 0, "OtherPopedom", 13, "frmInitialize"},
    {"item", "数据备份(&B)", "", 0, "OtherPopedom", 12, "frmBachup"},
    {"item", "软件升级(&U)", "", 0, "", 0, "frmUpdata"},
    // the quick lane
    {"item", "资产借用", "", 0, "", 0, "frmAssetsQuick"},
    {"item", "资产归还", "", 0, "", 0, "frmAssetsQuick"},
    {"item", "资产领用", "", 0, "", 0, "frmAssetsQuick"},
    // 【查询统计】
    {"item", "资产资料查询", "", 0, "ReportPopedom", 12, "frmReport5"},
    {"item", "资产借用查询", "", 0, "ReportPopedom", 11, "frmReport6"},
    {"item", "资产采购查询", "", 0, "ReportPopedom", 13, "frmReport13"},
    {"item", "资产报废查询", "", 0, "ReportPopedom", 14, "frmReport15"},
    {"item", "资产维修查询", "", 0, "ReportPopedom", 15, "frmReport16"},
    {"item", "资产标签打印", "", 0, "ReportPopedom", 16, "frmPrintTag"},
    {"item", "员工档案查询", "", 0, "ReportPopedom", 17, "frmReport4"},
    {"item", "员工档案图例", "", 0, "ReportPopedom", 18, "frmReport3"},
    {"item", "车辆信息查询", "", 0, "ReportPopedom", 31, "frmReport17"},
    {"item", "出车记录查询", "", 0, "ReportPopedom", 32, "frmReport19"},
    {"item", "车辆费用查询", "", 0, "ReportPopedom", 33, "frmReport18"},
    {"item", "投保记录查询", "", 0, "ReportPopedom", 34, "frmReport20"},
    {"item", "维修记录查询", "", 0, "ReportPopedom", 35, "frmReport21"},
    {"item", "宿舍费用查询", "", 0, "ReportPopedom", 47, ""},
    {"item", "来访登记查询", "", 0, "ReportPopedom", 41, "frmReport7"},
    {"item", "票务信息查询", "", 0, "ReportPopedom", 42, "frmReport8"},
    {"item", "电话费用查询", "", 0, "ReportPopedom", 43, "frmReport9"},
    {"item", "报销费用查询", "", 0, "ReportPopedom", 44, "frmReport11"},
    {"item", "来往信函查询", "", 0, "ReportPopedom", 45, "frmReport10"},
    {"item", "通讯录查询", "", 0, "ReportPopedom", 46, "frmReport14"},
    {"item", "提醒预警", "", 0, "", 0, "frmRemind"},
    {"item", "日志查询", "", 0, "ReportPopedom", 51, "frmLog"},
    // 【其他设置】
    {"item", "供应商管理", "AssetsPopedom", 20, "AssetsPopedom", 12, "frmPurvey"},
    {"item", "员工离职管理", "ManPopedom", 15, "ManPopedom", 12, "frmEmployee"},
    // 【帮助】
    {"item", "购买咨询常见问题回答", "", 0, "", 0, "frmQuestion"},
    {"item", "关于软件", "", 0, "", 0, "frmAbout"},
    // the toolbar
    {"button", "资产查询", "", 0, "ReportPopedom", 12, "frmReport5"},
    {"button", "借用查询", "", 0, "ReportPopedom", 11, "frmReport6"},
    {"button", "采购查询", "", 0, "ReportPopedom", 13, "frmReport13"},
    {"button", "报废查询", "", 0, "ReportPopedom", 14, "frmReport15"},
    {"button", "维修查询", "", 0, "ReportPopedom", 15, "frmReport16"},
    {"button", "标签打印", "", 0, "ReportPopedom", 16, "frmPrintTag"},
    {"button", "员工查询", "", 0, "ReportPopedom", 17, "frmReport4"},
    {"button", "员工图例", "", 0, "ReportPopedom", 18, "frmReport3"},
    {"button", "用户权限", "", 0, "OtherPopedom", 11, "frmUser"},
    {"button", "员工离职", "ManPopedom", 15, "ManPopedom", 12, "frmEmployee"},
    {"button", "供应商", "AssetsPopedom", 20, "AssetsPopedom", 12, "frmPurvey"},
    {"button", "数据备份", "", 0, "OtherPopedom", 12, "frmBachup"},
};

// records the name of every modal window that shows while it lives, and
// closes it
struct ModalCatcher {
    ModalCatcher()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w->isVisible()) {
                shown << w->objectName();
                w->close();
            }
        });
        timer.start(10);
    }
    QTimer timer;
    QStringList shown;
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

    void treeOpeners_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("readColumn");
        QTest::addColumn<QString>("writeColumn");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("window");
        QTest::newRow("visitors read-only") << "A1" << "OfficePopedomRead" << "OfficePopedom" << "17,|" << 1 << "frmVisit";
        QTest::newRow("visitors both") << "A1" << "OfficePopedomRead" << "OfficePopedom" << "17,|17," << 2 << "frmVisit";
        QTest::newRow("visitors none") << "A1" << "OfficePopedomRead" << "OfficePopedom" << "16,18,|" << 0 << "frmVisit";
        QTest::newRow("documents write") << "O" << "FilePopedomRead" << "FilePopedom" << "|11," << 2 << "frmDocument";
        QTest::newRow("trips with 12") << "#5" << "CarPopedomRead" << "CarPopedom" << "|12," << 2 << "frmCar4";
        QTest::newRow("costs refused with 12") << "#6" << "CarPopedomRead" << "CarPopedom" << "|12," << 0 << "frmCar2";
        QTest::newRow("pass") << "(" << "OfficePopedomRead" << "OfficePopedom" << "25,|" << 1 << "frmPass";
        QTest::newRow("repairs") << "#@" << "CarPopedomRead" << "CarPopedom" << "15,|" << 1 << "frmCar8";
        QTest::newRow("overtime") << "?" << "OfficePopedomRead" << "OfficePopedom" << "|12," << 2 << "frmAddClass";
        QTest::newRow("overtime read") << "?" << "OfficePopedomRead" << "OfficePopedom" << "12,|11," << 1 << "frmAddClass";
        QTest::newRow("leave write") << "I" << "OfficePopedomRead" << "OfficePopedom" << "|11," << 2 << "frmAttendance";
        QTest::newRow("tickets read") << "A2" << "OfficePopedomRead" << "OfficePopedom" << "18,|" << 1 << "frmTicket";
        QTest::newRow("telephone fees read") << "A3" << "OfficePopedomRead" << "OfficePopedom" << "19,|18," << 1 << "frmTel";
        QTest::newRow("reimbursements write") << "A9" << "OfficePopedomRead" << "OfficePopedom" << "|20," << 2 << "frmMoney";
    }
    void treeOpeners()
    {
        QFETCH(QString, node);
        QFETCH(QString, readColumn);
        QFETCH(QString, writeColumn);
        QFETCH(QString, rights);
        QFETCH(int, level);
        QFETCH(QString, window);
        open(0);
        loginWithNoRights();
        for (const auto& [column, global] : RightStringGlobals()) {
            if (column == readColumn)
                *global = rights.section(QLatin1Char('|'), 0, 0);
            if (column == writeColumn)
                *global = rights.section(QLatin1Char('|'), 1, 1);
        }
        FakeWindow module(window);
        PopedomLevel = -1;
        openChild(*m);
        select(node);
        m->T_DblClick();
        // every double-click closes the child windows first
        QVERIFY(!FormIsLoaded(QStringLiteral("frmDummy")));
        QCOMPARE(PopedomLevel, level);
        if (level == 0) {
            QCOMPARE(ui->texts(), QStringList({QStringLiteral("用户小王,该模块您没有权限")}));
            QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
            QCOMPARE(ui->messages[0].title, QStringLiteral("提示"));
            QCOMPARE(module.loads, 0);
        } else {
            QVERIFY(ui->messages.isEmpty());
            QCOMPARE(module.levelAtLoad, level);
            QVERIFY(FormIsLoaded(window));
            QCOMPARE(m->mdiArea()->activeSubWindow()->widget()->objectName(), window);
        }
    }

    void openersWithoutWindowStopAfterTheCheck_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("level");
        QTest::newRow("外来文件 has no window") << "$" << 1;
        QTest::newRow("a group node opens nothing") << "Z" << -1;
    }
    void openersWithoutWindowStopAfterTheCheck()
    {
        QFETCH(QString, node);
        QFETCH(int, level);
        open(0);
        loginWithNoRights();
        FilePopedomRead = QStringLiteral("15,");
        OfficePopedom = QStringLiteral("24,");
        PopedomLevel = -1;
        openChild(*m);
        select(node);
        m->T_DblClick();
        QCOMPARE(PopedomLevel, level);
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(childCount(*m), 0);
    }

    // every module and tool node, menu item and toolbar button that opens a
    // window, on the windows the modules make: without its right it is
    // refused; with the read right an opener opens its window at level 1,
    // with the write right at level 2; a report or system item opens with
    // its one right and hands on no level; the others open without a right
    void everyRoadOpensItsWindow_data()
    {
        QTest::addColumn<int>("road");
        for (int i = 0; i < int(std::size(kRoads)); ++i)
            QTest::addRow("%s %s", kRoads[i].road, kRoads[i].caption) << i;
    }
    void everyRoadOpensItsWindow()
    {
        QFETCH(int, road);
        const Road& r = kRoads[road];
        const QString expected = QString::fromLatin1(r.window);
        open(0);
        const QString caption = QString::fromUtf8(r.caption);
        QList<QAction*> items;
        for (QAction* top : m->menuBar()->actions())
            items += top->menu()->actions();
        QAction* action = QLatin1String(r.road) == QLatin1String("item")     ? actionWithCaption(items, caption)
                          : QLatin1String(r.road) == QLatin1String("button") ? actionWithCaption(m->tbrTools->actions(), caption)
                                                                             : nullptr;
        QVERIFY2(action || (QLatin1String(r.road) == QLatin1String("node") && nodeWithText(*m->T, caption)), r.caption);
        // the windows shown by one click, the modal ones closed at once
        const auto shownWhenUsed = [&] {
            m->See_WinCloseAll_Click();
            ui->clear();
            ModalCatcher modal;
            if (action) {
                action->trigger();
            } else {
                // closing a window may have rebuilt the tree
                m->T->setCurrentItem(nodeWithText(*m->T, caption));
                m->T_DblClick();
            }
            QStringList shown = modal.shown;
            for (QMdiSubWindow* sub : m->mdiArea()->subWindowList())
                shown << sub->widget()->objectName();
            return shown;
        };
        const QStringList window = expected.isEmpty() ? QStringList() : QStringList{expected};
        const auto grant = [](const char* column, int code) {
            for (const auto& [name, global] : RightStringGlobals())
                if (name == QLatin1String(column))
                    *global = MakeRightString({code});
        };

        loginWithNoRights();
        if (*r.write) {
            QCOMPARE(shownWhenUsed(), QStringList());
            QCOMPARE(ui->texts(), QStringList({NoRightMsg}));
        }
        if (*r.read) {
            grant(r.read, r.readCode);
            QCOMPARE(shownWhenUsed(), window);
            QCOMPARE(PopedomLevel, 1);
            loginWithNoRights();
        }
        grant(r.write, r.writeCode);
        PopedomLevel = 7;
        QCOMPARE(shownWhenUsed(), window);
        QVERIFY2(ui->messages.isEmpty(), qPrintable(ui->texts().join(QLatin1Char('\n'))));
        QCOMPARE(PopedomLevel, *r.read ? 2 : 7);
    }

    void menuOpeners_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("level");
        QTest::newRow("suppliers read") << "Setup_Purvey" << "20," << 1;
        QTest::newRow("suppliers full") << "Setup_Purvey" << "12,20," << 2;
        QTest::newRow("suppliers none") << "Setup_Purvey" << "11,19," << 0;
        QTest::newRow("departures read") << "Setup_Employee" << "15," << 1;
        QTest::newRow("departures full") << "Setup_Employee" << "12," << 2;
        QTest::newRow("departures none") << "Setup_Employee" << "11,14," << 0;
    }
    void menuOpeners()
    {
        QFETCH(QString, item);
        QFETCH(QString, rights);
        QFETCH(int, level);
        loginWithNoRights();
        (item == QLatin1String("Setup_Purvey") ? AssetsPopedom : ManPopedom) = rights;
        FakeWindow purvey(QStringLiteral("frmPurvey"));
        FakeWindow departures(QStringLiteral("frmEmployee"));
        openChild(*m);
        m->menuItem(item)->trigger();
        // the child windows are closed before the right is tested
        QVERIFY(!FormIsLoaded(QStringLiteral("frmDummy")));
        QCOMPARE(PopedomLevel, level);
        QCOMPARE(ui->texts(), level == 0 ? QStringList({NoRightMsg}) : QStringList());
        QCOMPARE(purvey.loads + departures.loads, level == 0 ? 0 : 1);
        if (level > 0)
            QCOMPARE(purvey.loads == 1 ? purvey.levelAtLoad : departures.levelAtLoad, level);
    }

    void reportItems()
    {
        loginWithNoRights();
        FakeWindow report(QStringLiteral("frmReport5"));
        openChild(*m);
        // the menu item refuses and leaves the child windows open
        m->menuItem("Query_Report1")->trigger();
        QCOMPARE(ui->texts(), QStringList({NoRightMsg}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
        QCOMPARE(childCount(*m), 1);
        QCOMPARE(report.loads, 0);
        // the toolbar button closes them first
        ui->clear();
        m->toolButton(4)->trigger();
        QCOMPARE(ui->texts(), QStringList({NoRightMsg}));
        QCOMPARE(childCount(*m), 0);
        // with the right the child windows close and the report opens
        ReportPopedom = QStringLiteral("12,");
        openChild(*m);
        ui->clear();
        PopedomLevel = 7;
        m->menuItem("Query_Report1")->trigger();
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(report.loads, 1);
        QCOMPARE(childCount(*m), 1);
        QVERIFY(FormIsLoaded(QStringLiteral("frmReport5")));
        QCOMPARE(PopedomLevel, 7);   // reports hand on no level
        // 宿舍费用查询 (full suite) tests right 47 and opens nothing
        open(0);
        openChild(*m);
        m->menuItem("Query_HouseFee")->trigger();
        QCOMPARE(ui->texts(), QStringList({NoRightMsg}));
        QCOMPARE(childCount(*m), 1);
        ReportPopedom = QStringLiteral("47,");
        ui->clear();
        m->menuItem("Query_HouseFee")->trigger();
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(childCount(*m), 0);
    }

    void systemItems()
    {
        FakeWindow about(QStringLiteral("frmAbout")), remind(QStringLiteral("frmRemind")),
            enrol(QStringLiteral("frmIncEnrol")), question(QStringLiteral("frmQuestion"));
        loginWithNoRights();
        openChild(*m);
        for (const char* item : {"Setup_User", "System_Backup", "System_Initialize"}) {
            ui->clear();
            m->menuItem(item)->trigger();
            QCOMPARE(ui->texts(), QStringList({NoRightMsg}));
            QCOMPARE(childCount(*m), 1);
        }
        // 关于软件, 提醒预警 and the web items leave the child windows open
        m->menuItem("Help_about")->trigger();
        m->menuItem("Query_Remind")->trigger();
        m->menuItem("Help_Readme")->trigger();
        m->menuItem("Help_Taobao")->trigger();
        QCOMPARE(about.loads, 1);
        QCOMPARE(remind.loads, 1);
        QCOMPARE(childCount(*m), 2);   // the child window and the reminder
        QCOMPARE(ui->opened.size(), 2);
        QVERIFY(ui->opened[0].startsWith(QLatin1String("http")));
        // the help file is opened with its program, a missing one is named
        ui->clear();
        m->menuItem("Help_Help")->trigger();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("没有发现文件：") + HelpFile}));
        QFile f(HelpFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        ui->clear();
        m->menuItem("Help_Help")->trigger();
        QCOMPARE(ui->opened, QStringList({HelpFile}));
        QCOMPARE(childCount(*m), 2);
        // 公司注册, 软件升级 and 购买咨询常见问题回答 close them
        m->menuItem("Setup_Enrol")->trigger();
        QCOMPARE(enrol.loads, 1);
        QCOMPARE(childCount(*m), 0);
        openChild(*m);
        m->menuItem("Help_Question")->trigger();
        QCOMPARE(question.loads, 1);
        QCOMPARE(childCount(*m), 1);
        QVERIFY(FormIsLoaded(QStringLiteral("frmQuestion")));
    }

    void userAndPasswordWindows()
    {
        OtherPopedom = QStringLiteral("11,");
        openChild(*m);
        QString seen;
        Fixture::onNextModal([&seen](QWidget* w) {
            seen = w->objectName();
            w->close();
        });
        m->menuItem("Setup_User")->trigger();
        QCOMPARE(seen, QStringLiteral("frmUser"));
        QCOMPARE(childCount(*m), 0);

        openChild(*m);
        seen.clear();
        Fixture::onNextModal([&seen](QWidget* w) {
            seen = QString::fromLatin1(w->metaObject()->className());
            w->close();
        });
        m->menuItem("Setup_Pass")->trigger();
        QCOMPARE(seen, QStringLiteral("frmPassword"));
        QCOMPARE(childCount(*m), 0);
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
        // the refresh button rebuilds without keeping them
        m->toolButton(2)->trigger();
        QVERIFY(!m->T->GetNodeIndex("2E")->isExpanded());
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

    void toolTips_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("tip");
        QTest::newRow("major") << 1 << "1A" << "鼠标右键点击资产大类，可资产大类修改、资产大类删除、资产小类增加";
        QTest::newRow("department") << 1 << "2E" << "鼠标右键点击部门，可部门修改、部门删除、员工增加";
        QTest::newRow("root") << 1 << "W" << "";
        QTest::newRow("loan") << 1 << "1H" << "";
        QTest::newRow("visitors") << 0 << "A1" << "鼠标左键点击来访登记，可进行来访人员和来访事由登记和管理";
        QTest::newRow("pass") << 0 << "(" << "";
        QTest::newRow("id check") << 0 << "-" << "";
        QTest::newRow("tools") << 0 << "/" << "常用小工具";
    }
    void toolTips()
    {
        QFETCH(int, edition);
        QFETCH(QString, node);
        QFETCH(QString, tip);
        open(edition);
        select(node);
        m->T_MouseUp();
        QCOMPARE(m->T->toolTip(), tip);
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
        QVERIFY(ui->messages.isEmpty());
    }

    void tools()
    {
        open(0);
        select(QStringLiteral(">"));
        m->T_DblClick();
        QCOMPARE(ui->opened, QStringList({AppPath + QStringLiteral("calendar.htm")}));
        select(QStringLiteral("+"));
        m->T_DblClick();
        QCOMPARE(ui->started.size(), 1);
        QCOMPARE(ui->started[0].first(), QStringLiteral("gnome-calculator"));
        QString camera;
        CameraComponent() = [&camera](QWidget*, const QString& path) {
            camera = path;
            return CameraResult::Written;
        };
        select(QStringLiteral("A&"));
        m->T_DblClick();
        CameraComponent() = {};
        QCOMPARE(camera, AppPath + QStringLiteral("12345.jpg"));
        // without camera support nothing happens
        m->T_DblClick();
        // 扫描图片 opens the scanner window modally over no child window
        openChild(*m);
        QString scan;
        Fixture::onNextModal([&scan](QWidget* w) {
            scan = w->objectName() + QLatin1Char(' ') + w->windowTitle();
            w->close();
        });
        select(QStringLiteral("A0"));
        m->T_DblClick();
        QCOMPARE(scan, QStringLiteral("frmScan 扫描图片"));
        QCOMPARE(childCount(*m), 0);
        FakeWindow web(QStringLiteral("frmWeb"));
        PopedomLevel = 5;
        select(QStringLiteral("S"));
        m->T_DblClick();
        QCOMPARE(web.loads, 1);
        QCOMPARE(PopedomLevel, 5);   // tools test no right
        QVERIFY(ui->messages.isEmpty());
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
