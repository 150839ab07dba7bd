// The department page: adding at the top and under a department, renaming,
// the refusals, the log rows, the tree after the commit, and the list M2 of a
// department's subtree.
#include "MainWindowRun.h"
#include "PageRun.h"
#include "Rows.h"
#include "TestSupport.h"

#include "assets/DepartmentData.h"
#include "assets/DepartmentPage.h"

#include "common/GridModel.h"
#include "common/mdlDbConn.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace Fixture;
using PageRun::Saved;

namespace {
// Builds the members of an add command. ID2 is the key of the node to add under and ID1 the number
// in front of its letter: "2E" gives ID1 "2", while "Y" gives an empty ID1, which stands for the
// top level. Key stays "Y" in both cases.
EditorMembers addUnder(const QString& nodeKey)
{
    EditorMembers m;
    m.Key = QStringLiteral("Y");
    m.ID2 = nodeKey;
    m.ID1 = nodeKey == QLatin1String("Y") ? QString() : nodeKey.chopped(1);
    return m;
}
// Builds the members of a rename: the department number in ID1, the tree node's text in sName. ID2
// stays unset because the parent does not change.
EditorMembers rename(qint64 id, const QString& nodeText)
{
    EditorMembers m;
    m.Key = QStringLiteral("E");
    m.ID1 = QString::number(id);
    m.sName = nodeText;
    m.bAddMode = 2;
    return m;
}
// Gives an empty string for a missing node as well as for a node without a parent, so a match with
// a non-empty key also proves that the node exists.
QString nodeParent(const QString& key)
{
    NavNode* n = MainTree()->GetNodeIndex(key);
    return n && n->parent() ? NavTree::nodeKey(n->parent()) : QString();
}
} // namespace

// QTest calls a test slot once for each row of its _data slot, with init and cleanup around every
// call, so a row starts from the plain sample data and cannot lean on what an earlier row saved.
class TestDepartments : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowRun> run;
    // Declared after run so that it is destroyed first if cleanup does not run; keep this order.
    std::unique_ptr<DepartmentPage> page;

