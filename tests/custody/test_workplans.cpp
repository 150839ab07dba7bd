// The work-plan register as a clerk meets it: a new plan starts on today,
// which its picker always holds, without a status and is refused without one
// (its label plain), the picker button a picture, the log names the
// fields in their order, the groups by state, and the plan opened on its own
// at its opener's level: from the window table and from the reminder's
// 工作计划 row, which asks for the work-plan right first.
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "admin/Reminder.h"
#include "admin/frmRemind.h"
#include "common/GridModel.h"
#include "common/Rights.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "custody/PlanRegisters.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"
#include "mainwindow/WindowTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace Fixture;
using Controls::box;
using Controls::button;
using Controls::child;
using Controls::combo;

namespace {

const QDate kToday(2024, 6, 15);

qint64 count(const char* table)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toLongLong();
}

QStringList logMemos()
{
    QStringList out;
    for (const QSqlRecord& r : Db::rows(QStringLiteral("SELECT ModuleName, Memo FROM Log ORDER BY ID")))
        out << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString();
    return out;
}

} // namespace

class TestWorkPlans : public AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        openSet(QDateTime(kToday, QTime(9, 30)));
        Edition = 0;
    }
    void cleanup()
    {
        closeSet();
    }

    // the status starts empty and is required, its label without "*"; the
    // plan text is marked; a typed status outside the list is stored
    void newPlan()
    {
        PopedomLevel = 2;
        const auto opened = RegisterRun::openRegister(QStringLiteral("frmThing"));
        RegisterListWindow& list = *opened;
        list.show();
        onNextModal([&](QWidget* w) {
            // the date picker holds today and has no box to leave the day out
            QCOMPARE(child<QDateEdit>(w, QStringLiteral("DTP1"))->date(), kToday);
            QVERIFY(!w->findChild<QWidget*>(QStringLiteral("chkDTP1")));
            // the picker button: a picture, no caption
            auto* cmdQuery = child<QAbstractButton>(w, QStringLiteral("cmdQuery"));
            QVERIFY(cmdQuery->text().isEmpty() && !cmdQuery->icon().isNull());
            auto* cmbStatus = combo(w, "cmbStatus");
            QCOMPARE(cmbStatus->currentText(), QString());
            QCOMPARE(Controls::items(cmbStatus), (QStringList{QStringLiteral("计划中"), QStringLiteral("正在实施"),
                                                              QStringLiteral("终止"), QStringLiteral("已完成")}));
            // one red star: beside 工作计划
            int stars = 0;
            for (const QLabel* l : w->findChildren<QLabel*>())
                stars += l->text() == QStringLiteral("*") ? 1 : 0;
            QCOMPARE(stars, 1);
            box(w, "txtName")->setText(QStringLiteral("年终盘点"));
            button(w, "cmdSave")->click();
            QCOMPARE(ui->texts(), QStringList{QStringLiteral("状态不能为空")});
            QCOMPARE(ui->messages.first().icon, Ui::Icon::Exclamation);
            QCOMPARE(w->focusWidget(), cmbStatus);
            QCOMPARE(count("Thing"), 0);
            cmbStatus->setEditText(QStringLiteral("待定"));
            box(w, "txtAddress")->setText(QStringLiteral("仓库"));
            box(w, "txtExecutor")->setText(QStringLiteral("张三,李四"));
            button(w, "cmdSave")->click();
        });
        button(&list, "cmdAdd")->click();
        QCOMPARE(count("Thing"), 1);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT YearMonth FROM Thing")).toString(), QStringLiteral("2024年6月"));
        QCOMPARE(logMemos(), QStringList{QStringLiteral("工作计划|【增加】 工作计划:年终盘点 状态:待定 执行时间:2024-06-15 "
                                                        "地点:仓库 负责人:张三,李四 备注:")});
        // a state of its own groups apart
        Rows::plan({.name = QStringLiteral("培训"), .status = QStringLiteral("计划中"), .date = kToday});
        auto* cmbType = combo(&list, "cmbType");
        cmbType->setCurrentIndex(cmbType->findText(QStringLiteral("状态")));
        cmbType->activated(cmbType->currentIndex());
        auto* L = child<QTreeWidget>(&list, QStringLiteral("L"));
        QStringList states;
        for (int i = 1; i < L->topLevelItemCount(); ++i)
            states << L->topLevelItem(i)->text(1);
        states.sort();
        QCOMPARE(states, (QStringList{QStringLiteral("待定"), QStringLiteral("计划中")}));
    }

    // opened on its own through the window table, the plan takes the level
    // of its opener: read-only shows it without 保存 and its handler refuses
    void onItsOwn()
    {
        const qint64 id = Rows::plan({.name = QStringLiteral("盘点"), .date = kToday});
        for (int level : {2, 1}) {
            PopedomLevel = level;
            std::unique_ptr<QWidget> w(FindWindow(QStringLiteral("frmThing1"))->create(nullptr, id));
            auto* plan = qobject_cast<RegisterEditWindow*>(w.get());
            QVERIFY(plan);
            QCOMPARE(plan->objectName(), QStringLiteral("frmThing1"));
            plan->show();
            QCOMPARE(box(plan, "txtName")->text(), QStringLiteral("盘点"));
            QCOMPARE(combo(plan, "cmbStatus")->currentText(), QStringLiteral("计划中"));
            QCOMPARE(button(plan, "cmdSave")->isVisible(), level == 2);
            if (level == 1) {
                box(plan, "txtName")->setText(QStringLiteral("改"));
                QMetaObject::invokeMethod(button(plan, "cmdSave"), "click");
                QCOMPARE(ui->lastText(), NoRightMsg);
                QCOMPARE(Db::scalar(QStringLiteral("SELECT Name FROM Thing")).toString(), QStringLiteral("盘点"));
            }
        }
    }

    // the reminder's 工作计划 row opens the plan on its row with the
    // work-plan right: none refuses, the read right shows it, the write right
    // changes it with a 【修改】 log row
    void fromTheReminder_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("level");
        QTest::newRow("no right") << QString() << QString() << 0;
        QTest::newRow("other rights") << MakeRightString({14, 22}) << MakeRightString({15}) << 0;
        QTest::newRow("read right") << MakeRightString({23}) << QString() << 1;
        QTest::newRow("write right") << QString() << MakeRightString({23}) << 2;
    }
    void fromTheReminder()
    {
        QFETCH(QString, read);
        QFETCH(QString, write);
        QFETCH(int, level);
        Rows::plan({.name = QStringLiteral("乙"), .date = kToday.addDays(5)});
        const qint64 id = Rows::plan({.name = QStringLiteral("盘点"), .date = kToday});
        loginWithNoRights();
        OfficePopedomRead = read;
        OfficePopedom = write;
        PopedomLevel = 2;   // another opener's level is no matter
        frmRemind remind;
        const GridModel& g = remind.grid(Reminder::Plans);
        const int keyColumn = Reminder::TabOf(Reminder::Plans).keyColumn;
        int row = -1;
        for (int r = 0; r < g.recordCount(); ++r)
            if (g.text(r, keyColumn) == QString::number(id))
                row = r;
        QVERIFY(row >= 0);
        if (level == 0) {
            remind.RowAction(Reminder::Plans, row);
            QCOMPARE(ui->texts(), QStringList{NoRightMsg});
            QCOMPARE(ui->messages.first().icon, Ui::Icon::Critical);
            return;
        }
        bool shown = false;
        onNextModal([&](QWidget* w) {
            auto* plan = qobject_cast<RegisterEditWindow*>(w);
            QVERIFY(plan);
            QCOMPARE(plan->objectName(), QStringLiteral("frmThing1"));
            shown = true;
            QCOMPARE(plan->ID, id);
            QCOMPARE(plan->bAddMode, false);
            QCOMPARE(box(plan, "txtName")->text(), QStringLiteral("盘点"));
            QCOMPARE(button(plan, "cmdSave")->isHidden(), level == 1);
            if (level == 1) {
                button(plan, "cmdCancel")->click();
                return;
            }
            combo(plan, "cmbStatus")->setEditText(QStringLiteral("已完成"));
            button(plan, "cmdSave")->click();
        });
        remind.RowAction(Reminder::Plans, row);
        QVERIFY(shown);
        QCOMPARE(ui->texts(), QStringList());
        if (level == 1) {
            QCOMPARE(count("Log"), 0);
            return;
        }
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Status FROM Thing WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("已完成"));
        QCOMPARE(logMemos(), QStringList{QStringLiteral("工作计划|【修改】 工作计划:盘点 状态:已完成 执行时间:2024-06-15 "
                                                        "地点: 负责人: 备注:")});
    }

    // a plan deleted after the reminder listed it: the window says so, shows
    // today's date and offers no 保存
    void goneFromTheReminder()
    {
        const qint64 id = Rows::plan({.name = QStringLiteral("盘点"), .date = kToday});
        frmRemind remind;
        Db::exec(QStringLiteral("DELETE FROM Thing WHERE ID = ?"), {id});
        bool offered = true;
        QDate shown;
        onNextModal([&](QWidget* w) {
            offered = !button(w, "cmdSave")->isHidden();
            shown = child<QDateEdit>(w, QStringLiteral("DTP1"))->date();
            button(w, "cmdCancel")->click();
        });
        remind.RowAction(Reminder::Plans, 0);
        QVERIFY(!offered);
        QCOMPARE(shown, kToday);
        QCOMPARE(ui->texts().size(), 1);
        QVERIFY(ui->lastText().startsWith(QStringLiteral("Form_Load的错误为:")));
    }
};

LARKSPAN_DB_TEST_MAIN(TestWorkPlans)
#include "test_workplans.moc"
