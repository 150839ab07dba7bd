// The supplier register as a clerk meets it: its grid and grouping list, its edit window's lists and checks, and the exact log
// texts of a save and a delete.
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "dialogs/RegisterListWindow.h"
#include "common/GridModel.h"
#include "common/Twips.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "mainwindow/frmMain.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace Fixture;
using Controls::box;
using Controls::button;
using Controls::child;
using Controls::combo;
using Controls::items;

namespace {

// Walks rowCount(), not recordCount(), so the blank row an empty grid keeps would come out as one
// more entry. Callers compare whole lists, which checks the number and order of rows together with
// their text.
QStringList column(const GridModel& grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out << grid.text(r, col);
    return out;
}

// The highest ID is read first, so this gives the entry written last. The column name is put into
// the SQL text as it stands; pass only literal column names.
QString lastLog(const char* column)
{
    return Db::scalar(QStringLiteral("SELECT %1 FROM Log ORDER BY ID DESC").arg(QString::fromLatin1(column))).toString();
}

// every field of the edit window, by control name
void fill(QWidget* w)
{
    box(w, "txtInc")->setText(QStringLiteral("华为"));
    // setEditText writes into the edit part of the combo, so the value need not be in its list.
    // That matters here, as an empty register has no types or duties to offer.
    combo(w, "cmbType")->setEditText(QStringLiteral("网络"));
    box(w, "txtName")->setText(QStringLiteral("张工"));
    combo(w, "cmbSex")->setEditText(QStringLiteral("男"));
    combo(w, "cmbDuty")->setEditText(QStringLiteral("经理"));
    box(w, "txtTel")->setText(QStringLiteral("010-1"));
    box(w, "txtFax")->setText(QStringLiteral("010-2"));
    box(w, "txtHandset")->setText(QStringLiteral("139"));
    box(w, "txtEmail")->setText(QStringLiteral("a@b.cn"));
    box(w, "txtQQ")->setText(QStringLiteral("10001"));
    box(w, "txtMSN")->setText(QStringLiteral("zg@msn"));
    box(w, "txtPost")->setText(QStringLiteral("100000"));
    box(w, "txtAddress")->setText(QStringLiteral("北京"));
    child<QPlainTextEdit>(w, QStringLiteral("txtMemo"))->setPlainText(QStringLiteral("老客户"));
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every case
// starts on an account set of its own. The row counts and the unfiltered SELECTs below rely on
// that. A window from open() is a local of its test and is gone before cleanup() closes the set.
class TestPurvey : public AccountSetTest {
    Q_OBJECT

    std::unique_ptr<RegisterListWindow> open(int level = 2)
    {
        // The level is a global and has to stand before the window is opened. Nothing here puts it
        // back; each open() sets it anew.
        PopedomLevel = level;
        auto w = Fixture::RegisterRun::openRegister(QStringLiteral("frmPurvey"));
        w->show();
        return w;
    }

private slots:
    void init()
    {
        openSet();
    }
    void cleanup()
    {
        closeSet();
    }

    void gridAndGroups()
    {
        // Entered as B, A, B, so that entry order and type order differ and the sorting below can
        // be told from plain insertion order.
        const qint64 b1 = Rows::supplier({.inc = QStringLiteral("乙一"), .type = QStringLiteral("B")});
        const qint64 a1 = Rows::supplier({.inc = QStringLiteral("甲一"), .type = QStringLiteral("A"),
                                          .more = {{QStringLiteral("Msn"), QStringLiteral("m1")}}});
        const qint64 b2 = Rows::supplier({.inc = QStringLiteral("乙二"), .type = QStringLiteral("B")});
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("供应商管理"));
        // Held by reference: the checks after each reload read the same grid again without
        // fetching it anew.
        const GridModel& g = w->grid();
        QStringList headers;
        QList<int> widths;
        for (int c = 0; c < g.columnCount(); ++c) {
            headers << g.headerText(c);
            widths << g.columnWidthTwips(c);
        }
        QCOMPARE(headers, (QStringList{"ID", "公司", "类型", "姓名", "性别", "职务", "电话", "传真", "手机", "邮件",
                                       "腾讯QQ", "微软MSN", "邮编", "地址", "备注", ""}));
        // The last column has no caption and width 0. It carries the database key of the row, as
        // the check of column 15 shows.
        QCOMPARE(widths, (QList<int>{500, 2500, 1500, 1500, 600, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1000, 3000,
                                     3000, 0}));
        QCOMPARE(g.headerHeightTwips(), 500);
        // by type, and within a type in the order entered
        QCOMPARE(column(g, 1), (QStringList{"甲一", "乙一", "乙二"}));
        // Column 0 is a running number by position, not the key: row 1 is 甲一, although it was
        // entered second.
        QCOMPARE(column(g, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(g, 11), (QStringList{"m1", "", ""}));
        QCOMPARE(column(g, 15), (QStringList{QString::number(a1), QString::number(b1), QString::number(b2)}));

        auto* L = child<QTreeWidget>(w.get(), QStringLiteral("L"));
        QCOMPARE(combo(w.get(), "cmbType")->currentText(), QStringLiteral("类型"));
        // Three entries: 全部 and one for each of the two types, A and B. An entry holds its number,
        // its name and, in the third column, the type it stands for.
        QCOMPARE(L->topLevelItemCount(), 3);
        QCOMPARE(L->topLevelItem(0)->text(0), QStringLiteral("0"));
        QCOMPARE(L->topLevelItem(0)->text(1), QStringLiteral("全部"));
        QCOMPARE(L->topLevelItem(2)->text(0), QStringLiteral("2"));
        QCOMPARE(L->topLevelItem(2)->text(2), QStringLiteral("B"));
        // Making the entry current is enough to filter the grid; no click is needed.
        L->setCurrentItem(L->topLevelItem(2));
        QCOMPARE(column(g, 1), (QStringList{"乙一", "乙二"}));

        // a new type: the grid shows the group chosen before; the list
        // learns the type on 刷新列表
        onNextModal([](QWidget* e) {
            // fill() enters the type 网络, so C has to be set after it and before the save.
            fill(e);
            combo(e, "cmbType")->setEditText(QStringLiteral("C"));
            button(e, "cmdSave")->click();
        });
        // The handler has to be registered before this click, because the click opens the modal
        // window and the checks below need it filled and closed.
        button(w.get(), "cmdAdd")->click();
        QCOMPARE(column(g, 1), (QStringList{"乙一", "乙二"}));
        QCOMPARE(L->topLevelItemCount(), 3);
        button(w.get(), "cmdRefresh")->click();
        // 全部, A, B and now C. The refresh keeps the chosen group, so the grid still shows only B.
        QCOMPARE(L->topLevelItemCount(), 4);
        QCOMPARE(column(g, 1), (QStringList{"乙一", "乙二"}));

        // the last supplier of a type gone: the type stays, its grid is empty
        Db::exec(QStringLiteral("DELETE FROM Purvey WHERE Type = 'A'"));
        // Entry 1 is type A, whose only supplier was just deleted behind the window's back.
        // Choosing it reads the table again.
        L->setCurrentItem(L->topLevelItem(1));
        QCOMPARE(g.recordCount(), 0);
        // recordCount() counts suppliers, rowCount() also the blank row: 0 and 1 for an empty
        // group.
        QCOMPARE(g.rowCount(), 1);
    }

    // the list at the left edge, the grid beside it at 2040, the buttons of
    // the strip at their lefts, all in twips
    void layout_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::newRow("L") << "L" << 0 << 2025;
        QTest::newRow("cmbType") << "cmbType" << 0 << 2025;
        // A width of -1 means that only the left edge is checked. The list ends at 0 + 2025, which
        // leaves 15 twips before the grid at 2040.
        QTest::newRow("M") << "M" << 2040 << -1;
        QTest::newRow("刷新列表") << "cmdRefresh" << 240 << 1400;
        // The buttons from here on step by 1440 twips, their width of 1400 and a gap of 40: 2040,
        // 3480, 4920, 6360.
        QTest::newRow("增加") << "cmdAdd" << 2040 << 1400;
        QTest::newRow("删除") << "cmdDel" << 3480 << 1400;
        QTest::newRow("修改") << "cmdSave" << 4920 << 1400;
        QTest::newRow("生成报表") << "cmdExcel" << 6360 << 1400;
    }
    void layout()
    {
        QFETCH(QString, control);
        QFETCH(int, left);
        QFETCH(int, width);
        auto w = open();
        w->resize(900, 600);
        // The resize has to be worked off before positions are read, or the old geometry would be
        // measured.
        QApplication::processEvents();
        auto* c = child<QWidget>(w.get(), control);
        // x() counts from the control's own parent, so the lefts in the table are relative to that
        // parent too.
        QCOMPARE(c->x(), TwipsToPixels(left));
        if (width >= 0)
            QCOMPARE(c->width(), TwipsToPixels(width));
        // the list and the kinds end where the grid ends
        auto* L = child<QTreeWidget>(w.get(), QStringLiteral("L"));
        auto* M = child<QWidget>(w.get(), QStringLiteral("M"));
        QCOMPARE(L->y(), 0);
        QCOMPARE(M->y(), 0);
        QCOMPARE(child<QWidget>(w.get(), QStringLiteral("cmbType"))->geometry().bottom(), M->geometry().bottom());
        QCOMPARE(child<QWidget>(w.get(), QStringLiteral("Picture1"))->height(), TwipsToPixels(495));
        QCOMPARE(L->columnWidth(1), TwipsToPixels(1500));
    }

    void editWindowLists()
    {
        // The four rows give the types 乙, 甲, 乙 and NULL and the duties 经理, empty, 经理 and 主管: a
        // repeat and a value to leave out for each list.
        Rows::supplier({.type = QStringLiteral("乙"), .more = {{QStringLiteral("Duty"), QStringLiteral("经理")}}});
        Rows::supplier({.type = QStringLiteral("甲"), .more = {{QStringLiteral("Duty"), QStringLiteral("")}}});
        Rows::supplier({.type = QStringLiteral("乙"), .more = {{QStringLiteral("Duty"), QStringLiteral("经理")}}});
        Rows::supplier({.type = QVariant(), .more = {{QStringLiteral("Duty"), QStringLiteral("主管")}}});
        auto w = open();
        QStringList types, duties, sexes;
        // Starts as a text the window would not show, so the empty text expected below can only
        // come from the handler having run.
        QString sexShown = QStringLiteral("?");
        int maxLength = 0, incWidth = 0, companyWidth = 0;
        // Captures by reference: the values are copied out while the window is open and compared
        // after it has closed.
        onNextModal([&](QWidget* e) {
            QCOMPARE(e->windowTitle(), QStringLiteral("供应商管理"));
            types = items(combo(e, "cmbType"));
            duties = items(combo(e, "cmbDuty"));
            sexes = items(combo(e, "cmbSex"));
            sexShown = combo(e, "cmbSex")->currentText();
            maxLength = box(e, "txtInc")->maxLength();
            // a supplier's full company name shows whole
            incWidth = box(e, "txtInc")->width();
            companyWidth = box(e, "txtInc")->fontMetrics().horizontalAdvance(QStringLiteral("深圳市华强电子有限公司"));
            button(e, "cmdCancel")->click();
        });
        button(w.get(), "cmdAdd")->click();
        QCOMPARE(types, (QStringList{"乙", "甲"}));   // sorted, each once, no empty one
        // The order of the duties is not part of the check. sort() goes by character code, which
        // puts 主 (4E3B) before 经 (7ECF).
        duties.sort();
        QCOMPARE(duties, (QStringList{"主管", "经理"}));
        QCOMPARE(sexes, (QStringList{"男", "女"}));
        QCOMPARE(sexShown, QString());
        QCOMPARE(maxLength, 50);
        QVERIFY2(incWidth > companyWidth, qPrintable(QStringLiteral("%1 <= %2").arg(incWidth).arg(companyWidth)));
        // Still the four rows entered above: 取消 stored nothing.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Purvey")).toLongLong(), 4);
    }

    // 公司 is checked before 类型; blanks only count as empty, other white
    // space as text
    void requiredOrder()
    {
        auto w = open();
        QString focused;
        onNextModal([&](QWidget* e) {
            box(e, "txtInc")->setText(QStringLiteral("  "));
            button(e, "cmdSave")->click();
            // focusWidget() gives the child that holds the focus within this window, even when the
            // window is not the active one. It is null when no child has had the focus.
            focused = e->focusWidget() ? e->focusWidget()->objectName() : QString();
            // A tab passes as a company name, so the second save gets as far as the type and the
            // second message names 类型. The refused saves leave the window open, hence the cancel
            // at the end.
            box(e, "txtInc")->setText(QStringLiteral("\t"));
            button(e, "cmdSave")->click();
            button(e, "cmdCancel")->click();
        });
        button(w.get(), "cmdAdd")->click();
        QCOMPARE(ui->texts(), (QStringList{"公司不能为空", "类型不能为空"}));
        QCOMPARE(ui->messages.first().icon, Ui::Icon::Exclamation);
        QCOMPARE(ui->messages.first().title, QStringLiteral("提示"));
        QCOMPARE(focused, QStringLiteral("txtInc"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Purvey")).toLongLong(), 0);
    }

    void saveAndDeleteLogs()
    {
        auto w = open();
        onNextModal([](QWidget* e) {
            fill(e);
            // The leading blank is there to show that the name is stored and logged untrimmed: the
            // log reads 公司: 华为 with the blank as part of the value.
            box(e, "txtInc")->setText(QStringLiteral(" 华为"));
            button(e, "cmdSave")->click();
        });
        button(w.get(), "cmdAdd")->click();
        QCOMPARE(ui->texts(), QStringList());
        // The table holds only this one supplier, so no WHERE is needed. The key is kept for the
        // delete log, which ends with it.
        const qint64 id = Db::scalar(QStringLiteral("SELECT ID FROM Purvey")).toLongLong();
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Inc FROM Purvey")).toString(), QStringLiteral(" 华为"));
        QCOMPARE(lastLog("ModuleName"), QStringLiteral("供应商管理"));
        QCOMPARE(lastLog("Type"), QStringLiteral("增加"));
        QCOMPARE(lastLog("Memo"), QStringLiteral("【增加】 公司: 华为 类型:网络 姓名:张工 性别:男 职务:经理 电话:010-1 "
                                                 "传真:010-2 手机:139 电子邮件:a@b.cn 腾讯QQ:10001 微软MSN:zg@msn "
                                                 "邮编:100000 地址:北京 备注:老客户"));

        auto* M = child<QTableView>(w.get(), QStringLiteral("M"));
        // 修改 and 删除 work on the grid's current row, so one has to be made current first.
        M->setCurrentIndex(M->model()->index(0, 1));
        onNextModal([](QWidget* e) {
            QCOMPARE(box(e, "txtInc")->text(), QStringLiteral(" 华为"));
            QCOMPARE(combo(e, "cmbSex")->currentText(), QStringLiteral("男"));
            box(e, "txtQQ")->setText(QStringLiteral("20002"));
            button(e, "cmdSave")->click();
        });
        // This cmdSave belongs to the list window and opens the edit window; the cmdSave clicked
        // in the handler is the edit window's own and stores the row.
        button(w.get(), "cmdSave")->click();
        QCOMPARE(lastLog("Type"), QStringLiteral("修改"));
        QVERIFY(lastLog("Memo").startsWith(QStringLiteral("【修改】 公司: 华为 类型:网络")));
        QVERIFY(lastLog("Memo").contains(QStringLiteral(" 腾讯QQ:20002 ")));

        // Picked again, so the delete does not depend on the selection outliving the edit.
        M->setCurrentIndex(M->model()->index(0, 1));
        ui->clear();
        // No answer is queued for the question, and the delete goes through, as the empty table at
        // the end shows.
        button(w.get(), "cmdDel")->click();
        QCOMPARE(ui->texts(), QStringList{"是否删除这个供应商信息"});
        QCOMPARE(ui->messages.first().icon, Ui::Icon::Question);
        QCOMPARE(ui->messages.first().buttons, Ui::Buttons::OkCancel);
        QCOMPARE(lastLog("Type"), QStringLiteral("删除"));
        // The delete text is not the save text with another word in front: it says 邮件 where the
        // save says 电子邮件, and it ends with a colon and the key.
        QCOMPARE(lastLog("Memo"), QStringLiteral("【删除】 公司: 华为 类型:网络 姓名:张工 性别:男 职务:经理 电话:010-1 "
                                                 "传真:010-2 手机:139 邮件:a@b.cn 腾讯QQ:20002 微软MSN:zg@msn "
                                                 "邮编:100000 地址:北京 备注:老客户 :") +
                                      QString::number(id));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Purvey")).toLongLong(), 0);
    }

    void reportOfTheGrid()
    {
        Rows::supplier({.inc = QStringLiteral("甲")});
        auto w = open();
        QString caption;
        onNextModal([&](QWidget* r) {
            caption = r->windowTitle();
            r->close();
        });
        // The report opens as a modal window, so its caption is taken by the handler above, which
        // also closes it.
        button(w.get(), "cmdExcel")->click();
        QCOMPARE(caption, QStringLiteral("数据报表"));
    }
};

LARKSPAN_DB_TEST_MAIN(TestPurvey)
#include "test_purvey.moc"
