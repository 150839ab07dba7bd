// The movement registrations of an asset item (purchase, scrapping, repair,
// correction) as a clerk meets them: each window's captions, price box and
// history, the input checks, what a save writes to its table, Dictionary and
// the log, the stock checked again when the save runs, and the asset page's
// four buttons that open them.
#include "EditorRun.h"
#include "TestSupport.h"
#include "WindowControls.h"
#include "common/mdlFunction.h"

#include "assets/MovementRegister.h"
#include "assets/frmBad.h"
#include "assets/frmError.h"
#include "assets/frmMaintain.h"
#include "assets/frmProcure.h"
#include "common/GridModel.h"
#include "common/mdlVariable.h"
#include "widgets/NumberKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextCursor>
#include <memory>

using namespace Fixture;

namespace {

// The clock of every account set opened in init() stands on this day, so it is also the date each
// window proposes, the date stored, and the 2024-05-06 in the expected log memos.
const QDate kToday(2024, 5, 6);

// 电脑 A001 (1A1B1C): a fixed asset, 3 bought for 300.00
void oneItem(int type = 0, int state = 0)
{
    // The ids nest, each level extending its parent: 1A, 1A1B, 1A1B1C. The item's figures agree
    // with each other (3 × 100 = 300), so an expected value after a movement can be worked out by
    // hand. The state passed in goes straight into Borrow and is not derived from any loan.
    Rows::majorClass({.id1 = QStringLiteral("1A"), .name = QStringLiteral("办公设备")});
    Rows::minorClass({.id1 = QStringLiteral("1A"), .id2 = QStringLiteral("1A1B"), .name = QStringLiteral("电脑类")});
    Rows::item({.id2 = QStringLiteral("1A1B"), .id3 = QStringLiteral("1A1B1C"), .id = QStringLiteral("A001"),
                .name = QStringLiteral("电脑"), .type = type, .borrow = state,
                .more = {{QStringLiteral("Config"), QStringLiteral("i5 8G")}, {QStringLiteral("BuyNumber"), 3},
                         {QStringLiteral("BuyMoney"), 300}, {QStringLiteral("BuyPrice"), 100}}});
}

// A name that matches none of the first three gives the correction window, so a misspelt name in a
// data row would quietly run the wrong window instead of failing here.
std::unique_ptr<MovementWindow> make(const QString& window)
{
    if (window == QLatin1String("frmProcure"))
        return std::make_unique<frmProcure>();
    if (window == QLatin1String("frmBad"))
        return std::make_unique<frmBad>();
    if (window == QLatin1String("frmMaintain"))
        return std::make_unique<frmMaintain>();
    return std::make_unique<frmError>();
}

// the window loaded for A001 as the asset page hands it over
std::unique_ptr<MovementWindow> open(const QString& window, const QString& stock = QStringLiteral("3"), int level = 2,
                                     const QString& config = QStringLiteral("i5 8G"))
{
    // All fields are set before Form_Load, which fills the boxes from them. The stock is plain
    // text chosen by the caller, not worked out from the tables, so a row can claim a stock of 0
    // or none at all although 3 were bought. At level 2 the window can save; level 1 is read-only.
    auto w = make(window);
    w->AID = QStringLiteral("A001");
    w->Aname = QStringLiteral("电脑");
    w->AConfig = config;
    w->APrice = QStringLiteral("100.00");
    w->ANumber = stock;
    w->level = level;
    w->Form_Load();
    return w;
}

QString value(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params); }

// quantity, money, price and state of A001
QString item()
{
    // The row of A001 must exist and hold amounts, since the result is read from the first row
    // without a test. Amounts are given to four decimals, so the item as oneItem() leaves it reads
    // "3 300.0000 100.0000 0". One string lets a test compare all four fields at once and shows
    // which of them moved.
    const auto r = Db::rows(QStringLiteral("Select BuyNumber, BuyMoney, BuyPrice, Borrow From Dictionary Where ID='A001'"));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(Db::integer(r.front(), QStringLiteral("BuyNumber")))
        .arg(Money::fromVariant(Db::field(r.front(), QStringLiteral("BuyMoney")))->toString(4),
             Money::fromVariant(Db::field(r.front(), QStringLiteral("BuyPrice")))->toString(4))
        .arg(Db::integer(r.front(), QStringLiteral("Borrow")));
}

// A table name cannot be a bound parameter, so it is put into the statement text.
qint64 count(const QString& table)
{
    // the table names come from the test's own rows
    return Db::scalar(QStringLiteral("Select Count(*) From %1").arg(table)).toLongLong();
}

// Takes the text as displayed, top to bottom, so the expected values carry the grid's formatting
// such as 12.50. A cell without data gives an empty string, which is how the blank row is
// recognised.
QStringList gridColumn(QTableView* M, int col)
{
    QStringList out;
    for (int r = 0; r < M->model()->rowCount(); ++r)
        out << M->model()->index(r, col).data().toString();
    return out;
}

QStringList headers(QTableView* M)
{
    QStringList out;
    for (int c = 0; c < M->model()->columnCount(); ++c)
        out << M->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

} // namespace

