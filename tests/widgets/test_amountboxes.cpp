// Every amount box that follows a quantity and a price, whatever window holds
// it, changes only when the clerk changes the text of one of them: a key that
// leaves both texts as they were (Tab, an arrow, Shift, Home, End, a digit
// typed over itself) leaves the amount shown, and what a save then stores and
// logs, as the record had it.
#include "EditorRun.h"
#include "WindowControls.h"

#include "assets/frmBad.h"
#include "assets/frmError.h"
#include "assets/frmMaintain.h"
#include "assets/frmProcure.h"
#include "common/Money.h"

#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

using namespace Fixture;

namespace {

// an item as 采购登记 leaves it: 7 bought for 100.00 in all, the average
// price 14.2857 stored; a canteen purchase whose amount was typed over (3 at
// 2.50 for 7.00); a ticket, 2 at 35.50
void records(QHash<QString, qint64>& keys)
{
    Rows::majorClass({.id1 = QStringLiteral("1A"), .name = QStringLiteral("电脑设备")});
    Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A1B"), .name = QStringLiteral("笔记本")});
    Rows::item({.id2 = QStringLiteral("1A1B"), .id3 = QStringLiteral("1A1B1C"), .id = QStringLiteral("BG-000001"),
                .name = QStringLiteral("电脑"),
                .more = {{QStringLiteral("BuyNumber"), 7}, {QStringLiteral("BuyPrice"), QStringLiteral("14.2857")},
                         {QStringLiteral("BuyMoney"), 100}}});
    keys[QStringLiteral("frmRefectory1")] = RegisterRun::row(
        FindRegisterWindows(QStringLiteral("frmRefectory1"))->description(),
        {{QStringLiteral("Name"), QStringLiteral("大米")}, {QStringLiteral("Type"), QStringLiteral("粮油")},
         {QStringLiteral("Number"), 3}, {QStringLiteral("Price"), 2.5}, {QStringLiteral("Money"), 7}});
    keys[QStringLiteral("frmTicket1")] = RegisterRun::row(
        FindRegisterWindows(QStringLiteral("frmTicket1"))->description(),
        {{QStringLiteral("Name"), QStringLiteral("张三")}, {QStringLiteral("Type"), QStringLiteral("火车票")},
         {QStringLiteral("Number"), 2}, {QStringLiteral("Money"), 35.5}});
}

// the window on its record, shown and active: the master-data editor on the
// item, a movement window of the item as its page opens it (kept in own), or
// a register's edit window (kept in own)
QWidget* open(EditorRun& e, const QString& window, const QHash<QString, qint64>& keys, std::unique_ptr<QWidget>& own)
{
    std::unique_ptr<MovementWindow> movement;
    if (window == QLatin1String("frmProcure"))
        movement = std::make_unique<frmProcure>(e.m);
    else if (window == QLatin1String("frmBad"))
        movement = std::make_unique<frmBad>(e.m);
    else if (window == QLatin1String("frmError"))
        movement = std::make_unique<frmError>(e.m);
    else if (window == QLatin1String("frmMaintain"))
        movement = std::make_unique<frmMaintain>(e.m);
    if (!movement)
        return e.openActive(window, keys.contains(window) ? QString::number(keys.value(window)) : QStringLiteral("1A1B1C"),
                            own);
    movement->AID = QStringLiteral("BG-000001");
    movement->Aname = QStringLiteral("电脑");
    movement->APrice = QStringLiteral("14.29");
    movement->ANumber = QStringLiteral("7");
    movement->level = 2;
    movement->Form_Load();
    movement->show();
    QApplication::setActiveWindow(movement.get());
    own = std::move(movement);
    return QTest::qWaitForWindowActive(own.get()) ? own.get() : nullptr;
}

// the stored figures of the record, exact
QStringList stored(const QString& sql)
{
    QStringList out;
    if (sql.isEmpty())
        return out;
    const QSqlRecord r = Db::rows(sql).front();
    for (int i = 0; i < r.count(); ++i)
        out << MoneyText(Money::fromVariant(r.value(i)), 4);
    return out;
}

} // namespace

