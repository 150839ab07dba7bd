// The money registers of the office beyond the register contract: tickets
// (票务管理), telephone fees (电话费用) and reimbursements (报销费用). The
// 合计 row of an empty register and of rows as shown, the ticket's amount
// box, a new record's texts, stored values outside a choice-only list,
// numbers grouped and searched, and names kept whole.
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "common/GridModel.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"
#include "office/FeeRegisters.h"
#include "widgets/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace Fixture;
using namespace Fixture::RegisterRun;
using Controls::box;
using Controls::button;
using Controls::child;
using Controls::combo;
using Controls::items;

namespace {

// a grid column's texts, the 合计 row's last
QStringList column(const GridModel& g, const QString& caption)
{
    QStringList out;
    for (int c = 0; c < g.columnCount(); ++c)
        if (g.headerText(c) == caption)
            for (int r = 0; r < g.rowCount(); ++r)
                out << g.text(r, c);
    return out;
}

QString lastLog(const char* column)
{
    return Db::scalar(QStringLiteral("SELECT %1 FROM Log ORDER BY ID DESC").arg(QString::fromLatin1(column))).toString();
}

std::unique_ptr<RegisterListWindow> openList(const QString& window, int level = 2)
{
    PopedomLevel = level;
    std::unique_ptr<RegisterListWindow> w = openRegister(window);
    w->show();
    return w;
}

const QDateTime kNow(QDate(2024, 3, 20), QTime(14, 15, 16));

} // namespace

