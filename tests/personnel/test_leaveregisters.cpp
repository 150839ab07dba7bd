// The leave (请假记录) and overtime (加班记录) registers as a clerk meets
// them: the grouping by month as text, the grid with its date-times, the query bar's offers and its date
// check, the employee pickers, the required fields and the exact log texts.
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "common/GridModel.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using namespace Fixture;
using Controls::box;
using Controls::button;
using Controls::child;
using Controls::combo;
using Controls::items;

namespace {

// Lists the captions of the left tree from top to bottom. They stand in the tree's column 1, and
// the first is 全部.
QStringList groups(QWidget* list)
{
    auto* L = child<QTreeWidget>(list, QStringLiteral("L"));
    QStringList out;
    for (int i = 0; i < L->topLevelItemCount(); ++i)
        out << L->topLevelItem(i)->text(1);
    return out;
}

// Picks a kind of grouping as the clerk would from the box, which refills the groups and the grid.
void chooseKind(QWidget* list, const QString& kind)
{
    auto* cmbType = combo(list, "cmbType");
    cmbType->setCurrentIndex(cmbType->findText(kind));
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so it is emitted
    // by hand; without it the window would not refill.
    cmbType->activated(cmbType->currentIndex());
}

void chooseGroup(QWidget* list, int index)
{
    auto* L = child<QTreeWidget>(list, QStringLiteral("L"));
    // Here no signal has to be emitted by hand: making the item current is enough for the grid to
    // follow. Index 0 is 全部.
    L->setCurrentItem(L->topLevelItem(index));
}

void chooseField(QWidget* list, const QString& caption)
{
    auto* cmbField = combo(list, "cmbField");
    cmbField->setCurrentIndex(cmbField->findText(caption));
    // Emitted by hand for the same reason as in chooseKind; the offers of the content box depend
    // on it.
    cmbField->activated(cmbField->currentIndex());
}

QStringList column(const GridModel& grid, int col)
{
    QStringList out;
    // recordCount leaves out the blank row that an empty register shows, so an empty grid gives an
    // empty list and not one empty text.
    for (int r = 0; r < grid.recordCount(); ++r)
        out << grid.text(r, col);
    return out;
}

QStringList headers(const GridModel& g)
{
    QStringList out;
    for (int c = 0; c < g.columnCount(); ++c)
        out << g.headerText(c);
    return out;
}

// The widths are in twips, the unit the grid is set up in, and so do not depend on the screen the
// test runs on.
QList<int> widths(const GridModel& g)
{
    QList<int> out;
    for (int c = 0; c < g.columnCount(); ++c)
        out << g.columnWidthTwips(c);
    return out;
}

QString lastLog(const char* column)
{
    // The newest entry has the highest ID, and scalar takes the first row of the result. The
    // column name is put in as text because a name cannot be bound.
    return Db::scalar(QStringLiteral("SELECT %1 FROM Log ORDER BY ID DESC").arg(QString::fromLatin1(column))).toString();
}

// Each moment is split over a date picker and a time picker, and both have to be set or the other
// half keeps the clock's value.
void setMoment(QWidget* w, const char* day, const char* time, const QDateTime& t)
{
    child<QDateEdit>(w, QString::fromLatin1(day))->setDate(t.date());
    child<QTimeEdit>(w, QString::fromLatin1(time))->setTime(t.time());
}

void selectRow(QWidget* list, int row)
{
    auto* M = child<QTableView>(list, QStringLiteral("M"));
    // Sets the current cell in the model without a mouse click; the buttons of the window then act
    // on this row.
    M->setCurrentIndex(M->model()->index(row, 1));
}

// The seconds are not zero on purpose: the query bar shows 14:15:16 while the pickers open on
// 14:15:00, and a time on the full minute could not tell the two apart.
const QDateTime kNow(QDate(2024, 3, 20), QTime(14, 15, 16));

} // namespace

// Each test works on a set opened in init and closed in cleanup. The windows are locals of the
// test functions, so they are gone before the set is closed.
class TestLeaveRegisters : public AccountSetTest {
    Q_OBJECT

    std::unique_ptr<RegisterListWindow> open(const char* window, int level = 2)
    {
        // Set before the window is built. The default of 2 gives the rights to add, change and
        // delete that most of these tests need.
        PopedomLevel = level;
        auto w = RegisterRun::openRegister(QLatin1String(window));
        w->show();
        return w;
    }

private slots:
    void init()
    {
        openSet(kNow);
    }
    void cleanup()
    {
        closeSet();
    }

