// The canteen purchase list and its edit window as a clerk meets them: the
// 合计 of quantity and amount (the 单价 cell left empty, the 合计 row never
// a record), the number queries that take only numbers, the number boxes'
// keys and check, the amount proposed from quantity and unit price, the
// month a purchase is grouped under, its log row, and 退出.
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "common/GridModel.h"
#include "common/Money.h"
#include "common/RegisterStore.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "custody/CanteenRegisters.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace Fixture;
using Controls::box;
using Controls::button;
using Controls::child;
using Controls::combo;

namespace {

const QDateTime kJanuary(QDate(2009, 1, 5), QTime(9, 0, 0));

// a stored purchase; returns its key
qint64 purchase(const QString& name, const QVariant& number, const QVariant& price, const QVariant& money,
                const QString& type = QStringLiteral("蔬菜"))
{
    return Rows::insertReturningKey(QStringLiteral("Refectory"), {{QStringLiteral("Name"), name},
                                                                  {QStringLiteral("Type"), type},
                                                                  {QStringLiteral("BuyDate"), Db::dateValue(QDate(2009, 1, 5))},
                                                                  {QStringLiteral("YearMonth"), QStringLiteral("2009年1月")},
                                                                  {QStringLiteral("Number"), number},
                                                                  {QStringLiteral("Price"), price},
                                                                  {QStringLiteral("Money"), money}});
}

qint64 count(const char* table)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toLongLong();
}

std::unique_ptr<RegisterListWindow> openList(int level = 2)
{
    PopedomLevel = level;
    auto w = RegisterRun::openRegister(QStringLiteral("frmRefectory"));
    w->show();
    return w;
}

std::unique_ptr<RegisterEditWindow> editWindow(bool adding, qint64 id = 0)
{
    auto w = RegisterRun::editRegister(QStringLiteral("frmRefectory1"), adding, id);
    w->show();
    return w;
}

void query(QWidget* list, const QString& field, const QString& text)
{
    auto* cmbField = combo(list, "cmbField");
    cmbField->setCurrentIndex(cmbField->findText(field));
    cmbField->activated(cmbField->currentIndex());
    combo(list, "cmbContent")->setEditText(text);
    button(list, "cmdQuery")->click();
}

// the texts of a grid column, row by row (the 合计 row included)
QStringList cells(const GridModel& g, int column)
{
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r)
        out << g.text(r, column);
    return out;
}

// the grid columns of the list
enum { cName = 1, cNumber = 4, cPrice = 5, cMoney = 6 };

} // namespace

