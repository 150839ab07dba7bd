// The labels of the windows as the clerk sees them: the labels a window names
// carry their names and captions, and the caption of a required field, marked
// by a red "*" beside its box, is blue. The windows are those of the window
// table as the main window opens them by name, and the edit windows of every
// register.
#include "MainWindowRun.h"
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"

#include "common/mdlVariable.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/frmCamera.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace Fixture;

namespace {

// the red "*" that marks a required field
bool isStar(const QLabel* l) { return l->text() == QLatin1String("*") && l->styleSheet().contains(QLatin1String("red")); }

bool isBlue(const QLabel* l) { return l->styleSheet().contains(QLatin1String("blue")); }

// shows the tab pages that hold the widget, so that it is laid out
void showPagesOf(QWidget* widget)
{
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (const int page = tabs ? tabs->indexOf(w) : -1; page >= 0)
            tabs->setCurrentIndex(page);
    }
    QApplication::processEvents();
}

// the label's place in its window
QRect placeOf(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

// the caption of the field that the star marks: the nearest label left of
// it in its row
QLabel* captionOf(QLabel* star)
{
    showPagesOf(star);
    const QRect s = placeOf(star);
    QLabel* caption = nullptr;
    int right = -1;
    for (QLabel* l : star->window()->findChildren<QLabel*>()) {
        if (l == star || isStar(l) || l->text().trimmed().isEmpty() || !l->isVisibleTo(star->window()))
            continue;
        const QRect r = placeOf(l);
        if (r.top() <= s.center().y() && s.center().y() <= r.bottom() && r.right() < s.left() && r.right() > right) {
            caption = l;
            right = r.right();
        }
    }
    return caption;
}

// a red "*" right of the caption in its row
bool starBeside(QLabel* caption)
{
    showPagesOf(caption);
    const QRect c = placeOf(caption);
    for (QLabel* star : caption->window()->findChildren<QLabel*>()) {
        if (!isStar(star) || !star->isVisibleTo(caption->window()))
            continue;
        const QRect s = placeOf(star);
        if (c.top() <= s.center().y() && s.center().y() <= c.bottom() && s.left() > c.right())
            return true;
    }
    return false;
}

// the required fields marked by the "*" alone, their captions plain: the
// user editor's name and password, the editor's department and employee
// names, the quick lane's asset and borrower
bool plainCaption(const QString& window, const QString& caption)
{
    static const QStringList captions = {"frmUser/用户名称",        "frmUser/用户密码",        "frmAssetsUpdata/部    门",
                                         "frmAssetsUpdata/姓    名", "frmAssetsQuick/资产名称", "frmAssetsQuick/借 用 人"};
    return captions.contains(window + QLatin1Char('/') + caption);
}

// each red "*" of the window whose caption is not blue, and each blue
// caption without a red "*" beside it, named with it
QStringList requiredMarkFaults(QWidget* window, const QString& name)
{
    QStringList faults;
    for (QLabel* caption : window->findChildren<QLabel*>())
        if (isBlue(caption) && !starBeside(caption))
            faults << QStringLiteral("%1: %2 is blue without a * beside it").arg(name, caption->text());
    for (QLabel* star : window->findChildren<QLabel*>()) {
        if (!isStar(star))
            continue;
        QLabel* caption = captionOf(star);
        if (!caption)
            faults << QStringLiteral("%1: the * %2 has no caption beside it").arg(name, star->objectName());
        else if (!isBlue(caption) && !plainCaption(name, caption->text()))
            faults << QStringLiteral("%1: %2 is not blue").arg(name, caption->text());
    }
    return faults;
}

// each label the window names that it does not hold with its caption
// ("Label1 姓    名"; a name alone where the caption is the program's)
QStringList labelsMissing(const QWidget* window, const QStringList& labels)
{
    QStringList faults;
    for (const QString& expected : labels) {
        const QString name = expected.section(QLatin1Char(' '), 0, 0);
        const QString caption = expected.section(QLatin1Char(' '), 1);
        const QList<QLabel*> found = window->findChildren<QLabel*>(name);
        if (found.size() != 1)
            faults << QStringLiteral("%1: %2 labels").arg(name).arg(found.size());
        else if (!caption.isEmpty() && found.first()->text() != caption)
            faults << QStringLiteral("%1: \"%2\", not \"%3\"").arg(name, found.first()->text(), caption);
    }
    return faults;
}

// a window's labels with their captions ("Label1 姓    名")
QStringList labelled(const QStringList& names, const QStringList& captions)
{
    QStringList out;
    for (int i = 0; i < names.size(); ++i)
        out << names[i] + (captions.value(i).isEmpty() ? QString() : QLatin1Char(' ') + captions[i]);
    return out;
}

} // namespace

class TestWindowLabels : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowRun> run;
    frmMain* m = nullptr;

    // the window of the table opened by its name, looked at by check; a
    // modal one is closed after it
    void openByName(const QString& window, const std::function<void(QWidget*)>& check)
    {
        PopedomLevel = 2;
        // the employee 张三 chosen in the tree, for the windows that act on
        // the chosen node
        m->T->setCurrentItem(m->T->GetNodeIndex(QStringLiteral("1F")));
        if (FindWindow(window)->show == WindowShow::Modal) {
            bool looked = false;
            const OnEveryModal every([&](QWidget* w) {
                if (!looked)
                    check(w);
                looked = true;
            });
            m->OpenWindow(window);
            return;
        }
        QVERIFY(m->OpenWindow(window));
        const QPointer<QWidget> w = m->LoadedWindow(window);
        QVERIFY(w);
        check(w);
    }