    void emptyLeaveRegister()
    {
        auto w = open("frmAttendance");
        QCOMPARE(w->windowTitle(), QStringLiteral("请假记录"));
        QCOMPARE(items(combo(w.get(), "cmbType")), (QStringList{"年月", "类型", "姓名"}));
        QCOMPARE(groups(w.get()), QStringList{"全部"});
        QCOMPARE(w->grid().rowCount(), 1);
        // An empty register has one blank row, which counts in rowCount but not in recordCount. 删除
        // and 修改 are off because there is no record for them to act on.
        QVERIFY(w->grid().isBlankRow(0));
        QVERIFY(!button(w.get(), "cmdDel")->isEnabled());
        QVERIFY(!button(w.get(), "cmdSave")->isEnabled());
        QCOMPARE(headers(w->grid()),
                 (QStringList{"ID", "姓名", "类型", "部门", "开始时间", "结束时间", "时间总数", "审核", "批准", "备注", ""}));
        // The eleventh column has an empty header and zero width, so it is in the model but not on
        // the screen.
        QCOMPARE(widths(w->grid()), (QList<int>{500, 1500, 1500, 1500, 2000, 2000, 1500, 1500, 1500, 4000, 0}));
        // The captions differ from the grid's headers in two places: 审核 and 批准 there are 审核人 and
        // 批准人 here. A field has to be chosen by the caption in this list.
        QCOMPARE(items(combo(w.get(), "cmbField")),
                 (QStringList{"姓名", "类型", "部门", "开始时间", "结束时间", "时间总数", "审核人", "批准人", "备注"}));
        QCOMPARE(ui->texts(), QStringList());
    }

    // a fill that fails is told and leaves 删除 and 修改 enabled, as the
    // fill's first step made them, though the grid is still the empty one
    void failedFillLeavesDeleteAndChange()
    {
        auto w = open("frmAttendance");
        QVERIFY(!button(w.get(), "cmdDel")->isEnabled());
        // With the table renamed the next fill runs into a real database error.
        Db::exec(QStringLiteral("ALTER TABLE Attendance RENAME TO Attendance0"));
        chooseKind(w.get(), QStringLiteral("类型"));
        // The name is put back before the checks, so what follows is not disturbed by a missing
        // table.
        Db::exec(QStringLiteral("ALTER TABLE Attendance0 RENAME TO Attendance"));
        // The rest of the message comes from the database and differs between kinds, so just the
        // beginning is compared.
        QVERIFY2(ui->lastText().startsWith(QStringLiteral("M_Show的错误为:")), qPrintable(ui->lastText()));
        QVERIFY(button(w.get(), "cmdDel")->isEnabled());
        QVERIFY(button(w.get(), "cmdSave")->isEnabled());
        // they act on no record
        ui->clear();
        button(w.get(), "cmdDel")->click();
        // An enabled 删除 with no record behind it asks nothing and reports nothing.
        QCOMPARE(ui->texts(), QStringList());
    }

