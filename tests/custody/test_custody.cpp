// The custody registers beyond the register contract: the key's and the
// seal's return date kept as text and written by the calendar button (on a
// pick for keys, whenever the drop-down closes for seals), the 状态 preset and
// a typed state, the return-date query in both stored forms, the short list
// after a query, the dormitory's delete with its fees, the fee page (only for
// a stored dormitory, its add mode, its number rule, no log rows, a
// dormitory deleted meanwhile), the read-only level, and the inspection's
// month and person boxes.
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "common/GridModel.h"
#include "common/Twips.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "custody/HouseFees.h"
#include "custody/HouseRegisters.h"
#include "custody/KeyRegisters.h"
#include "custody/SealRegisters.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/RegisterListWindow.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QAbstractButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace Fixture;
using namespace Fixture::RegisterRun;
using Controls::box;
using Controls::button;
using Controls::child;
using Controls::combo;
using Controls::items;
using Controls::tabWalk;

namespace {

const QDate kToday(2024, 6, 7);

qint64 count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {})
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toLongLong();
}

// a key or a seal with its state and its return date as stored
qint64 held(const Register::Description& d, const QString& name, const QString& state, const QVariant& returned)
{
    return row(d, {{QStringLiteral("Name"), name},
                   {QStringLiteral("BorrowDate"), QDate(2024, 3, 5)},
                   {QStringLiteral("UnReturn"), state},
                   {QStringLiteral("ReturnDate"), returned}});
}

// the register of a key-like list and its window
struct Custodian {
    const Register::Description& (*description)();
    std::function<RegisterListWindow*()> open;
    bool writesOnClose;   // the calendar writes whenever its drop-down closes
};
const Custodian kKeys{&KeyRegister, [] { return openRegister(QStringLiteral("frmKey")).release(); }, false};
const Custodian kSeals{&SealRegister, [] { return openRegister(QStringLiteral("frmSeal")).release(); }, true};

qint64 house(const QString& name, const QString& type = QStringLiteral("单间"))
{
    return row(HouseRegister(), {{QStringLiteral("Name"), name}, {QStringLiteral("Type"), type}});
}

qint64 fee(qint64 hid, const QString& name, const QVariant& money, const QString& type = QStringLiteral("水费"),
           const QString& unit = QStringLiteral("物业"))
{
    return Rows::insertReturningKey(QStringLiteral("HouseFee"), {{QStringLiteral("HID"), hid},
                                                                 {QStringLiteral("Name"), name},
                                                                 {QStringLiteral("Type"), type},
                                                                 {QStringLiteral("FeeDate"), QDate(2024, 3, 5)},
                                                                 {QStringLiteral("Money"), money},
                                                                 {QStringLiteral("Unit"), unit}});
}

QStringList feeIds(const frmHouse1& w)
{
    QStringList out;
    for (int r = 0; r < w.fees().recordCount(); ++r)
        out << w.fees().recordId(r);
    return out;
}

} // namespace

class TestCustody : public AccountSetTest {
    Q_OBJECT

    // the edit window of a dormitory as 修改 opens it from the list
    void openHouse(qint64 id, const std::function<void(frmHouse1*)>& act, int level = 2)
    {
        PopedomLevel = level;
        const auto opened = openRegister(QStringLiteral("frmHouse"));
        RegisterListWindow& list = *opened;
        list.show();
        selectRecord(&list, id);
        onNextModal([&](QWidget* w) {
            auto* house = qobject_cast<frmHouse1*>(w);
            QVERIFY(house);
            act(house);
            if (w->isVisible())
                button(w, "cmdCancel")->click();
        });
        child<QTableView>(&list, QStringLiteral("M"))->doubleClicked({});
    }

private slots:
    void init()
    {
        openSet(QDateTime(kToday, QTime(9, 30)));
        Edition = 0;
        PopedomLevel = 2;
    }
    void cleanup()
    {
        closeSet();
    }