// QTest runs init() and cleanup() around each data row, and the expected counts of 0 or 1 rely on
// every row starting from an empty set. Most tests follow one path: seed rows, open a window, set
// its boxes, press 确定, then compare the messages recorded by ui with what the movement table,
// Dictionary and Log hold. When no answer is queued the question counts as agreed to.
class TestMovements : public AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        // The time of day is fixed along with the date, so no result depends on when the tests
        // run.
        openSet(QDateTime(kToday, QTime(10, 0)));
    }
    void cleanup()
    {
        closeSet();
    }

    // every window: captions, price and money as it opens, the history oldest first
    void windows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QStringList>("labels");   // date, quantity, price, money
        QTest::addColumn<QString>("dateHeader");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("priceLocked");
        QTest::addColumn<QString>("money");
        // The money a window opens with is its proposed quantity of 1 times the price, here 1 ×
        // 100.00. The price can be edited for a purchase or a repair, and is locked for scrapping
        // and correction.
        QTest::newRow("purchase") << "frmProcure" << "Procure" << "资产采购登记"
                                  << QStringList{"资产采购信息", "采购历史列表"}
                                  << QStringList{"购买时间", "购买数量", "购买单价", "购买金额"} << "购买时间"
                                  << "100.00" << false << "100.00";
        QTest::newRow("scrapping") << "frmBad" << "Bad" << "资产报废登记" << QStringList{"资产报废信息", "报废历史列表"}
                                   << QStringList{"报废时间", "报废数量", "报废单价", "报废金额"} << "报废时间"
                                   << "100.00" << true << "100.00";
        // A repair does not take over the item's price. The box starts as a bare 0, while the
        // money beside it is already formatted as 0.00.
        QTest::newRow("repair") << "frmMaintain" << "Maintain" << "资产维修登记"
                                << QStringList{"资产维修信息", "维修历史列表"}
                                << QStringList{"维修时间", "维修数量", "维修单价", "维修金额"} << "维修时间" << "0"
                                << false << "0.00";
        // The label says 冲正日期 but the grid's header says 冲正时间, which is why the header has a
        // column of its own in this table instead of being taken from the labels.
        QTest::newRow("correction") << "frmError" << "Error" << "资产冲正登记"
                                    << QStringList{"资产冲正信息", "冲正历史列表"}
                                    << QStringList{"冲正日期", "冲正数量", "冲正单价", "冲正金额"} << "冲正时间"
                                    << "100.00" << true << "100.00";
    }
    void windows()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, labels);
        QFETCH(QString, dateHeader);
        QFETCH(QString, price);
        QFETCH(bool, priceLocked);
        QFETCH(QString, money);
        oneItem();
        // entered in this order: the later date first
        Rows::movement({.table = table, .asset = QStringLiteral("A001"), .number = 2, .price = 12.5,
                        .date = QDate(2024, 3, 1), .more = {{QStringLiteral("Memo"), QStringLiteral("先")}}});
        // Entered second but dated earlier. The grid is expected to keep the order of entry,
        // 2024-03-01 above 2024-01-01, so sorting by date would fail the check on column 3.
        Rows::movement({.table = table, .asset = QStringLiteral("A001"), .number = 1, .price = 3,
                        .date = QDate(2024, 1, 1)});
        // A row of another item: its quantity 7 must not turn up in the history of A001.
        Rows::movement({.table = table, .asset = QStringLiteral("A002"), .number = 7});
        auto w = open(window);
        QCOMPARE(w->objectName(), window);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE((QStringList{w->SSTab1->tabText(0), w->SSTab1->tabText(1)}), tabs);
        QCOMPARE((QStringList{w->Label4->text(), w->Label5->text(), w->Label6->text(), w->Label7->text()}), labels);
        QCOMPARE(w->txtAid->text(), QStringLiteral("A001"));
        QCOMPARE(w->txtAconfig->toPlainText(), QStringLiteral("i5 8G"));
        QVERIFY(w->txtAid->isReadOnly());
        QCOMPARE(w->dtpBuyDate->date(), kToday);
        QCOMPARE(w->txtBuyNumber->text(), QStringLiteral("1"));
        QCOMPARE(w->txtBuyPrice->text(), price);
        QCOMPARE(w->txtBuyPrice->isReadOnly(), priceLocked);
        QCOMPARE(w->txtBuyMoney->text(), money);
        QVERIFY(w->txtBuyMoney->isReadOnly());
        QCOMPARE(w->SSTab1->currentIndex(), 0);

        QCOMPARE(headers(w->M), (QStringList{"ID", "资产编号", "资产名称", dateHeader, labels[1], labels[2], labels[3],
                                             "备注"}));
        QCOMPARE(gridColumn(w->M, 0), (QStringList{"1", "2"}));
        QCOMPARE(gridColumn(w->M, 2), (QStringList{"电脑", "电脑"}));
        QCOMPARE(gridColumn(w->M, 3), (QStringList{"2024-03-01", "2024-01-01"}));
        QCOMPARE(gridColumn(w->M, 4), (QStringList{"2", "1"}));
        QCOMPARE(gridColumn(w->M, 5), (QStringList{"12.50", "3.00"}));
        // The seeded rows carry no amount, so the column is quantity times price: 2 × 12.5 = 25.00
        // and 1 × 3 = 3.00.
        QCOMPARE(gridColumn(w->M, 6), (QStringList{"25.00", "3.00"}));
        QCOMPARE(gridColumn(w->M, 7), (QStringList{"先", ""}));
        QCOMPARE(ui->texts(), QStringList());

        // an item without rows of the kind: the header and one blank row
        auto other = make(window);
        // Only the id and the level are handed over here, and A009 is not in Dictionary either.
        // The window must still open; an unknown item is refused only when a save runs.
        other->AID = QStringLiteral("A009");
        other->level = 2;
        other->Form_Load();
        QCOMPARE(other->M->model()->rowCount(), 1);
        QCOMPARE(gridColumn(other->M, 1), QStringList{QString()});
    }

    // the input check, in its order, then the question (answered Cancel: nothing is written)
    void checks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("price");   // "-" keeps what the window proposed
        QTest::addColumn<QString>("message");
        QTest::newRow("purchase, empty") << "frmProcure" << "" << "" << "-" << "购买数量请输入数字";
        // Both boxes are wrong, yet only the quantity is reported: the first failed check ends the
        // click, so one message comes at a time.
        QTest::newRow("purchase, letters") << "frmProcure" << "" << "abc" << "x" << "购买数量请输入数字";
        QTest::newRow("purchase, thousands") << "frmProcure" << "" << "1,000" << "-" << "购买数量请输入数字";
        QTest::newRow("purchase, exponent") << "frmProcure" << "" << "1e3" << "-" << "购买数量请输入数字";
        // The zero check also comes before the price is looked at, otherwise the x would be
        // reported first.
        QTest::newRow("purchase, zero before price") << "frmProcure" << "" << "0" << "x" << "购买数量不能为0";
        QTest::newRow("purchase, empty price") << "frmProcure" << "" << "2" << "" << "购买单价请输入数字";
        QTest::newRow("purchase, lone point") << "frmProcure" << "" << "2" << "." << "购买单价请输入数字";
        QTest::newRow("purchase, price 1,000") << "frmProcure" << "" << "2" << "1,000" << "购买单价请输入数字";
        QTest::newRow("purchase, price 1e3") << "frmProcure" << "" << "2" << "1e3" << "购买单价请输入数字";
        // a point before or after the digits, as the price box lets it be
        // typed, is the number it shows
        QTest::newRow("purchase, price .5") << "frmProcure" << "" << "2" << ".5" << "是否采购该资产";
        QTest::newRow("purchase, price 5.") << "frmProcure" << "" << "2" << "5." << "是否采购该资产";
        QTest::newRow("purchase, quantity 2.") << "frmProcure" << "" << "2." << "-" << "是否采购该资产";
        QTest::newRow("purchase, quantity .") << "frmProcure" << "" << "." << "-" << "购买数量请输入数字";
        QTest::newRow("scrapping, .0 is 0") << "frmBad" << "3" << ".0" << "-" << "报废数量不能为0";
        // The value is compared, not the text: "4." is read as 4 and refused against 3, and the
        // message quotes the stock as it was handed over.
        QTest::newRow("scrapping, 4. above the stock") << "frmBad" << "3" << "4." << "-" << "报废数量不能大于库存数量3";
        // The stock of 0 is ignored because a purchase adds to it. The amount, 99999 × 100.00 =
        // 9,999,900.00, stays within the range, so nothing else stops the row.
        QTest::newRow("purchase, no stock limit") << "frmProcure" << "0" << "99999" << "-" << "是否采购该资产";
        QTest::newRow("scrapping, above the stock") << "frmBad" << "3" << "4" << "-" << "报废数量不能大于库存数量3";
        QTest::newRow("scrapping, the whole stock") << "frmBad" << "3" << "3" << "-" << "是否报废该资产";
        QTest::newRow("scrapping, 0") << "frmBad" << "3" << "0" << "-" << "报废数量不能为0";
        QTest::newRow("scrapping, 00") << "frmBad" << "3" << "00" << "-" << "报废数量不能为0";
        QTest::newRow("scrapping, blanks around") << "frmBad" << "3" << " 2 " << "-" << "是否报废该资产";
        QTest::newRow("scrapping, empty") << "frmBad" << "3" << "" << "-" << "报废数量请输入数字";
        QTest::newRow("repair, stock 0") << "frmMaintain" << "0" << "1" << "-" << "维修数量不能大于库存数量0";
        // An emptied price passes here only because this click is answered with Cancel.
        // failedSave() shows the save itself refusing the same box.
        QTest::newRow("repair, price not looked at") << "frmMaintain" << "3" << "1" << "" << "是否维修该资产";
        // An empty stock lets no quantity through, and since it is also what the message appends,
        // the sentence ends without a number.
        QTest::newRow("correction, no stock shown") << "frmError" << "" << "1" << "-" << "冲正数量不能大于库存数量";
        QTest::newRow("correction, passes") << "frmError" << "3" << "1" << "-" << "是否冲正该资产";
        // the amount box keeps its older figure when the product is beyond
        // what an amount holds: refused before the question
        QTest::newRow("purchase, product beyond an amount")
            << "frmProcure" << "" << "1000" << "999999999999" << "购买金额超出范围";
        // The form of a repair's price is not checked, but its amount is: a purchase stops at 1e3
        // as not a number, while here 1e19 is read and its product found too large.
        QTest::newRow("repair, price beyond an amount") << "frmMaintain" << "3" << "1" << "1e19" << "维修金额超出范围";
        // an amount is written up to 9,999,999,999,999.99, the item's 300
        // included
        QTest::newRow("purchase, the most written") << "frmProcure" << "" << "10" << "999999999969.999" << "是否采购该资产";
        // The purchase alone would fit, 10 × 999999999999 = 9,999,999,999,990. Only with the
        // item's 300 does it become 10,000,000,000,290 and pass the bound.
        QTest::newRow("purchase, beyond with the item's") << "frmProcure" << "" << "10" << "999999999999" << "购买金额超出范围";
        // Here the purchase is too large by itself: 11 × 999999999999 = 10,999,999,999,989.
        QTest::newRow("purchase, beyond the most written")
            << "frmProcure" << "" << "11" << "999999999999" << "购买金额超出范围";
        // The product is 922,337,203,675,728.6. Being able to calculate an amount is not enough;
        // the bound for written amounts still has to be applied to it.
        QTest::newRow("purchase, within the type, beyond the most")
            << "frmProcure" << "" << "99999" << "9223464271.4" << "购买金额超出范围";
        // 1e13 is 10,000,000,000,000, just 0.01 above the most that is written.
        QTest::newRow("repair, price beyond the most") << "frmMaintain" << "3" << "1" << "1e13" << "维修金额超出范围";
    }
    void checks()
    {
        QFETCH(QString, window);
        QFETCH(QString, stock);
        QFETCH(QString, number);
        QFETCH(QString, price);
        QFETCH(QString, message);
        oneItem();
        auto w = open(window, stock);
        w->txtBuyNumber->setText(number);
        if (price != QLatin1String("-"))
            w->txtBuyPrice->setText(price);
        // Needed by the rows that reach the question. Without a queued Cancel the movement would
        // be committed, as in saves(), and the zero counts below would not hold.
        ui->answers.enqueue(Ui::Answer::Cancel);
        w->cmdOk->click();
        QCOMPARE(ui->texts(), QStringList{message});
        // The questions begin with 是否 and the refusals do not, so the prefix decides which icon
        // and buttons the single message must have.
        const bool question = message.startsWith(QStringLiteral("是否"));
        QCOMPARE(ui->messages.at(0).icon, question ? Ui::Icon::Question : Ui::Icon::Critical);
        QCOMPARE(ui->messages.at(0).buttons, question ? Ui::Buttons::OkCancel : Ui::Buttons::Ok);
        QCOMPARE(ui->messages.at(0).title, QStringLiteral("提示"));
        QVERIFY(!w->blnChange);
        QCOMPARE(count(w->description().table), 0);
        QCOMPARE(count(QStringLiteral("Log")), 0);
        QCOMPARE(item(), QStringLiteral("3 300.0000 100.0000 0"));
    }

    // a committed save of each kind: its row, the item, the log row
    void saves_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("price");   // "-" keeps what the window proposed
        QTest::addColumn<QString>("item");    // quantity, money, price, state after
        QTest::addColumn<QString>("stored");  // quantity and price of the new row
        QTest::addColumn<QString>("memo");
        // These three captions open every memo. The window's own date, quantity, price, money and
        // remark follow, eight pairs in all, which the colon count at the end of saves() relies
        // on.
        const QString head = QStringLiteral("【增加】 资产编号:A001 资产名称:电脑 资产配置:i5 8G ");
        // Bought 3 + 2 = 5, money 300 + 20 = 320, and the price becomes the average 320 / 5 = 64.
        // The state moves from 2 to 1, because there is something to lend again.
        QTest::newRow("purchase 2 at 10.00") << "frmProcure" << 0 << 2 << "2" << "10.00" << "5 320.0000 64.0000 1"
                                             << "2 10.00"
                                             << head + "购买时间:2024-05-06 购买数量:2 购买单价:10.00 购买金额:20.00 备注:补货";
        // The same step for type 1: state 5 becomes 4. The price stays at 400 / 4 = 100, since the
        // new piece costs the old average.
        QTest::newRow("purchase, consumable all issued")
            << "frmProcure" << 1 << 5 << "1" << "-" << "4 400.0000 100.0000 4" << "1 100.00"
            << head + "购买时间:2024-05-06 购买数量:1 购买单价:100.00 购买金额:100.00 备注:补货";
        // Pieces bought for nothing still count, so the average falls to 300 / 6 = 50. State 3 is
        // kept. The memo takes the price as typed, 0, while the table's amount reads 0.00.
        QTest::newRow("purchase at price 0") << "frmProcure" << 1 << 3 << "3" << "0" << "6 300.0000 50.0000 3" << "3 0.00"
                                             << head + "购买时间:2024-05-06 购买数量:3 购买单价:0 购买金额:0.00 备注:补货";
        // State 1 is not an all-issued state, so a purchase leaves it alone.
        QTest::newRow("purchase, fixed asset partly lent")
            << "frmProcure" << 0 << 1 << "1" << "-" << "4 400.0000 100.0000 1" << "1 100.00"
            << head + "购买时间:2024-05-06 购买数量:1 购买单价:100.00 购买金额:100.00 备注:补货";
        // The scrapped quantity is held only by the new row in Bad. Dictionary keeps its 3 bought;
        // the stock is worked out from both.
        QTest::newRow("scrapping leaves the item") << "frmBad" << 0 << 2 << "2" << "-" << "3 300.0000 100.0000 2"
                                                   << "2 100.00"
                                                   << head + "报废时间:2024-05-06 报废数量:2 报废单价:100.00 报废金额:200.00 备注:补货";
        QTest::newRow("repair at 0") << "frmMaintain" << 0 << 0 << "1" << "-" << "3 300.0000 100.0000 0" << "1 0.00"
                                     << head + "维修时间:2024-05-06 维修数量:1 维修单价:0 维修金额:0.00 备注:补货";
        // The amount is 3 × 12.5 = 37.50. A repair leaves the quantity, money, price and state of
        // the item untouched, whatever it costs.
        QTest::newRow("repair with a price") << "frmMaintain" << 0 << 0 << "3" << "12.5" << "3 300.0000 100.0000 0"
                                             << "3 12.50"
                                             << head + "维修时间:2024-05-06 维修数量:3 维修单价:12.5 维修金额:37.50 备注:补货";
        // a price the box lets be typed with a point before or after its
        // digits is a number the column takes
        QTest::newRow("repair, price .5") << "frmMaintain" << 0 << 0 << "1" << ".5" << "3 300.0000 100.0000 0"
                                          << "1 0.50"
                                          << head + "维修时间:2024-05-06 维修数量:1 维修单价:.5 维修金额:0.50 备注:补货";
        QTest::newRow("repair, price 5.") << "frmMaintain" << 0 << 0 << "2" << "5." << "3 300.0000 100.0000 0"
                                          << "2 5.00"
                                          << head + "维修时间:2024-05-06 维修数量:2 维修单价:5. 维修金额:10.00 备注:补货";
        // The average uses the value of the typed text: (300 + 2 × 0.5) / 5 = 60.2.
        QTest::newRow("purchase, price .5") << "frmProcure" << 0 << 0 << "2" << ".5" << "5 301.0000 60.2000 0"
                                            << "2 0.50"
                                            << head + "购买时间:2024-05-06 购买数量:2 购买单价:.5 购买金额:1.00 备注:补货";
        // The average is 305 / 4 = 76.25. The memo keeps the text 5. although 5.00 is what gets
        // stored.
        QTest::newRow("purchase, price 5.") << "frmProcure" << 0 << 0 << "1" << "5." << "4 305.0000 76.2500 0"
                                            << "1 5.00"
                                            << head + "购买时间:2024-05-06 购买数量:1 购买单价:5. 购买金额:5.00 备注:补货";
        // The quantity is stored as the whole number 2, while the memo repeats the box with its
        // point.
        QTest::newRow("scrapping 2.") << "frmBad" << 0 << 2 << "2." << "-" << "3 300.0000 100.0000 2" << "2 100.00"
                                      << head + "报废时间:2024-05-06 报废数量:2. 报废单价:100.00 报废金额:200.00 备注:补货";
        // The one movement that takes off the item: 3 - 1 = 2 pieces and 300 - 100 = 200, so the
        // average stays 100. The state is not changed.
        QTest::newRow("correction lowers quantity and money")
            << "frmError" << 0 << 2 << "1" << "-" << "2 200.0000 100.0000 2" << "1 100.00"
            << head + "冲正日期:2024-05-06 冲正数量:1 冲正单价:100.00 冲正金额:100.00 备注:补货";
    }
    void saves()
    {
        QFETCH(QString, window);
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QString, number);
        QFETCH(QString, price);
        QFETCH(QString, item);
        QFETCH(QString, stored);
        QFETCH(QString, memo);
        oneItem(type, state);
        auto w = open(window);
        w->txtBuyNumber->setText(number);
        if (price != QLatin1String("-"))
            w->txtBuyPrice->setText(price);
        w->txtMemo->setPlainText(QStringLiteral("补货"));
        // pressed twice in a hurry: asked once, stored once
        Controls::pressTwice(w->cmdOk);
        QCOMPARE(ui->texts(), QStringList{w->description().question()});
        QVERIFY(w->blnChange);
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // The fetched local variable hides the function of the same name, so the scope operator is
        // needed to reach the function.
        QCOMPARE(::item(), item);
        const QString table = w->description().table;
        const auto rows = Db::rows(QStringLiteral("Select DID, BuyNumber, BuyPrice, BuyDate, Memo From %1").arg(table));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(Db::text(rows.front(), QStringLiteral("DID")), QStringLiteral("A001"));
        QCOMPARE(QStringLiteral("%1 %2")
                     .arg(Db::integer(rows.front(), QStringLiteral("BuyNumber")))
                     .arg(Money::fromVariant(Db::field(rows.front(), QStringLiteral("BuyPrice")))->toString()),
                 stored);
        QCOMPARE(Db::toDate(Db::field(rows.front(), QStringLiteral("BuyDate"))), kToday);
        QCOMPARE(Db::text(rows.front(), QStringLiteral("Memo")), QStringLiteral("补货"));
        QCOMPARE(count(QStringLiteral("Log")), 1);
        QCOMPARE(value(QStringLiteral("Select ModuleName From Log")), w->description().caption);
        QCOMPARE(value(QStringLiteral("Select Type From Log")), QStringLiteral("增加"));
        QCOMPARE(value(QStringLiteral("Select Memo From Log")), memo);
        // Three pairs for the item and five for the movement. The test values hold no colon
        // themselves, so the count catches a field that is missing or logged twice.
        QCOMPARE(memo.count(QLatin1Char(':')), 8);

        // the next opening lists the new row below the earlier ones
        auto again = open(window);
        // The part before the blank in "2 10.00" is the quantity. The set held no earlier
        // movement, so the new row must be the only one and must have replaced the blank row.
        QCOMPARE(gridColumn(again->M, 4), QStringList{stored.section(QLatin1Char(' '), 0, 0)});
    }

    // 备注 takes 255 characters: typing stops at the limit with the cursor
    // and the text typed so far where they were, a paste is cut where it
    // lands (and undone whole), and a stored configuration longer than the
    // limit shows whole; what is stored and logged is what the boxes show
    void remarkStopsAtItsLimit_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("inputMethod");   // the last characters come from an input method
        for (const char* window : {"frmProcure", "frmBad", "frmMaintain", "frmError"}) {
            QTest::addRow("%s, typed", window) << window << false;
            QTest::addRow("%s, input method", window) << window << true;
        }
    }
    void remarkStopsAtItsLimit()
    {
        QFETCH(QString, window);
        QFETCH(bool, inputMethod);
        oneItem(0, 2);
        // 250 letters and 6 characters make 256, one more than the limit of the remark, so a limit
        // wrongly applied to this box as well would cut it.
        const QString config = QString(250, QLatin1Char('c')) + QStringLiteral("配置的后半段");
        auto w = open(window, QStringLiteral("3"), 2, config);
        QCOMPARE(w->txtAconfig->toPlainText(), config);

        // pasted into the middle: what passes the limit is left out
        QPlainTextEdit* memo = w->txtMemo;
        // 250 characters leave room for five, so of the ten pasted at position 100 only 01234 goes
        // in. The 150 letters behind must survive: cutting the end of the whole text instead would
        // lose them. The cursor ends behind the inserted part, at 105.
        memo->setPlainText(QString(250, QLatin1Char('a')));
        QTextCursor at = memo->textCursor();
        at.setPosition(100);
        memo->setTextCursor(at);
        QGuiApplication::clipboard()->setText(QStringLiteral("0123456789"));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), QString(100, QLatin1Char('a')) + QStringLiteral("01234") + QString(150, QLatin1Char('a')));
        QCOMPARE(memo->textCursor().position(), 105);
        // One undo has to take back the paste and its trimming together; if they were separate
        // steps, a single Ctrl+Z would stop at a text in between.
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), QString(250, QLatin1Char('a')));

        // typed: 250 × "a", Enter, then "bcdefghij"
        memo->clear();
        // The line break counts as one character: 250 + 1 leaves four, so bcde is taken and fghij
        // refused, which brings the cursor to 255.
        QTest::keyClicks(memo, QString(250, QLatin1Char('a')));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("bcdefghij"));
        QString typed = QString(250, QLatin1Char('a')) + QStringLiteral("\nbcde");
        QCOMPARE(memo->toPlainText(), typed);
        QCOMPARE(memo->textCursor().position(), 255);
        if (inputMethod) {
            // 250 × "a", then an input method commits seven characters
            memo->clear();
            QTest::keyClicks(memo, QString(250, QLatin1Char('a')));
            // An input method delivers its text in one event without key presses, so a limit
            // placed on keys alone would let it through. Of the seven characters committed, the
            // five that fit are kept.
            QInputMethodEvent committed;
            committed.setCommitString(QStringLiteral("中文输入法测试"));
            QApplication::sendEvent(memo, &committed);
            typed = QString(250, QLatin1Char('a')) + QStringLiteral("中文输入法");
            QCOMPARE(memo->toPlainText(), typed);
            QCOMPARE(memo->textCursor().position(), 255);
        }

        w->txtBuyNumber->setText(QStringLiteral("1"));
        w->cmdOk->click();
        QCOMPARE(ui->texts(), QStringList{w->description().question()});
        QVERIFY(w->blnChange);
        const QString table = w->description().table;
        QCOMPARE(value(QStringLiteral("Select Memo From %1").arg(table)), typed);
        const QString logged = value(QStringLiteral("Select Memo From Log"));
        // The full 256 characters must be in the log, followed by the separator blank; the limit
        // of the remark applies neither to the configuration nor to the memo as a whole.
        QVERIFY2(logged.contains(QStringLiteral("资产配置:") + config + QLatin1Char(' ')), qPrintable(logged));
        QVERIFY2(logged.endsWith(QStringLiteral("备注:") + typed), qPrintable(logged));
    }

    // a price the column cannot take, or an unknown item: nothing written, the window stays
    void failedSave_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("aid");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        // The input check passes over a repair's price, so the question is asked and agreed to
        // first. The refusal then comes from the save and carries the handler's prefix, unlike the
        // messages of the input check.
        QTest::newRow("repair, emptied price") << "frmMaintain" << "A001" << "" << "cmdOk_Click的错误为:维修单价不是数字";
        QTest::newRow("repair, lone point") << "frmMaintain" << "A001" << "." << "cmdOk_Click的错误为:维修单价不是数字";
        // No row has this id, but the window works with the texts handed to it and gets as far as
        // the question. Only the save notices that the item is gone.
        QTest::newRow("correction, item gone") << "frmError" << "A404" << "-" << "cmdOk_Click的错误为:该资产已经不存在";
        QTest::newRow("purchase, item gone") << "frmProcure" << "A404" << "-" << "cmdOk_Click的错误为:该资产已经不存在";
    }
    void failedSave()
    {
        QFETCH(QString, window);
        QFETCH(QString, aid);
        QFETCH(QString, price);
        QFETCH(QString, message);
        oneItem();
        // Built by hand because open() is tied to A001. Price and stock are still handed over, so
        // that the input checks pass and the failure happens in the save.
        auto w = make(window);
        w->AID = aid;
        w->APrice = QStringLiteral("100.00");
        w->ANumber = QStringLiteral("3");
        w->level = 2;
        w->Form_Load();
        if (price != QLatin1String("-"))
            w->txtBuyPrice->setText(price);
        w->cmdOk->click();
        QCOMPARE(ui->texts(), (QStringList{w->description().question(), message}));
        QCOMPARE(ui->messages.at(1).icon, Ui::Icon::Critical);
        QVERIFY(!w->blnChange);
        QCOMPARE(count(w->description().table), 0);
        QCOMPARE(count(QStringLiteral("Log")), 0);
        QCOMPARE(item(), QStringLiteral("3 300.0000 100.0000 0"));
    }

    // an amount that is not the quantity times the price (a box left at an
    // older figure) is never stored: nothing written, nothing logged
    void staleAmountIsNeverStored()
    {
        oneItem();
        // 1000 × 999999999999 is not the 999999999999.00 given as the amount. The entry goes
        // directly to Save, since 确定 would refuse these figures before its question and never
        // reach it.
        const Movement::Entry e{QStringLiteral("A001"),        QStringLiteral("电脑"), QString(), kToday,
                                QStringLiteral("1000"),        QStringLiteral("999999999999"),
                                QStringLiteral("999999999999.00"), QString()};
        try {
            Movement::Save(Movement::Purchase(), e);
            // Reached only if Save returns normally, so a save that wrongly succeeds fails the
            // test instead of slipping past the catch.
            QFAIL("saved");
        } catch (const DbError& x) {
            QCOMPARE(QString::fromUtf8(x.what()), QStringLiteral("购买金额超出范围"));
        }
        QCOMPARE(count(QStringLiteral("Procure")), 0);
        QCOMPARE(count(QStringLiteral("Log")), 0);
        QCOMPARE(item(), QStringLiteral("3 300.0000 100.0000 0"));
    }

    // the item's amount with a purchase added, or a correction taken off, is
    // written only up to 9,999,999,999,999.99: beyond it the movement is
    // refused, by 确定 before its question and with the field named, and by
    // the save itself; nothing stored or logged, the item as it was
    void itemAmountBeyondTheMost_data()
    {
        QTest::addColumn<QString>("stored");   // the item's 购买金额
        QTest::addColumn<bool>("correction");
        QTest::newRow("a purchase") << "9999999999999.99" << false;
        // The bound holds on both sides of zero: taking 100.00 off this amount would pass the
        // negative end.
        QTest::newRow("a correction") << "-9999999999999.99" << true;
    }
    void itemAmountBeyondTheMost()
    {
        QFETCH(QString, stored);
        QFETCH(bool, correction);
        {
            // The block ends the window's part, so the window is closed before Save is called
            // directly below.
            oneItem();
            Db::exec(QStringLiteral("Update Dictionary Set BuyMoney=? Where ID='A001'"), {stored});
            auto w = open(correction ? QStringLiteral("frmError") : QStringLiteral("frmProcure"));
            w->txtBuyNumber->setText(QStringLiteral("1"));
            w->cmdOk->click();
            QCOMPARE(ui->texts(), QStringList{"购买金额超出范围"});
            QCOMPARE(ui->messages.at(0).icon, Ui::Icon::Critical);
            // The focus goes to a box the clerk can change. That is the price for a purchase, but
            // the quantity for a correction, whose price is locked.
            QCOMPARE(w->focusWidget(), correction ? w->txtBuyNumber : w->txtBuyPrice);
            QVERIFY(!w->blnChange);
            // within it, the question comes
            ui->clear();
            ui->answers.enqueue(Ui::Answer::Cancel);
            // With the price of 100.00 the result is exactly 9,999,999,999,999.99, or its
            // negative, and that is still allowed. The window has been open all along, so the
            // item's amount must be read again on each click, not kept from the opening.
            Db::exec(QStringLiteral("Update Dictionary Set BuyMoney=? Where ID='A001'"),
                     {correction ? QStringLiteral("-9999999999899.99") : QStringLiteral("9999999999899.99")});
            w->cmdOk->click();
            QCOMPARE(ui->texts(), QStringList{w->description().question()});
            ui->clear();
        }
        Db::exec(QStringLiteral("Update Dictionary Set BuyMoney=? Where ID='A001'"), {stored});
        // Taken after the amount was put back to the bound, so the last comparison shows that the
        // refused save changed none of the four fields.
        const QString was = item();
        // The amount is 1 × 0.01, so it agrees with quantity and price and only the bound can
        // refuse it. One hundredth is already too much when the item stands at the limit.
        const Movement::Entry e{QStringLiteral("A001"), QStringLiteral("电脑"), QString(), kToday, QStringLiteral("1"),
                                QStringLiteral("0.01"), QStringLiteral("0.01"), QString()};
        try {
            Movement::Save(correction ? Movement::Correction() : Movement::Purchase(), e);
            QFAIL("saved");
        } catch (const DbError& x) {
            // Called without the window, the save gives the bare message; the cmdOk_Click prefix
            // is added only on the way through the button.
            QCOMPARE(x.text, QStringLiteral("购买金额超出范围"));
        }
        QCOMPARE(count(QStringLiteral("Procure")) + count(QStringLiteral("Error")), 0);
        QCOMPARE(count(QStringLiteral("Log")), 0);
        QCOMPARE(item(), was);
    }

    // another clerk scraps 2 of the 3 while the question waits: the save
    // works the stock out again and refuses with it
    void stockLoweredMeanwhile_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("message");
        // The stock left is 3 bought less 2 scrapped. The message must show this 1, not the 3 the
        // window was opened with.
        QTest::newRow("scrapping") << "frmBad" << "报废数量不能大于库存数量1";
        QTest::newRow("repair") << "frmMaintain" << "维修数量不能大于库存数量1";
        QTest::newRow("correction") << "frmError" << "冲正数量不能大于库存数量1";
    }
    void stockLoweredMeanwhile()
    {
        QFETCH(QString, window);
        QFETCH(QString, message);
        oneItem();
        // Uses a connection of its own to the same account set, as a second workstation would, so
        // its row reaches the save through the database and not through shared state.
        SecondClerk other(*set);
        // Runs while the question is open, that is after the input check let 2 of 3 pass and
        // before the save starts. Inserted any earlier or later, the row would not test the second
        // check.
        ui->whileAsking = [&] {
            Db::exec(QStringLiteral("Insert Into Bad (DID, BuyNumber, BuyPrice, BuyDate) Values (?, ?, ?, ?)"),
                     {QStringLiteral("A001"), 2, 0, Db::dateValue(kToday)}, other.db());
        };
        auto w = open(window);
        w->txtBuyNumber->setText(QStringLiteral("2"));
        w->cmdOk->click();
        QCOMPARE(ui->texts(), (QStringList{w->description().question(), message}));
        QCOMPARE(ui->messages.at(1).icon, Ui::Icon::Critical);
        QVERIFY(!w->blnChange);
        // The single row is the other clerk's. For the scrapping window this proves that its own
        // row was not added.
        QCOMPARE(count(QStringLiteral("Bad")), 1);
        QCOMPARE(count(QStringLiteral("Maintain")) + count(QStringLiteral("Error")), 0);
        QCOMPARE(count(QStringLiteral("Log")), 0);
        // Still 3 bought: the other clerk's scrapping lives in Bad alone, so a save that looked
        // only at Dictionary would not have noticed it.
        QCOMPARE(item(), QStringLiteral("3 300.0000 100.0000 0"));
        // the quantity that is left passes
        ui->clear();
        // The other clerk's insert must not run again during this question: with 4 of 3 pieces
        // scrapped, the save would refuse even a quantity of 1.
        w->txtBuyNumber->setText(QStringLiteral("1"));
        w->cmdOk->click();
        QCOMPARE(ui->texts(), QStringList{w->description().question()});
        QVERIFY(w->blnChange);
    }

    // read-only level: no 确定, the history can be read; the history page disables 确定
    void levelAndTabs()
    {
        oneItem();
        auto w = open(QStringLiteral("frmBad"), QStringLiteral("3"), 1);
        w->show();
        QVERIFY(!w->cmdOk->isVisible());
        // click() also works on a hidden button as long as it is enabled, so hiding alone would
        // not keep a read-only clerk from saving. No question may appear.
        w->cmdOk->click();
        QCOMPARE(ui->texts(), QStringList());
        w->SSTab1->setCurrentIndex(1);
        QVERIFY(w->M->isVisible());

        auto v = open(QStringLiteral("frmProcure"));
        v->show();
        QVERIFY(v->cmdOk->isVisible());
        // The button is disabled here, not hidden as at the read-only level, and must come back
        // with the first page.
        v->SSTab1->setCurrentIndex(1);
        QVERIFY(!v->cmdOk->isEnabled());
        v->SSTab1->setCurrentIndex(0);
        QVERIFY(v->cmdOk->isEnabled());
        // 退出 closes without a save
        v->cmdCancel->click();
        QCOMPARE(v->result(), int(QDialog::Rejected));
        QVERIFY(!v->blnChange);
        QCOMPARE(count(QStringLiteral("Procure")), 0);
    }

    // a whole quantity of five digits at most and an editable price with
    // decimals (the boxes' text checks are the number-key unit's); the money
    // follows, whatever its size
    void keyFilters()
    {
        oneItem();
        auto w = open(QStringLiteral("frmMaintain"));
        QVERIFY(NumberKeysOf(w->txtBuyNumber) == NumberKeys::Whole);
        QVERIFY(NumberKeysOf(w->txtBuyPrice) == NumberKeys::Decimals);
        // The box opens with 1, so it is emptied first; otherwise the typed digits would be added
        // to that 1.
        w->txtBuyNumber->clear();
        QTest::keyClicks(w->txtBuyNumber, QStringLiteral("152"));
        w->txtBuyPrice->clear();
        QTest::keyClicks(w->txtBuyPrice, QStringLiteral("1.23"));
        // 152 × 1.23 = 186.96, worked out as the keys arrive and without leaving the box.
        QCOMPARE(w->txtBuyMoney->text(), QStringLiteral("186.96"));
        // Typed behind 152: the 3 and the 4 fill the five places and the last 5 is dropped, giving
        // 15234.
        QTest::keyClicks(w->txtBuyNumber, QStringLiteral("345"));
        QCOMPARE(w->txtBuyNumber->text(), QStringLiteral("15234"));
        // whatever its size
        w->txtBuyPrice->setText(QStringLiteral("999999999999"));
        // 15234 × 999999999999. The box shows even an amount too large to be written; refusing it
        // is left to 确定.
        QCOMPARE(w->txtBuyMoney->text(), QStringLiteral("15233999999984766.00"));
        // the scrapping price is the item's: the money follows the quantity alone
        auto s = open(QStringLiteral("frmBad"));
        s->txtBuyNumber->clear();
        QTest::keyClicks(s->txtBuyNumber, QStringLiteral("3"));
        // The price box is read-only here, so the key has no effect and the money is 3 × 100.00.
        QTest::keyClicks(s->txtBuyPrice, QStringLiteral("9"));
        QCOMPARE(s->txtBuyPrice->text(), QStringLiteral("100.00"));
        QCOMPARE(s->txtBuyMoney->text(), QStringLiteral("300.00"));
    }

    // the asset page's four buttons: the item's texts handed over, the page
    // prepared again only after a committed movement, the node image from
    // the state after a purchase, scrapping or correction
    void assetPageButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("bought");
        QTest::addColumn<int>("image");
        // Starting from 4 bought and 2 lent, one more makes 5 bought and a stock of 3. The
        // purchase also moves the state from 2 to 1, and the node gets image 10 in place of 11.
        QTest::newRow("purchase") << "cmdProcure" << "frmProcure" << true << "3" << "5" << 10;
        // Scrapping lowers the stock to 1 but leaves 4 bought. The state stays 2, which shows as
        // image 11.
        QTest::newRow("scrapping") << "cmdBad" << "frmBad" << true << "1" << "4" << 11;
        // A repair changes neither stock nor quantity and does not touch the node, so the image
        // set by hand remains.
        QTest::newRow("repair") << "cmdMaintain" << "frmMaintain" << true << "2" << "4" << 2;
        // A correction lowers both figures, 4 to 3 bought and 2 to 1 in stock.
        QTest::newRow("correction") << "cmdError" << "frmError" << true << "1" << "3" << 11;
        QTest::newRow("scrapping left with 退出") << "cmdBad" << "frmBad" << false << "2" << "4" << 2;
    }
    void assetPageButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(bool, save);
        QFETCH(QString, stock);
        QFETCH(QString, bought);
        QFETCH(int, image);
        // the main window brings its own account set and recorder
        ui.reset();
        set.reset();
        // 4 bought, 2 lent: stock 2, all the rest counted as 借出完毕
        EditorRun r([] {
            oneItem(0, 2);
            // Quantity and money are raised together so that the price stays 100, the figure the
            // movement windows take over.
            Db::exec(QStringLiteral("Update Dictionary Set BuyNumber=4, BuyMoney=400 Where ID='A001'"));
            Rows::employee({.id = 1, .name = QStringLiteral("张三")});
            Rows::loan({.asset = QStringLiteral("A001"), .employee = 1, .number = 2});
        });
        r.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B1C"));
        AssetPage* p = r.assetPage();
        QVERIFY(p);
        QCOMPARE(p->txtNumber->text(), QStringLiteral("2"));
        // A name that is typed but not saved serves two checks: the window must receive the page's
        // text and not the stored one, and losing it afterwards shows that the page was prepared
        // again.
        p->txtAname->setText(QStringLiteral("未保存的名字"));
        // 2 is neither 10 nor 11, so an image set by the page can be told from one left alone.
        r.m->T->setNodeImage(r.node(QStringLiteral("1A1B1C")), 2);
        QStringList handed;
        // Has to be registered before the button is clicked, because that click does not return
        // until the modal window is closed.
        onNextModal([&](QWidget* w) {
            auto* m = qobject_cast<MovementWindow*>(w);
            QVERIFY(m);
            handed << m->objectName() << m->txtAid->text() << m->txtAname->text() << m->txtAconfig->toPlainText()
                   << m->ANumber << QString::number(m->cmdOk->isVisible());
            m->txtBuyNumber->setText(QStringLiteral("1"));
            (save ? m->cmdOk : m->cmdCancel)->click();
        });
        p->findChild<QPushButton*>(button)->click();
        QCOMPARE(handed, (QStringList{window, "A001", "未保存的名字", "i5 8G", "2", "1"}));
        QCOMPARE(p->txtNumber->text(), stock);
        QCOMPARE(p->txtBuyNumber->text(), bought);
        // After a commit the page is read from Dictionary again and the typed name gives way to
        // 电脑. Leaving with 退出 must keep the clerk's unsaved text.
        QCOMPARE(p->txtAname->text(), save ? QStringLiteral("电脑") : QStringLiteral("未保存的名字"));
        QCOMPARE(NavTree::nodeImage(r.node(QStringLiteral("1A1B1C"))), image);
    }
};

LARKSPAN_DB_TEST_MAIN(TestMovements)
#include "test_movements.moc"