    // the months are listed by the bytes of their text; the grid is newest
    // first with its date-times in full; a new month shows after 刷新列表
    // (the grid keeps its rows) or a change of kind
    void monthsAndGrid()
    {
        const qint64 a = Rows::absence({.start = QDateTime(QDate(2024, 1, 31), QTime(9, 0)),
                                        .end = QDateTime(QDate(2024, 2, 1), QTime(18, 0))});
        Rows::absence({.name = QStringLiteral("李四"), .start = QDateTime(QDate(2024, 10, 2), QTime(8, 30))});
        Rows::absence({.type = QStringLiteral("病假"), .start = QDateTime(QDate(2024, 2, 2), QTime(8, 30))});
        // Entered last but with the earliest start, so the order of entry and the order of the
        // starts give different grids.
        const qint64 d = Rows::absence({.start = QDateTime(QDate(2023, 12, 1), QTime(8, 30))});
        auto w = open("frmAttendance");
        // After the shared "2024年1" the next byte decides: the digit 0 is 0x30 and the first byte
        // of 月 in UTF-8 is 0xE6, so October comes before January, and February after both.
        QCOMPARE(groups(w.get()), (QStringList{"全部", "2023年12月", "2024年10月", "2024年1月", "2024年2月"}));
        // The column headed ID holds the row's number from 1, not the record's key; the key is
        // read with recordId.
        QCOMPARE(column(w->grid(), 0), (QStringList{"1", "2", "3", "4"}));
        // Row 0 is the last record entered although its leave began in 2023: newest first goes by
        // entry, not by start.
        QCOMPARE(w->grid().recordId(0), QString::number(d));
        QCOMPARE(w->grid().recordId(3), QString::number(a));
        QCOMPARE(w->grid().text(3, 4), QStringLiteral("2024-01-31 09:00:00"));
        QCOMPARE(w->grid().text(3, 5), QStringLiteral("2024-02-01 18:00:00"));

        // a leave over two months belongs to the month it starts in
        chooseGroup(w.get(), 3);
        // Index 3 of the list above is 2024年1月. The leave ends on 1 February and is still found
        // under January.
        QCOMPARE(column(w->grid(), 4), QStringList{"2024-01-31 09:00:00"});

        Rows::absence({.start = QDateTime(QDate(2025, 5, 1), QTime(8, 0))});
        button(w.get(), "cmdRefresh")->click();
        // 全部 and five months now, the new one being 2025年5月.
        QCOMPARE(groups(w.get()).size(), 6);
        QCOMPARE(w->grid().recordCount(), 1);   // the grid is not touched
        chooseKind(w.get(), QStringLiteral("类型"));
        // 全部, 事假 and 病假.
        QCOMPARE(groups(w.get()).size(), 3);
        // A change of kind starts again at 全部, so the grid leaves the single January row and shows
        // all five records, the new one included.
        QCOMPARE(w->grid().recordCount(), 5);
        chooseKind(w.get(), QStringLiteral("姓名"));
        chooseGroup(w.get(), groups(w.get()).indexOf(QStringLiteral("李四")));
        QCOMPARE(column(w->grid(), 1), QStringList{"李四"});
    }

    // the query bar narrows the chosen group; the fields offer what their
    // column holds; a date-time search takes that moment exactly; a text that
    // is no date leaves the grid as it was
    void queryBar()
    {
        Rows::department({.name = QStringLiteral("销售部")});
        Rows::department({.name = QStringLiteral("财务部")});
        // This start is exactly midnight and the next one is at 9:00 on the same day; the pair
        // shows below how a date without a time is searched.
        Rows::absence({.type = QStringLiteral("病假"), .start = QDateTime(QDate(2024, 3, 5), QTime(0, 0))});
        Rows::absence({.name = QStringLiteral("张三丰"), .start = QDateTime(QDate(2024, 3, 5), QTime(9, 0))});
        Rows::absence({.name = QStringLiteral("李四"), .type = QVariant(),
                       .start = QDateTime(QDate(2024, 4, 5), QTime(9, 0))});
        auto w = open("frmAttendance");
        auto* content = combo(w.get(), "cmbContent");
        // Before a field is chosen there is nothing to offer.
        QCOMPARE(items(content), QStringList());

        chooseField(w.get(), QStringLiteral("类型"));
        QStringList kinds = items(content);
        // Sorted here so that the test does not depend on the order of the offers. The record
        // without a type adds no empty entry.
        kinds.sort();
        QCOMPARE(kinds, (QStringList{"事假", "病假"}));
        chooseField(w.get(), QStringLiteral("部门"));
        // None of the leaves above is given a department, yet both are offered: they come from the
        // departments entered, in order of entry.
        QCOMPARE(items(content), (QStringList{"销售部", "财务部"}));
        chooseField(w.get(), QStringLiteral("开始时间"));
        QCOMPARE(content->currentText(), QStringLiteral("2024-03-20 14:15:16"));
        chooseField(w.get(), QStringLiteral("结束时间"));
        QCOMPARE(content->currentText(), QStringLiteral("2024-03-20 14:15:16"));

        chooseField(w.get(), QStringLiteral("开始时间"));
        content->setEditText(QStringLiteral("2024-03-05"));
        button(w.get(), "cmdQuery")->click();
        // A date alone is read as 00:00:00 of that day, so it finds the midnight record and not
        // the one at 9:00.
        QCOMPARE(column(w->grid(), 2), QStringList{"病假"});
        content->setEditText(QStringLiteral("2024-03-05 09:00:00"));
        button(w.get(), "cmdQuery")->click();
        QCOMPARE(column(w->grid(), 1), QStringList{"张三丰"});

        content->setEditText(QStringLiteral("abc"));
        button(w.get(), "cmdQuery")->click();
        QCOMPARE(ui->texts(), QStringList{"非法时间格式"});
        QCOMPARE(ui->messages.first().icon, Ui::Icon::Critical);
        QCOMPARE(ui->messages.first().title, QStringLiteral("提示"));
        // The rows of the last good search stay; the bad date is caught before the grid is filled
        // again.
        QCOMPARE(column(w->grid(), 1), QStringList{"张三丰"});
        // An editable combo box may hand the focus on to its line edit, so either of the two
        // counts as the box having it.
        QVERIFY(w->focusWidget() == content || w->focusWidget() == content->lineEdit());

        // contains: 张三 finds 张三丰; within the chosen month only
        chooseGroup(w.get(), groups(w.get()).indexOf(QStringLiteral("2024年3月")));
        chooseField(w.get(), QStringLiteral("姓名"));
        content->setEditText(QStringLiteral("张三"));
        button(w.get(), "cmdQuery")->click();
        // March holds the records of 张三 and 张三丰, and the search text is found in both names.
        QCOMPARE(w->grid().recordCount(), 2);
        content->setEditText(QStringLiteral("李"));
        button(w.get(), "cmdQuery")->click();
        // 李四 would match, but his leave starts in April and the chosen group is March.
        QCOMPARE(w->grid().recordCount(), 0);
        QVERIFY(!button(w.get(), "cmdDel")->isEnabled());
        // the condition is not kept: choosing a group shows all its rows
        chooseGroup(w.get(), 0);
        // The text is still in the box but has no effect until 查询 is pressed again.
        QCOMPARE(w->grid().recordCount(), 3);
        content->setEditText(QString());
        button(w.get(), "cmdQuery")->click();
        // An empty search text narrows nothing and is no error.
        QCOMPARE(w->grid().recordCount(), 3);
    }