    // a new key saved as "归还" without the calendar keeps no return date (an
    // empty text, not Null); the state starts at "保管", a typed one is stored;
    // the day it was received is today, and no check box takes it away
    void newKeyWithoutReturnDate_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("returned") << QStringLiteral("归还");
        QTest::newRow("typed") << QStringLiteral("借出");
    }
    void newKeyWithoutReturnDate()
    {
        QFETCH(QString, state);
        const auto opened = openRegister(QStringLiteral("frmKey"));
        RegisterListWindow& list = *opened;
        list.show();
        QStringList offered;
        QString preset;
        onNextModal([&](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("frmKey1"));
            offered = items(combo(w, "cmbReturn"));
            preset = combo(w, "cmbReturn")->currentText();
            QCOMPARE(box(w, "txtReturnDate")->text(), QString());
            QCOMPARE(child<QDateEdit>(w, QStringLiteral("DTP2"))->date(), kToday);
            QCOMPARE(child<QDateEdit>(w, QStringLiteral("DTP1"))->date(), kToday);
            QCOMPARE(w->findChildren<QCheckBox*>(), QList<QCheckBox*>());
            box(w, "txtName")->setText(QStringLiteral("K-01"));
            combo(w, "cmbReturn")->setEditText(state);
            button(w, "cmdSave")->click();
        });
        button(&list, "cmdAdd")->click();
        QCOMPARE(preset, QStringLiteral("保管"));
        QCOMPARE(offered, (QStringList{QStringLiteral("保管"), QStringLiteral("归还"), QStringLiteral("遗失")}));
        const auto stored = Db::rows(QStringLiteral("SELECT UnReturn, ReturnDate, BorrowDate FROM Keys"));
        QCOMPARE(int(stored.size()), 1);
        QCOMPARE(stored.front().value(2).toDate(), kToday);
        QCOMPARE(stored.front().value(0).toString(), state);
        QVERIFY(!stored.front().value(1).isNull());
        QCOMPARE(stored.front().value(1).toString(), QString());
        QCOMPARE(logRows(), (QList<QStringList>{{QStringLiteral("钥匙管理"), QStringLiteral("增加"),
                                                 QStringLiteral("【增加】 钥匙号:K-01 保管员: 领取时间:2024-06-07 状态:") +
                                                     state + QStringLiteral(" 归还时间: 备注:")}}));
    }

    // the calendar button: it starts at today, in modify mode too, while the
    // box keeps the stored text; a picked day goes into the box as
    // 'yyyy-MM-dd'; the drop-down closed without a pick writes the day it
    // holds (today) for seals and nothing for keys
    void calendarButton_data()
    {
        QTest::addColumn<bool>("seal");
        QTest::newRow("key") << false;
        QTest::newRow("seal") << true;
    }
    void calendarButton()
    {
        QFETCH(bool, seal);
        const Custodian& c = seal ? kSeals : kKeys;
        const Register::Description& d = c.description();
        const qint64 id = held(d, QStringLiteral("公章"), QStringLiteral("归还"), QStringLiteral("2020/1/2"));
        std::unique_ptr<RegisterListWindow> list(c.open());
        list->show();

        // closed without a pick
        QString closed;
        selectRecord(list.get(), id);
        onNextModal([&](QWidget* w) {
            auto* calendar = child<QDateEdit>(w, QStringLiteral("DTP2"));
            QCOMPARE(calendar->date(), kToday);
            QCOMPARE(box(w, "txtReturnDate")->text(), QStringLiteral("2020/1/2"));
            QWidget* dropDown = calendar->calendarWidget()->window();
            dropDown->show();
            dropDown->hide();
            closed = box(w, "txtReturnDate")->text();
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdSave")->click();
        const QString expected = c.writesOnClose ? QStringLiteral("2024-06-07") : QStringLiteral("2020/1/2");
        QCOMPARE(closed, expected);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT ReturnDate FROM %1").arg(d.table)).toString(), expected);

        // a day picked in the drop-down
        selectRecord(list.get(), id);
        onNextModal([&](QWidget* w) {
            QCalendarWidget* month = child<QDateEdit>(w, QStringLiteral("DTP2"))->calendarWidget();
            month->window()->show();
            emit month->clicked(QDate(2024, 5, 6));
            month->window()->hide();
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdSave")->click();
        QCOMPARE(Db::scalar(QStringLiteral("SELECT ReturnDate FROM %1").arg(d.table)).toString(),
                 QStringLiteral("2024-05-06"));
    }

    // 归还时间 is queried as a date: the rows whose text is that day in
    // 'yyyy-MM-dd' or 'yyyy/M/d', whichever form is typed; a text that is no
    // date says "非法时间格式" and keeps the grid
    void returnDateQuery_data()
    {
        QTest::addColumn<bool>("seal");
        QTest::addColumn<QString>("typed");
        for (const bool seal : {false, true})
            for (const char* typed : {"2024-05-06", "2024/5/6", "2024-5-6"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(seal ? "seal" : "key", typed))) << seal
                                                                                                  << QString::fromLatin1(typed);
    }
    void returnDateQuery()
    {
        QFETCH(bool, seal);
        QFETCH(QString, typed);
        const Custodian& c = seal ? kSeals : kKeys;
        const Register::Description& d = c.description();
        const QString iso = QString::number(held(d, QStringLiteral("甲"), QStringLiteral("归还"), QStringLiteral("2024-05-06")));
        const QString older = QString::number(held(d, QStringLiteral("乙"), QStringLiteral("归还"), QStringLiteral("2024/5/6")));
        held(d, QStringLiteral("丙"), QStringLiteral("归还"), QStringLiteral("2024-05-16"));
        held(d, QStringLiteral("丁"), QStringLiteral("保管"), QString());
        held(d, QStringLiteral("戊"), QStringLiteral("保管"), QVariant());
        std::unique_ptr<RegisterListWindow> list(c.open());
        list->show();
        queryFor(list.get(), QStringLiteral("归还时间"), typed);
        QCOMPARE(gridIds(list->grid()), (QStringList{older, iso}));
        QCOMPARE(ui->texts(), QStringList());

        queryFor(list.get(), QStringLiteral("归还时间"), QStringLiteral("abc"));
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("非法时间格式")});
        QCOMPARE(gridIds(list->grid()), (QStringList{older, iso}));
    }

    // the short list: a 状态 query, then 增加 closed unsaved shows the whole
    // table newest first; 领取时间 "abc" keeps the grid; a query text with '
    // or % matches literally; an empty register shows one blank row with
    // 删除 and 修改 disabled
    void shortListQueries()
    {
        const auto opened = openRegister(QStringLiteral("frmKey"));
        RegisterListWindow& list = *opened;
        list.show();
        QCOMPARE(list.grid().recordCount(), 0);
        QCOMPARE(list.grid().rowCount(), 1);
        QVERIFY(!button(&list, "cmdDel")->isEnabled());
        QVERIFY(!button(&list, "cmdSave")->isEnabled());

        const Register::Description& d = KeyRegister();
        const QString a = QString::number(held(d, QStringLiteral("A'1"), QStringLiteral("归还"), QString()));
        const QString b = QString::number(held(d, QStringLiteral("B%2"), QStringLiteral("保管"), QString()));
        const QString e = QString::number(held(d, QStringLiteral("B12"), QStringLiteral("已归还"), QString()));
        queryFor(&list, QStringLiteral("状态"), QStringLiteral("归还"));
        QCOMPARE(gridIds(list.grid()), (QStringList{e, a}));
        onNextModal([](QWidget* w) { button(w, "cmdCancel")->click(); });
        button(&list, "cmdAdd")->click();
        QCOMPARE(gridIds(list.grid()), (QStringList{e, b, a}));

        queryFor(&list, QStringLiteral("领取时间"), QStringLiteral("abc"));
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("非法时间格式")});
        QCOMPARE(gridIds(list.grid()), (QStringList{e, b, a}));
        queryFor(&list, QStringLiteral("领取时间"), QStringLiteral("2024-03-05"));
        QCOMPARE(gridIds(list.grid()), (QStringList{e, b, a}));

        queryFor(&list, QStringLiteral("钥匙号"), QStringLiteral("'"));
        QCOMPARE(gridIds(list.grid()), QStringList{a});
        queryFor(&list, QStringLiteral("钥匙号"), QStringLiteral("%"));
        QCOMPARE(gridIds(list.grid()), QStringList{b});
    }

    // deleting a dormitory takes its fees, and only its, in the same
    // transaction with one log row of the grid's seven pairs
    void deleteDormitoryWithFees()
    {
        const qint64 id = row(HouseRegister(), {{QStringLiteral("Name"), QStringLiteral("101")},
                                                {QStringLiteral("Type"), QStringLiteral("双人间")},
                                                {QStringLiteral("Tel"), QStringLiteral("8001")},
                                                {QStringLiteral("Admin"), QStringLiteral("张三")},
                                                {QStringLiteral("People"), QStringLiteral("张三,李四")},
                                                {QStringLiteral("Thing"), QStringLiteral("空调")},
                                                {QStringLiteral("Memo"), QStringLiteral("朝南")}});
        const qint64 other = house(QStringLiteral("102"));
        fee(id, QStringLiteral("水费"), 10);
        fee(id, QStringLiteral("电费"), 20);
        fee(other, QStringLiteral("水费"), 30);
        const StrictWrites strict;
        const auto opened = openRegister(QStringLiteral("frmHouse"));
        RegisterListWindow& list = *opened;
        list.show();
        selectRecord(&list, id);
        button(&list, "cmdDel")->click();
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("是否删除这个宿舍信息")});
        QCOMPARE(count(QStringLiteral("House")), 1);
        QCOMPARE(count(QStringLiteral("HouseFee"), QStringLiteral("HID = ?"), {id}), 0);
        QCOMPARE(count(QStringLiteral("HouseFee"), QStringLiteral("HID = ?"), {other}), 1);
        QCOMPARE(logRows(), (QList<QStringList>{{QStringLiteral("宿舍管理"), QStringLiteral("删除"),
                                                 QStringLiteral("【删除】 宿舍号:101 类型:双人间 电话:8001 舍长:张三 "
                                                                "入住员工:张三,李四 宿舍物品:空调 备注:朝南")}}));
        QCOMPARE(gridIds(list.grid()), QStringList{QString::number(other)});
    }

    // a dormitory being added cannot reach its fees; 类型 offers the kinds
    // stored, each once, in order, in the list's query bar and the window
    void newDormitoryHasNoFees()
    {
        house(QStringLiteral("1"), QStringLiteral("双人间"));
        house(QStringLiteral("2"), QStringLiteral("单间"));
        house(QStringLiteral("3"), QStringLiteral("双人间"));
        const auto opened = openRegister(QStringLiteral("frmHouse"));
        RegisterListWindow& list = *opened;
        list.show();
        QComboBox* cmbField = combo(&list, "cmbField");
        cmbField->setCurrentIndex(cmbField->findText(QStringLiteral("类型")));
        emit cmbField->activated(cmbField->currentIndex());
        QCOMPARE(items(combo(&list, "cmbContent")), (QStringList{QStringLiteral("单间"), QStringLiteral("双人间")}));
        int addingWidth = 0;
        onNextModal([&](QWidget* w) {
            addingWidth = w->width();
            QCOMPARE(w->objectName(), QStringLiteral("frmHouse1"));
            QCOMPARE(items(combo(w, "cmbType")), (QStringList{QStringLiteral("单间"), QStringLiteral("双人间")}));
            auto* SSTab1 = child<QTabWidget>(w, QStringLiteral("SSTab1"));
            QCOMPARE(SSTab1->tabText(1), QStringLiteral("费用列表"));
            QVERIFY(!SSTab1->isTabEnabled(1));
            for (const char* name : {"cmdFeeAdd", "cmdFeeDel", "cmdFeeSave"})
                QVERIFY2(button(w, name)->isHidden(), name);
            QCOMPARE(qobject_cast<frmHouse1*>(w)->house(), qint64(0));
            box(w, "txtName")->setText(QStringLiteral("4"));
            combo(w, "cmbType")->setEditText(QStringLiteral("套间"));
            button(w, "cmdSave")->click();
        });
        button(&list, "cmdAdd")->click();
        QCOMPARE(list.grid().text(0, 1), QStringLiteral("4"));
        QCOMPARE(count(QStringLiteral("HouseFee")), 0);

        // a stored dormitory opens as wide as a new one
        int changingWidth = 0;
        onNextModal([&](QWidget* w) {
            changingWidth = w->width();
            button(w, "cmdCancel")->click();
        });
        button(&list, "cmdSave")->click();
        QCOMPARE(changingWidth, addingWidth);
    }

    // the fee page of a stored dormitory: showing it rests the dormitory's
    // 保存; only its own fees, newest first, amounts as money; 增加 turns into
    // 取消增加 and holds the grid; 保存 says "保存完毕" and lists the new fee
    // first; a fee row is changed by its key; the only fee deleted leaves the
    // blank row with the fields disabled; no fee write is logged
    void feePage()
    {
        const qint64 id = house(QStringLiteral("201"));
        const qint64 other = house(QStringLiteral("202"));
        const QString old = QString::number(fee(id, QStringLiteral("旧水费"), 7));
        fee(other, QStringLiteral("别家的"), 9, QStringLiteral("网费"), QStringLiteral("电信"));
        const StrictWrites strict;
        QString added;
        openHouse(id, [&](frmHouse1* w) {
            auto* SSTab1 = child<QTabWidget>(w, QStringLiteral("SSTab1"));
            QCOMPARE(w->house(), id);
            QVERIFY(SSTab1->isTabEnabled(1));
            QCOMPARE(items(combo(w, "cmbFeeType")), (QStringList{QStringLiteral("水费"), QStringLiteral("网费")}));
            QCOMPARE(items(combo(w, "cmbFeeUnit")).size(), 2);
            QCOMPARE(w->fees().recordCount(), 0);   // read when the page opens
            SSTab1->setCurrentIndex(1);
            QVERIFY(!button(w, "cmdSave")->isEnabled());
            // the grid at the top of the page, 10335 × 3495 twips
            QTRY_COMPARE(child<QTableView>(w, QStringLiteral("M"))->size(),
                         QSize(TwipsToPixels(10335), TwipsToPixels(3495)));
            QCOMPARE(feeIds(*w), QStringList{old});
            QCOMPARE(box(w, "txtFeeName")->text(), QStringLiteral("旧水费"));
            QCOMPARE(box(w, "txtFeeMoney")->text(), QStringLiteral("7.00"));

            button(w, "cmdFeeAdd")->click();
            QCOMPARE(button(w, "cmdFeeAdd")->text(), QStringLiteral("取消增加"));
            QVERIFY(!child<QTableView>(w, QStringLiteral("M"))->isEnabled());
            QVERIFY(!button(w, "cmdFeeDel")->isEnabled());
            QCOMPARE(box(w, "txtFeeName")->text(), QString());
            QCOMPARE(child<QDateEdit>(w, QStringLiteral("DTP1"))->date(), kToday);
            box(w, "txtFeeName")->setText(QStringLiteral("电费"));
            combo(w, "cmbFeeType")->setEditText(QStringLiteral("电"));
            box(w, "txtFeeMoney")->setText(QStringLiteral("12.5"));
            combo(w, "cmbFeeUnit")->setEditText(QStringLiteral("供电局"));
            box(w, "txtFeeMemo")->setText(QStringLiteral("六月"));
            button(w, "cmdFeeSave")->click();
            QCOMPARE(ui->texts(), QStringList{QStringLiteral("保存完毕")});
            QVERIFY(!w->bFeeAddMode);
            QCOMPARE(button(w, "cmdFeeAdd")->text(), QStringLiteral("增加"));
            QVERIFY(child<QTableView>(w, QStringLiteral("M"))->isEnabled());
            added = w->fees().recordId(0);
            QCOMPARE(feeIds(*w), (QStringList{added, old}));
            const int first = w->fees().firstDataColumn();
            QCOMPARE(w->fees().text(0, first + 2), QStringLiteral("2024-06-07"));
            QCOMPARE(w->fees().text(0, first + 3), QStringLiteral("12.50"));

            // 取消增加 drops what was typed and shows the current fee again
            button(w, "cmdFeeAdd")->click();
            box(w, "txtFeeName")->setText(QStringLiteral("不要的"));
            button(w, "cmdFeeAdd")->click();
            QCOMPARE(box(w, "txtFeeName")->text(), QStringLiteral("电费"));

            // a click on the current fee shows it again over what was typed
            auto* M = child<QTableView>(w, QStringLiteral("M"));
            box(w, "txtFeeName")->setText(QStringLiteral("不要的"));
            QTest::mouseClick(M->viewport(), Qt::LeftButton, {}, M->visualRect(w->fees().index(0, 1)).center());
            QCOMPARE(box(w, "txtFeeName")->text(), QStringLiteral("电费"));

            // the older fee changed by its key
            M->setCurrentIndex(w->fees().index(1, 1));
            emit M->clicked(M->currentIndex());
            QCOMPARE(box(w, "txtFeeName")->text(), QStringLiteral("旧水费"));
            box(w, "txtFeeMoney")->setText(QStringLiteral("8"));
            ui->clear();
            button(w, "cmdFeeSave")->click();
            QCOMPARE(ui->texts(), QStringList{QStringLiteral("保存完毕")});
            QCOMPARE(w->fees().text(1, w->fees().firstDataColumn() + 3), QStringLiteral("8.00"));

            SSTab1->setCurrentIndex(0);
            QVERIFY(button(w, "cmdSave")->isEnabled());
        });
        QCOMPARE(count(QStringLiteral("HouseFee"), QStringLiteral("HID = ?"), {id}), 2);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Money FROM HouseFee WHERE ID = ?"), {added}).toDouble(), 12.5);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Money FROM HouseFee WHERE ID = ?"), {old}).toDouble(), 8.0);
        QCOMPARE(count(QStringLiteral("HouseFee"), QStringLiteral("HID = ?"), {other}), 1);

        // the two fees deleted, the second question cancelled first
        ui->clear();
        openHouse(id, [&](frmHouse1* w) {
            child<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
            button(w, "cmdFeeDel")->click();
            ui->answers.enqueue(Ui::Answer::Cancel);
            button(w, "cmdFeeDel")->click();
            QCOMPARE(feeIds(*w), QStringList{old});
            button(w, "cmdFeeDel")->click();
            QCOMPARE(w->fees().recordCount(), 0);
            QCOMPARE(w->fees().rowCount(), 1);
            for (const char* name : {"txtFeeName", "txtFeeMoney", "txtFeeMemo"}) {
                QVERIFY2(!box(w, name)->isEnabled(), name);
                QCOMPARE(box(w, name)->text(), QString());
            }
            QVERIFY(!combo(w, "cmbFeeType")->isEnabled());
            QVERIFY(!button(w, "cmdFeeDel")->isEnabled());
            QVERIFY(!button(w, "cmdFeeSave")->isEnabled());
            QVERIFY(button(w, "cmdFeeAdd")->isEnabled());
        });
        QCOMPARE(ui->texts(), QStringList(3, QStringLiteral("是否删除这个费用信息")));
        QCOMPARE(count(QStringLiteral("HouseFee")), 1);
        QCOMPARE(logRows(), QList<QStringList>());
    }

    // the fields show the current fee however it became current (the arrow
    // keys as a click), so 保存 and 删除 act on the fee the clerk sees; a fee
    // saved is current after its save and a second press saves nothing
    // more; after a delete the fee that took its place is current
    void feesAsTheClerkSeesThem()
    {
        const qint64 id = house(QStringLiteral("201"));
        const QString water = QString::number(fee(id, QStringLiteral("水费"), 7));
        const QString net = QString::number(fee(id, QStringLiteral("网费"), 50, QStringLiteral("网费"), QStringLiteral("电信")));
        const QString power = QString::number(fee(id, QStringLiteral("电费"), 30, QStringLiteral("电费"), QStringLiteral("供电局")));
        QString added;
        openHouse(id, [&](frmHouse1* w) {
            child<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
            auto* M = child<QTableView>(w, QStringLiteral("M"));
            const auto currentFee = [&] { return w->fees().recordId(M->currentIndex().row()); };
            QCOMPARE(feeIds(*w), (QStringList{power, net, water}));
            M->setFocus();
            QTest::keyClick(M, Qt::Key_Down);
            QCOMPARE(box(w, "txtFeeName")->text(), QStringLiteral("网费"));
            QCOMPARE(box(w, "txtFeeMoney")->text(), QStringLiteral("50.00"));
            QCOMPARE(combo(w, "cmbFeeUnit")->currentText(), QStringLiteral("电信"));
            box(w, "txtFeeMoney")->setText(QStringLiteral("55"));
            button(w, "cmdFeeSave")->click();
            QCOMPARE(currentFee(), net);
            QCOMPARE(box(w, "txtFeeMoney")->text(), QStringLiteral("55.00"));
            QTest::keyClick(M, Qt::Key_Up);
            QCOMPARE(box(w, "txtFeeName")->text(), QStringLiteral("电费"));

            // a new fee, 保存 pressed in a hurry: one fee, told once; a press
            // once the clerk has answered saves it again
            button(w, "cmdFeeAdd")->click();
            box(w, "txtFeeName")->setText(QStringLiteral("燃气费"));
            combo(w, "cmbFeeType")->setEditText(QStringLiteral("燃气"));
            box(w, "txtFeeMoney")->setText(QStringLiteral("9"));
            ui->clear();
            Controls::pressTwice(button(w, "cmdFeeSave"));
            QCOMPARE(ui->texts(), QStringList{QStringLiteral("保存完毕")});
            QCOMPARE(feeIds(*w).size(), 4);
            added = feeIds(*w).first();
            QCOMPARE(currentFee(), added);
            QCOMPARE(box(w, "txtFeeName")->text(), QStringLiteral("燃气费"));
            QTest::keyClick(button(w, "cmdFeeSave"), Qt::Key_Return);
            QCOMPARE(ui->texts(), QStringList(2, QStringLiteral("保存完毕")));
            QCOMPARE(feeIds(*w).size(), 4);
            QCOMPARE(currentFee(), added);

            // 网费 deleted, 删除 pressed in a hurry: one question, one
            // delete; 水费, which took its place, is current
            M->setFocus();
            QTest::keyClick(M, Qt::Key_Down);
            QTest::keyClick(M, Qt::Key_Down);
            QCOMPARE(currentFee(), net);
            ui->clear();
            Controls::pressTwice(button(w, "cmdFeeDel"));
            QCOMPARE(ui->texts(), QStringList{QStringLiteral("是否删除这个费用信息")});
            QCOMPARE(feeIds(*w), (QStringList{added, power, water}));
            QCOMPARE(currentFee(), water);
            QCOMPARE(box(w, "txtFeeName")->text(), QStringLiteral("水费"));
        });
        const auto money = [](const QString& fee) {
            return Db::scalar(QStringLiteral("SELECT Money FROM HouseFee WHERE ID = ?"), {fee}).toDouble();
        };
        QCOMPARE(money(power), 30.0);
        QCOMPARE(money(water), 7.0);
        QCOMPARE(money(added), 9.0);
        QCOMPARE(count(QStringLiteral("HouseFee"), QStringLiteral("HID = ?"), {id}), 3);
    }

    // the fee page's labels, 类型 and 备注 without blanks
    void feePageLabels()
    {
        const qint64 id = house(QStringLiteral("201"));
        QStringList labels;
        openHouse(id, [&](frmHouse1* w) {
            for (const QLabel* l : child<QTabWidget>(w, QStringLiteral("SSTab1"))->widget(1)->findChildren<QLabel*>())
                if (l->text() != QStringLiteral("*"))
                    labels << l->text();
        });
        QCOMPARE(labels, (QStringList{"费用名称", "类型", "报销时间", "报销金额", "收费单位", "备注"}));
    }

    // Tab walks the dormitory's fields (a picker button after its box), then
    // 保存 and 退出; on the fee page 费用名称, 类型, 报销时间, 报销金额, 备注, 增加,
    // 删除, 保存, 收费单位 last, then the grid and 退出 (the dormitory's 保存
    // rests there); the tab bar closes either walk
    void dormitoryTabOrder()
    {
        const qint64 id = house(QStringLiteral("201"));
        fee(id, QStringLiteral("水费"), 7);
        QStringList page0, page1;
        openHouse(id, [&](frmHouse1* w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            box(w, "txtName")->setFocus();
            page0 = tabWalk(13);
            child<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
            box(w, "txtFeeName")->setFocus();
            page1 = tabWalk(13);
        });
        QCOMPARE(page0, (QStringList{"txtName", "cmbType", "txtTel", "txtAdmin", "cmdQuery1", "txtPeople", "cmdQuery",
                                     "txtThing", "txtMemo", "cmdSave", "cmdCancel", "SSTab1", "txtName"}));
        QCOMPARE(page1, (QStringList{"txtFeeName", "cmbFeeType", "DTP1", "txtFeeMoney", "txtFeeMemo", "cmdFeeAdd",
                                     "cmdFeeDel", "cmdFeeSave", "cmbFeeUnit", "M", "cmdCancel", "SSTab1",
                                     "txtFeeName"}));
    }

    // the fee's refusals in order, each with its field focused and nothing
    // written: a blank name or kind, an amount beyond what the program writes
    // or no number
    void feeRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("no name") << "  " << "" << "x" << "费用名称不能为空" << "txtFeeName";
        QTest::newRow("no kind") << "水费" << " " << "x" << "类型不能为空" << "cmbFeeType";
        // full-width blanks are a name and a kind: the amount is tested next
        QTest::newRow("name of full-width blanks") << "\u3000" << "水" << "x" << "请输入数字" << "txtFeeMoney";
        QTest::newRow("kind of full-width blanks") << "水费" << "\u3000\u3000" << "x" << "请输入数字" << "txtFeeMoney";
        for (const char* money : {"", "1,5", "12a", "1.2.3", "-", ".", "- 1"})
            QTest::newRow(qPrintable(QStringLiteral("amount '%1'").arg(QString::fromLatin1(money))))
                << "水费" << "水" << money << "请输入数字" << "txtFeeMoney";
        // the box takes twelve characters
        for (const char* money : {"1e309", "-1e13"})
            QTest::newRow(qPrintable(QStringLiteral("amount '%1'").arg(QString::fromLatin1(money))))
                << "水费" << "水" << money << "报销金额超出范围" << "txtFeeMoney";
    }
    void feeRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, money);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        const qint64 id = house(QStringLiteral("301"));
        openHouse(id, [&](frmHouse1* w) {
            child<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
            button(w, "cmdFeeAdd")->click();
            box(w, "txtFeeName")->setText(name);
            combo(w, "cmbFeeType")->setEditText(type);
            box(w, "txtFeeMoney")->setText(money);
            button(w, "cmdFeeSave")->click();
            QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focused);
            QVERIFY(w->bFeeAddMode);
        });
        QCOMPARE(ui->texts(), QStringList{message});
        QCOMPARE(ui->messages.first().icon, focused == QStringLiteral("txtFeeMoney") ? Ui::Icon::Critical : Ui::Icon::Exclamation);
        QCOMPARE(count(QStringLiteral("HouseFee")), 0);
    }

    // the typed number of a fee's amount, read as every typed number is, up
    // to the most an amount written may hold
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");   // "" = taken
        const QString number, none = QStringLiteral("请输入数字"), beyond = QStringLiteral("报销金额超出范围");
        const std::pair<const char*, QString> cases[] = {
            {"12", number},   {" 12.5 ", number}, {"-3", number},    {"12.", number},   {".5", number},
            {"0", number},    {"1e3", number},    {"+1", number},    {"1,000", number}, {"", none},
            {"1,5", none},    {"12a", none},      {"1.2.3", none},   {"-", none},       {".", none},
            {"--1", none},    {"1-", none},       {"1e309", beyond}, {"99999999999999999999", beyond},
            {"9,999,999,999,999.99", number}, {"9999999999999.995", beyond}};
        for (const auto& [text, refusal] : cases)
            QTest::newRow(text) << QString::fromLatin1(text) << refusal;
    }
    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        const std::optional<HouseFees::Problem> problem =
            HouseFees::Check({QStringLiteral("水费"), QStringLiteral("水电"), {}, text, {}, {}});
        QCOMPARE(problem ? problem->message : QString(), refusal);
    }

    // a fee saved after another clerk deleted the dormitory is refused and
    // writes nothing; a fee deleted meanwhile is reported
    void dormitoryDeletedMeanwhile()
    {
        const qint64 id = house(QStringLiteral("401"));
        const qint64 f = fee(id, QStringLiteral("水费"), 5);
        QCOMPARE(HouseFees::Delete(id + 1, f), Register::WriteResult::Missing);
        openHouse(id, [&](frmHouse1* w) {
            child<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
            Db::exec(QStringLiteral("DELETE FROM HouseFee WHERE ID = ?"), {f});
            button(w, "cmdFeeDel")->click();
            QCOMPARE(ui->lastText(), QStringLiteral("cmdFeeDel_Click的错误为:") + Register::kRecordGone);
            Db::exec(QStringLiteral("DELETE FROM House WHERE ID = ?"), {id});
            button(w, "cmdFeeAdd")->click();
            box(w, "txtFeeName")->setText(QStringLiteral("电费"));
            combo(w, "cmbFeeType")->setEditText(QStringLiteral("电"));
            box(w, "txtFeeMoney")->setText(QStringLiteral("3"));
            button(w, "cmdFeeSave")->click();
            QCOMPARE(ui->lastText(), QStringLiteral("cmdFeeSave_Click的错误为:") + Register::kRecordGone);
            QVERIFY(w->bFeeAddMode);
        });
        QCOMPARE(count(QStringLiteral("HouseFee")), 0);
    }

    // two clerks: one deletes the dormitory with its fees while the other
    // saves a fee for it; the fee save waits for the delete's lock on the
    // dormitory and is refused, so no fee is left under a deleted dormitory
    void feeSavedWhileTheDormitoryIsDeleted()
    {
        const qint64 id = house(QStringLiteral("402"));
        fee(id, QStringLiteral("水费"), 5);
        Register::WriteResult saved = Register::WriteResult::Done;
        const Race race = raceSecondClerkFirst(
            *set,
            [id](QSqlDatabase db) {
                Clerk::remove(db, QStringLiteral("House"), QStringLiteral("ID = ?"), id);
                Clerk::remove(db, QStringLiteral("HouseFee"), QStringLiteral("HID = ?"), id);
            },
            [&] {
                saved = HouseFees::Save(id, true, 0,
                                        {QStringLiteral("电费"), QStringLiteral("电"), QString(), QStringLiteral("3"),
                                         QString(), QString()});
            });
        QCOMPARE(race.secondError, QString());
        if (set->kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
        QCOMPARE(saved, Register::WriteResult::Missing);
        QCOMPARE(count(QStringLiteral("House")), 0);
        QCOMPARE(count(QStringLiteral("HouseFee")), 0);
    }

    // read-only: a double-click shows the dormitory and its fees without
    // 保存 and without the fee buttons
    void readOnlyDormitory()
    {
        const qint64 id = house(QStringLiteral("501"));
        fee(id, QStringLiteral("水费"), 5);
        openHouse(
            id,
            [&](frmHouse1* w) {
                QVERIFY(button(w, "cmdSave")->isHidden());
                for (const char* name : {"cmdFeeAdd", "cmdFeeDel", "cmdFeeSave"})
                    QVERIFY2(button(w, name)->isHidden(), name);
                child<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
                QCOMPARE(w->fees().recordCount(), 1);
                w->cmdFeeSave_Click();
                QCOMPARE(ui->lastText(), NoRightMsg);
            },
            1);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Money FROM HouseFee")).toDouble(), 5.0);
    }

    // the date pickers of a new record hold today and have no check box
    // that could leave the record without its date
    void datePickersHoldADay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("pickers");
        QTest::newRow("钥匙管理") << "frmKey1" << QStringList{"DTP1", "DTP2"};
        QTest::newRow("印章管理") << "frmSeal1" << QStringList{"DTP1", "DTP2"};
        QTest::newRow("检查记录") << "frmSafety1" << QStringList{"DTP1"};
        QTest::newRow("食堂管理") << "frmRefectory1" << QStringList{"DTP1"};
    }
    void datePickersHoldADay()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, pickers);
        const std::unique_ptr<RegisterEditWindow> w = editRegister(window, true);
        QCOMPARE(pickerDays(w.get()), pickersOn(pickers, QDate(2024, 6, 7)));
        QCOMPARE(w->findChildren<QCheckBox*>(), QList<QCheckBox*>());
    }

    // each person box of the seal and inspection windows has a small square
    // picker button with a picture and no caption
    void pickerButtonsArePictures_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("印章管理") << "frmSeal1" << QStringList{"cmdQuery1", "cmdQuery2", "cmdQuery3"};
        QTest::newRow("检查记录") << "frmSafety1" << QStringList{"cmdQuery_1", "cmdQuery_2"};
    }
    void pickerButtonsArePictures()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, buttons);
        const std::unique_ptr<RegisterEditWindow> w = editRegister(window, true);
        for (const QString& name : buttons) {
            auto* b = w->findChild<QAbstractButton*>(name);
            QVERIFY2(b, qPrintable(name));
            QVERIFY2(b->text().isEmpty() && !b->icon().isNull(), qPrintable(name + QLatin1Char(' ') + b->text()));
            QCOMPARE(b->width(), b->height());
        }
    }

    // an inspection of 3 May 2006 keeps the month "2006年5月"; the person
    // boxes take 255 characters, the results 50
    void inspectionMonthAndBoxes()
    {
        const auto opened = openRegister(QStringLiteral("frmSafety"));
        RegisterListWindow& list = *opened;
        list.show();
        onNextModal([&](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("frmSafety1"));
            QCOMPARE(box(w, "txtInspectMan")->maxLength(), 255);
            QCOMPARE(box(w, "txtBurdenMan")->maxLength(), 255);
            QCOMPARE(box(w, "txtCheckResult")->maxLength(), 50);
            box(w, "txtName")->setText(QStringLiteral("消防"));
            child<QDateEdit>(w, QStringLiteral("DTP1"))->setDate(QDate(2006, 5, 3));
            box(w, "txtInspectMan")->setText(QString(255, QLatin1Char('a')));
            button(w, "cmdSave")->click();
        });
        button(&list, "cmdAdd")->click();
        QCOMPARE(Db::scalar(QStringLiteral("SELECT YearMonth FROM Safety")).toString(), QStringLiteral("2006年5月"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT InspectMan FROM Safety")).toString().size(), 255);
    }
};

LARKSPAN_DB_TEST_MAIN(TestCustody)
#include "test_custody.moc"
