// The departure register: the grid and the fields that follow its current
// row, 离职 refused while a lent asset is out (checked inside the write),
// 在职 writing the status alone, the delete of an employee who never
// borrowed, the level, and the tree rebuilt when the window closes.
#include "LogRows.h"
#include "MainWindowRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "personnel/frmEmployee.h"

#include "common/GridModel.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace Fixture;

namespace {

// The column name goes into the SQL as text because a bound parameter can stand for a value but
// not for a name; the ID is bound. The tests read the table through this, so a save is checked
// against the database and not against the grid's own copy.
QVariant stored(const QString& column, qint64 id)
{
    return Db::scalar(QStringLiteral("Select %1 From Employee Where ID=?").arg(column), {id});
}

// the grid row of an employee; -1 when the grid does not list it
int rowOf(const frmEmployee& w, qint64 id)
{
    // The bound is recordCount, the number of real records. The first match is returned, so the
    // result is also the row number in the current sort order and changes when a save moves the
    // employee to the other group.
    for (int r = 0; r < w.model->recordCount(); ++r)
        if (w.model->text(r, Departure::ColId).toLongLong() == id)
            return r;
    return -1;
}

// Makes an employee current with a real mouse click, so the window's own click handling runs as
// well as the change of row.
void choose(frmEmployee& w, qint64 id)
{
    // The row is looked up at the time of the click, since a refill may have moved the employee
    // since the last call.
    const int r = rowOf(w, id);
    QVERIFY(r >= 0);
    // An item view takes its mouse events on the viewport, and visualRect is in viewport
    // coordinates. Column 3, the name, is the target; a column of zero width such as column 1
    // would have no area to click.
    QTest::mouseClick(w.M->viewport(), Qt::LeftButton, {}, w.M->visualRect(w.model->index(r, 3)).center());
    QCOMPARE(w.M->currentIndex().row(), r);
}

} // namespace

// QtTest calls init before and cleanup after each test function and each data row, so every case
// starts from a freshly filled company and its own window. Most tests make the window through
// open(); the last one lets the main window make it.
class TestDepartures : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowRun> run;
    // Declared after run, so it is destroyed first even without cleanup: members go in reverse
    // order of declaration.
    std::unique_ptr<frmEmployee> w;

    RecordingUi& ui() { return run->ui; }
    frmEmployee& open(int level)
    {
        // The level has to be in place before the window is built. Level 2 shows the save and
        // delete buttons; level 1 hides both, as readOnly checks.
        PopedomLevel = level;
        w = std::make_unique<frmEmployee>();
        w->show();
        // The reference stays good until the next open() or cleanup(), which destroy the window
        // behind it.
        return *w;
    }