class TestFeeRegisters : public AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        openSet(kNow);
    }
    void cleanup()
    {
        closeSet();
    }

    // the ticket list: unit prices and amounts as money, the quantities and
    // the amounts as shown added up, unit prices not; a ticket without a
    // price adds its quantity and no amount
    void ticketTotals_data()
    {
        QTest::addColumn<QList<QVariantList>>("tickets");   // quantity, unit price
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("quantities");
        QTest::newRow("2 at 35.5, 1 at 120")
            << QList<QVariantList>{{2, 35.5}, {1, 120}} << QStringList{"120.00", "35.50", ""}
            << QStringList{"120.00", "71.00", "191.00"} << QStringList{"1", "2", "3"};
        QTest::newRow("three of 1 at 10.333")
            << QList<QVariantList>{{1, 10.333}, {1, 10.333}, {1, 10.333}} << QStringList{"10.33", "10.33", "10.33", ""}
            << QStringList{"10.33", "10.33", "10.33", "30.99"} << QStringList{"1", "1", "1", "3"};
        QTest::newRow("quantities 2 and 4, one without a price")
            << QList<QVariantList>{{2, 1}, {4, QVariant()}} << QStringList{"", "1.00", ""}
            << QStringList{"", "2.00", "2.00"} << QStringList{"4", "2", "6"};
        // an amount the list cannot hold is shown empty, and so is the 合计
        // that would include it, never the smaller sum of the others
        QTest::newRow("20 at 9e14 and 1 at 10")
            << QList<QVariantList>{{20, QStringLiteral("900000000000000")}, {1, 10}}
            << QStringList{"10.00", "900000000000000.00", ""} << QStringList{"10.00", "", ""}
            << QStringList{"1", "20", "21"};
        // an older ticket beyond what the program writes now, within what an
        // amount holds, is shown and added whole
        QTest::newRow("20 at 4.55e13 and 1 at 10")
            << QList<QVariantList>{{20, QStringLiteral("45500000000000")}, {1, 10}}
            << QStringList{"10.00", "45500000000000.00", ""} << QStringList{"10.00", "910000000000000.00", "910000000000010.00"}
            << QStringList{"1", "20", "21"};
    }
    void ticketTotals()
    {
        QFETCH(QList<QVariantList>, tickets);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, quantities);
        for (const QVariantList& t : tickets)
            Rows::ticket({.number = t.at(0), .money = t.at(1)});
        auto list = openList(QStringLiteral("frmTicket"));
        const GridModel& g = list->grid();
        QCOMPARE(column(g, QStringLiteral("单价")), prices);
        QCOMPARE(column(g, QStringLiteral("总金额")), amounts);
        QCOMPARE(column(g, QStringLiteral("数量")), quantities);
        QCOMPARE(g.text(g.recordCount(), 0), QStringLiteral("合计"));
        QCOMPARE(ui->texts(), QStringList());
    }

    // the ticket's grouping kinds; 年月 in the order of its text
    void ticketGroups()
    {
        for (const QDate& d : {QDate(2006, 9, 1), QDate(2006, 10, 2), QDate(2006, 1, 3)})
            Rows::ticket({.buyDate = d, .more = {{QStringLiteral("YearMonth"), YearMonthText(d)}}});
        auto list = openList(QStringLiteral("frmTicket"));
        QCOMPARE(items(combo(list.get(), "cmbType")), (QStringList{"类型", "票次", "购买时间", "年月"}));
        QCOMPARE(items(combo(list.get(), "cmbField")),
                 (QStringList{"姓名", "类型", "票次", "购买时间", "数量", "单价", "始点", "终点", "事情", "备注"}));
        chooseKind(list.get(), 4);
        QCOMPARE(groups(list.get()), (QStringList{"全部", "2006年10月", "2006年1月", "2006年9月"}));
        chooseGroup(list.get(), QStringLiteral("2006年9月"));
        QCOMPARE(list->grid().recordCount(), 1);
    }

    // the ticket's edit window: a new ticket opens with 数量 1, 单价 and
    // 总金额 "0.00"; the total follows quantity and unit price, whatever its
    // size; a pasted price that is no number is refused on 保存; the log
    // carries the total
    void ticketEditWindow()
    {
        auto list = openList(QStringLiteral("frmTicket"));
        QStringList opened;
        QStringList seen;
        onNextModal([&](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("frmTicket1"));
            opened = shown(w, OfficeTicketRegister());
            QComboBox* number = combo(w, "cmbNumber");
            QVERIFY(!number->isEditable());
            QCOMPARE(items(number).size(), 100);
            QLineEdit* price = box(w, "txtMoney");
            QLineEdit* total = box(w, "txtMcount");
            number->setCurrentIndex(number->findText(QStringLiteral("3")));
            price->setText(QStringLiteral("2.5"));
            seen << total->text();
            price->setText(QStringLiteral("1e19"));   // pasted
            seen << total->text();
            number->setCurrentIndex(number->findText(QStringLiteral("100")));
            seen << total->text();
            number->setCurrentIndex(number->findText(QStringLiteral("3")));
            price->setText(QStringLiteral("12a"));   // pasted
            box(w, "txtName")->setText(QStringLiteral("张三"));
            combo(w, "cmbType")->setEditText(QStringLiteral("火车票"));
            button(w, "cmdSave")->click();
            QCOMPARE(ui->texts(), QStringList{"请输入数字"});
            QCOMPARE(ui->messages.first().icon, Ui::Icon::Critical);
            QCOMPARE(w->focusWidget(), price);
            price->setText(QStringLiteral("2.5"));
            seen << total->text();
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(opened, (QStringList{"", "", "", "2024-03-20", "0.00", "", "1", "0.00", "", "", ""}));
        QCOMPARE(seen, (QStringList{"7.50", "30000000000000000000.00", "1000000000000000000000.00", "7.50"}));
        QVERIFY(lastLog("Memo").contains(QStringLiteral(" 数量:3 总金额:7.50 ")));
        QCOMPARE(lastLog("ModuleName"), QStringLiteral("票务管理"));
        const auto stored = Db::rows(QStringLiteral("SELECT Number, Money, YearMonth FROM Ticket"));
        QCOMPARE(stored.front().value(0).toInt(), 3);
        QCOMPARE(stored.front().value(1).toDouble(), 2.5);
        QCOMPARE(stored.front().value(2).toString(), QStringLiteral("2024年3月"));
    }

    // a total beyond what the program writes (20 at 999999999999) is shown,
    // and refused on 保存 at the unit price, naming the total: nothing stored
    // or logged. A large total that it writes is exact (100 at 99999999999.),
    // and stored
    void ticketTotalBeyondAnAmount()
    {
        auto list = openList(QStringLiteral("frmTicket"));
        const qint64 logRows = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toLongLong();
        QString exact, beyond;
        onNextModal([&](QWidget* w) {
            QComboBox* number = combo(w, "cmbNumber");
            QLineEdit* price = box(w, "txtMoney");
            box(w, "txtName")->setText(QStringLiteral("张三"));
            combo(w, "cmbType")->setEditText(QStringLiteral("火车票"));
            price->selectAll();
            QTest::keyClicks(price, QStringLiteral("999999999999"));   // as many figures as the box takes
            number->setCurrentIndex(number->findText(QStringLiteral("20")));
            beyond = box(w, "txtMcount")->text();
            button(w, "cmdSave")->click();
            QCOMPARE(ui->texts(), QStringList{"总金额超出范围"});
            QCOMPARE(ui->messages.first().icon, Ui::Icon::Critical);
            QCOMPARE(w->focusWidget(), price);
            QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Ticket")).toLongLong(), 0);
            QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toLongLong(), logRows);
            QVERIFY(w->isVisible());
            number->setCurrentIndex(number->findText(QStringLiteral("100")));
            price->setText(QStringLiteral("99999999999."));
            exact = box(w, "txtMcount")->text();
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(beyond, QStringLiteral("19999999999980.00"));
        QCOMPARE(exact, QStringLiteral("9999999999900.00"));
        QCOMPARE(ui->texts(), QStringList{"总金额超出范围"});
        QVERIFY(lastLog("Memo").contains(QStringLiteral(" 数量:100 总金额:9999999999900.00 ")));
        QCOMPARE(column(list->grid(), QStringLiteral("总金额")), (QStringList{"9999999999900.00", "9999999999900.00"}));
    }

    // the ticket's edit window lays its rows out two by two: 单价 | 事情,
    // 数量 | 起点, 总金额 | 终点
    void ticketEditRows_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("单价 | 事情") << "txtMoney" << "txtMission";
        QTest::newRow("数量 | 起点") << "cmbNumber" << "txtStartAddress";
        QTest::newRow("总金额 | 终点") << "txtMcount" << "txtLastAddress";
    }
    void ticketEditRows()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        auto w = editRegister(QStringLiteral("frmTicket1"), true);
        w->show();
        QApplication::processEvents();
        const auto middle = [&w](const QString& name) {
            auto* c = child<QWidget>(w.get(), name);
            return c->mapTo(w.get(), c->rect().center());
        };
        const QPoint l = middle(left), r = middle(right);
        QVERIFY2(std::abs(l.y() - r.y()) <= 2, qPrintable(QStringLiteral("%1 / %2").arg(l.y()).arg(r.y())));
        QVERIFY(l.x() < r.x());
    }

    // a new ticket or letter opens with today in its date picker, which has
    // no check box to leave the date out
    void datePickersHoldADay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("tickets") << "frmTicket1";
        QTest::newRow("letters") << "frmEmail1";
        QTest::newRow("reimbursements") << "frmMoney1";
    }
    void datePickersHoldADay()
    {
        QFETCH(QString, window);
        auto w = editRegister(window, true);
        QCOMPARE(child<QDateEdit>(w.get(), QStringLiteral("DTP1"))->date(), kNow.date());
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("chkDTP1")));
    }

    // a typed % or _ in a text field of the query bar is matched as it stands
    void typedWildcardsMatchThemselves_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("ticket 姓名 %") << "frmTicket" << "姓名" << "0%";
        QTest::newRow("ticket 备注 _") << "frmTicket" << "备注" << "a_b";
        QTest::newRow("telephone 电话号码 %") << "frmTel" << "电话号码" << "0%";
        QTest::newRow("telephone 使用人 _") << "frmTel" << "使用人" << "a_b";
        QTest::newRow("reimbursement 备注 %") << "frmMoney" << "备注" << "0%";
        QTest::newRow("reimbursement 备注 _") << "frmMoney" << "备注" << "a_b";
    }
    void typedWildcardsMatchThemselves()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        const bool ticket = window == QStringLiteral("frmTicket");
        const QString column = field == QStringLiteral("备注")     ? QStringLiteral("Memo")
                               : field == QStringLiteral("使用人") ? QStringLiteral("Users")
                                                                   : QStringLiteral("Name");
        const auto stored = [&](const QString& text) {
            if (window == QStringLiteral("frmMoney"))
                return QString::number(Rows::reimbursement({.more = {{column, text}}}));
            return QString::number(ticket ? Rows::ticket({.more = {{column, text}}}) : Rows::telFee({.more = {{column, text}}}));
        };
        const QString itself = stored(QStringLiteral("x") + typed + QStringLiteral("y"));
        stored(QStringLiteral("x100y"));
        stored(QStringLiteral("xaxby"));
        auto list = openList(window);
        queryFor(list.get(), field, typed);
        QCOMPARE(gridIds(list->grid()), QStringList{itself});
    }

    // a stored value that a choice-only list lacks joins it and is saved
    // unchanged; the other fields load
    void storedOutsideTheList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("value");
        QTest::newRow("ticket quantity 150") << "frmTicket" << "cmbNumber" << "Number" << 150;
        QTest::newRow("telephone year 2003") << "frmTel" << "cmbUseYear" << "UseYear" << 2003;
    }
    void storedOutsideTheList()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, column);
        QFETCH(int, value);
        const bool ticket = window == QStringLiteral("frmTicket");
        const qint64 id = ticket ? Rows::ticket({.number = value}) : Rows::telFee({.useYear = value});
        auto list = openList(window);
        selectRecord(list.get(), id);
        QString shownValue;
        QString name;
        onNextModal([&](QWidget* w) {
            shownValue = combo(w, control.toLatin1().constData())->currentText();
            name = box(w, "txtName")->text();
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdSave")->click();
        QCOMPARE(shownValue, QString::number(value));
        QCOMPARE(name, ticket ? QStringLiteral("张三") : QStringLiteral("010-12345678"));
        QCOMPARE(ui->texts(), QStringList());
        const QString table = ticket ? QStringLiteral("Ticket") : QStringLiteral("Tel");
        QCOMPARE(Db::scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table)).toInt(), value);
    }

    // names picked or stored beyond the 50 that typing takes are kept whole
    void namesKeptWhole()
    {
        const QString first = QString(30, QChar(u'甲'));
        const QString second = QString(30, QChar(u'乙'));
        Rows::employee({.name = first});
        Rows::employee({.name = second});
        const QString stored = QString(60, QChar(u'丙'));
        const qint64 id = Rows::ticket({.name = stored});
        auto list = openList(QStringLiteral("frmTicket"));
        selectRecord(list.get(), id);
        QString loaded;
        QString picked;
        onNextModal([&](QWidget* w) {
            loaded = box(w, "txtName")->text();
            onNextModal([](QWidget* picker) {
                auto* L = child<QListWidget>(picker, QStringLiteral("L"));
                for (int i = 0; i < L->count(); ++i)
                    L->item(i)->setSelected(true);
                button(picker, "cmdOK")->click();
            });
            child<QToolButton>(w, QStringLiteral("cmdQuery"))->click();
            picked = box(w, "txtName")->text();
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdSave")->click();
        QCOMPARE(loaded, stored);
        QCOMPARE(picked, first + QLatin1Char(',') + second);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Name FROM Ticket")).toString(), picked);
    }

    // a new fee opens on the present year and month with "0.00", the years
    // listed to the next one; the months group as numbers; the amounts as
    // shown are added up; a year that is no number is refused before the
    // fill and leaves the grid
    void telephoneFees()
    {
        const qint64 a = Rows::telFee({.useMonth = 10, .money = 100});
        const qint64 b = Rows::telFee({.useYear = 2023, .useMonth = 2, .money = 58.5});
        const qint64 c = Rows::telFee({.useMonth = 1, .money = 0});
        const qint64 d = Rows::telFee({.useYear = 2023, .useMonth = 10, .money = QVariant()});
        auto list = openList(QStringLiteral("frmTel"));
        const GridModel& g = list->grid();
        QCOMPARE(column(g, QStringLiteral("缴费金额")), (QStringList{"", "0.00", "58.50", "100.00", "158.50"}));
        QCOMPARE(items(combo(list.get(), "cmbType")), (QStringList{"电话号码", "类型", "部门", "年份", "月份"}));

        chooseKind(list.get(), 5);
        QCOMPARE(groups(list.get()), (QStringList{"全部", "1", "2", "10"}));
        chooseGroup(list.get(), QStringLiteral("10"));
        QCOMPARE(gridIds(g), (QStringList{QString::number(d), QString::number(a)}));

        chooseGroup(list.get(), QStringLiteral("全部"));
        queryFor(list.get(), QStringLiteral("年份"), QStringLiteral("2023"));
        QCOMPARE(gridIds(g), (QStringList{QString::number(d), QString::number(b)}));
        queryFor(list.get(), QStringLiteral("年份"), QStringLiteral("abc"));
        QCOMPARE(ui->texts(), QStringList{"M_Show的错误为:年份:abc 不是数字"});
        QCOMPARE(ui->messages.first().icon, Ui::Icon::Critical);
        QCOMPARE(gridIds(g), (QStringList{QString::number(d), QString::number(b)}));
        queryFor(list.get(), QStringLiteral("总金额"), QStringLiteral("58.5"));
        QCOMPARE(gridIds(g), QStringList{QString::number(b)});
        queryFor(list.get(), QStringLiteral("总金额"), QStringLiteral(""));
        QCOMPARE(gridIds(g).size(), 4);
        Q_UNUSED(c);

        QStringList opened;
        onNextModal([&](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("frmTel1"));
            opened = shown(w, OfficeTelRegister());
            QCOMPARE(items(combo(w, "cmbUseYear")).mid(0, 2), (QStringList{"2006", "2007"}));
            // to the year after the present one, as the report's year list
            QCOMPARE(items(combo(w, "cmbUseYear")).last(), QStringLiteral("2025"));
            QCOMPARE(items(combo(w, "cmbUseMonth")).size(), 12);
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(opened, (QStringList{"", "", "", "", "2024", "3", "0.00", ""}));
    }

    // amounts as money, a Null one empty and counting 0; zero and negative
    // amounts pass, a text that is no number is refused
    void reimbursements()
    {
        Rows::reimbursement({.money = 10});
        Rows::reimbursement({.money = 2.5});
        Rows::reimbursement({.money = QVariant()});
        auto list = openList(QStringLiteral("frmMoney"));
        QCOMPARE(column(list->grid(), QStringLiteral("报销金额")), (QStringList{"", "2.50", "10.00", "12.50"}));
        for (const char* typed : {"0", "-15"}) {
            ui->clear();
            onNextModal([&](QWidget* w) {
                QCOMPARE(w->objectName(), QStringLiteral("frmMoney1"));
                QCOMPARE(box(w, "txtMoney")->text(), QStringLiteral("0.00"));
                // 费用名称, 类型 and 报销金额 are marked as required
                QStringList blue;
                int stars = 0;
                for (const QLabel* l : w->findChildren<QLabel*>()) {
                    if (l->styleSheet().contains(QStringLiteral("blue")))
                        blue << RemoveSpaces(l->text());
                    stars += l->text() == QStringLiteral("*");
                }
                QCOMPARE(blue, (QStringList{"费用名称", "类型", "报销金额"}));
                QCOMPARE(stars, 3);
                box(w, "txtName")->setText(QStringLiteral("车费"));
                combo(w, "cmbType")->setEditText(QStringLiteral("交通"));
                box(w, "txtMoney")->setText(QString::fromLatin1(typed));
                button(w, "cmdSave")->click();
                if (w->isVisible())
                    button(w, "cmdCancel")->click();
            });
            button(list.get(), "cmdAdd")->click();
        }
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(column(list->grid(), QStringLiteral("报销金额")),
                 (QStringList{"-15.00", "0.00", "", "2.50", "10.00", "-2.50"}));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Cash WHERE Name = ?"), {QStringLiteral("车费")}).toInt(), 2);
    }

    // a new claim's date picker holds today, and no check box beside it
    // takes the day away: the claim is saved with that day
    // a new claim saved as it opened is dated today
    void newClaimIsDatedToday()
    {
        const std::unique_ptr<RegisterEditWindow> w = editRegister(QStringLiteral("frmMoney1"), true);
        QCOMPARE(w->findChildren<QCheckBox*>(), QList<QCheckBox*>());
        box(w.get(), "txtName")->setText(QStringLiteral("车费"));
        combo(w.get(), "cmbType")->setEditText(QStringLiteral("交通"));
        button(w.get(), "cmdSave")->click();
        QVERIFY2(w->blnChange, qPrintable(ui->texts().join(QLatin1Char('|'))));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT CashDate FROM Cash")).toDate(), kNow.date());
    }

    void refusedAmount()
    {
        auto list = openList(QStringLiteral("frmMoney"));
        onNextModal([&](QWidget* w) {
            box(w, "txtName")->setText(QStringLiteral("车费"));
            combo(w, "cmbType")->setEditText(QStringLiteral("交通"));
            box(w, "txtMoney")->setText(QStringLiteral("abc"));
            button(w, "cmdSave")->click();
            QVERIFY(w->isVisible());
            QCOMPARE(w->focusWidget(), box(w, "txtMoney"));
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(ui->texts(), QStringList{"请输入数字"});
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Cash")).toInt(), 0);
    }
};

LARKSPAN_DB_TEST_MAIN(TestFeeRegisters)
#include "test_feeregisters.moc"