private slots:
    void initTestCase()
    {
        // no scanner but SANE's own (none), no camera, whatever the machine
        // has set up
        qputenv("SANE_CONFIG_DIR", QFINDTESTDATA("../dialogs/sane-none").toLocal8Bit());
        CameraComponent() = [](QWidget*, const QString&) { return CameraResult::NoCamera; };
    }
    void cleanupTestCase() { CameraComponent() = TakeCameraPicture; }

    void init()
    {
        run = std::make_unique<MainWindowRun>();
        Rows::sampleCompany();
        loginWithAllRights();
        m = &run->open(0);
        m->resize(1600, 1000);
    }
    void cleanup()
    {
        m = nullptr;
        run.reset();
    }

    // the labels the windows name, with their captions
    void labelsCarryTheirNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("labels");
        const QStringList query = {"Label5 查询条件"};
        QTest::newRow("用户权限") << "frmUser"
                              << QStringList{"Label1 用户名称", "Label2 用户密码", "Label_0 *", "Label_1 *",
                                             "Label4 快捷方式", "Label5 注意：新增加的资产大类，需要在此设置好资产权限。"};
        QTest::newRow("员工离职登记")
            << "frmEmployee"
            << labelled({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"},
                        {"工    号", "姓    名", "状    态", "离职日期", "离职类型", "离职原因"});
        QTest::newRow("资产借用查询")
            << "frmReport6"
            << labelled({"Label15", "Label1", "Label2", "Label4", "Label6", "Label5", "Label18", "Label10", "Label9",
                         "Label3"},
                        {"姓    名", "部    门", "资产名称", "资产大类", "资产小类", "借出开始时间", "借出结束时间",
                         "归还开始时间", "归还结束时间", "借用状态"});
        QTest::newRow("关于") << "frmAbout"
                            << QStringList{"lblTitle", "lblVersion", "lblUnit", "lblAddress", "lblTel", "lblPost",
                                           "lblEmail"};
        QTest::newRow("软件升级") << "frmUpdata" << QStringList{"Label2", "Label1"};
        for (const char* list : {"frmAttendance", "frmCar", "frmCar2", "frmCar6", "frmFile", "frmVisit", "frmKey",
                                 "frmSeal"})
            QTest::newRow(list) << list << query;
        QTest::newRow("请假记录")
            << "frmAttendance1"
            << labelled({"Label1", "Label2", "Label3", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10"},
                        {"姓    名", "类    型", "部    门", "开始时间", "结束时间", "时间总数", "审    核", "批    准",
                         "备    注"});
        QTest::newRow("加班记录") << "frmAddClass1"
                              << labelled({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                                           "Label8", "Label9", "Label10"},
                                          {"姓    名", "加班原因", "部    门", "加班时段类型", "开始时间", "结束时间",
                                           "时间总数", "审 核 人", "批 准 人", "备    注"});
        QTest::newRow("车辆信息") << "frmCar1"
                              << labelled({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                                           "Label8", "Label9", "Label10", "Label11", "Label12", "Label13", "Label22"},
                                          {"车    牌", "品    牌", "型    号", "车辆类型", "发 动 机", "底    盘",
                                           "颜    色", "载    重", "座    位", "购买金额", "生产时间", "购买时间",
                                           "备    注", "*"});
        QTest::newRow("维修记录") << "frmCar9" << QStringList{"Label22_0 *", "Label22_1 *"};
        QTest::newRow("来访登记") << "frmVisit1"
                              << labelled({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"},
                                          {"来访事宜", "来访时间", "来 访 人", "接 待 人", "来访单位", "联系电话",
                                           "备    注"});
        QTest::newRow("放行条登记") << "frmPass1"
                                << labelled({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                                             "Label8", "Label9", "Label10", "Label11"},
                                            {"放行条名称", "放行时间", "放 行 人", "签 放 人", "放行人单位", "联系电话",
                                             "备    注", "计量单位", "规    格", "物品名称", "数    量"});
        QTest::newRow("工作计划") << "frmThing1"
                              << labelled({"Label1", "Label6", "Label2", "Label3", "Label4", "Label5"},
                                          {"工作计划", "状    态", "执行时间", "地    点", "负 责 人", "备    注"});
        QTest::newRow("印章管理") << "frmSeal1" << QStringList{"Label22_0 *", "Label22_1 *"};
        QTest::newRow("检查记录") << "frmSafety1" << QStringList{"Label22 *"};
    }
    void labelsCarryTheirNames()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, labels);
        QStringList faults;
        // an edit window made as its list makes it for a new record
        if (const RegisterWindows* r = FindRegisterWindows(window); r && window == QLatin1String(r->edit)) {
            const auto w = RegisterRun::editRegister(window, true, 0, 2, m);
            faults = labelsMissing(w.get(), labels);
        } else {
            openByName(window, [&](QWidget* w) { faults = labelsMissing(w, labels); });
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // the caption beside each red "*" is blue, and a blue caption has a red
    // "*" beside it: in every window of the table, and in every register's
    // edit window
    void requiredCaptionsAreBlue_data()
    {
        QTest::addColumn<QString>("window");
        for (const WindowEntry& e : WindowEntries())
            QTest::newRow(qPrintable(e.name)) << e.name;
        for (const RegisterWindows& r : RegisteredWindows())
            if (!FindWindow(QString::fromLatin1(r.edit)))
                QTest::newRow(r.edit) << QString::fromLatin1(r.edit);
    }
    void requiredCaptionsAreBlue()
    {
        QFETCH(QString, window);
        QStringList faults;
        if (!FindWindow(window)) {
            const auto w = RegisterRun::editRegister(window, true, 0, 2, m);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            faults = requiredMarkFaults(w.get(), window);
        } else {
            openByName(window, [&](QWidget* w) { faults = requiredMarkFaults(w, window); });
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

LARKSPAN_DB_TEST_MAIN(TestWindowLabels)
#include "test_windowlabels.moc"