private slots:
    void init()
    {
        run = std::make_unique<MainWindowRun>();
        loginWithAllRights();
        Rows::sampleCompany();
        for (qint64 id : {1, 2, 3, 4})
            Db::exec(QStringLiteral("Update Employee Set GID=? Where ID=?"), {QStringLiteral("G0%1").arg(id), id});
        // Employee 4 is the one departed person of the sample, and this gives him the departure
        // data the tests read back. His type is also the sole one stored, so the type box has one
        // offer.
        Db::exec(QStringLiteral("Update Employee Set DimissionDate=?, DimissionType=?, DimissionWhys=? Where ID=4"),
                 {Db::dateValue(QDate(2023, 12, 31)), QStringLiteral("辞退"), QStringLiteral("旷工")});
        run->open(1);
        // The fixed clock gives the date that DTP1 falls back to when 在职 is chosen, and so the
        // 2024-03-05 in the log texts of employed people.
        ui().clock = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    }
    void cleanup()
    {
        // The window is closed down before the run it works under. In closingRebuildsTheTree w is
        // empty and this does nothing.
        w.reset();
        run.reset();
    }

    void gridListsEmployedFirst()
    {
        frmEmployee& f = open(2);
        QCOMPARE(f.windowTitle(), QStringLiteral("员工离职管理"));
        const QStringList headers = {"ID", "编号", "工号", "姓名", "状态", "离职时间", "离职类型", "离职原因"};
        QCOMPARE(f.model->columnCount(), 8);
        for (int c = 0; c < 8; ++c)
            QCOMPARE(f.model->headerText(c), headers.at(c));
        // 编号 keeps its place and header among the eight columns but has no width, so the clerk
        // does not see it.
        QCOMPARE(f.model->columnWidthTwips(1), 0);
        QCOMPARE(f.model->recordCount(), 4);
        const QStringList names = {"张三", "李四", "王五", "赵六"};
        for (int r = 0; r < 4; ++r) {
            // Employees 1 to 3 are employed and 4 has left, so the sorted rows 0 to 3 read 1 to 4
            // in this column.
            QCOMPARE(f.model->text(r, 0), QString::number(r + 1));
            QCOMPARE(f.model->text(r, 3), names.at(r));
        }
        QCOMPARE(f.model->text(3, 4), QStringLiteral("离职"));
        QCOMPARE(f.model->text(3, 5), QStringLiteral("2023-12-31"));
        QCOMPARE(f.model->text(0, 4), QStringLiteral("在职"));
        // the fields show the first row, the departure fields hidden for 在职
        QCOMPARE(f.txtName->text(), QStringLiteral("张三"));
        QCOMPARE(f.txtGid->text(), QStringLiteral("G01"));
        // isHidden is asked instead of isVisible because it tells whether the window hid this very
        // field, whatever the state of its parents.
        QVERIFY(f.DTP1->isHidden());
        QVERIFY(f.Label6->isHidden());
        // the offers are the kinds stored
        QCOMPARE(f.cmbDimissionType->count(), 1);
        // Employees 1 to 3 have no departure type, and no empty entry is offered for them.
        QCOMPARE(f.cmbDimissionType->itemText(0), QStringLiteral("辞退"));
    }

    // the fields follow the current row whether it moves by mouse or keys
    void fieldsFollowTheCurrentRow()
    {
        frmEmployee& f = open(2);
        // The keys move the current row from the first one, which the window has chosen by itself
        // on opening; three steps down from row 0 reach row 3.
        f.M->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.M, Qt::Key_Down);
        QCOMPARE(f.M->currentIndex().row(), 3);
        QCOMPARE(f.txtName->text(), QStringLiteral("赵六"));
        QCOMPARE(f.cmbStatus->currentText(), QStringLiteral("离职"));
        QVERIFY(!f.DTP1->isHidden());
        // The stored date is shown here, not the clock's day.
        QCOMPARE(f.DTP1->date(), QDate(2023, 12, 31));
        QCOMPARE(f.cmbDimissionType->currentText(), QStringLiteral("辞退"));
        QCOMPARE(f.txtDimissionWhys->text(), QStringLiteral("旷工"));
        QTest::keyClick(f.M, Qt::Key_Up);
        QCOMPARE(f.txtName->text(), QStringLiteral("王五"));
        QVERIFY(f.DTP1->isHidden());
        choose(f, 2);
        QCOMPARE(f.txtName->text(), QStringLiteral("李四"));
        // shown() must follow the click too, not just the visible boxes.
        QCOMPARE(f.shown().id, 2);
        // 在职 resets the hidden fields; 离职 shows them
        f.cmbStatus->setCurrentIndex(0);
        // Index 0 of the box is 离职 and index 1 is 在职, the same numbers Status holds in the table.
        QVERIFY(!f.txtDimissionWhys->isHidden());
        f.txtDimissionWhys->setText(QStringLiteral("x"));
        f.cmbStatus->setCurrentIndex(1);
        QVERIFY(f.txtDimissionWhys->isHidden());
        QCOMPARE(f.txtDimissionWhys->text(), QString());
        // The date had no value typed by the test, yet it ends on the clock's day: the reset sets
        // the date as well as emptying the text.
        QCOMPARE(f.DTP1->date(), QDate(2024, 3, 5));
    }

    // a click on the current row fills the fields from it again, dropping
    // what was typed over them
    void aClickOnTheCurrentRowShowsItAgain()
    {
        frmEmployee& f = open(2);
        choose(f, 4);
        QCOMPARE(f.txtDimissionWhys->text(), QStringLiteral("旷工"));
        f.txtDimissionWhys->setText(QStringLiteral("另谋高就"));
        f.cmbDimissionType->setEditText(QStringLiteral("辞职"));
        // Row 3 is already current, so this click brings no change of the current index. The
        // refill has to hang on the click itself; a handler for row changes alone would leave the
        // typed text standing.
        choose(f, 4);
        QCOMPARE(f.txtDimissionWhys->text(), QStringLiteral("旷工"));
        QCOMPARE(f.cmbDimissionType->currentText(), QStringLiteral("辞退"));
        // The typed text is dropped without a question.
        QVERIFY(ui().messages.isEmpty());
    }

    void departure_data()
    {
        // The rows below wrap their numbers in qint64 because QtTest demands the exact type
        // declared for the column.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("refused");
        // 张三 has a lent asset out; 李四 only an issue and a returned loan
        QTest::newRow("lent") << qint64(1) << true;
        QTest::newRow("issued and returned") << qint64(2) << false;
    }
    void departure()
    {
        QFETCH(qint64, id);
        QFETCH(bool, refused);
        frmEmployee& f = open(2);
        choose(f, id);
        f.cmbStatus->setCurrentIndex(0);
        f.DTP1->setDate(QDate(2024, 3, 1));
        // 主动离职 is not among the offers, which hold just 辞退. The box is editable, so the new text
        // is taken and, as checked below, saved.
        f.cmbDimissionType->setCurrentText(QStringLiteral("主动离职"));
        f.txtDimissionWhys->setText(QStringLiteral("合同到期"));
        // Counted just before the press, so that a refused save can be shown to have logged
        // nothing.
        const qint64 logs = LogRows::count();
        ui().clear();
        // pressed twice in a hurry: saved once
        if (refused)
            f.cmdOk->click();
        else
            Controls::pressTwice(f.cmdOk);
        if (refused) {
            // Comparing the whole list also proves that no 保存完毕 came with the refusal.
            QCOMPARE(ui().texts(), QStringList{QStringLiteral("该员工还有资产没有归还,不能设置离职")});
            QCOMPARE(ui().messages.first().icon, Ui::Icon::Exclamation);
            // Status 1 is 在职: the refused write left the row as it was.
            QCOMPARE(stored(QStringLiteral("Status"), id).toLongLong(), 1);
            QCOMPARE(LogRows::count(), logs);
            return;
        }
        // One message for two presses: the second press neither saved nor complained.
        QCOMPARE(ui().texts(), QStringList{QStringLiteral("保存完毕")});
        QCOMPARE(ui().messages.first().icon, Ui::Icon::Information);
        QCOMPARE(stored(QStringLiteral("Status"), id).toLongLong(), 0);
        QCOMPARE(Db::toDate(stored(QStringLiteral("DimissionDate"), id)), QDate(2024, 3, 1));
        QCOMPARE(stored(QStringLiteral("DimissionType"), id).toString(), QStringLiteral("主动离职"));
        QCOMPARE(stored(QStringLiteral("DimissionWhys"), id).toString(), QStringLiteral("合同到期"));
        // The text names the employee by 工号 and 姓名 and then gives the fields as saved, with the
        // date as yyyy-MM-dd.
        QCOMPARE(LogRows::last(), QStringLiteral("员工离职管理|修改|【修改】 工号:G02 姓名:李四 状态:离职 离职日期:2024-03-01 "
                                                 "离职类型:主动离职 离职原因:合同到期"));
        // 李四 moved to the departed group, before 赵六; the fields stay on 李四
        QCOMPARE(rowOf(f, 2), 2);
        // 李四 was in row 1 before the save. With 张三 and 王五 left as employed he comes to row 2, so
        // the window has to find him again after the refill; keeping the old row number would show
        // 王五.
        QCOMPARE(f.M->currentIndex().row(), 2);
        QCOMPARE(f.txtName->text(), QStringLiteral("李四"));
        QCOMPARE(f.cmbStatus->currentText(), QStringLiteral("离职"));
        QCOMPARE(f.txtDimissionWhys->text(), QStringLiteral("合同到期"));
    }

    // 在职 writes Status alone: the earlier departure data stays
    void backToWork()
    {
        frmEmployee& f = open(2);
        choose(f, 4);
        // Choosing 在职 hides the departure fields and resets them, which decides what the log below
        // can say.
        f.cmbStatus->setCurrentIndex(1);
        f.cmdOk->click();
        QCOMPARE(ui().lastText(), QStringLiteral("保存完毕"));
        QCOMPARE(stored(QStringLiteral("Status"), 4).toLongLong(), 1);
        QCOMPARE(stored(QStringLiteral("DimissionType"), 4).toString(), QStringLiteral("辞退"));
        // The log is built from the fields as they stand, not from the stored row: the date is the
        // clock's day and type and reason are empty, while the table still holds 2023-12-31, 辞退
        // and 旷工.
        QCOMPARE(LogRows::last(), QStringLiteral("员工离职管理|修改|【修改】 工号:G04 姓名:赵六 状态:在职 离职日期:2024-03-05 "
                                                 "离职类型: 离职原因:"));
        const int r = rowOf(f, 4);
        QCOMPARE(r, 3);   // employed now, last by ID among the employed
        QCOMPARE(f.model->text(r, 4), QStringLiteral("在职"));
        // The grid shows the stored departure data whatever the status is.
        QCOMPARE(f.model->text(r, 5), QStringLiteral("2023-12-31"));
        QCOMPARE(f.model->text(r, 7), QStringLiteral("旷工"));
    }

    void employeeGoneMeanwhile()
    {
        frmEmployee& f = open(2);
        choose(f, 3);
        // Removed behind the window's back: the grid still lists 王五 and the fields still show him,
        // so only the save can notice.
        Db::exec(QStringLiteral("Delete From Employee Where ID=3"));
        const qint64 logs = LogRows::count();
        f.cmdOk->click();
        // The failure is reported under the name of the handler it came from, and the message
        // replaces 保存完毕.
        QCOMPARE(ui().lastText(), QStringLiteral("cmdOk_Click的错误为:该员工已经不存在"));
        QCOMPARE(LogRows::count(), logs);
    }

    void deleting_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<Ui::Answer>("answer");
        QTest::addColumn<bool>("deleted");
        // 李四's loans are returned or issued: any loan row refuses unasked
        QTest::newRow("loan rows") << qint64(2) << Ui::Answer::Ok << false;
        // 王五 stands in the EID1 column of a loan but in no loan as the borrower, and that does not
        // hold up his delete.
        QTest::newRow("proxy only") << qint64(3) << Ui::Answer::Ok << true;
        QTest::newRow("cancelled") << qint64(3) << Ui::Answer::Cancel << false;
    }
    void deleting()
    {
        QFETCH(qint64, id);
        QFETCH(Ui::Answer, answer);
        QFETCH(bool, deleted);
        // 王五 borrowed for 张三 only
        Db::exec(QStringLiteral("Update Borrow Set EID1=3 Where ID=1"));
        // Given to every case so that the count further down can show what a delete does to an
        // employee's certificates.
        Rows::certificate({.employee = id, .name = QStringLiteral("驾照")});
        frmEmployee& f = open(2);
        choose(f, id);
        const qint64 logs = LogRows::count();
        ui().clear();
        // For 李四 this answer stays unused, since the refusal comes before any question.
        ui().answers.enqueue(answer);
        f.cmdDel->click();
        QCOMPARE(Db::scalar(QStringLiteral("Select Count(*) From Employee Where ID=?"), {id}).toLongLong(),
                 deleted ? 0 : 1);
        // The certificate is still there even after its employee is deleted; the delete does not
        // reach into this table.
        QCOMPARE(Db::scalar(QStringLiteral("Select Count(*) From Certificate Where EID=?"), {id}).toLongLong(), 1);
        if (id == 2) {
            QCOMPARE(ui().texts(), QStringList{QStringLiteral("不能删除这个员工,该员工有资产借用记录,数据涉及到查询")});
            QCOMPARE(ui().messages.first().icon, Ui::Icon::Critical);
        } else {
            QCOMPARE(ui().messages.first().text, QStringLiteral("是否删除这个员工"));
            QCOMPARE(ui().messages.first().buttons, Ui::Buttons::OkCancel);
        }
        // A refusal and a cancelled question end alike: the employee stays and no log row is
        // added.
        if (!deleted) {
            QCOMPARE(LogRows::count(), logs);
            return;
        }
        QCOMPARE(LogRows::last(), QStringLiteral("员工离职管理|删除|【删除】 工号:G03 姓名:王五 状态:在职 离职日期:2024-03-05 "
                                                 "离职类型: 离职原因:"));
        // The grid is filled again after the delete, from four records to three.
        QCOMPARE(f.model->recordCount(), 3);
        QCOMPARE(rowOf(f, 3), -1);
    }

    // a loan booked while the question waits still refuses the delete
    void loanBookedWhileAsking()
    {
        frmEmployee& f = open(2);
        choose(f, 3);
        // 王五 has no loan when the button is pressed, so the question is asked. The loan is entered
        // while it is open, and the refusal shows that loans are looked up again after the answer.
        // No answer is queued; the default one lets the delete go on.
        ui().whileAsking = [] { Rows::loan({.asset = QStringLiteral("A002"), .employee = 3, .status = 0}); };
        f.cmdDel->click();
        QCOMPARE(ui().lastText(), QStringLiteral("不能删除这个员工,该员工有资产借用记录,数据涉及到查询"));
        QCOMPARE(Db::scalar(QStringLiteral("Select Count(*) From Employee Where ID=3")).toLongLong(), 1);
    }

    // two clerks at once: a lending to the employee holds its locks while the
    // delete or the departure is saved; they wait for it and then refuse
    void anotherClerkLendsMeanwhile_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("delete") << true << "不能删除这个员工,该员工有资产借用记录,数据涉及到查询";
        QTest::newRow("departure") << false << "该员工还有资产没有归还,不能设置离职";
    }
    void anotherClerkLendsMeanwhile()
    {
        QFETCH(bool, deleting);
        QFETCH(QString, refusal);
        frmEmployee& f = open(2);
        choose(f, 3);
        // Index 0 asks for the departure. For the delete the status stays at 在职, as it was.
        f.cmbStatus->setCurrentIndex(deleting ? 1 : 0);
        const qint64 logs = LogRows::count();
        ui().clear();
        // The lending runs on a connection of its own and comes first; the click is made while it
        // is under way. A check made on data read before the lending was committed would miss the
        // new loan.
        const Race race = raceSecondClerkFirst(
            run->set, [](QSqlDatabase db) { Clerk::lend(db, QStringLiteral("A002"), 3); },
            [&] { (deleting ? f.cmdDel : f.cmdOk)->click(); });
        // An empty error means the lending itself went through, without which the refusal would
        // prove nothing.
        QCOMPARE(race.secondError, QString());
        // The wait is demanded on PostgreSQL alone; for another kind of database the test rests on
        // the refusal and the stored row.
        if (run->set.kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
        QCOMPARE(ui().lastText(), refusal);
        // One count covers both cases: the employee was not deleted and his status was not
        // changed.
        QCOMPARE(Db::scalar(QStringLiteral("Select Count(*) From Employee Where ID=3 And Status=1")).toLongLong(), 1);
        QCOMPARE(LogRows::count(), logs);
    }

    void readOnly()
    {
        frmEmployee& f = open(1);
        QVERIFY(f.cmdOk->isHidden());
        QVERIFY(f.cmdDel->isHidden());
        QVERIFY(!f.cmdCancel->isHidden());
        choose(f, 2);
        // 离职 is chosen so that a save that slipped through would change the stored status.
        f.cmbStatus->setCurrentIndex(0);
        // The handlers are called directly, past the hidden buttons, to show that they check the
        // level themselves.
        f.cmdOk_Click();
        f.cmdDel_Click();
        QCOMPARE(stored(QStringLiteral("Status"), 2).toLongLong(), 1);
        QVERIFY(ui().messages.isEmpty());
    }

    void noEmployees()
    {
        // Emptied before the window is opened, so this is the first fill on an empty table and not
        // a delete down to nothing.
        Db::exec(QStringLiteral("Delete From Employee"));
        frmEmployee& f = open(2);
        // No filler row is put in: an empty grid has zero rows here.
        QCOMPARE(f.model->rowCount(), 0);
        QVERIFY(!f.cmdOk->isEnabled());
        QVERIFY(!f.cmdDel->isEnabled());
        QCOMPARE(f.txtName->text(), QString());
        QCOMPARE(f.txtGid->text(), QString());
        // the fill turns off the two buttons only
        QVERIFY(f.cmbStatus->isEnabled());
    }

    // opened by 员工离职管理; the close box rebuilds the tree, so the departed
    // employee moves under 离职员工 then and not before
    void closingRebuildsTheTree()
    {
        ManPopedom = QStringLiteral("12,");
        run->main->Setup_Employee_Click();
        // The main window made and owns this window, so the test's own w stays empty and
        // LoadedWindow is the way to reach it.
        auto* f = qobject_cast<frmEmployee*>(run->main->LoadedWindow(QStringLiteral("frmEmployee")));
        QVERIFY(f);
        choose(*f, 2);
        f->cmbStatus->setCurrentIndex(0);
        f->cmdOk->click();
        QCOMPARE(ui().lastText(), QStringLiteral("保存完毕"));
        // 2F is the node of employee 2. After the save it still hangs under 3E, where it was
        // before.
        QCOMPARE(NavTree::nodeKey(GetNodeIndex(QStringLiteral("2F"))->parent()), QStringLiteral("3E"));
        // The main window shows its children inside QMdiSubWindow frames, so the frame is closed,
        // as its close box would do it.
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        sub->close();
        // The node is looked up anew because the rebuild replaces the tree's items; one kept from
        // before the close must not be used.
        QCOMPARE(NavTree::nodeKey(GetNodeIndex(QStringLiteral("2F"))->parent()), QStringLiteral("Q"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after it in the
// same file.
LARKSPAN_DB_TEST_MAIN(TestDepartures)
#include "test_departures.moc"