private slots:
    // The sample rows go in before the main window opens, because the tests look for their
    // departments in its tree.
    void init()
    {
        run = std::make_unique<MainWindowRun>();
        loginWithAllRights();
        Rows::sampleCompany();
        run->open(0);
        // The page is made without a parent, so this pointer alone owns it.
        page.reset(static_cast<DepartmentPage*>(MakeDepartmentPage(nullptr)));
    }
    void cleanup()
    {
        // The page goes before the run it was built on, the reverse of init.
        page.reset();
        run.reset();
    }

    // The node column is the tree key to add under and father the text expected in the Father
    // column. The last two rows pin down that outer and inner blanks are not trimmed and that a
    // name already in use is accepted.
    void add_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("father");
        QTest::newRow("top level") << QStringLiteral("Y") << QStringLiteral("研发部") << QString();
        QTest::newRow("under 2") << QStringLiteral("2E") << QStringLiteral("华南区") << QStringLiteral("2");
        QTest::newRow("blanks kept") << QStringLiteral("3E") << QStringLiteral(" 上海 组 ") << QStringLiteral("3");
        QTest::newRow("same name again") << QStringLiteral("Y") << QStringLiteral("销售部") << QString();
    }
    // Follows one add from the prepared page through the saved row, the number counter and the log
    // to the new tree node.
    void add()
    {
        QFETCH(QString, node);
        QFETCH(QString, name);
        QFETCH(QString, father);
        const EditorMembers m = addUnder(node);
        page->prepare(m, 2);
        QCOMPARE(page->Frame1->title(), QStringLiteral("增加状态"));
        QVERIFY(page->txtBranch->text().isEmpty());
        // The employee list is hidden while adding; renameKeepsPlaceAndParent checks that it is
        // shown for an existing department.
        QVERIFY(page->M2->isHidden());
        page->txtBranch->setText(name);
        QCOMPARE(PageRun::save(*page, m), Saved::Done);

        // LastID holds the last number given out. The sample ends at 3, so the new department gets
        // 4, and its tree key further down is "4E".
        const qint64 id = PageRun::count(QStringLiteral("Select Branch From LastID"));
        QCOMPARE(id, 4);
        const auto rows = Db::rows(QStringLiteral("Select Name, Father From Branch Where ID=?"), {id});
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(Db::text(rows[0], QStringLiteral("Name")), name);
        QCOMPARE(Db::text(rows[0], QStringLiteral("Father")), father);
        QCOMPARE(PageRun::lastLog(), QStringLiteral("员工管理|增加|【增加】 部门:") + name);
        const QString key = QStringLiteral("4E");
        // The new node must hang under the node the add started from, "Y" for the top level or
        // "2E" for a department.
        QCOMPARE(nodeParent(key), node);
        QCOMPARE(MainTree()->GetNodeIndex(key)->text(0), name);
        QCOMPARE(NavTree::nodeImage(MainTree()->GetNodeIndex(key)), 5);
        QVERIFY(run->ui.messages.isEmpty());
    }

    // The second row shows that a name made only of blanks counts as empty.
    void emptyNameRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    // A refusal is told to the clerk in a message box, unlike Saved::Failed, where the tests read
    // the reason from the error argument.
    void emptyNameRefused()
    {
        QFETCH(QString, name);
        const EditorMembers m = addUnder(QStringLiteral("Y"));
        page->prepare(m, 2);
        page->txtBranch->setText(name);
        QCOMPARE(PageRun::save(*page, m), Saved::Refused);
        QCOMPARE(run->ui.lastText(), QStringLiteral("部门不能为空"));
        QCOMPARE(run->ui.messages.last().icon, Ui::Icon::Exclamation);
        QCOMPARE(PageRun::count(QStringLiteral("Select Count(*) From Branch")), 3);
        // The counter still stands at 3, so a refused add uses up no number.
        QCOMPARE(PageRun::count(QStringLiteral("Select Branch From LastID")), 3);
    }

    // a parent deleted by another clerk after the page was prepared
    void parentGoneRefused()
    {
        const EditorMembers m = addUnder(QStringLiteral("1E"));
        page->prepare(m, 2);
        page->txtBranch->setText(QStringLiteral("孤儿部"));
        // Deletes the row directly, behind the page's back, so only a check made during the save
        // can notice it.
        Db::exec(QStringLiteral("Delete From Branch Where ID=1"));
        QString error;
        QCOMPARE(PageRun::save(*page, m, &error), Saved::Failed);
        QCOMPARE(error, QStringLiteral("上级部门已经不存在"));
        // Two rows are the three of the sample less the deleted parent. With the counter still at
        // 3 and no log row, the failed save has left nothing behind.
        QCOMPARE(PageRun::count(QStringLiteral("Select Count(*) From Branch")), 2);
        QCOMPARE(PageRun::count(QStringLiteral("Select Branch From LastID")), 3);
        QCOMPARE(PageRun::peopleLogs(), 0);
    }

    // two clerks at once: the parent's delete holds its lock while the add is
    // saved; the add waits for it and then finds the parent gone
    void parentDeletedMeanwhile()
    {
        const EditorMembers m = addUnder(QStringLiteral("1E"));
        page->prepare(m, 2);
        page->txtBranch->setText(QStringLiteral("孤儿部"));
        QString error;
        // Starts as Done so that the test fails if the save is never reached.
        Saved saved = Saved::Done;
        // The first function deletes department 1 on the second clerk's own connection; the second
        // runs the page's save against it.
        const Race race = raceSecondClerkFirst(
            run->set, [](QSqlDatabase db) { Clerk::remove(db, QStringLiteral("Branch"), QStringLiteral("ID=?"), 1); },
            [&] { saved = PageRun::save(*page, m, &error); });
        // The delete itself must have succeeded, or the failed save below would prove nothing
        // about the lock.
        QCOMPARE(race.secondError, QString());
        // Only PostgreSQL is held to the waiting; for another database kind the test checks the
        // outcome alone.
        if (run->set.kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
        QCOMPARE(saved, Saved::Failed);
        QCOMPARE(error, QStringLiteral("上级部门已经不存在"));
        QCOMPARE(PageRun::count(QStringLiteral("Select Count(*) From Branch")), 2);
        QCOMPARE(PageRun::peopleLogs(), 0);
    }

    // The node text handed over differs from the stored name on purpose, to show which of the two
    // the page displays.
    void renameKeepsPlaceAndParent()
    {
        const EditorMembers m = rename(3, QStringLiteral("旧节点文字"));
        page->prepare(m, 2);
        QCOMPARE(page->Frame1->title(), QStringLiteral("修改状态"));
        QCOMPARE(page->txtBranch->text(), QStringLiteral("旧节点文字"));   // the node's text, not the row
        QVERIFY(!page->M2->isHidden());
        page->txtBranch->setText(QStringLiteral("华东大区"));
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        const auto rows = Db::rows(QStringLiteral("Select Name, Father From Branch Where ID=3"));
        QCOMPARE(Db::text(rows[0], QStringLiteral("Name")), QStringLiteral("华东大区"));
        // A rename must leave Father alone: department 3 stays under 2 in the table, and its node
        // stays under "2E" in the tree.
        QCOMPARE(Db::text(rows[0], QStringLiteral("Father")), QStringLiteral("2"));
        QCOMPARE(PageRun::lastLog(), QStringLiteral("员工管理|修改|【修改】 部门:华东大区"));
        QCOMPARE(MainTree()->GetNodeIndex(QStringLiteral("3E"))->text(0), QStringLiteral("华东大区"));
        QCOMPARE(nodeParent(QStringLiteral("3E")), QStringLiteral("2E"));
        QCOMPARE(PageRun::count(QStringLiteral("Select Branch From LastID")), 3);
    }

    // The row vanishes between prepare and save, so there is nothing left to update and the save
    // must report that instead of passing as done.
    void renameOfDeletedDepartmentFails()
    {
        const EditorMembers m = rename(1, QStringLiteral("总经办"));
        page->prepare(m, 2);
        page->txtBranch->setText(QStringLiteral("总裁办"));
        Db::exec(QStringLiteral("Delete From Branch Where ID=1"));
        QString error;
        QCOMPARE(PageRun::save(*page, m, &error), Saved::Failed);
        QCOMPARE(error, QStringLiteral("该部门已经不存在"));
        QCOMPARE(PageRun::peopleLogs(), 0);
        // The node keeps its old text, since the tree may change only after a save that went
        // through.
        QCOMPARE(MainTree()->GetNodeIndex(QStringLiteral("1E"))->text(0), QStringLiteral("总经办"));
    }

    // the tree was rebuilt without the node meanwhile: the save stands
    void missingNodeSkipped()
    {
        const EditorMembers m = rename(1, QStringLiteral("总经办"));
        page->prepare(m, 2);
        page->txtBranch->setText(QStringLiteral("总裁办"));
        // From here on a lookup of "1E" finds no node, and the save has to cope with that after
        // writing the row.
        MainTree()->removeNode(MainTree()->GetNodeIndex(QStringLiteral("1E")));
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        QCOMPARE(Db::scalar(QStringLiteral("Select Name From Branch Where ID=1")).toString(), QStringLiteral("总裁办"));
        QVERIFY(run->ui.messages.isEmpty());
    }

    // The names stand in the order of the work numbers set in the test: E01, E05, E09. Department
    // 2 includes 李四 through its child 3, and the departed 赵六 is listed too.
    void employeeList_data()
    {
        QTest::addColumn<qint64>("department");
        QTest::addColumn<QStringList>("names");
        // sample: 张三 (2), 李四 (3), 王五 (1), 赵六 (2, departed); work numbers below
        QTest::newRow("subtree of 2") << qint64(2) << QStringList{QStringLiteral("李四"), QStringLiteral("赵六"), QStringLiteral("张三")};
        QTest::newRow("leaf 3") << qint64(3) << QStringList{QStringLiteral("李四")};
        QTest::newRow("no one") << qint64(4) << QStringList{};
    }
    void employeeList()
    {
        QFETCH(qint64, department);
        QFETCH(QStringList, names);
        // The work numbers run against the employee numbers, so a list sorted by ID would put 张三
        // first and fail.
        Db::exec(QStringLiteral("Update Employee Set GID=? Where ID=1"), {QStringLiteral("E09")});
        Db::exec(QStringLiteral("Update Employee Set GID=? Where ID=2"), {QStringLiteral("E01")});
        Db::exec(QStringLiteral("Update Employee Set GID=?, TempWorktime=?, Workyear=3 Where ID=4"),
                 {QStringLiteral("E05"), Db::dateValue(QDate(2021, 3, 1))});
        // Department 4 has no staff of its own. It sits under 1, so a list that wrongly took in
        // the parent's people would show 王五.
        Rows::department({.id = 4, .name = QStringLiteral("空部门"), .father = QStringLiteral("1")});
        page->prepare(rename(department, QStringLiteral("x")), 1);
        const GridModel& g = *page->M2Model;
        QCOMPARE(g.columnCount(), 20);
        QCOMPARE(g.headerText(0), QStringLiteral("ID"));
        QCOMPARE(g.headerText(19), QStringLiteral("是否离职"));
        QCOMPARE(g.headerHeightTwips(), 500);
        QCOMPARE(g.columnWidthTwips(3), 600);
        // An empty result is shown as one blank row, not as a grid without rows.
        if (names.isEmpty()) {
            QCOMPARE(g.rowCount(), 1);
            QVERIFY(g.isBlankRow(0));
            return;
        }
        QCOMPARE(g.rowCount(), names.size());
        for (int r = 0; r < names.size(); ++r) {
            // Column 0 is headed ID but holds a running number from 1, not the employee's key.
            QCOMPARE(g.text(r, 0), QString::number(r + 1));
            QCOMPARE(g.text(r, 2), names[r]);
        }
        const auto row = [&](const QString& name) {
            for (int r = 0; r < g.rowCount(); ++r)
                if (g.text(r, 2) == name)
                    return r;
            return -1;
        };
        // Both data rows that get this far contain 李四, so the index is valid here.
        const int li = row(QStringLiteral("李四"));
        QCOMPARE(g.text(li, 1), QStringLiteral("E01"));
        // The column shows the employee's own department, 华东区, even when the list was opened for
        // department 2 above it.
        QCOMPARE(g.text(li, 12), QStringLiteral("华东区"));
        QCOMPARE(g.text(li, 19), QStringLiteral("在职"));
        // 赵六 belongs to department 2 and is missing from the list of leaf 3, so these checks run
        // for the subtree row only.
        if (const int zhao = row(QStringLiteral("赵六")); zhao >= 0) {
            QCOMPARE(g.text(zhao, 12), QStringLiteral("销售部"));
            QCOMPARE(g.text(zhao, 16), QStringLiteral("2021-03-01"));
            QCOMPARE(g.text(zhao, 18), QStringLiteral("3"));
            QCOMPARE(g.text(zhao, 19), QStringLiteral("离职"));
        }
    }
};

LARKSPAN_DB_TEST_MAIN(TestDepartments)
#include "test_departments.moc"
