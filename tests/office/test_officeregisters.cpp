// The visitor, release-pass, letter and contact registers beyond the
// register contract: the windows the main window opens with their required
// captions in blue, the date pickers, the list beside the query bar, the edit
// window's frame, the visitors' checks, memos and picked names, the letters'
// 合计 row and edit window, the contacts' two memos and searches, and the
// passes' quantity search and units.
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"
#include "dialogs/frmQuery2.h"
#include "office/OfficeRegisters.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace Fixture;
using namespace Fixture::RegisterRun;
using Controls::button;
using Controls::child;
using Controls::combo;

namespace {

// The texts come in the box's own order, so a comparison with a list checks the order of the
// choices as well as their number.
QStringList items(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// the texts of the grid's row under the columns' captions
QString cell(const GridModel& g, int row, const QString& caption)
{
    // The first column with the caption wins. The row is a grid row, so the row after the last
    // record reaches the 合计 row: with three letters, row 3.
    for (int c = 0; c < g.columnCount(); ++c)
        if (g.headerText(c) == caption)
            return g.text(row, c);
    // A caption the grid lacks gives this text and not an empty one; otherwise a test that expects
    // an empty cell, such as the Null price, would pass without the column.
    return QStringLiteral("<no column>");
}

// Ownership passes to the caller, which has to put the pointer into a unique_ptr as the tests
// below do; the window is already shown, so its geometry and buttons can be used at once.
RegisterListWindow* openWindow(const char* name)
{
    std::unique_ptr<RegisterListWindow> w = RegisterRun::openRegister(QLatin1String(name));
    w->show();
    return w.release();
}

// Adds a letter through the fixture, not through the edit window, and returns its ID. The price is
// a QVariant so that an invalid one can stand for Null. The fixed day, 2024-03-05, is what later
// puts these letters into the group 2024年3月.
qint64 letter(int number, const QVariant& money, const QString& type = QStringLiteral("信"))
{
    return row(EmailRegister(), {{QStringLiteral("Name"), QStringLiteral("函")},
                                 {QStringLiteral("eType"), type},
                                 {QStringLiteral("Type"), QStringLiteral("收")},
                                 {QStringLiteral("EmailDate"), QDate(2024, 3, 5)},
                                 {QStringLiteral("Number"), number},
                                 {QStringLiteral("Money"), money}});
}

} // namespace

// QtTest runs init and cleanup around each test function and around each of its data rows. The
// tests compare whole message lists, log rows and record counts, so they depend on nothing being
// left over from the one before. Work inside a modal window is done in a handler handed to
// onNextModal before the click that opens the window, since that click does not return until the
// window closes.
class TestOfficeRegisters : public AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        // The set is opened before the two globals are given their values, and both are set anew
        // for each run, so a test that changed them could not affect the next one.
        openSet();
        Edition = 0;
        PopedomLevel = 2;
    }
    void cleanup()
    {
        // QtTest calls this after a failed test too, where QCOMPARE has left the test function
        // early, so the closing belongs here and not at the end of the tests.
        closeSet();
    }

    // the main window opens each register by its name: the list window with
    // its caption, its edit window named apart
    void windowsOfTheTable_data()
    {
        // The column names and types have to match the QFETCH lines of the test; a mismatch shows
        // up when the test runs, not when it compiles.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("editWindow");
        QTest::addColumn<QString>("tab");
        QTest::newRow("visitors") << "frmVisit" << "来访登记" << "frmVisit1" << "来访登记信息";
        QTest::newRow("passes") << "frmPass" << "放行条登记" << "frmPass1" << "放行条登记信息";
        QTest::newRow("letters") << "frmEmail" << "来往信函" << "frmEmail1" << "来往信函信息";
        QTest::newRow("contacts") << "frmLinkman" << "通讯录" << "frmLinkman1" << "联系人信息";
    }
    void windowsOfTheTable()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, editWindow);
        QFETCH(QString, tab);
        // The Latin-1 bytes are a temporary that lives until the end of this statement, long
        // enough for openWindow to use the pointer but not to be kept.
        std::unique_ptr<RegisterListWindow> list(openWindow(window.toLatin1().constData()));
        QCOMPARE(list->objectName(), window);
        QCOMPARE(list->windowTitle(), caption);
        QString name;
        QString title;
        QString page;
        QStringList blue;
        // The handler just gathers values and cancels; they are compared after the click returns.
        // A failed QCOMPARE returns from the function it stands in, which here would be the
        // handler, before Cancel is clicked.
        onNextModal([&](QWidget* w) {
            for (const QLabel* label : w->findChildren<QLabel*>())
                if (label->styleSheet().contains(QStringLiteral("blue")))
                    blue << label->text();
            name = w->objectName();
            title = w->windowTitle();
            page = child<QTabWidget>(w, QStringLiteral("SSTab1"))->tabText(0);
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        // the captions of the required fields are blue
        const Register::Description& d = window == QStringLiteral("frmVisit")  ? VisitRegister()
                                         : window == QStringLiteral("frmPass") ? PassRegister()
                                         : window == QStringLiteral("frmEmail") ? EmailRegister()
                                                                                : LinkmanRegister();
        // The expected captions come from the register's own description: a field with a
        // requiredMessage counts as required. The last branch above takes any other window name as
        // the contacts, so a new data row needs its own branch there.
        QStringList required;
        for (const Register::EditField& f : d.fields)
            if (!f.requiredMessage.isEmpty())
                required << f.label;
        // findChildren need not give the labels in the order of the fields, so both lists are
        // sorted. Comparing them whole also catches a blue label whose field is not required.
        blue.sort();
        required.sort();
        QCOMPARE(blue, required);
        QCOMPARE(name, editWindow);
        // The edit window has the same title as its list; it is told apart by its object name and
        // by the caption of its first tab.
        QCOMPARE(title, caption);
        QCOMPARE(page, tab);
    }

    // a new record's date picker holds today and offers no way to leave the
    // date out
    void datePickersAlwaysHoldADate_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("visitors") << "frmVisit1";
        QTest::newRow("passes") << "frmPass1";
    }
    void datePickersAlwaysHoldADate()
    {
        QFETCH(QString, window);
        std::unique_ptr<RegisterEditWindow> w = editRegister(window, true);
        QCOMPARE(child<QDateEdit>(w.get(), QStringLiteral("DTP1"))->date(), Today());
        // A box of this name would be the way to leave the date out, so the test asks that no such
        // widget exists at all, not that it is hidden or disabled.
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("chkDTP1")));
    }

    // the query bar under the grid is 580 high; the grouping list reaches
    // 280 below the grid, with the kinds right under it
    void listBesideTheQueryBar_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("visitors") << "frmVisit";
        QTest::newRow("passes") << "frmPass";
    }
    void listBesideTheQueryBar()
    {
        QFETCH(QString, window);
        std::unique_ptr<RegisterListWindow> list(openWindow(window.toLatin1().constData()));
        list->resize(TwipsToPixels(9885), TwipsToPixels(6600));
        // A turn of the event loop lets the resize and layout events run before the positions are
        // read.
        QTest::qWait(1);
        const QRect grid = child<QTableView>(list.get(), QStringLiteral("M"))->geometry();
        const QRect bar = child<QWidget>(list.get(), QStringLiteral("P2"))->geometry();
        const QRect L = child<QTreeWidget>(list.get(), QStringLiteral("L"))->geometry();
        // QRect::bottom() is the last row of pixels inside the rectangle, so a widget directly
        // below starts at bottom() + 1. The comparisons rely on the grid, the bar and the list
        // being placed in the same coordinates.
        QCOMPARE(bar.top(), grid.bottom() + 1);
        QCOMPARE(bar.height(), TwipsToPixels(580));
        QCOMPARE(L.top(), grid.top());
        // Of the bar's 580 twips the list takes the upper 280, which leaves 300 beside the bar for
        // the box of kinds checked next.
        QCOMPARE(L.height(), grid.height() + TwipsToPixels(280));
        QCOMPARE(combo(list.get(), "cmbType")->y(), L.bottom() + 1);
    }

    // the edit window's inner area, 10815 twips wide, and its 保存 and 退出,
    // 1400 × 360 side by side at the right end of the bar under the page
    void editWindowFrame_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("heightTwips");
        QTest::newRow("visitors") << "frmVisit1" << 5895;
        QTest::newRow("passes") << "frmPass1" << 6615;
        QTest::newRow("tickets") << "frmTicket1" << 5895;
        QTest::newRow("telephone fees") << "frmTel1" << 6255;
        QTest::newRow("letters") << "frmEmail1" << 6615;
        QTest::newRow("reimbursements") << "frmMoney1" << 5895;
    }
    void editWindowFrame()
    {
        QFETCH(QString, window);
        QFETCH(int, heightTwips);
        std::unique_ptr<RegisterEditWindow> w = editRegister(window, true);
        w->show();
        // size() leaves out the window frame, so this is the inner area. The expected values go
        // through TwipsToPixels as well and so follow its rounding.
        QCOMPARE(w->size(), QSize(TwipsToPixels(10815), TwipsToPixels(heightTwips)));
        QPushButton* save = button(w.get(), "cmdSave");
        QPushButton* cancel = button(w.get(), "cmdCancel");
        for (const QPushButton* b : {save, cancel})
            QCOMPARE(b->size(), QSize(TwipsToPixels(1400), TwipsToPixels(360)));
        // The gap runs from the right edge of 保存 to the left edge of 退出, which also fixes their
        // order: 保存 stands on the left.
        QCOMPARE(cancel->x() - save->x() - save->width() < TwipsToPixels(300), true);
        QVERIFY(cancel->geometry().right() > w->width() - TwipsToPixels(300));
        // The button's position is mapped to the window because x() and y() count from the direct
        // parent, which may be the bar and not the window.
        QVERIFY(save->mapTo(w.get(), QPoint()).y() > child<QTabWidget>(w.get(), QStringLiteral("SSTab1"))->geometry().bottom());
    }

    // the visitors' checks in order, the YearMonth of the day, texts kept
    // untrimmed, the save and delete memos, a cancelled question
    void visitors()
    {
        const Register::Description& d = VisitRegister();
        std::unique_ptr<RegisterListWindow> list(openWindow("frmVisit"));
        // The texts stand in the order of the register's fields: matter, day, visitor, receiver,
        // company, telephone, remark. At first both the matter, which is just spaces, and the
        // visitor are wrong.
        QStringList texts = {QStringLiteral("   "), QStringLiteral("2006-05-05"), QString(), QStringLiteral("张三"),
                             QStringLiteral("  abc "), QStringLiteral("010-1"), QStringLiteral("备")};
        // One handler makes three attempts in the same window, since a refused save leaves it
        // open. The first is stopped by the matter, the second by the visitor, and the third is
        // stored and ends the modal run.
        onNextModal([&](QWidget* w) {
            type(w, d, texts);
            button(w, "cmdSave")->click();
            texts[0] = QStringLiteral("  洽谈 ");
            type(w, d, texts);
            button(w, "cmdSave")->click();
            texts[2] = QStringLiteral("李四");
            type(w, d, texts);
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        // Two messages for three saves: a save stops at its first failing check, although the
        // visitor was empty the first time too, and a successful save says nothing.
        QCOMPARE(ui->texts(), (QStringList{QStringLiteral("来访事宜不能为空"), QStringLiteral("来访人不能为空")}));
        const qint64 id = Db::scalar(QStringLiteral("SELECT ID FROM Visit")).toLongLong();
        // The month carries no leading zero: 2006-05-05 gives 2006年5月, not 2006年05月.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT YearMonth FROM Visit")).toString(), QStringLiteral("2006年5月"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Inc FROM Visit")).toString(), QStringLiteral("  abc "));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Name FROM Visit")).toString(), QStringLiteral("  洽谈 "));
        // The double spaces are meant: one belongs to the untrimmed text and one separates the
        // entries, as in "  abc " before 联系电话.
        QCOMPARE(logRows(), (QList<QStringList>{{QStringLiteral("来访登记"), QStringLiteral("增加"),
                                                 QStringLiteral("【增加】 来访事宜:  洽谈  来访时间:2006-05-05 来访人:李四 "
                                                                "接待人:张三 来访单位:  abc  联系电话:010-1 备注:备")}}));

        // The messages of the adding are dropped so that the next comparison sees the delete
        // question alone.
        ui->clear();
        selectRecord(list.get(), id);
        // The queued answer serves the first click on delete. The second click finds the queue
        // empty and goes through, so the default answer of the test's Ui agrees to the question.
        ui->answers.enqueue(Ui::Answer::Cancel);
        button(list.get(), "cmdDel")->click();
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("是否删除这个来访登记信息")});
        // The one row is still that of the adding; a cancelled delete writes no log.
        QCOMPARE(logRows().size(), 1);
        button(list.get(), "cmdDel")->click();
        // The delete memo has its own order of fields: the day and the receiver come after the
        // telephone here, but directly after the matter in the save memo.
        QCOMPARE(logRows().last(), (QStringList{QStringLiteral("来访登记"), QStringLiteral("删除"),
                                                QStringLiteral("【删除】 来访事宜:  洽谈  来访人:李四 来访单位:  abc  "
                                                               "联系电话:010-1 来访时间:2006-05-05 接待人:张三 备注:备")}));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Visit")).toLongLong(), 0);
    }

    // the picker's names replace 接待人 whole, beyond the 50 characters that
    // typing stops at; a picker closed without a choice leaves the box
    void pickedNamesKeptWhole()
    {
        const Register::Description& d = VisitRegister();
        // With its digit a name has 31 characters, so two names and the comma make 31 + 1 + 31 =
        // 63, more than the 50 that can be typed.
        const QString longName = QString(30, QChar(0x5F20));   // 30 × 张
        for (int i = 0; i < 3; ++i)
            Rows::employee({.name = longName + QString::number(i)});
        std::unique_ptr<RegisterListWindow> list(openWindow("frmVisit"));
        const QString picked = QStringList{longName + QStringLiteral("0"), longName + QStringLiteral("2")}.join(QLatin1Char(','));
        QString afterCancel;
        QString afterPick;
        QString afterTyping;
        int typedLength = 0;
        onNextModal([&](QWidget* w) {
            // The receiver starts as 旧, so a cancelled picker that emptied or replaced the box
            // would be noticed.
            type(w, d, {QStringLiteral("事"), QStringLiteral("2024-03-05"), QStringLiteral("客"), QStringLiteral("旧"), {}, {}, {}});
            // The picker opens from inside the edit window, so its handler is registered here,
            // while the outer handler is running, and again before the second opening.
            onNextModal([](QWidget* p) { button(p, "cmdCancel")->click(); });
            child<QToolButton>(w, QStringLiteral("cmdQuery"))->click();
            afterCancel = shown(w, d).at(3);
            onNextModal([](QWidget* p) {
                auto* L = child<QListWidget>(p, QStringLiteral("L"));
                // The first and third names are chosen and the second is left out, so the result
                // shows that the selected rows are joined and not a whole range. The names differ
                // in their last digit alone, which gives the same order by entry and by text.
                L->item(0)->setSelected(true);
                L->item(2)->setSelected(true);
                button(p, "cmdOK")->click();
            });
            child<QToolButton>(w, QStringLiteral("cmdQuery"))->click();
            afterPick = shown(w, d).at(3);
            // typing at the end of the picked names adds nothing
            auto* box = child<QLineEdit>(w, QStringLiteral("txtInterviewee"));
            box->setFocus();
            // end(false) moves the cursor behind the text without selecting anything; keys typed
            // over a selection would replace the names.
            box->end(false);
            QTest::keyClicks(box, QStringLiteral("xy"));
            afterTyping = box->text();
            // a box of typed text stops at 50
            box->clear();
            // Of 55 typed characters 50 stay. A plain maxLength on the QLineEdit would not pass
            // this test, because it cuts text given to setText too, and the 63 picked characters
            // have to stay whole.
            QTest::keyClicks(box, QString(55, QLatin1Char('a')));
            typedLength = int(box->text().size());
            // The typing check has emptied the box, so the picked names are put back before
            // saving; the stored value is then compared with all 63 characters.
            box->setText(picked);
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(afterCancel, QStringLiteral("旧"));
        QCOMPARE(afterPick, picked);
        QVERIFY(picked.size() > 50);
        QCOMPARE(afterTyping, picked);
        QCOMPARE(typedLength, 50);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Interviewee FROM Visit")).toString(), picked);
    }

    // the letters' 合计 row adds the quantities and the unit prices; a Null
    // price shows empty and counts 0; the 数量 query takes exactly its number
    // and a query that is no number is refused with the fill's text
    void letterTotalsAndQueries()
    {
        // Quantities 2 + 3 + 1 give 6 and prices 10 + 5.5 + 0 give 15.50. The prices are added as
        // they are; multiplied by the quantities they would give 36.50.
        const qint64 a = letter(2, 10);
        letter(3, 5.5);
        letter(1, 0);
        std::unique_ptr<RegisterListWindow> list(openWindow("frmEmail"));
        const GridModel& g = list->grid();
        QCOMPARE(cell(g, 3, QStringLiteral("数量")), QStringLiteral("6"));
        QCOMPARE(cell(g, 3, QStringLiteral("单价")), QStringLiteral("15.50"));
        // The fourth letter has no price. It raises the quantities from 6 to 8 and leaves the
        // prices at 15.50.
        const qint64 none = letter(2, QVariant());
        button(list.get(), "cmdRefresh")->click();
        list->M_Show(1, std::nullopt);
        // recordCount() leaves out the 合计 row, which now stands at row 4, behind the records 0 to
        // 3.
        QCOMPARE(g.recordCount(), 4);
        // The newest record comes first, so the letter without a price is row 0 and the first one,
        // at 10.00, has moved to row 3.
        QCOMPARE(cell(g, 0, QStringLiteral("单价")), QString());
        QCOMPARE(cell(g, 3, QStringLiteral("单价")), QStringLiteral("10.00"));
        QCOMPARE(cell(g, 4, QStringLiteral("数量")), QStringLiteral("8"));
        QCOMPARE(cell(g, 4, QStringLiteral("单价")), QStringLiteral("15.50"));
        QCOMPARE(g.text(4, 0), QStringLiteral("合计"));

        queryFor(list.get(), QStringLiteral("数量"), QStringLiteral("2"));
        // Two letters have the quantity 2; the newer one is listed first.
        QCOMPARE(gridIds(g), (QStringList{QString::number(none), QString::number(a)}));
        for (const char* field : {"数量", "单价"}) {
            ui->clear();
            queryFor(list.get(), QString::fromUtf8(field), QStringLiteral("abc"));
            QCOMPARE(ui->texts().size(), 1);
            QVERIFY2(ui->texts().first().startsWith(QStringLiteral("M_Show的错误为:")), qPrintable(ui->texts().first()));
            // The refused query leaves the grid as it was, with the two letters of the last good
            // query.
            QCOMPARE(g.recordCount(), 2);
        }
        // 收发类型 offers the two directions; 年月 lists in text order
        queryFor(list.get(), QStringLiteral("收发类型"), QString());
        QCOMPARE(items(combo(list.get(), "cmbContent")), (QStringList{QStringLiteral("收"), QStringLiteral("发")}));
        // The months are written straight into the table, as the fixture gives all letters the
        // same day. MAX(ID) picks the letter added just before the second update.
        Db::exec(QStringLiteral("UPDATE Email SET YearMonth = ? WHERE ID = ?"), {QStringLiteral("2006年10月"), a});
        letter(1, 1);
        Db::exec(QStringLiteral("UPDATE Email SET YearMonth = ? WHERE ID = (SELECT MAX(ID) FROM Email)"),
                 {QStringLiteral("2006年9月")});
        chooseKind(list.get(), 4);
        // In text order 2006年10月 stands before 2006年9月, because the character 1 sorts before 9; an
        // order by date would turn them round. 全部 stays on top.
        QCOMPARE(groups(list.get()), (QStringList{QStringLiteral("全部"), QStringLiteral("2006年10月"),
                                                  QStringLiteral("2006年9月"), QStringLiteral("2024年3月")}));
    }

    // the letters' edit window: opens on 收, today, 1, "0.00" and "0.00";
    // the amount follows quantity and price; a pasted price that is no number
    // is refused; a typed direction is refused; the memo carries
    // the amount; the delete asks its question and logs under 来往信函
    void letterEditWindow()
    {
        const Register::Description& d = EmailRegister();
        // The test sets the clock, so the day of the new record can be compared with a fixed text.
        ui->clock = QDateTime(QDate(2024, 6, 7), QTime(9, 0));
        std::unique_ptr<RegisterListWindow> list(openWindow("frmEmail"));
        QStringList opened;
        QStringList amounts;
        QStringList messages;
        onNextModal([&](QWidget* w) {
            opened = shown(w, d);
            auto* price = child<QLineEdit>(w, QStringLiteral("txtMoney"));
            auto* total = child<QLineEdit>(w, QStringLiteral("txtMcount"));
            // The quantity stays 3 for the three prices: 2.5 gives 7.50, a lone point counts as 0
            // and gives 0.00, and "12." is read as 12 and gives 36.00.
            combo(w, "cmbNumber")->setCurrentText(QStringLiteral("3"));
            price->setText(QStringLiteral("2.5"));
            amounts << total->text();
            price->setText(QStringLiteral("."));
            amounts << total->text();
            price->setText(QStringLiteral("12."));
            amounts << total->text();
            // pasted text is not filtered: refused on saving
            price->clear();
            QApplication::clipboard()->setText(QStringLiteral("12a"));
            price->paste();
            QCOMPARE(price->text(), QStringLiteral("12a"));
            // Both the direction 寄 and the price 12a are wrong. The first save reports just the
            // direction; once that is 发, the second save gets as far as the price.
            type(w, d, {QStringLiteral("函"), QStringLiteral("挂号信"), {}, QStringLiteral("寄"), QStringLiteral("3"),
                        QStringLiteral("2024-03-05"), QStringLiteral("12a"), {}, {}, {}, {}});
            button(w, "cmdSave")->click();
            combo(w, "cmbType")->setEditText(QStringLiteral("发"));
            button(w, "cmdSave")->click();
            // The messages are copied before the third save, so the list holds what the two
            // refused saves said.
            messages = ui->texts();
            price->setText(QStringLiteral("2.5"));
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        // The entries follow the order of the fields, so index 3 is the direction, 4 the quantity,
        // 6 the price and 8 the amount; the checks further down use the same places.
        QCOMPARE(opened, (QStringList{QString(), QString(), QString(), QStringLiteral("收"), QStringLiteral("1"),
                                      QStringLiteral("2024-06-07"), QStringLiteral("0.00"), QString(),
                                      QStringLiteral("0.00"), QString(), QString()}));
        QCOMPARE(amounts, (QStringList{QStringLiteral("7.50"), QStringLiteral("0.00"), QStringLiteral("36.00")}));
        QCOMPARE(messages, (QStringList{QStringLiteral("收发类型不存在,请重新选择输入"), QStringLiteral("请输入数字")}));
        QCOMPARE(ui->messages.at(1).icon, Ui::Icon::Critical);
        // The save memo takes the price as it was typed, 2.5, while the amount is the computed
        // text 7.50.
        QCOMPARE(logRows(), (QList<QStringList>{{QStringLiteral("来往信函"), QStringLiteral("增加"),
                                                 QStringLiteral("【增加】 标题:函 邮件类型:挂号信 快递公司: 收发类型:发 数量:3 "
                                                                "收发时间:2024-03-05 单价:2.5 发信人: 总金额:7.50 收信人: 备注:")}}));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Money FROM Email")).toDouble(), 2.5);

        // a stored record shows its amount again; the 合计 row opens nothing
        const qint64 id = Db::scalar(QStringLiteral("SELECT ID FROM Email")).toLongLong();
        // The list window's own cmdSave opens the selected record for editing, so the record has
        // to be selected first.
        selectRecord(list.get(), id);
        onNextModal([&](QWidget* w) {
            opened = shown(w, d);
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdSave")->click();
        QCOMPARE(opened.at(6), QStringLiteral("2.50"));
        // The amount is there again as soon as the window opens, with nothing typed: 3 × 2.50 =
        // 7.50.
        QCOMPARE(opened.at(8), QStringLiteral("7.50"));

        ui->clear();
        selectRecord(list.get(), id);
        button(list.get(), "cmdDel")->click();
        // The question speaks of 收发邮件信息, but the log row is filed under 来往信函, so the two texts are
        // checked apart.
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("是否删除这个收发邮件信息")});
        QCOMPARE(logRows().last().mid(0, 2), (QStringList{QStringLiteral("来往信函"), QStringLiteral("删除")}));
        // Unlike the save memo, this one has no 总金额 and writes the price with two decimals, 2.50.
        QCOMPARE(logRows().last().at(2),
                 QStringLiteral("【删除】 标题:函 快递公司: 邮件类型:挂号信 收发类型:发 收发时间:2024-03-05 发信人: 收信人: "
                                "数量:3 单价:2.50 备注:"));
    }

    // the delete memo names the grid's headers, the save memo the edit
    // labels; texts untrimmed; 性别 offers 男 and 女; a query with an
    // apostrophe matches itself within the chosen kind
    void contacts()
    {
        const Register::Description& d = LinkmanRegister();
        std::unique_ptr<RegisterListWindow> list(openWindow("frmLinkman"));
        // The name has a space at both ends and an apostrophe, so one value tests that texts stay
        // untrimmed and that the query copes with the quote.
        const QStringList texts = {QStringLiteral(" O'Neil "), QStringLiteral("客户"), QStringLiteral("公"), QStringLiteral("男"),
                                   QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("a@b"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("经理"),
                                   QStringLiteral("址"), QStringLiteral("备")};
        onNextModal([&](QWidget* w) {
            QCOMPARE(items(combo(w, "cmbSex")), (QStringList{QStringLiteral("男"), QStringLiteral("女")}));
            // A new contact starts with no sex chosen, although the box offers two.
            QCOMPARE(combo(w, "cmbSex")->currentText(), QString());
            type(w, d, texts);
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(logRows().last().at(2),
                 QStringLiteral("【增加】 姓名: O'Neil  类型:客户 公司:公 性别:男 电话:1 手机:2 电子邮件:a@b 传真:3 "
                                "腾讯QQ:4 微软MSN:5 邮编:6 职务:经理 地址:址 备注:备"));
        // Two near misses: this one is of the right kind but has no apostrophe, the next has the
        // apostrophe but is of another kind. One that turned up would make the count below 2.
        row(d, {{QStringLiteral("Name"), QStringLiteral("ONeil")}, {QStringLiteral("Type"), QStringLiteral("客户")}});
        row(d, {{QStringLiteral("Name"), QStringLiteral("O'Neil")}, {QStringLiteral("Type"), QStringLiteral("友")}});
        button(list.get(), "cmdRefresh")->click();
        // The group is chosen before the query, so the query has to keep to that group and not
        // search all contacts.
        chooseGroup(list.get(), QStringLiteral("客户"));
        queryFor(list.get(), QStringLiteral("姓名"), QStringLiteral("O'N"));
        QCOMPARE(list->grid().recordCount(), 1);
        // The text O'N is found behind the leading space, so the query matches inside the name and
        // not just at its start.
        QCOMPARE(cell(list->grid(), 0, QStringLiteral("姓名")), QStringLiteral(" O'Neil "));
        queryFor(list.get(), QStringLiteral("性别"), QString());
        QCOMPARE(items(combo(list.get(), "cmbContent")), (QStringList{QStringLiteral("男"), QStringLiteral("女")}));

        // The lowest ID is the contact saved through the edit window; the two others were added
        // after it.
        selectRecord(list.get(), Db::scalar(QStringLiteral("SELECT MIN(ID) FROM LinkMan")).toLongLong());
        button(list.get(), "cmdDel")->click();
        QCOMPARE(ui->lastText(), QStringLiteral("是否删除这个联系人信息"));
        // The captions differ from those of the save memo: 邮件 for 电子邮件, QQ for 腾讯QQ and Msn for
        // 微软MSN.
        QCOMPARE(logRows().last(), (QStringList{QStringLiteral("通讯录"), QStringLiteral("删除"),
                                                QStringLiteral("【删除】 姓名: O'Neil  类型:客户 性别:男 公司:公 职务:经理 "
                                                               "电话:1 传真:3 手机:2 邮件:a@b QQ:4 Msn:5 邮编:6 地址:址 备注:备")}));
    }

    // a 数量 query finds the passes whose quantity holds the digits; a unit
    // typed once is offered the next time; a quantity that is no whole
    // number is refused and writes nothing
    void passes()
    {
        const Register::Description& d = PassRegister();
        QStringList ids;
        // The quantities have the digit 1 alone, in front and at the end, and 5 lacks it. The
        // query for 1 therefore finds 21, 10 and 1, newest first, where the letters' query would
        // find 1 alone.
        for (int n : {1, 10, 21, 5})
            ids << QString::number(row(d, {{QStringLiteral("Name"), QStringLiteral("条")},
                                           {QStringLiteral("Passer"), QStringLiteral("人")},
                                           {QStringLiteral("Number"), n},
                                           {QStringLiteral("PassDate"), QDate(2024, 3, 5)}}));
        std::unique_ptr<RegisterListWindow> list(openWindow("frmPass"));
        queryFor(list.get(), QStringLiteral("数量"), QStringLiteral("1"));
        QCOMPARE(gridIds(list->grid()), (QStringList{ids[2], ids[1], ids[0]}));
        QCOMPARE(ui->texts(), QStringList());
        queryFor(list.get(), QStringLiteral("放行时间"), QString());
        // Choosing the date field with no text to look for puts today into the query box.
        QCOMPARE(combo(list.get(), "cmbContent")->currentText(), DateText(Today()));

        QStringList units;
        onNextModal([&](QWidget* w) {
            units = items(combo(w, "cmbUnit"));
            // The unit 箱 and the quantity 2.5 are the ninth and tenth texts. The first save fails
            // on the quantity; the window stays open, so changing it to 3 is enough for the
            // second.
            type(w, d, {QStringLiteral("条"), QStringLiteral("2024-03-05"), QStringLiteral("人"), {}, {}, {}, {},
                        {}, QStringLiteral("箱"), QStringLiteral("2.5"), {}});
            button(w, "cmdSave")->click();
            child<QLineEdit>(w, QStringLiteral("txtNumber"))->setText(QStringLiteral("3"));
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        // The passes added through the fixture were given no unit, so there is nothing to offer
        // yet.
        QCOMPARE(units, QStringList());
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("cmdSave_Click的错误为:数量:2.5")});
        // Four passes from the fixture and one from the second save; a row written by the refused
        // save would make it 6.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Pass")).toLongLong(), 5);
        QCOMPARE(logRows().size(), 1);
        onNextModal([&](QWidget* w) {
            units = items(combo(w, "cmbUnit"));
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        // The list is filled anew when the edit window opens, and it holds the unit just saved
        // once.
        QCOMPARE(units, QStringList{QStringLiteral("箱")});
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included below, after
// the class it describes; without it the meta-object code would be missing.
LARKSPAN_DB_TEST_MAIN(TestOfficeRegisters)
#include "test_officeregisters.moc"
