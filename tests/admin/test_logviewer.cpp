// The operation-log viewer: its time window and conditions, the count, the
// module list of each edition, and deleting exactly the rows it shows.
#include "TestSupport.h"
#include "Rows.h"

#include "admin/LogQuery.h"
#include "admin/frmLog.h"
#include "common/mdlDbConn.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

using Fixture::RecordingUi;
using Fixture::TestAccountSet;
namespace Rows = Fixture::Rows;

namespace {

// The fixed clock for tests that need exact bounds. With it the viewer opens on 2024-05-09
// 12:00:00 to 2024-05-10 12:00:00, so a row one second off either end can be placed precisely.
const QDateTime kNow(QDate(2024, 5, 10), QTime(12, 0, 0));

// Writes straight to the Log table instead of through WriteLog, because a test must choose the
// time, computer and type itself. The defaults give rows that differ in user and time alone, so a
// caller names a further column just when its condition is under test.
void logRow(const QString& user, const QDateTime& at, const QString& module = QStringLiteral("资产管理"),
            const QString& computer = QStringLiteral("PC01"), const QString& type = QStringLiteral("增加"),
            const QString& memo = QStringLiteral("【增加】 资产名称:电脑"))
{
    Rows::insert(QStringLiteral("Log"), {{"Users", user}, {"LTime", at}, {"ComputerName", computer},
                                         {"ModuleName", module}, {"Type", type}, {"Memo", memo}});
}

// the users of the rows the grid lists, top to bottom
QStringList listedUsers(frmLog& w)
{
    // Reads through the view's own model, column 1, so the order compared is the order the grid
    // shows.
    QStringList out;
    for (int r = 0; r < w.dbItem->model()->rowCount(); ++r)
        out << w.dbItem->model()->index(r, 1).data().toString();
    return out;
}

// n rows logged a second apart before kNow, "u0" the newest
void logRows(int n)
{
    // One transaction spans the whole batch, which runs to more than two pages of rows, and the
    // commit must come before a viewer queries them.
    Db::Transaction tx;
    // The first row inserted has the latest time: i = 0 gives 11:59:59, i = 1 gives 11:59:58.
    // Insertion order and time order are therefore opposite. n must stay under the 86400 seconds
    // of the default window or the oldest rows fall outside it.
    for (int i = 0; i < n; ++i)
        logRow(QStringLiteral("u%1").arg(i), kNow.addSecs(-i - 1));
    tx.commit();
}

// the viewer on screen with the result of its query
void showResult(frmLog& w)
{
    // The view needs a size and must be visible before it lays out rows and scrolls, so the paging
    // tests go through here rather than clicking the query button on a hidden window.
    w.resize(900, 600);
    w.show();
    w.cmdQuery->click();
}

// Counts the whole table whatever the viewer's window and conditions are, so it also notices rows
// that a deletion should have left alone or a log entry that should not have been written.
qint64 logCount() { return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toLongLong(); }

} // namespace