    // 姓名 before 类型; the pickers start at the clock; two picked employees
    // replace the box; YearMonth follows the start; the exact log texts
    void leaveSaveAndDelete()
    {
        Rows::employee({.name = QStringLiteral("张三")});
        Rows::employee({.name = QStringLiteral("李四")});
        Rows::employee({.name = QStringLiteral("王五")});
        auto w = open("frmAttendance");
        QStringList focused;
        QDateTime preset;
        // The handler has to be set before the button that opens the window is clicked: a modal
        // window does not return to the test until it closes, so everything inside it must happen
        // from this handler.
        onNextModal([&](QWidget* e) {
            QCOMPARE(e->windowTitle(), QStringLiteral("请假记录"));
            // Read before anything is changed, to catch the moment the window opened with.
            preset = QDateTime(child<QDateEdit>(e, QStringLiteral("DTP3"))->date(),
                               child<QTimeEdit>(e, QStringLiteral("DTP4"))->time());
            // The first save, with the name still empty. It is refused and the window stays open,
            // so the same handler can go on.
            button(e, "cmdSave")->click();
            focused << (e->focusWidget() ? e->focusWidget()->objectName() : QString());
            box(e, "txtName")->setText(QStringLiteral("旧名"));
            // The picker is a second modal window on top of the first and needs a handler of its
            // own, set just before the button is clicked.
            onNextModal([](QWidget* picker) {
                auto* L = child<QListWidget>(picker, QStringLiteral("L"));
                L->item(0)->setSelected(true);
                L->item(1)->setSelected(true);
                button(picker, "cmdOK")->click();
            });
            child<QToolButton>(e, QStringLiteral("cmdQuery"))->click();
            // The picked names are joined with a comma and take the place of 旧名; they are not
            // added to it.
            QCOMPARE(box(e, "txtName")->text(), QStringLiteral("张三,李四"));
            // a picker left without a choice keeps the box
            box(e, "txtSender1")->setText(QStringLiteral("王五"));
            onNextModal([](QWidget* picker) { button(picker, "cmdCancel")->click(); });
            child<QToolButton>(e, QStringLiteral("cmdQuery1"))->click();
            QCOMPARE(box(e, "txtSender1")->text(), QStringLiteral("王五"));
            // A single space counts as no type at all, as the second message below shows.
            combo(e, "cmbType")->setEditText(QStringLiteral(" "));
            button(e, "cmdSave")->click();
            focused << (e->focusWidget() ? e->focusWidget()->objectName() : QString());
            box(e, "txtName")->setText(QStringLiteral("张三"));
            combo(e, "cmbType")->setEditText(QStringLiteral("事假"));
            setMoment(e, "DTP1", "DTP2", QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
            // An end before the start is accepted and saved as entered.
            setMoment(e, "DTP3", "DTP4", QDateTime(QDate(2024, 3, 4), QTime(18, 0)));   // before the start
            // 时间总数 is free text and is not worked out from the two moments.
            box(e, "txtHours")->setText(QStringLiteral("一天半"));
            box(e, "txtSender2")->setText(QStringLiteral("赵六"));
            child<QPlainTextEdit>(e, QStringLiteral("txtMemo"))->setPlainText(QStringLiteral("回家"));
            // The third save is the one that goes through and lets the click on cmdAdd return.
            button(e, "cmdSave")->click();
        });
        button(w.get(), "cmdAdd")->click();
        QCOMPARE(preset, QDateTime(kNow.date(), QTime(14, 15)));
        // One message for each refused save, so a save stops at the first empty box it finds.
        QCOMPARE(ui->texts(), (QStringList{"姓名不能为空", "类型不能为空"}));
        QCOMPARE(focused, (QStringList{"txtName", "cmbType"}));
        const QString added = QStringLiteral("【增加】 姓名:张三 类型:事假 部门: 开始时间:2024-03-05 09:00:00 "
                                             "结束时间:2024-03-04 18:00:00 时间总数:一天半 审核:王五 批准:赵六 备注:回家");
        QCOMPARE(lastLog("ModuleName"), QStringLiteral("请假记录"));
        QCOMPARE(lastLog("Memo"), added);
        // The month is written without a leading zero and comes from the start, 2024-03-05, not
        // from the clock.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT YearMonth FROM Attendance")).toString(), QStringLiteral("2024年3月"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Hours FROM Attendance")).toString(), QStringLiteral("一天半"));
        // the grid shows the new row; the month waits for 刷新列表
        QCOMPARE(column(w->grid(), 1), QStringList{"张三"});
        // The record is in the grid already, but the left list is not read again after a save.
        QCOMPARE(groups(w.get()), QStringList{"全部"});

        selectRow(w.get(), 0);
        ui->clear();
        // One answer is queued, for the first click alone. The second click finds the queue empty,
        // and the default answer lets the delete go on.
        ui->answers.enqueue(Ui::Answer::Cancel);
        button(w.get(), "cmdDel")->click();
        QCOMPARE(ui->texts(), QStringList{"是否删除这个请假记录信息"});
        // The newest log entry is still the one for 增加, so the cancelled delete logged nothing.
        QCOMPARE(lastLog("Memo"), added);
        button(w.get(), "cmdDel")->click();
        QCOMPARE(lastLog("Type"), QStringLiteral("删除"));
        // Apart from its heading the text equals that of the added record, taken from the row that
        // was deleted.
        QCOMPARE(lastLog("Memo"), QStringLiteral("【删除】 姓名:张三 类型:事假 部门: 开始时间:2024-03-05 09:00:00 "
                                                 "结束时间:2024-03-04 18:00:00 时间总数:一天半 审核:王五 批准:赵六 备注:回家"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Attendance")).toLongLong(), 0);
    }

    // the pickers of a new record open on the clock's minute: saved as
    // opened, the start and the end carry none of the clock's seconds
    void picksOpenOnTheMinute_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("required");   // the required box after 姓名
        QTest::newRow("leave") << "frmAttendance1" << "Attendance" << "cmbType";
        QTest::newRow("overtime") << "frmAddClass1" << "AddClass" << "txtThing";
    }
    void picksOpenOnTheMinute()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, required);
        // Milliseconds are set too, so a time that lost its seconds but kept these would fail the
        // comparison below.
        ui->clock = QDateTime(kNow.date(), QTime(14, 15, 16, 789));
        auto w = RegisterRun::editRegister(window, true);
        w->show();
        // both pickers of a date-time always hold one: no check box empties them
        QVERIFY(!w->findChild<QCheckBox*>());
        for (const char* time : {"DTP2", "DTP4"})
            QVERIFY(child<QTimeEdit>(w.get(), QLatin1String(time))->isEnabled());
        box(w.get(), "txtName")->setText(QStringLiteral("张三"));
        // The same name is a combo box in one window and a line edit in the other. findChild gives
        // null when the type does not fit, and that decides how the box is filled.
        if (auto* kind = w->findChild<QComboBox*>(required))
            kind->setEditText(QStringLiteral("事假"));
        else
            child<QLineEdit>(w.get(), required)->setText(QStringLiteral("盘点"));
        button(w.get(), "cmdSave")->click();
        // blnChange tells that the record was saved. If it was not, the messages shown are
        // printed, and the test ends before it reads a row that does not exist.
        QVERIFY2(w->blnChange, qPrintable(ui->texts().join(QLatin1Char('|'))));
        const QSqlRecord r = Db::rows(QStringLiteral("SELECT StartDate, EndDate FROM %1").arg(table)).front();
        const QDateTime minute(kNow.date(), QTime(14, 15));
        // Whole date-times are compared, so 14:15:16.789 on the clock has to be stored as
        // 14:15:00.000.
        QCOMPARE(Db::toDateTime(r.value(0)), minute);
        QCOMPARE(Db::toDateTime(r.value(1)), minute);
    }