class TestAmountBoxes : public QObject {
    Q_OBJECT
private slots:
    // window: the editor's command on the item, a movement window or a
    // register's edit window; factors: its quantity and price boxes (a
    // quantity chosen from a list is none); amount: the box that follows
    // them, and what it shows of the record; figures: the statement that
    // reads what the record stores ("" for a window that saves no record
    // here); logged: what the log row of the save holds of them; keys: the
    // keys pressed in each factor box
    void keysThatChangeNoText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("factors");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("logged");
        struct Window {
            const char* row;
            const char* window;
            QStringList factors;
            const char* amount;
            const char* shown;
            const char* figures;
            const char* logged;
        };
        const QStringList item = {QStringLiteral("txtBuyNumber"), QStringLiteral("txtBuyPrice")};
        const Window windows[] = {
            {"资产", "AssetsModify_AssetsNameMod", item, "txtBuyMoney", "100.00",
             "Select BuyNumber, BuyPrice, BuyMoney From Dictionary Where ID3='1A1B1C'",
             " 购买数量:7 购买单价:14.29 购买金额:100.00 "},
            {"采购登记", "frmProcure", item, "txtBuyMoney", "14.29", "", ""},
            {"报废登记", "frmBad", item, "txtBuyMoney", "14.29", "", ""},
            {"维修登记", "frmMaintain", item, "txtBuyMoney", "0.00", "", ""},
            {"冲正登记", "frmError", item, "txtBuyMoney", "14.29", "", ""},
            {"食堂管理", "frmRefectory1", {QStringLiteral("txtNumber"), QStringLiteral("txtPrice")}, "txtMoney", "7.00",
             "SELECT Number, Price, Money FROM Refectory", " 总金额:7.00 "},
            {"票务管理", "frmTicket1", {QStringLiteral("txtMoney")}, "txtMcount", "71.00",
             "SELECT Number, Money FROM Ticket", " 总金额:71.00 "},
        };
        for (const Window& w : windows)
            for (const char* keys : {"moving keys", "a character typed over itself"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(w.row), QLatin1String(keys))))
                    << QString::fromLatin1(w.window) << w.factors << QString::fromLatin1(w.amount)
                    << QString::fromLatin1(w.shown) << QString::fromLatin1(w.figures) << QString::fromUtf8(w.logged);
    }
    void keysThatChangeNoText()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, factors);
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        QFETCH(QString, figures);
        QFETCH(QString, logged);
        const bool moving = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("moving keys"));
        QHash<QString, qint64> keys;
        EditorRun e([&keys] { records(keys); });
        const QStringList before = stored(figures);
        std::unique_ptr<QWidget> own;
        QWidget* w = open(e, window, keys, own);
        QVERIFY(w);
        QLineEdit* money = Controls::child<QLineEdit>(w, amount);
        QCOMPARE(money->text(), shown);
        if (figures.isEmpty()) {
            // a window that saves nothing here shows an amount that no
            // product of its boxes gives, so that a recompute would show
            shown = QStringLiteral("88.88");
            money->setText(shown);
        }
        for (const QString& name : factors) {
            QLineEdit* box = Controls::child<QLineEdit>(w, name);
            const QString text = box->text();
            box->setFocus(Qt::TabFocusReason);
            if (moving) {
                // each pressed and let go in the box, Tab too
                for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                          Qt::Key_Down, Qt::Key_Shift, Qt::Key_Tab})
                    QTest::keyClick(box, key);
            } else {
                box->setSelection(int(text.size()) - 1, 1);
                QTest::keyClicks(box, text.right(1));
            }
            QCOMPARE(box->text(), text);
            QCOMPARE(money->text(), shown);
        }
        if (figures.isEmpty())
            return;
        // saved: the record keeps what it stored, and the log states it as shown
        const qint64 logs = Db::scalar(QStringLiteral("Select Count(*) From Log")).toLongLong();
        Controls::child<QPushButton>(w, window.startsWith(QLatin1String("AssetsModify")) ? QStringLiteral("cmdOk")
                                                                                          : QStringLiteral("cmdSave"))
            ->click();
        QCOMPARE(e.ui().texts(), QStringList());
        QCOMPARE(Db::scalar(QStringLiteral("Select Count(*) From Log")).toLongLong(), logs + 1);
        QCOMPARE(stored(figures), before);
        QVERIFY2(e.lastLog().at(1).contains(logged), qPrintable(e.lastLog().at(1)));
    }
};

LARKSPAN_DB_TEST_MAIN(TestAmountBoxes)
#include "test_amountboxes.moc"