class TestCanteen : public AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        openSet(kJanuary);
        Edition = 0;
    }
    void cleanup()
    {
        closeSet();
    }

    // the amounts in "0.00", the quantity as stored; the 合计 row adds both,
    // leaves 单价 empty and is no record for 删除, 修改 or a double-click
    void totals()
    {
        purchase(QStringLiteral("白菜"), 2.5, 4, 10);
        purchase(QStringLiteral("土豆"), 3, 1.2, 3.6);
        auto list = openList();
        const GridModel& g = list->grid();
        QCOMPARE(g.recordCount(), 2);
        QCOMPARE(cells(g, cName), (QStringList{QStringLiteral("土豆"), QStringLiteral("白菜"), QString()}));
        QCOMPARE(cells(g, cNumber), (QStringList{QStringLiteral("3"), QStringLiteral("2.5"), QStringLiteral("5.5")}));
        QCOMPARE(cells(g, cPrice), (QStringList{QStringLiteral("1.20"), QStringLiteral("4.00"), QString()}));
        QCOMPARE(cells(g, cMoney), (QStringList{QStringLiteral("3.60"), QStringLiteral("10.00"), QStringLiteral("13.60")}));
        QCOMPARE(g.text(2, 0), QStringLiteral("合计"));

        auto* M = child<QTableView>(list.get(), QStringLiteral("M"));
        M->setCurrentIndex(g.index(2, 1));
        QVERIFY(g.recordId(2).isEmpty());
        // none of them opens a window (which would wait here) or asks
        button(list.get(), "cmdSave")->click();
        M->doubleClicked(g.index(2, 1));
        button(list.get(), "cmdDel")->click();
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(count("Refectory"), 2);
    }

    // a number query takes the number whole, read as every typed number: 3
    // finds 3, not 13 or 30; a text that is no number is told and the grid
    // keeps its rows
    void numberQueries_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");   // the items found; empty: refused
        QTest::newRow("数量 3") << "数量" << "3" << QStringList{QStringLiteral("三")};
        QTest::newRow("数量 -3") << "数量" << "-3" << QStringList{QStringLiteral("负三")};
        QTest::newRow("数量 2.5") << "数量" << " 2.5 " << QStringList{QStringLiteral("二点五")};
        QTest::newRow("单价 30") << "单价" << "30" << QStringList{QStringLiteral("三十")};
        QTest::newRow("金额 .5") << "金额" << ".5" << QStringList{QStringLiteral("二点五")};
        QTest::newRow("数量 3e0") << "数量" << "3e0" << QStringList{QStringLiteral("三")};
        QTest::newRow("金额 +3") << "金额" << "+3" << QStringList{QStringLiteral("三")};
        QTest::newRow("数量 1,5") << "数量" << "1,5" << QStringList();
        QTest::newRow("数量 1e309") << "数量" << "1e309" << QStringList();
        QTest::newRow("单价 12a") << "单价" << "12a" << QStringList();
        QTest::newRow("数量 .") << "数量" << "." << QStringList();
    }
    void numberQueries()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        purchase(QStringLiteral("三"), 3, 3, 3);
        purchase(QStringLiteral("十三"), 13, 13, 13);
        purchase(QStringLiteral("三十"), 30, 30, 30);
        purchase(QStringLiteral("负三"), -3, 1, -3);
        purchase(QStringLiteral("二点五"), 2.5, 0.2, 0.5);
        auto list = openList();
        QCOMPARE(list->grid().recordCount(), 5);
        query(list.get(), field, typed);
        if (found.isEmpty()) {
            QCOMPARE(ui->messages.size(), 1);
            QVERIFY2(ui->lastText().startsWith(QStringLiteral("M_Show的错误为:")), qPrintable(ui->lastText()));
            QCOMPARE(ui->messages.first().icon, Ui::Icon::Critical);
            QCOMPARE(list->grid().recordCount(), 5);
            return;
        }
        QCOMPARE(ui->texts(), QStringList());
        QStringList names = cells(list->grid(), cName);
        names.removeLast();   // the 合计 row
        QCOMPARE(names, found);
    }

    // a text query with ' or % matches them as typed
    void literalQueries()
    {
        purchase(QStringLiteral("100%纯牛奶"), 1, 1, 1);
        purchase(QStringLiteral("O'Neil酱"), 1, 1, 1);
        purchase(QStringLiteral("酱油"), 1, 1, 1);
        auto list = openList();
        const auto names = [&] {
            QStringList out = cells(list->grid(), cName);
            out.removeLast();
            return out;
        };
        query(list.get(), QStringLiteral("采购物品"), QStringLiteral("%"));
        QCOMPARE(names(), QStringList{QStringLiteral("100%纯牛奶")});
        query(list.get(), QStringLiteral("采购物品"), QStringLiteral("'N"));
        QCOMPARE(names(), QStringList{QStringLiteral("O'Neil酱")});
        query(list.get(), QStringLiteral("采购物品"), QStringLiteral("%酱%"));
        QCOMPARE(names(), QStringList());
    }

    // a new purchase shows 0 in its number boxes; the amount is proposed as
    // quantity times unit price in plain number text
    void proposedAmount()
    {
        auto w = editWindow(true);
        for (const char* name : {"txtNumber", "txtPrice", "txtMoney"})
            QCOMPARE(box(w.get(), name)->text(), QStringLiteral("0"));
        box(w.get(), "txtNumber")->setText(QStringLiteral("3"));
        box(w.get(), "txtPrice")->setText(QStringLiteral("2.5"));
        QCOMPARE(box(w.get(), "txtMoney")->text(), QStringLiteral("7.5"));
        box(w.get(), "txtPrice")->clear();
        QCOMPARE(box(w.get(), "txtMoney")->text(), QStringLiteral("0"));
        box(w.get(), "txtPrice")->setText(QStringLiteral("1.2"));
        QCOMPARE(box(w.get(), "txtMoney")->text(), QStringLiteral("3.6"));
        // typed over, it stays until the next change
        box(w.get(), "txtMoney")->setText(QStringLiteral("3"));
        box(w.get(), "txtNumber")->setText(QStringLiteral("10"));
        QCOMPARE(box(w.get(), "txtMoney")->text(), QStringLiteral("12"));
    }

    // a stored purchase loads its quantity as stored, price and amount in
    // "0.00", the stored amount even where it is no product; a new quantity
    // proposes the product again
    void storedPurchase()
    {
        const qint64 id = purchase(QStringLiteral("大米"), 3, 30, 100);
        auto w = editWindow(false, id);
        QCOMPARE(box(w.get(), "txtNumber")->text(), QStringLiteral("3"));
        QCOMPARE(box(w.get(), "txtPrice")->text(), QStringLiteral("30.00"));
        QCOMPARE(box(w.get(), "txtMoney")->text(), QStringLiteral("100.00"));
        box(w.get(), "txtNumber")->setText(QStringLiteral("4"));
        QCOMPARE(box(w.get(), "txtMoney")->text(), QStringLiteral("120"));
    }

    // the edit window's 保存 and 退出 stand above its tab page
    void buttonsAboveThePage()
    {
        auto w = editWindow(true);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* page = child<QTabWidget>(w.get(), QStringLiteral("SSTab1"));
        for (const char* name : {"cmdSave", "cmdCancel"})
            QVERIFY2(button(w.get(), name)->geometry().bottom() < page->geometry().top(), name);
    }

    // a number box holds a number as every typed number is read ("1,000" is
    // 1000), and an amount no more than the program writes
    // (9,999,999,999,999.99, stored to the cent); anything else (pasted, or
    // left empty) is refused before anything is written, and the focus goes
    // to the box
    void numberCheck_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");   // "" = taken
        QTest::addColumn<double>("stored");
        const QString none = QStringLiteral("请输入数字");
        QTest::newRow("1,5") << "txtNumber" << "1,5" << none << 0.0;
        QTest::newRow("12a") << "txtMoney" << "12a" << none << 0.0;
        QTest::newRow("empty quantity") << "txtNumber" << "" << none << 0.0;
        QTest::newRow("a minus alone") << "txtPrice" << "-" << none << 0.0;
        QTest::newRow("1e309") << "txtNumber" << "1e309" << none << 0.0;
        QTest::newRow("-3") << "txtNumber" << "-3" << "" << -3.0;
        QTest::newRow("7.") << "txtMoney" << "7." << "" << 7.0;
        QTest::newRow(".5") << "txtPrice" << " .5 " << "" << 0.5;
        QTest::newRow("1e3") << "txtPrice" << "1e3" << "" << 1000.0;
        QTest::newRow("1,000") << "txtNumber" << "1,000" << "" << 1000.0;
        QTest::newRow("a price beyond") << "txtPrice" << "10000000000000" << "单价超出范围" << 0.0;
        QTest::newRow("an amount beyond") << "txtMoney" << "922337203685477.50" << "总金额超出范围" << 0.0;
        QTest::newRow("an amount beyond the type") << "txtMoney" << "1e309" << "总金额超出范围" << 0.0;
        QTest::newRow("the most") << "txtMoney" << "9999999999999.99" << "" << 9999999999999.99;
        QTest::newRow("the least") << "txtPrice" << "-9999999999999.99" << "" << -9999999999999.99;
    }
    void numberCheck()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(double, stored);
        auto w = editWindow(true);
        box(w.get(), "txtName")->setText(QStringLiteral("大米"));
        combo(w.get(), "cmbType")->setEditText(QStringLiteral("粮油"));
        QLineEdit* b = child<QLineEdit>(w.get(), control);
        b->setText(text);
        button(w.get(), "cmdSave")->click();
        if (!refusal.isEmpty()) {
            QCOMPARE(ui->texts(), QStringList{refusal});
            QCOMPARE(ui->messages.first().icon, Ui::Icon::Critical);
            QCOMPARE(w->focusWidget(), b);
            QCOMPARE(count("Refectory"), 0);
            QCOMPARE(count("Log"), 0);
            return;
        }
        QCOMPARE(ui->texts(), QStringList());
        const QString column = control.mid(3);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT %1 FROM Refectory").arg(column)).toDouble(), stored);
    }

    // a purchase of 5 January is grouped under "2009年1月"; its log row
    // names every field; the list shows it at once
    void savedPurchase()
    {
        auto list = openList();
        onNextModal([&](QWidget* w) {
            box(w, "txtName")->setText(QStringLiteral("大米"));
            combo(w, "cmbType")->setEditText(QStringLiteral("粮油"));
            box(w, "txtNumber")->setText(QStringLiteral("3"));
            box(w, "txtPrice")->setText(QStringLiteral("2.5"));
            combo(w, "cmbUnit")->setEditText(QStringLiteral("袋"));
            combo(w, "cmbPurveyUnit")->setEditText(QStringLiteral("粮店"));
            combo(w, "cmbBuyMan")->setEditText(QStringLiteral("张三"));
            combo(w, "cmbCheckMan")->setEditText(QStringLiteral("李四"));
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(ui->texts(), QStringList());
        const QSqlRecord r = Db::rows(QStringLiteral("SELECT BuyDate, YearMonth, Number, Price, Money FROM Refectory")).front();
        QCOMPARE(Db::toDate(r.value(0)), QDate(2009, 1, 5));
        QCOMPARE(r.value(1).toString(), QStringLiteral("2009年1月"));
        QCOMPARE(r.value(2).toDouble(), 3.0);
        QCOMPARE(r.value(3).toDouble(), 2.5);
        QCOMPARE(r.value(4).toDouble(), 7.5);
        const QSqlRecord log = Db::rows(QStringLiteral("SELECT ModuleName, Type, Memo FROM Log")).front();
        QCOMPARE(log.value(0).toString(), QStringLiteral("食堂管理"));
        QCOMPARE(log.value(1).toString(), QStringLiteral("增加"));
        QCOMPARE(log.value(2).toString(),
                 QStringLiteral("【增加】 采购物品:大米 类型:粮油 采购时间:2009-01-05 数量:3 单价:2.5 总金额:7.5 "
                                "计量单位:袋 供货单位:粮店 采购人:张三 验收人:李四 备注:"));
        QCOMPARE(list->grid().recordCount(), 1);
        QCOMPARE(list->grid().text(0, cMoney), QStringLiteral("7.50"));
    }

    // the proposal is the product of what was typed, whatever its size
    // (a fraction of a quantity multiplied exactly); what 保存 holds to what
    // the program writes is the box's own text: the product beyond it is
    // refused at the amount, and 5000 typed over it is stored with its
    // quantity and price
    void productBeyondTheMost()
    {
        auto list = openList();
        QStringList proposals;
        onNextModal([&](QWidget* w) {
            box(w, "txtName")->setText(QStringLiteral("大米"));
            combo(w, "cmbType")->setEditText(QStringLiteral("粮油"));
            box(w, "txtNumber")->setText(QStringLiteral("0.5"));
            box(w, "txtPrice")->setText(QStringLiteral("0.335"));
            proposals << box(w, "txtMoney")->text();
            box(w, "txtNumber")->setText(QStringLiteral("1000000"));
            box(w, "txtPrice")->setText(QStringLiteral("999999999999"));
            proposals << box(w, "txtMoney")->text();
            box(w, "txtPrice")->setText(QStringLiteral("20000000"));
            proposals << box(w, "txtMoney")->text();
            button(w, "cmdSave")->click();
            QCOMPARE(ui->texts(), QStringList{"总金额超出范围"});
            QCOMPARE(w->focusWidget(), box(w, "txtMoney"));
            QCOMPARE(count("Refectory"), 0);
            QCOMPARE(count("Log"), 0);
            box(w, "txtMoney")->setText(QStringLiteral("5000"));
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(proposals, (QStringList{"0.1675", "999999999999000000", "20000000000000"}));
        QCOMPARE(ui->texts(), QStringList{"总金额超出范围"});
        const QSqlRecord r = Db::rows(QStringLiteral("SELECT Number, Price, Money FROM Refectory")).front();
        QCOMPARE(Money::fromVariant(r.value(0))->toDecimalText(), QStringLiteral("1000000.0000"));
        QCOMPARE(Money::fromVariant(r.value(1))->toDecimalText(), QStringLiteral("20000000.0000"));
        QCOMPARE(Money::fromVariant(r.value(2))->toDecimalText(), QStringLiteral("5000.0000"));
        QVERIFY(Db::scalar(QStringLiteral("SELECT Memo FROM Log")).toString().contains(
            QStringLiteral(" 数量:1000000 单价:20000000 总金额:5000 ")));
        // the quantity as it was typed, in the list and in the edit window
        QCOMPARE(list->grid().text(0, cNumber), QStringLiteral("1000000"));
        auto w = editWindow(false, list->grid().recordId(0).toLongLong());
        QCOMPARE(box(w.get(), "txtNumber")->text(), QStringLiteral("1000000"));
    }

    // the amount proposed is the exact product of what was typed, in plain
    // figures (3 at 0.33333 is 0.99999, not 0.9999); the save writes what the
    // amount column keeps of it and logs the box as it shows
    void exactProposal()
    {
        auto list = openList();
        QStringList proposals;
        onNextModal([&](QWidget* w) {
            box(w, "txtName")->setText(QStringLiteral("大米"));
            combo(w, "cmbType")->setEditText(QStringLiteral("粮油"));
            box(w, "txtNumber")->setText(QStringLiteral("2.5"));
            box(w, "txtPrice")->setText(QStringLiteral("0.12345"));
            proposals << box(w, "txtMoney")->text();
            box(w, "txtNumber")->setText(QStringLiteral("3"));
            box(w, "txtPrice")->setText(QStringLiteral("0.33333"));
            proposals << box(w, "txtMoney")->text();
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(proposals, (QStringList{"0.308625", "0.99999"}));
        QCOMPARE(ui->texts(), QStringList());
        const QSqlRecord r = Db::rows(QStringLiteral("SELECT Price, Money FROM Refectory")).front();
        QCOMPARE(Money::fromVariant(r.value(0))->toDecimalText(), QStringLiteral("0.3333"));
        QCOMPARE(Money::fromVariant(r.value(1))->toDecimalText(), QStringLiteral("1.0000"));
        QVERIFY(Db::scalar(QStringLiteral("SELECT Memo FROM Log")).toString().contains(QStringLiteral(" 数量:3 单价:0.33333 总金额:0.99999 ")));
        QCOMPARE(list->grid().text(0, cMoney), QStringLiteral("1.00"));
    }

    // 退出 writes nothing and leaves the list as it was
    void leaveWithoutSaving()
    {
        auto list = openList();
        purchase(QStringLiteral("大米"), 1, 1, 1);   // another clerk's, not yet listed
        onNextModal([&](QWidget* w) {
            box(w, "txtName")->setText(QStringLiteral("面粉"));
            combo(w, "cmbType")->setEditText(QStringLiteral("粮油"));
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(count("Refectory"), 1);
        QCOMPARE(list->grid().recordCount(), 0);
    }

    // the edit window offers the stored kinds, suppliers and people, each
    // once and without empty ones; the query bar offers them too
    void offers()
    {
        purchase(QStringLiteral("甲"), 1, 1, 1, QStringLiteral("肉类"));
        purchase(QStringLiteral("乙"), 1, 1, 1, QStringLiteral("蔬菜"));
        purchase(QStringLiteral("丙"), 1, 1, 1, QStringLiteral("肉类"));
        purchase(QStringLiteral("丁"), 1, 1, 1, QString());
        auto w = editWindow(true);
        QCOMPARE(Controls::items(combo(w.get(), "cmbType")), (QStringList{QStringLiteral("肉类"), QStringLiteral("蔬菜")}));
        QCOMPARE(combo(w.get(), "cmbType")->currentText(), QString());
        auto list = openList();
        auto* cmbField = combo(list.get(), "cmbField");
        cmbField->setCurrentIndex(cmbField->findText(QStringLiteral("类型")));
        cmbField->activated(cmbField->currentIndex());
        QCOMPARE(Controls::items(combo(list.get(), "cmbContent")),
                 (QStringList{QStringLiteral("肉类"), QStringLiteral("蔬菜")}));
        cmbField->setCurrentIndex(cmbField->findText(QStringLiteral("采购时间")));
        cmbField->activated(cmbField->currentIndex());
        QCOMPARE(combo(list.get(), "cmbContent")->currentText(), QStringLiteral("2009-01-05"));
    }
};

LARKSPAN_DB_TEST_MAIN(TestCanteen)
#include "test_canteen.moc"