// The tests declare the account set first, then the recording ui, then the viewer. Locals are
// destroyed in reverse, so the window goes while its database and ui still exist; keep that order
// in new tests.
class TestLogViewer : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before each data row. Edition is a global that moduleListOfEachEdition changes, so
        // it is put back to 1 here and no test inherits the edition of the one before.
        Fixture::loginWithAllRights();
        Edition = 1;
    }

    void moduleListOfEachEdition_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("modules");
        const QStringList system = {"系统登录", "修改密码", "用户权限", "数据备份恢复"};
        const QStringList assets = QStringList{"资产报废登记", "资产采购登记", "资产管理", "资产借领还", "资产维修登记",
                                               "员工管理",     "员工状态管理", "存放位置设置", "计量单位设置",
                                               "资产用途设置", "职务设置",     "供应商管理"} +
                                   system;
        QTest::newRow("asset edition 1") << 1 << assets;
        QTest::newRow("asset edition 2") << 2 << assets;
        QTest::newRow("personnel edition") << 3 << QStringList{"员工管理", "员工状态管理", "职务设置"} + system;
        // The full suite puts its 24 extra modules between the twelve asset and personnel entries
        // and the four system ones. mid(0, 12) drops the system entries so that they can be
        // appended last, which gives 12 + 24 + 4 = 40.
        QStringList full = assets.mid(0, 12);
        full << "行政发文" << "公司文件" << "会议文件" << "合同文件" << "外来文件" << "车辆信息" << "出车记录"
             << "车辆费用" << "投保记录" << "维修记录" << "加班记录" << "检查记录" << "请假记录" << "报销费用"
             << "来访登记" << "来往信函" << "票务管理" << "电话费用" << "工作计划" << "宿舍管理" << "通讯录"
             << "钥匙管理" << "食堂管理" << "常用网址";
        QTest::newRow("full suite") << 0 << full + system;
    }
    void moduleListOfEachEdition()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, modules);
        TestAccountSet set;
        RecordingUi ui;
        // Must precede the construction of the viewer: the list is compared right after it, with
        // no call in between that could fill it again.
        Edition = edition;
        frmLog w;
        QStringList items;
        for (int i = 0; i < w.cmbModuleName->count(); ++i)
            items << w.cmbModuleName->itemText(i);
        // The comparison covers order as well as content. The box then has to stand empty, since
        // an entry chosen beforehand would act as a condition on the first query.
        QCOMPARE(items, modules);
        QCOMPARE(w.cmbModuleName->currentText(), QString());
    }

    // opens on yesterday-now to today-now; both ends are included to the second
    void listsTheLastDayNewestFirst()
    {
        TestAccountSet set;
        RecordingUi ui;
        // Set before the viewer is built, because its date and time boxes take their opening
        // values from this clock.
        ui.clock = kNow;
        Rows::insert(QStringLiteral("Users"), {{"Name", QStringLiteral("小李")}});
        logRow("早一秒", kNow.addDays(-1).addSecs(-1));
        logRow("开始", kNow.addDays(-1));
        logRow("中间", kNow.addSecs(-3600));
        logRow("结束", kNow);
        logRow("晚一秒", kNow.addSecs(1));
        frmLog w;
        // Attached before the query so that it watches the model change from empty to filled; a
        // breach of the model rules is reported as a test failure.
        QAbstractItemModelTester tester(&w.model());
        QCOMPARE(w.DTP1->date(), kNow.date().addDays(-1));
        QCOMPARE(w.DTP3->date(), kNow.date());
        QCOMPARE(w.DTP2->time(), kNow.time());
        QCOMPARE(w.DTP4->time(), kNow.time());
        // The name comes from the Users table, not from the log: no row logged here belongs to
        // this user.
        QCOMPARE(w.cmbUser->findText(QStringLiteral("小李")) >= 0, true);
        QCOMPARE(w.cmbUser->currentText(), QString());
        w.cmdQuery->click();
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(listedUsers(w), (QStringList{"结束", "中间", "开始"}));
        QCOMPARE(w.stbItem_1->text(), QStringLiteral("共查到3条数据"));
        QCOMPARE(w.dbItem->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("日志内容"));
        QCOMPARE(w.dbItem->model()->index(0, 2).data().toString(), QStringLiteral("2024-05-10 12:00:00"));
        // Widths are given in twips, 15 to a pixel, so 10005 twips become 667 pixels.
        QCOMPARE(w.dbItem->columnWidth(6), 10005 / 15);
    }

    // a row the program logged a moment ago is in the window it opens on
    void listsARowLoggedJustNow()
    {
        TestAccountSet set;
        RecordingUi ui;
        ComputerName = QStringLiteral("PC-9");
        {
            // The inner block ends the transaction before the viewer opens, so the query reads a
            // committed row.
            Db::Transaction tx;
            WriteLog(QStringLiteral("系统登录"), QStringLiteral("【登录】 用户名称:管理员"));
            tx.commit();
        }
        frmLog w;
        w.cmdQuery->click();
        QCOMPARE(listedUsers(w), QStringList{"管理员"});
        // WriteLog is given a module and a text but no type. The type column still shows 登录, the
        // word in brackets at the head of the text.
        QCOMPARE(w.dbItem->model()->index(0, 5).data().toString(), QStringLiteral("登录"));
    }

    void conditions_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("listed");
        // An empty text means no condition. The three rows lie 30, 20 and 10 seconds before the
        // clock, so the unfiltered list runs from O'Brien back to 甲.
        QTest::newRow("none") << "" << "" << "" << "" << QStringList{"O'Brien", "乙", "甲"};
        QTest::newRow("operator") << "甲" << "" << "" << "" << QStringList{"甲"};
        // An apostrophe would end an SQL literal if the name were pasted into the statement as it
        // stands, so this row fails if the condition is ever built that way.
        QTest::newRow("operator with a quote") << "O'Brien" << "" << "" << "" << QStringList{"O'Brien"};
        QTest::newRow("module") << "" << "员工管理" << "" << "" << QStringList{"乙"};
        QTest::newRow("computer") << "" << "" << "PC02" << "" << QStringList{"O'Brien"};
        QTest::newRow("type") << "" << "" << "" << "删除" << QStringList{"乙"};
        // The conditions must all hold together. 甲 also has PC01, by default, and would be listed
        // too if any one match were enough.
        QTest::newRow("all four") << "乙" << "员工管理" << "PC01" << "删除" << QStringList{"乙"};
        // The text is on the module list, so it passes the check for unknown names and the query
        // really runs. The row logged under 数据备份 has a different module text and does not match.
        QTest::newRow("a module no row has") << "" << "数据备份恢复" << "" << "" << QStringList{};
    }
    void conditions()
    {
        QFETCH(QString, user);
        QFETCH(QString, module);
        QFETCH(QString, computer);
        QFETCH(QString, type);
        QFETCH(QStringList, listed);
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = kNow;
        logRow("甲", kNow.addSecs(-30));
        logRow("乙", kNow.addSecs(-20), "员工管理", "PC01", "删除", "【删除】 姓名:张三");
        logRow("O'Brien", kNow.addSecs(-10), "数据备份", "PC02", "备份", "【备份】");
        frmLog w;
        w.cmbUser->setEditText(user);
        w.cmbModuleName->setEditText(module);
        w.txtComputerName->setText(computer);
        w.cmbType->setEditText(type);
        w.cmdQuery->click();
        // An empty result is told in a message, and the status text still gets its count, here
        // 共查到0条数据.
        if (listed.isEmpty()) {
            QCOMPARE(ui.texts(), QStringList{"没有检索到符合条件的数据"});
            QCOMPARE(w.dbItem->model()->rowCount(), 0);
        } else {
            QVERIFY(ui.messages.isEmpty());
            QCOMPARE(listedUsers(w), listed);
        }
        QCOMPARE(w.stbItem_1->text(), QStringLiteral("共查到%1条数据").arg(listed.size()));
    }

    void refusesATextNotInItsList_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("module") << "印章管理" << "" << "模块名称不存在,请重新选择输入";
        QTest::newRow("type") << "" << "套帐" << "操作类型不存在,请重新选择输入";
    }
    void refusesATextNotInItsList()
    {
        QFETCH(QString, module);
        QFETCH(QString, type);
        QFETCH(QString, message);
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = kNow;
        // This row lies in the window, so a query run in spite of the bad text would have
        // something to show. The unloaded model and the empty status text prove that the check
        // comes before the query.
        logRow("甲", kNow.addSecs(-30));
        frmLog w;
        w.cmbModuleName->setEditText(module);
        w.cmbType->setEditText(type);
        w.cmdQuery->click();
        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.messages.first().icon, Ui::Icon::Exclamation);
        QVERIFY(!w.model().loaded());
        QCOMPARE(w.stbItem_1->text(), QString());
    }

    // 删除日志 deletes the rows of the query shown, not what the boxes hold
    // since; it logs nothing, and the grid then shows no rows
    void deletesTheRowsShown()
    {
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = kNow;
        logRow("甲", kNow.addSecs(-30));
        logRow("乙", kNow.addSecs(-20));
        logRow("甲", kNow.addDays(-3));   // outside the window
        frmLog w;
        QVERIFY(!w.cmdDel->isEnabled());
        w.cmbUser->setEditText(QStringLiteral("甲"));
        w.cmdQuery->click();
        QCOMPARE(listedUsers(w), QStringList{"甲"});
        // It matches the user and the time window of the query shown, so a deletion that merely
        // repeated those conditions would take it as well. It has to survive.
        logRow("甲", kNow.addSecs(-5));   // logged after the query: not shown
        w.cmbUser->setEditText(QStringLiteral("乙"));
        w.DTP1->setDate(kNow.date().addDays(-10));

        // Just one answer is queued. The first click is cancelled and leaves all four rows; the
        // second finds the queue empty and the deletion goes ahead.
        ui.answers.enqueue(Ui::Answer::Cancel);
        w.cmdDel->click();
        QCOMPARE(logCount(), 4);
        QCOMPARE(listedUsers(w), QStringList{"甲"});

        w.cmdDel->click();
        QCOMPARE(ui.texts(), (QStringList{"是否删除日志信息", "是否删除日志信息"}));
        QCOMPARE(ui.messages.last().buttons, Ui::Buttons::OkCancel);
        // Of the three 甲 rows one was shown and is gone, which leaves the one from three days ago
        // and the late one. With 乙 that makes three rows in total, so the deletion added no log
        // entry either.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Users = ?"), {QStringLiteral("乙")}).toInt(), 1);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Users = ?"), {QStringLiteral("甲")}).toInt(), 2);
        QCOMPARE(logCount(), 3);
        QCOMPARE(w.dbItem->model()->rowCount(), 0);
        // The status text keeps the count of the query although the grid is now empty.
        QCOMPARE(w.stbItem_1->text(), QStringLiteral("共查到1条数据"));
        QVERIFY(!w.cmdDel->isEnabled());
    }

    void clearEmptiesTheTextsOnly()
    {
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = kNow;
        frmLog w;
        w.cmbUser->setEditText(QStringLiteral("甲"));
        w.txtComputerName->setText(QStringLiteral("PC"));
        w.cmbModuleName->setEditText(QStringLiteral("员工管理"));
        w.cmbType->setEditText(QStringLiteral("增加"));
        // A date far from the opening one, so that a clear which reset the window to the clock
        // would be noticed.
        w.DTP1->setDate(QDate(2020, 1, 1));
        w.cmdClearQuery->click();
        for (QComboBox* c : {w.cmbUser, w.cmbModuleName, w.cmbType})
            QCOMPARE(c->currentText(), QString());
        QCOMPARE(w.txtComputerName->text(), QString());
        QCOMPARE(w.DTP1->date(), QDate(2020, 1, 1));
    }

    // many pages of rows: every row reads back, the last one too
    void readsALongResultPageByPage()
    {
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = kNow;
        // Two full pages and a short third one of 17 rows, which covers the page borders and an
        // incomplete last page.
        const int n = LogModel::kPageRows * 2 + 17;
        logRows(n);
        frmLog w;
        QAbstractItemModelTester tester(&w.model());
        showResult(w);
        QCOMPARE(w.model().count(), qint64(n));
        w.dbItem->scrollToBottom();
        QApplication::processEvents();
        // The top row is the one inserted last, u(n-1), and u0 stands at the bottom. Row kPageRows
        // is the first of the second page, where an offset wrong by one would show a neighbour's
        // name.
        QCOMPARE(w.model().text(n - 1, 1), QStringLiteral("u0"));
        QCOMPARE(w.model().text(0, 1), QStringLiteral("u%1").arg(n - 1));
        QCOMPARE(w.model().text(LogModel::kPageRows, 1), QStringLiteral("u%1").arg(n - 1 - LogModel::kPageRows));
    }

    // a page wanted while another window reads rows row by row waits for
    // that reading to end: the reading keeps every row, the grid then shows
    // the page
    void aPageWaitsForAReadingInProgress()
    {
        TestAccountSet set;
        RecordingUi ui;
        ui.clock = kNow;
        const int n = LogModel::kPageRows * 2 + 17;
        logRows(n);
        frmLog w;
        QAbstractItemModelTester tester(&w.model());
        showResult(w);
        QCOMPARE(w.model().count(), qint64(n));
        const int last = n - 1;
        int outerRows = 0;
        // A value the model would not return, so that an empty text read during the callback can
        // be told from a callback that never got that far.
        QString shownDuring = QStringLiteral("unset");
        Db::forEachRow(QStringLiteral("SELECT ID FROM Log ORDER BY ID"), {}, [&](const QSqlQuery&) {
            // Acts once, on the fifth row, when the outer reading is under way and most of its
            // rows are still to come.
            if (++outerRows != 5)
                return;
            // the clerk scrolls to the end while the other window reads
            w.dbItem->scrollToBottom();
            QApplication::processEvents();
            shownDuring = w.model().text(last, 1);
        });
        // The outer reading must have seen all n rows, undisturbed by the scroll in its middle.
        // The wanted cell was empty at that moment: the model answers with no text instead of
        // starting a second reading.
        QCOMPARE(outerRows, n);
        QCOMPARE(shownDuring, QString());
        // The page arrives later through the event loop, so this retries while events run instead
        // of comparing at once.
        QTRY_COMPARE(w.dbItem->model()->index(last, 1).data().toString(), QStringLiteral("u0"));
        QCOMPARE(ui.texts(), QStringList());
    }
};

LARKSPAN_DB_TEST_MAIN(TestLogViewer)
#include "test_logviewer.moc"