    // 姓名 before 加班原因; 加班时段类型 may stay empty; 结束时间 offers
    // nothing; two kinds; the log's order
    void overtime()
    {
        auto w = open("frmAddClass");
        QCOMPARE(w->windowTitle(), QStringLiteral("加班记录"));
        QCOMPARE(items(combo(w.get(), "cmbType")), (QStringList{"年月", "姓名"}));
        QCOMPARE(headers(w->grid()), (QStringList{"ID", "姓名", "加班原因", "部门", "加班时段类型", "开始时间", "结束时间",
                                                  "时间总数", "审核人", "批准人", "备注", ""}));
        // 时间总数 is 1000 wide here and 1500 in the leave register, so the two lists cannot share
        // their widths.
        QCOMPARE(widths(w->grid()), (QList<int>{500, 1500, 2000, 1500, 1500, 2000, 2000, 1000, 1500, 1500, 4000, 0}));
        chooseField(w.get(), QStringLiteral("结束时间"));
        // In the leave register the same field offers the clock's moment; here just 开始时间 does.
        QCOMPARE(combo(w.get(), "cmbContent")->currentText(), QString());
        chooseField(w.get(), QStringLiteral("开始时间"));
        QCOMPARE(combo(w.get(), "cmbContent")->currentText(), QStringLiteral("2024-03-20 14:15:16"));

        onNextModal([&](QWidget* e) {
            // Longer text cannot be typed at all, so a save does not meet an overlong value from
            // these two boxes.
            QCOMPARE(box(e, "txtThing")->maxLength(), 50);
            QCOMPARE(box(e, "txtSender1")->maxLength(), 255);
            // The first two saves are refused, for the name and then for the reason; the last one
            // below closes the window.
            button(e, "cmdSave")->click();
            box(e, "txtName")->setText(QStringLiteral("张三"));
            button(e, "cmdSave")->click();
            box(e, "txtThing")->setText(QStringLiteral("盘点"));
            setMoment(e, "DTP1", "DTP2", QDateTime(QDate(2024, 10, 1), QTime(19, 0)));
            setMoment(e, "DTP3", "DTP4", QDateTime(QDate(2024, 10, 1), QTime(22, 30)));
            box(e, "txtHours")->setText(QStringLiteral("3.5"));
            button(e, "cmdSave")->click();
        });
        button(w.get(), "cmdAdd")->click();
        QCOMPARE(ui->texts(), (QStringList{"姓名不能为空", "加班原因不能为空"}));
        QCOMPARE(lastLog("ModuleName"), QStringLiteral("加班记录"));
        QCOMPARE(lastLog("Memo"), QStringLiteral("【增加】 姓名:张三 加班原因:盘点 部门: 加班时段类型: 开始时间:2024-10-01 19:00:00 "
                                                 "结束时间:2024-10-01 22:30:00 时间总数:3.5 审核人: 批准人: 备注:"));
        // toString gives an empty text both for a null and for an empty value, so either way of
        // storing the missing type passes.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Type FROM AddClass")).toString(), QString());
        // October keeps both digits: the month is a plain number, 10 here and 3 in the leave test.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT YearMonth FROM AddClass")).toString(), QStringLiteral("2024年10月"));

        // a search on 加班时段类型 does not find the record without one
        chooseField(w.get(), QStringLiteral("加班时段类型"));
        combo(w.get(), "cmbContent")->setEditText(QStringLiteral("夜"));
        button(w.get(), "cmdQuery")->click();
        // The one record has no 加班时段类型 and so cannot contain the text.
        QCOMPARE(w->grid().recordCount(), 0);
        chooseKind(w.get(), QStringLiteral("姓名"));
        QCOMPARE(groups(w.get()), (QStringList{"全部", "张三"}));
        // The change of kind fills the grid without the search, and the record is back although 夜
        // was searched for before.
        QCOMPARE(w->grid().recordCount(), 1);
    }
};

// As in the other test program, the moc output of a class declared in a .cpp file has to be
// included after it.
LARKSPAN_DB_TEST_MAIN(TestLeaveRegisters)
#include "test_leaveregisters.moc"
