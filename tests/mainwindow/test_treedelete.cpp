// The delete commands of the tree's pop-up menu: rights, refusals, the
// questions asked, the rows deleted with their log row, the tree and the open
// windows after the commit, and what another clerk changed meanwhile.
#include "TestSupport.h"
#include "MainWindowRun.h"
#include "Rows.h"

#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"

#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Fixture;
using Fixture::RecordingUi;
using Fixture::TestAccountSet;

namespace {

// writes the row another clerk adds
using RowWriter = std::function<void()>;
// another clerk's command in its own open transaction
using ClerkWork = std::function<void(QSqlDatabase)>;

qint64 count(const QString& sql, const QVariantList& params = {}) { return Db::scalar(sql, params).toLongLong(); }

// Counts the delete entries alone, so log rows of another type, whatever wrote them, do not
// disturb the tests that expect 0 or 1.
qint64 logRows() { return count(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Type = '删除'")); }

const QString kAssetLoans = QStringLiteral("不能删除该资产,该资产进行了资产借用,借用数据涉及到报表查询。     \r\n"
                                           "如果真的需要删除该资产,资产借用记录将一并删除。     \r\n"
                                           "是否删除该资产？");
// Both loan texts are compared character for character, with the blanks before each line break and
// the full-width question mark, so a change of wording in the program has to be made here too.
const QString kEmployeeLoans =
    QStringLiteral("不能删除该员工,该员工进行了资产借用,借用数据涉及到报表查询。     \r\n"
                   "如果不需要在树型显示该员工,可以通过【参数设置】【员工状态管理】设置该员工为“离职”。     \r\n"
                   "如果真的需要删除该员工,资产借用记录将一并删除。     \r\n"
                   "是否删除该员工？");

// The table name goes in through arg() because SQL placeholders bind values, not identifiers; the
// asset number and the date are bound.
void movement(const QString& table, const QVariant& did)
{
    Db::exec(QStringLiteral("INSERT INTO %1 (DID, BuyNumber, BuyPrice, BuyDate) VALUES (?, 1, 10, ?)").arg(table),
             {did, Db::dateValue(QDate(2024, 1, 1))});
}

} // namespace

// QTest::addColumn and QFETCH carry their values through the meta-type system, so both function
// types have to be declared before the data methods below use them.
Q_DECLARE_METATYPE(RowWriter)
Q_DECLARE_METATYPE(ClerkWork)

class TestTreeDelete : public AccountSetTest {
    Q_OBJECT

    std::unique_ptr<frmMain> m;

    // runs a delete item of the pop-up menu on the node
    void run(const QString& item, const QString& node)
    {
        // Node keys join a record's number and a letter: employee 3 is "3F", department 4 is "4E".
        // Classes and items chain theirs, so "1A2B2C" is an item of minor class "1A2B" in major
        // class "1A".
        NavNode* n = m->T->GetNodeIndex(node);
        QVERIFY2(n, qPrintable(node));
        m->T->setCurrentItem(n);
        // Forgets the messages of earlier steps, so the texts a test reads next come from this
        // command alone. Answers queued beforehand have to outlive this call, since deletes()
        // queues its Cancel before it calls run().
        ui->clear();
        m->menuItem(item)->trigger();
    }
    void refresh()
    {
        // For tests that change rows directly after the window was built: the tree shows the
        // change only once it is rebuilt.
        m->T->rebuild();
        ui->clear();
    }

private slots:
    // The order matters: the account set is opened first, then the sample rows are written, then
    // comes the login, and the main window is last, so its tree already holds the rows added here.
    // A row that a test writes later is unknown to the tree, which is what the tests about other
    // clerks rely on.
    void init()
    {
        openSet({}, Login::Later);
        Edition = 1;
        TreeRefreshTicks = 1000;
        Rows::sampleCompany();
        // A minor class without items, the one that can be deleted; 1A1B of the sample rows has
        // children and serves for the refusal.
        Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A3B"), .name = QStringLiteral("空小类")});
        Rows::item({.id2 = QStringLiteral("1A2B"), .id3 = QStringLiteral("1A2B2C"), .id = QStringLiteral("A004"), .name = QStringLiteral("扫描仪")});
        // Two items without an asset number share the blank number, so deleting one shows whether
        // the other, and the movement rows with a blank DID, are left alone.
        Rows::item({.id2 = QStringLiteral("1A2B"), .id3 = QStringLiteral("1A2B3C"), .name = QStringLiteral("无编号一")});
        Rows::item({.id2 = QStringLiteral("1A2B"), .id3 = QStringLiteral("1A2B4C"), .name = QStringLiteral("无编号二")});
        Rows::department({.id = 4, .name = QStringLiteral("空部门")});
        Rows::employee({.id = 5, .name = QStringLiteral("钱七"), .branch = 4, .status = 0, .sex = QStringLiteral("女")});   // departed, still naming department 4
        // Each of the four tables gets three rows: one for A002, one for A004 and one with a blank
        // number. Deleting A002 must therefore leave exactly two in each.
        for (const char* table : {"Procure", "Bad", "Maintain", "Error"}) {
            movement(QString::fromLatin1(table), QStringLiteral("A002"));
            movement(QString::fromLatin1(table), QStringLiteral("A004"));
            movement(QString::fromLatin1(table), QString(""));
        }
        loginWithAllRights();
        // the reminder that opens after the login is not one of this test's windows
        Fixture::WindowStandIn noReminder(QStringLiteral("frmRemind"), Fixture::NoWindow());
        m = std::make_unique<frmMain>();
        m->terCompany->stop();
        m->show();
        ui->clear();
    }
    void cleanup()
    {
        // The window goes before the account set is closed, so nothing in it can still reach for
        // the database afterwards.
        m.reset();
        closeSet();
    }

    void noRight_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("column");
        QTest::newRow("major") << "AssetsModify_AssetsDel" << "2A" << "AssetsPopedom";
        QTest::newRow("item") << "AssetsModify_AssetsNameDel" << "1A2B2C" << "AssetsPopedom";
        QTest::newRow("department") << "AssetsModify_BranchDel" << "4E" << "ManPopedom";
        QTest::newRow("employee") << "AssetsModify_EmployeeDel" << "3F" << "ManPopedom";
    }
    // Login gave all rights, so the test overwrites the one rights string named by the column with
    // codes that do not include deleting. The command must then stop with a single error message,
    // before any question, and leave the node and the log as they were.
    void noRight()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(QString, column);
        // the read-only codes are not enough
        for (const auto& [c, global] : RightStringGlobals())
            if (c == column)
                *global = c == QLatin1String("AssetsPopedom") ? QStringLiteral("12,19,") : QStringLiteral("14,");
        run(item, node);
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("用户管理员,该模块您没有权限")}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
        QVERIFY(m->T->GetNodeIndex(node));
        QCOMPARE(logRows(), 0);
    }

    void childrenInTheTree_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("major") << "AssetsModify_AssetsDel" << "1A" << "该资产大类有子项,不能删除";
        QTest::newRow("minor") << "AssetsModify_TypeDel" << "1A1B" << "该资产小类有子项,不能删除";
        QTest::newRow("item with a loan") << "AssetsModify_AssetsNameDel" << "1A1B1C" << "该资产没有归还,不能删除";
        QTest::newRow("department") << "AssetsModify_BranchDel" << "2E" << "该部门有子项,不能删除";
        QTest::newRow("employee with a loan") << "AssetsModify_EmployeeDel" << "1F" << "该员工有资产没有归还,不能删除";
    }
    void childrenInTheTree()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(QString, refusal);
        // One sum over the three tables is enough, because nothing is added during the test: if
        // the command removed a record from any of them, the total would drop.
        const qint64 rows = count(QStringLiteral("SELECT COUNT(*) FROM Dictionary")) +
                            count(QStringLiteral("SELECT COUNT(*) FROM Branch")) +
                            count(QStringLiteral("SELECT COUNT(*) FROM Employee"));
        run(item, node);
        QCOMPARE(ui->texts(), QStringList({refusal}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Exclamation);
        QCOMPARE(ui->messages[0].title, QStringLiteral("提示"));
        QVERIFY(m->T->GetNodeIndex(node));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Dictionary")) +
                     count(QStringLiteral("SELECT COUNT(*) FROM Branch")) +
                     count(QStringLiteral("SELECT COUNT(*) FROM Employee")),
                 rows);
    }

    // The last column is a query that must count at least one row before the delete and none after
    // it. For records with loans it counts the Borrow rows instead of the record itself, to prove
    // that the loans went too.
    void deletes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("gone");   // the record's rows afterwards
        QTest::newRow("major") << "AssetsModify_AssetsDel" << "2A" << "是否删除该资产大类" << "资产管理"
                               << "【删除】 资产大类:车辆" << "SELECT COUNT(*) FROM Dictionary WHERE ID1 = '2A'";
        QTest::newRow("minor") << "AssetsModify_TypeDel" << "1A3B" << "是否删除该资产小类" << "资产管理"
                               << "【删除】 资产小类:空小类" << "SELECT COUNT(*) FROM Dictionary WHERE ID2 = '1A3B'";
        QTest::newRow("item without loans") << "AssetsModify_AssetsNameDel" << "1A2B2C"
                                            << "该资产没有进行资产借用,可以删除该资产" << "资产管理"
                                            << "【删除】 资产名称:扫描仪"
                                            << "SELECT COUNT(*) FROM Dictionary WHERE ID3 = '1A2B2C'";
        QTest::newRow("item with a returned loan") << "AssetsModify_AssetsNameDel" << "1A1B2C" << kAssetLoans
                                                   << "资产管理" << "【删除】 资产名称:笔记本"
                                                   << "SELECT COUNT(*) FROM Borrow WHERE AID = 'A002'";
        // Employee 5 still names department 4 but has status 0, and such an employee does not hold
        // the department back: the question comes instead of the refusal about children.
        QTest::newRow("department with departed staff only")
            << "AssetsModify_BranchDel" << "4E" << "是否删除该部门" << "员工管理" << "【删除】 部门:空部门"
            << "SELECT COUNT(*) FROM Branch WHERE ID = 4";
        QTest::newRow("employee without loans") << "AssetsModify_EmployeeDel" << "3F"
                                                << "该员工没有进行资产借用,可以删除该员工" << "员工管理"
                                                << "【删除】 姓名:王五" << "SELECT COUNT(*) FROM Employee WHERE ID = 3";
        QTest::newRow("employee with returned and issued loans")
            << "AssetsModify_EmployeeDel" << "2F" << kEmployeeLoans << "员工管理" << "【删除】 姓名:李四"
            << "SELECT COUNT(*) FROM Borrow WHERE EID = 2";
        QTest::newRow("departed employee") << "AssetsModify_EmployeeDel" << "5F"
                                           << "该员工没有进行资产借用,可以删除该员工" << "员工管理"
                                           << "【删除】 姓名:钱七" << "SELECT COUNT(*) FROM Employee WHERE ID = 5";
    }
    // Runs the same command twice on one node, first cancelled and then confirmed. The cancelled
    // run must leave the record, the node and both windows, and the single log row found at the
    // end shows that it wrote none either.
    void deletes()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(QString, question);
        QFETCH(QString, module);
        QFETCH(QString, memo);
        QFETCH(QString, gone);
        // Guards against a query that matches nothing from the start, which would make the later
        // check for 0 pass without any delete.
        QVERIFY(count(gone) > 0);
        // the editor and the return window are open on other records
        for (const char* name : {"frmAssetsUpdata", "frmAssetsBorrow1"}) {
            // Plain widgets carrying the object names of the two windows are enough here, as the
            // test asks for the windows by name only and never uses their content.
            auto* w = new QWidget;
            w->setObjectName(QString::fromLatin1(name));
            m->showChild(w);
        }
        // cancel first: nothing changes and nothing more is said
        ui->answers.enqueue(Ui::Answer::Cancel);
        run(item, node);
        QCOMPARE(ui->texts(), QStringList({question}));
        QVERIFY(count(gone) > 0);
        QVERIFY(m->T->GetNodeIndex(node));
        QCOMPARE(m->mdiArea()->subWindowList().size(), 2);

        // The queue of answers is empty now, and the recorder's own answer lets the delete go
        // ahead.
        run(item, node);
        QCOMPARE(ui->texts(), QStringList({question, QStringLiteral("删除成功")}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Question);
        // The first message is the question and the second the report of success; only the
        // question offers a choice.
        QCOMPARE(ui->messages[0].buttons, Ui::Buttons::OkCancel);
        QCOMPARE(ui->messages[1].icon, Ui::Icon::Information);
        QCOMPARE(count(gone), 0);
        QVERIFY(!m->T->GetNodeIndex(node));
        QVERIFY(!FormIsLoaded(QStringLiteral("frmAssetsUpdata")));
        // only the asset delete closes the return window
        QCOMPARE(FormIsLoaded(QStringLiteral("frmAssetsBorrow1")), item != QLatin1String("AssetsModify_AssetsNameDel"));
        const auto log = Db::rows(QStringLiteral("SELECT * FROM Log WHERE Type = '删除'"));
        QCOMPARE(log.size(), size_t(1));
        QCOMPARE(Db::text(log[0], QStringLiteral("ModuleName")), module);
        QCOMPARE(Db::text(log[0], QStringLiteral("Memo")), memo);
        QCOMPARE(Db::text(log[0], QStringLiteral("Users")), QStringLiteral("管理员"));
    }

    void assetRowsGoByItsOwnKeyAndNumber()
    {
        // A002 is the item with a returned loan, so this one delete has to clear its dictionary
        // row, its loans and its rows in all four movement tables.
        run(QStringLiteral("AssetsModify_AssetsNameDel"), QStringLiteral("1A1B2C"));
        QCOMPARE(ui->lastText(), QStringLiteral("删除成功"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Procure WHERE DID = 'A002'")), 0);
        for (const char* table : {"Procure", "Bad", "Maintain", "Error"}) {
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DID = 'A002'").arg(QLatin1String(table))), 0);
            // Three rows were written per table and one belonged to A002, so 2 remain. A delete
            // without the condition on the number would leave 0.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 2);
        }
        // The loans of the other items stay; only those of A002 have gone.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Borrow")), 3);
        // an item without a number: its own row only, no movement rows
        run(QStringLiteral("AssetsModify_AssetsNameDel"), QStringLiteral("1A2B3C"));
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("该资产没有进行资产借用,可以删除该资产"), QStringLiteral("删除成功")}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Dictionary WHERE ID3 = '1A2B3C'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Dictionary WHERE ID3 = '1A2B4C'")), 1);
        // The movement row with the blank number must survive: it cannot be told which of the
        // unnumbered items it belongs to, and deleting by DID = '' would take it away.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Procure WHERE DID = ''")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Bad WHERE DID = ''")), 1);
        QVERIFY(m->T->GetNodeIndex("1A2B4C"));
        // with asset numbers shown the log names the item by the node's text
        m->menuItem("Assets_Show")->trigger();
        run(QStringLiteral("AssetsModify_AssetsNameDel"), QStringLiteral("1A2B2C"));
        // Several deletes have been logged by now, so the newest row is picked by descending ID.
        // With numbers shown the memo reads [A004]扫描仪, where deletes() expects plain 扫描仪 for the
        // same node.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Memo FROM Log WHERE Type = '删除' ORDER BY ID DESC")).toString(),
                 QStringLiteral("【删除】 资产名称:[A004]扫描仪"));
    }

    void openLoanOfADepartedEmployeeGoesWithTheEmployee()
    {
        // no loan node hangs under a departed employee: the longer question,
        // then the open loan goes with the employee; the item keeps its state
        const QVariant state = Db::scalar(QStringLiteral("SELECT Borrow FROM Dictionary WHERE ID = 'A001'"));
        // Employee 4 has an open loan of A001, yet the command is not refused as it is for
        // employee 1, whose loan has a node in the tree.
        run(QStringLiteral("AssetsModify_EmployeeDel"), QStringLiteral("4F"));
        QCOMPARE(ui->texts(), QStringList({kEmployeeLoans, QStringLiteral("删除成功")}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Employee WHERE ID = 4")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Borrow WHERE EID = 4")), 0);
        // The loan of employee 1 is untouched, so the loans are deleted by employee.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Borrow WHERE EID = 1")), 1);
        // The item's Borrow value is compared with the one read before the command: deleting the
        // employee does not mark the item as returned.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Borrow FROM Dictionary WHERE ID = 'A001'")), state);
        QVERIFY(!m->T->GetNodeIndex("4F"));
        QCOMPARE(logRows(), 1);
    }

    void openLoanOfADepartedEmployeeGoesWithTheItem()
    {
        // an item lent to a departed employee has no loan node: the longer
        // question, then the loans go with it
        Db::exec(QStringLiteral("DELETE FROM Borrow WHERE ID = 1"));
        // Loan 1 is what makes this item refuse in childrenInTheTree(). With its row deleted and
        // the tree rebuilt, only the loan to the departed employee is left, and the item can be
        // deleted after the longer question.
        refresh();
        run(QStringLiteral("AssetsModify_AssetsNameDel"), QStringLiteral("1A1B1C"));
        QCOMPARE(ui->texts(), QStringList({kAssetLoans, QStringLiteral("删除成功")}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Borrow WHERE AID = 'A001'")), 0);
    }

    void anotherClerkAddedAChild_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<RowWriter>("write");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("kept");
        // Builds a writer for one loan of A004 to employee 3. The status is captured by value
        // because the writer runs long after this method has returned. Status 1 is a loan and 2 an
        // issue, and since the row names both the item and the employee, it serves the rows for
        // either.
        const auto loanOfA004 = [](int status) {
            return RowWriter([status] {
                Rows::loan({.id = 50, .asset = QStringLiteral("A004"), .employee = 3, .status = status, .proxy = 3,
                            .borrowDate = QDate(2024, 5, 1), .returnDate = QDate(2024, 6, 1)});
            });
        };
        QTest::newRow("minor class under the major")
            << "AssetsModify_AssetsDel" << "2A" << RowWriter([] {
                   Rows::minorClass({.id1 = QStringLiteral("2A"), .id2 = QStringLiteral("2A1B"), .name = QStringLiteral("轿车")});
               })
            << "该资产大类有子项,不能删除" << "SELECT COUNT(*) FROM Dictionary WHERE ID1 = '2A'";
        QTest::newRow("item under the minor")
            << "AssetsModify_TypeDel" << "1A3B" << RowWriter([] {
                   Rows::item({.id2 = QStringLiteral("1A3B"), .id3 = QStringLiteral("1A3B1C"), .id = QStringLiteral("A100"),
                               .name = QStringLiteral("新")});
               })
            << "该资产小类有子项,不能删除" << "SELECT COUNT(*) FROM Dictionary WHERE ID2 = '1A3B'";
        QTest::newRow("loan of the item") << "AssetsModify_AssetsNameDel" << "1A2B2C" << loanOfA004(1)
                                          << "该资产没有归还,不能删除"
                                          << "SELECT COUNT(*) FROM Dictionary WHERE ID3 = '1A2B2C'";
        QTest::newRow("issue of the item") << "AssetsModify_AssetsNameDel" << "1A2B2C" << loanOfA004(2)
                                           << "该资产没有归还,不能删除" << "SELECT COUNT(*) FROM Borrow WHERE AID = 'A004'";
        QTest::newRow("employee in the department")
            << "AssetsModify_BranchDel" << "4E" << RowWriter([] {
                   Rows::employee({.id = 60, .name = QStringLiteral("新人"), .branch = 4, .sex = QStringLiteral("男")});
               })
            << "该部门有子项,不能删除" << "SELECT COUNT(*) FROM Branch WHERE ID = 4";
        QTest::newRow("department under the department")
            << "AssetsModify_BranchDel" << "4E" << RowWriter([] {
                   // The father is given as the text "04" for department 4, not as the bare
                   // number.
                   Rows::department({.id = 61, .name = QStringLiteral("下级"), .father = QStringLiteral("04")});
               })
            << "该部门有子项,不能删除" << "SELECT COUNT(*) FROM Branch WHERE ID = 4";
        QTest::newRow("loan of the employee") << "AssetsModify_EmployeeDel" << "3F" << loanOfA004(1)
                                              << "该员工有资产没有归还,不能删除"
                                              << "SELECT COUNT(*) FROM Employee WHERE ID = 3";
    }
    // The other clerk's row arrives between the question and the answer, so the check made before
    // the question has already passed. The refusal proves that the command checks again after the
    // answer, and that the second check reads the database, because the tree still lacks the new
    // row.
    void anotherClerkAddedAChild()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(RowWriter, write);
        QFETCH(QString, refusal);
        QFETCH(QString, kept);
        // the tree was built, the question is asked, and then the other
        // clerk's row comes in
        qint64 before = -1;
        // The hook runs while the question is open. It counts only after writing, so the new row
        // is part of the expected number. If it never ran, before would stay -1, which no count
        // can equal.
        ui->whileAsking = [&] {
            write();
            before = count(kept);
        };
        m->T->setCurrentItem(m->T->GetNodeIndex(node));
        ui->clear();
        m->menuItem(item)->trigger();
        QCOMPARE(ui->texts().size(), 2);
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Question);
        QCOMPARE(ui->lastText(), refusal);
        QCOMPARE(ui->messages[1].icon, Ui::Icon::Exclamation);
        QCOMPARE(count(kept), before);
        QVERIFY(m->T->GetNodeIndex(node));
        QCOMPARE(logRows(), 0);
    }

    // the same rows there already when the command runs, after the tree was
    // built: refused before the question (an issue is no child: the longer
    // question follows, and the issue goes with the item)
    void childAddedSinceTheBuild_data() { anotherClerkAddedAChild_data(); }
    // Takes the rows of anotherClerkAddedAChild() but writes before the command starts, so the
    // first check meets the new row and the refusal is the only message.
    void childAddedSinceTheBuild()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(RowWriter, write);
        QFETCH(QString, refusal);
        QFETCH(QString, kept);
        write();
        const qint64 before = count(kept);
        run(item, node);
        // The one row whose outcome depends on the moment: an issue that is there before the
        // question is covered by the longer text and deleted with the item, while one that arrives
        // during the question is refused, as the clerk was never told of it. Its query counts the
        // Borrow rows of A004, hence 0 afterwards.
        if (QLatin1String(QTest::currentDataTag()) == QLatin1String("issue of the item")) {
            QCOMPARE(ui->texts(), QStringList({kAssetLoans, QStringLiteral("删除成功")}));
            QCOMPARE(count(kept), 0);
            return;
        }
        QCOMPARE(ui->texts(), QStringList({refusal}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Exclamation);
        QCOMPARE(count(kept), before);
        QVERIFY(m->T->GetNodeIndex(node));
        QCOMPARE(logRows(), 0);
    }

    // two clerks at once: the other clerk's command holds its locks while
    // the delete runs; the delete waits for them and then refuses, so no
    // loan, employee, department or class is left under a deleted record
    void secondClerkAddsAChildMeanwhile_data()
    {
        // Each query here must count exactly 1 at the end, the record that was to be deleted.
        // Where a class gains a child in the same table, the condition on Grade leaves the child
        // out: 2A alone has Grade 1, and the added minor class does not.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::addColumn<ClerkWork>("work");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("kept");
        QTest::newRow("lending of the item")
            << "AssetsModify_AssetsNameDel" << "1A2B2C"
            << ClerkWork([](QSqlDatabase db) { Clerk::lend(db, QStringLiteral("A004"), 3); })
            << "该资产没有归还,不能删除" << "SELECT COUNT(*) FROM Dictionary WHERE ID3 = '1A2B2C'";
        QTest::newRow("lending to the employee")
            << "AssetsModify_EmployeeDel" << "3F"
            << ClerkWork([](QSqlDatabase db) { Clerk::lend(db, QStringLiteral("A004"), 3); })
            << "该员工有资产没有归还,不能删除" << "SELECT COUNT(*) FROM Employee WHERE ID = 3";
        QTest::newRow("employee added to the department")
            << "AssetsModify_BranchDel" << "4E" << ClerkWork([](QSqlDatabase db) { Clerk::addEmployee(db, 4); })
            << "该部门有子项,不能删除" << "SELECT COUNT(*) FROM Branch WHERE ID = 4";
        QTest::newRow("department added under the department")
            << "AssetsModify_BranchDel" << "4E" << ClerkWork([](QSqlDatabase db) { Clerk::addDepartment(db, 4); })
            << "该部门有子项,不能删除" << "SELECT COUNT(*) FROM Branch WHERE ID = 4";
        QTest::newRow("minor class added under the major")
            << "AssetsModify_AssetsDel" << "2A"
            << ClerkWork([](QSqlDatabase db) { Clerk::addMinorClass(db, QStringLiteral("2A")); })
            << "该资产大类有子项,不能删除" << "SELECT COUNT(*) FROM Dictionary WHERE ID1 = '2A' AND Grade = 1";
        QTest::newRow("item added under the minor")
            << "AssetsModify_TypeDel" << "1A3B"
            << ClerkWork([](QSqlDatabase db) {
                   Clerk::addItem(db, QStringLiteral("1A3B"), QStringLiteral("A100"), QStringLiteral("新"));
               })
            << "该资产小类有子项,不能删除" << "SELECT COUNT(*) FROM Dictionary WHERE ID2 = '1A3B' AND Grade = 2";
    }
    void secondClerkAddsAChildMeanwhile()
    {
        QFETCH(QString, item);
        QFETCH(QString, node);
        QFETCH(ClerkWork, work);
        QFETCH(QString, refusal);
        QFETCH(QString, kept);
        // The second clerk's work runs in its own open transaction while the lambda runs the
        // delete command. What comes back tells whether that work failed and whether the delete
        // had to wait for it.
        const Race race = raceSecondClerkFirst(*set, work, [&] { run(item, node); });
        // Checked first, because if the other clerk's insert had failed there would be no child,
        // and the results below would say nothing about locking.
        QCOMPARE(race.secondError, QString());
        // Waiting is asserted for PostgreSQL alone; with the other kinds of database the test
        // relies on the outcome, which must be the same refusal.
        if (set->kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
        // asked before the other clerk's commit, refused after it
        QCOMPARE(ui->texts().size(), 2);
        QCOMPARE(ui->lastText(), refusal);
        QCOMPARE(count(kept), 1);
        QVERIFY(m->T->GetNodeIndex(node));
        QCOMPARE(logRows(), 0);
    }

    // The record vanishes behind the tree's back, and the two commands notice it at different
    // points. For the employee the question still comes and the missing row is reported after it;
    // for the item the report is the only message.
    void recordGoneMeanwhile()
    {
        Db::exec(QStringLiteral("DELETE FROM Employee WHERE ID = 3"));
        run(QStringLiteral("AssetsModify_EmployeeDel"), QStringLiteral("3F"));
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("该员工没有进行资产借用,可以删除该员工"),
                                           QStringLiteral("该员工已经不存在")}));
        // The report does not rebuild the tree, so the node of the missing employee is still
        // there.
        QVERIFY(m->T->GetNodeIndex("3F"));
        Db::exec(QStringLiteral("DELETE FROM Dictionary WHERE ID3 = '1A2B2C'"));
        run(QStringLiteral("AssetsModify_AssetsNameDel"), QStringLiteral("1A2B2C"));
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("该资产已经不存在")}));
        // A delete that found no record must not be logged, so both attempts together leave the
        // count at 0.
        QCOMPARE(logRows(), 0);
    }
};

LARKSPAN_DB_TEST_MAIN(TestTreeDelete)
#include "test_treedelete.moc"
