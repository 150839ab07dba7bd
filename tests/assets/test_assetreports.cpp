// The asset reports: 资产资料查询 with its stock and chart, 资产借用查询, and
// the purchase, scrapping and repair reports; a report window and the label
// window closed by the menus while they build.
#include "MainWindowRun.h"
#include "ReadBack.h"
#include "Rows.h"
#include "TestSupport.h"

#include "assets/MovementReport.h"
#include "assets/frmReport5.h"
#include "assets/frmReport6.h"
#include "assets/frmPrintTag.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/ReportSheetXlsx.h"
#include "dialogs/frmQuery.h"
#include "dialogs/frmQuery1.h"
#include "mainwindow/frmMain.h"
#include "widgets/WidgetHelpers.h"

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using Fixture::RecordingUi;
namespace Rows = Fixture::Rows;

namespace {

// The message shown when a build finds no record. The tests compare it with the whole list of
// recorded texts, so a second message beside it would fail them too.
const QString kNothing = QStringLiteral("没有检索到符合条件的数据");

// Makes the three purchase columns of an item. Price and money are separate arguments and neither
// is worked out from the other: ZC02 gets 3 at 1340.3333, which would be 4020.9999, beside a
// stored money of 4021. Both go into the map as text, so the four decimals stay as written.
QVariantMap bought(qint64 number, const char* price, const char* money)
{
    return {{QStringLiteral("BuyNumber"), number}, {QStringLiteral("BuyPrice"), QString::fromLatin1(price)},
            {QStringLiteral("BuyMoney"), QString::fromLatin1(money)}};
}

// The keys of the two major classes (computers, cars) and of a minor class in each (pcs, vans).
// The keys are given when the rows are made, so the tests that pick a class, delete one or look
// for its key in a chart label take them from here.
struct Catalogue {
    QString computers, cars, pcs, vans;
};

// ZC01 bought 10 (2 lent, 1 issued, 3 returned, 2 scrapped), ZC02 bought 3
// with 5 lent (Borrow and Type odd), ZC03 a van (Type Null)
Catalogue registerRows()
{
    Catalogue c;
    c.computers = Rows::majorClass({.name = QStringLiteral("电脑类")});
    c.cars = Rows::majorClass({.name = QStringLiteral("车辆")});
    c.pcs = Rows::minorClass({.id1 = c.computers, .name = QStringLiteral("台式机")});
    c.vans = Rows::minorClass({.id1 = c.cars, .name = QStringLiteral("货车")});
    QVariantMap first = bought(10, "100", "1000");
    first.insert(QStringLiteral("BuyDate"), QDate(2024, 1, 5));
    // The holder list is stored with a comma after each name, and the register shows it just so in
    // its column 16.
    first.insert(QStringLiteral("Man"), QStringLiteral("张三,"));
    Rows::item({.id2 = c.pcs, .id = QStringLiteral("ZC01"), .name = QStringLiteral("电脑"), .borrow = 1, .more = first});
    QVariantMap second = bought(3, "1340.3333", "4021");
    // With a null state and a type of 7 the report has no word to show, so columns 12 and 13 of
    // this row stay blank. The third item tries the same with the values swapped: a state of 9 and
    // a null type.
    second.insert(QStringLiteral("Borrow"), QVariant());
    second.insert(QStringLiteral("Type"), 7);
    Rows::item({.id2 = c.pcs, .id = QStringLiteral("ZC02"), .name = QStringLiteral("笔记本"), .more = second});
    QVariantMap third = bought(1, "500", "500");
    third.insert(QStringLiteral("Borrow"), 9);
    third.insert(QStringLiteral("Type"), QVariant());
    Rows::item({.id2 = c.vans, .id = QStringLiteral("ZC03"), .name = QStringLiteral("货车"), .more = third});
    // The status tells what a row of Borrow does to the stock: 1 is lent and 2 is issued, both of
    // which lower it, while 0 is returned and does not. ZC01 therefore has 10 - 2 - 1 - 2 scrapped
    // = 5 left, the returned 3 making no difference.
    Rows::loan({.asset = QStringLiteral("ZC01"), .number = 2, .status = 1});
    Rows::loan({.asset = QStringLiteral("ZC01"), .number = 1, .status = 2});
    Rows::loan({.asset = QStringLiteral("ZC01"), .number = 3, .status = 0});
    Rows::movement({.table = QStringLiteral("Bad"), .asset = QStringLiteral("ZC01"), .number = 2, .price = 100});
    // More is lent than was bought, so the stock of ZC02 is 3 - 5 = -2. The report has to show the
    // negative figure and carry it into its total.
    Rows::loan({.asset = QStringLiteral("ZC02"), .number = 5, .status = 1});
    return c;
}

// the texts of one column of the record rows
QStringList column(const ReportSheet& s, int col, int rows)
{
    QStringList texts;
    // Records begin on row 4, below the title, the condition line and the headings. With n records
    // the totals stand on row 4 + n, so three records put them on row 7.
    for (int r = 4; r < 4 + rows; ++r)
        texts << s.displayText(r, col);
    return texts;
}

// The report saved as a workbook and summed as a spreadsheet sums: each
// money column's records (numbers) add up to its total on the totals row.
void sumsInASpreadsheet(const ReportSheet& s, const QList<int>& moneyCols, int totalsRow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    // A failed check in this helper returns from the helper alone. The failure is recorded, but
    // the calling test runs on.
    QCOMPARE(Report::writeXlsx(s, path), Report::Outcome::Done);
    const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
    QVERIFY(b.ok);
    for (int c : moneyCols) {
        double sum = 0;   // =SUM(X4:Xn)
        // Stops before the totals row, so the total is not added to itself. Cells that are not of
        // type n are passed over, as a spreadsheet's SUM passes over text.
        for (int r = 4; r < totalsRow; ++r)
            if (b.types.value(ReadBack::cellRef(r, c)) == QLatin1String("n"))
                sum += b.values.value(ReadBack::cellRef(r, c)).toDouble();
        const QString total = ReadBack::cellRef(totalsRow, c);
        QCOMPARE(b.types.value(total), QStringLiteral("n"));
        // The records and the total are compared as doubles, so less than half a hundredth of
        // difference is let through.
        QVERIFY2(qAbs(sum - b.values.value(total).toDouble()) < 0.005, qPrintable(QString::number(sum)));
        // If the money cells had been saved as text, nothing would have been added and the sum
        // would be 0. This check keeps an empty sum from agreeing with an empty total.
        QVERIFY(sum != 0);
        // The currency sign comes from the cell's number format. That lets the cell be a number to
        // the spreadsheet and still read as money.
        QCOMPARE(b.numFmtAt(total), Report::yuanFormat());
    }
}

// Chooses by code without opening a picker: the code goes into its box and the look-up, which
// fills in the name, is called directly because setting the text does not run it here.
void pickCode(CodedChoice* choice, const QVariant& code)
{
    choice->code->setText(code.toString());
    choice->lookUp();
}

} // namespace

// Tests the report windows through their own buttons and boxes, then reads the finished sheet cell
// by cell. Qt Test runs init and cleanup around each test and each data row, so the tables that a
// test drops or empties are there again for the next one.
class TestAssetReports : public Fixture::AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        // The fixed clock decides the texts the tests compare: the report date 2024-03-07 and the
        // end of the date ranges, which read 2024-01-01 to 2024-03-07 when only switched on.
        openSet(QDateTime(QDate(2024, 3, 7), QTime(10, 0)), Login::Later);
        // The report titles begin with this global, as in 测试公司 资产资料查询一览表.
        UnitName = QStringLiteral("测试公司");
    }
    void cleanup()
    {
        closeSet();
    }

    // Builds the register with no condition set, so all three items appear: records on rows 4 to
    // 6, totals on row 7. The click returns when the build is done, which is why the sheet can be
    // read right after it.
    void registerReport()
    {
        registerRows();
        frmReport5 w;
        w.cmdShowReport->click();
        QVERIFY(ui->messages.isEmpty());
        const ReportSheet& s = w.F1Book1->sheet();
        QCOMPARE(s.text(1, 5), QStringLiteral("测试公司 资产资料查询一览表"));
        QCOMPARE(s.format(1, 5).fontSize, 20.0);
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:【记录数:3】"));
        QCOMPARE(s.text(2, 14), QStringLiteral("查询报表时间:2024-03-07"));
        QCOMPARE(s.text(3, 9), QStringLiteral("库存数量"));
        QCOMPARE(s.text(3, 17), QStringLiteral("备注"));
        QCOMPARE(column(s, 2, 3), QStringList({"ZC01", "ZC02", "ZC03"}));   // XID order
        QCOMPARE(column(s, 7, 3), QStringList({"2024-01-05", "", ""}));
        QCOMPARE(column(s, 8, 3), QStringList({"10", "3", "1"}));
        // Stock is bought less lent, issued and scrapped: 10 - 2 - 1 - 2 = 5, then 3 - 5 = -2,
        // then 1 with nothing taken away.
        QCOMPARE(column(s, 9, 3), QStringList({"5", "-2", "1"}));
        QCOMPARE(column(s, 10, 3), QStringList({"￥100.00", "￥1340.33", "￥500.00"}));
        QCOMPARE(column(s, 11, 3), QStringList({"￥1000.00", "￥4021.00", "￥500.00"}));
        // Only ZC01 has a state and a type with a name. Null and the unknown numbers 7 and 9 give
        // an empty cell and neither stop the build nor show the number.
        QCOMPARE(column(s, 12, 3), QStringList({"部份借出", "", ""}));
        QCOMPARE(column(s, 13, 3), QStringList({"固定资产", "", ""}));
        QCOMPARE(column(s, 16, 3), QStringList({"张三,", "", ""}));
        QCOMPARE(s.format(4, 11).hAlign, Report::HAlign::Right);
        QCOMPARE(s.format(4, 12).hAlign, Report::HAlign::Center);
        // totals: the negative stock counts
        QCOMPARE(s.text(7, 7), QStringLiteral("总计:"));
        QCOMPARE(s.format(7, 7).hAlign, Report::HAlign::Right);
        // 10 + 3 + 1 = 14 bought, and below it 5 - 2 + 1 = 4 in stock.
        QCOMPARE(s.displayText(7, 8), QStringLiteral("14"));
        QCOMPARE(s.displayText(7, 9), QStringLiteral("4"));
        // Unit prices are not added up, so the total cell between the stock and the money stays
        // empty. The money comes to 1000 + 4021 + 500 = 5521.
        QVERIFY(s.isEmpty(7, 10));
        QCOMPARE(s.displayText(7, 11), QStringLiteral("￥5521.00"));
        for (int c : {8, 9, 11})
            QCOMPARE(s.format(7, c).hAlign, Report::HAlign::Center);
        // The grid ends with the last record: row 6 has a line below it, while the totals row
        // stands outside the grid without one.
        QCOMPARE(s.format(6, 17).borders[Report::EdgeBottom].style, Report::LineStyle::Thin);
        QCOMPARE(s.format(7, 8).borders[Report::EdgeBottom].style, Report::LineStyle::None);
        sumsInASpreadsheet(s, {11}, 7);
        // Looking at a report is not an action that gets logged, so the table is still empty.
        QCOMPARE(Db::scalar(QStringLiteral("Select Count(*) From Log")).toLongLong(), 0);
    }

    // Follows the conditions from the boxes to the condition line on the sheet. cmdClearQuery
    // stands between the steps because a condition left over from one would narrow the next
    // search.
    void registerConditions()
    {
        const Catalogue c = registerRows();
        frmReport5 w;
        QCOMPARE(w.purvey->combo->count(), 0);
        // a consumable of a major class: none here
        w.type->combo->setCurrentIndex(1);
        w.cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList({kNothing}));
        // With no record found, the two tabs behind the conditions cannot be opened.
        QVERIFY(!w.SSTab1->isTabEnabled(1) && !w.SSTab1->isTabEnabled(2));
        // the minor class keeps to the chosen major class until 清空查询
        ui->clear();
        w.cmdClearQuery->click();
        pickCode(w.majorClass, c.cars);
        QCOMPARE(w.majorClass->name->text(), QStringLiteral("车辆"));
        QVariantList offered;
        QString sql;
        // Stands in for the clerk at the class picker. It notes the query and the values the
        // picker was given, then answers through the global PickStr. The window takes the choice
        // from there, so closing the dialog with reject still counts as a pick.
        auto look = [&](QWidget* modal) {
            auto* picker = qobject_cast<frmQuery*>(modal);
            QVERIFY(picker);
            offered = picker->SqlValues;
            sql = picker->SqlStr;
            PickStr = c.vans;
            picker->reject();
        };
        // The handler has to be set before the click: the click opens a modal window and does not
        // return until that window is closed.
        Fixture::onNextModal(look);
        w.minorClass->button->click();
        // The chosen major class reaches the picker as a bound value, so the list offers the minor
        // classes of 车辆 and no others.
        QCOMPARE(offered, QVariantList({c.cars}));
        QCOMPARE(w.minorClass->code->text(), c.vans);
        QCOMPARE(w.minorClass->name->text(), QStringLiteral("货车"));
        w.cmdShowReport->click();
        QCOMPARE(w.F1Book1->sheet().text(2, 1), QStringLiteral("统计条件为: 资产大类:车辆 资产小类:货车【记录数:1】"));
        w.cmdClearQuery->click();
        Fixture::onNextModal(look);
        w.minorClass->button->click();
        // Once the query is cleared there is no value left to bind. The picker then lists the
        // minor classes of all major classes, which are the rows with Grade=2.
        QCOMPARE(offered, QVariantList());
        QVERIFY(sql.contains(QStringLiteral("Grade=2")));
        w.cmdClearQuery->click();
        // the asset picker fills the read-only code box and the name
        Fixture::onNextModal([](QWidget* modal) {
            // The asset picker answers through the same global, here with a number that the window
            // must turn into a name.
            PickStr = QStringLiteral("ZC02");
            qobject_cast<QDialog*>(modal)->reject();
        });
        w.asset->button->click();
        QVERIFY(w.asset->code->isReadOnly() && !w.asset->code->isHidden());
        QCOMPARE(w.asset->name->text(), QStringLiteral("笔记本"));
        w.buyNumber->op->setCurrentText(QStringLiteral(">="));
        // ZC02 with its 3 bought passes >=003. The condition text repeats the box as it was typed,
        // leading zeros included, and is not rebuilt from the number.
        w.buyNumber->box->setText(QStringLiteral("003"));
        w.cmdShowReport->click();
        QCOMPARE(w.Gather().condStr, QStringLiteral(" 资产名称:笔记本 购买数量>=003"));
        QCOMPARE(w.F1Book1->sheet().text(4, 2), QStringLiteral("ZC02"));
    }

    // The chart adds the items up by major class while the sheet lists them singly. The test
    // follows its points through both measures, a change of form and the printing.
    void chart()
    {
        const Catalogue c = registerRows();
        frmReport5 w;
        w.cmdShowReport->click();
        QCOMPARE(w.chart().title, QStringLiteral("购买数量 — 类型图例"));
        // 电脑类 is ZC01 and ZC02 together: 10 + 3 = 13 pieces and 1000 + 4021 = 5021. The label
        // carries both figures, and the second member is the measure that is drawn.
        QCOMPARE(w.chart().points, QList<ReportChartPoint>({{QStringLiteral("电脑类 13个 5021.00元"), 13},
                                                             {QStringLiteral("车辆 1个 500.00元"), 1}}));
        QVERIFY(w.pieChart());
        QCOMPARE(w.MMM->chart()->series().size(), 1);
        QCOMPARE(w.MMM->chart()->series().first()->type(), QAbstractSeries::SeriesTypePie);
        QCOMPARE(w.MMM->chart()->title(), QStringLiteral("购买数量 — 类型图例"));
        // the measure option counts at the next build only
        w.Opt[1]->click();
        QCOMPARE(w.chart().title, QStringLiteral("购买数量 — 类型图例"));
        // a group whose major class is gone is named by its key
        Db::exec(QStringLiteral("Delete From Dictionary Where Grade=1 And ID1=?"), {c.cars});
        w.cmdShowReport->click();
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(w.chart().title, QStringLiteral("总金额 — 类型图例"));
        // With the money as measure the two figures in the label change places and the point's
        // value becomes 5021. The deleted class keeps its group, so its 500 is not lost from the
        // chart.
        QCOMPARE(w.chart().points, QList<ReportChartPoint>({{QStringLiteral("电脑类 5021.00元 13个"), 5021},
                                                             {c.cars + QStringLiteral(" 500.00元 1个"), 500}}));
        QVERIFY(w.SSTab1->isTabEnabled(2));
        // 组合形 and 饼图形 draw the same points again without a query
        Db::exec(QStringLiteral("Delete From Dictionary"));
        // The table is empty by now, so another query would find no groups. That the bars and the
        // pie still appear shows they are drawn from the points kept since the last build.
        w.Opt1_1->click();
        QCOMPARE(w.MMM->chart()->series().first()->type(), QAbstractSeries::SeriesTypeBar);
        // The bar form has a legend entry for each group, two here, just as the pie has its
        // slices.
        QCOMPARE(w.MMM->chart()->legend()->markers().size(), 2);
        w.Opt1_0->click();
        QCOMPARE(w.MMM->chart()->series().first()->type(), QAbstractSeries::SeriesTypePie);
        QVERIFY(ui->messages.isEmpty());
        // 打印报表 prints the sheet alone, no page of the chart
        QTemporaryDir dir;
        // Printing goes into this file instead of to a printer, so the printed text can be read
        // back.
        ui->printToPdf = dir.filePath(QStringLiteral("chart.pdf"));
        w.resize(900, 700);
        w.cmdPrintReport->click();
        const QString printed = ReadBack::pdfText(ui->printToPdf);
        // The sheet's title has to be found first. Without that, the two checks for missing chart
        // texts would also pass on an empty page.
        QVERIFY(printed.contains(QStringLiteral("一览表")));
        QVERIFY(!printed.contains(QStringLiteral("类型图例")));
        // This way of writing money belongs to the chart labels. The sheet writes ￥ in front and
        // has no 5021 of its own, so a match could not come from a record.
        QVERIFY(!printed.contains(QStringLiteral("5021.00元")));
    }

    void loanReport()
    {
        const Catalogue c = registerRows();
        // Removes the loans that registerRows made, so that the report shows just the five entered
        // below.
        Db::exec(QStringLiteral("Delete From Borrow"));
        // The departments form the chain 总部, 销售部, 华东区, with 财务部 beside it. A department names the
        // one above it by key, stored as text. 张三 stands at the lower end, two levels below 总部.
        const qint64 head = Rows::department({.name = QStringLiteral("总部")});
        const qint64 sales = Rows::department({.name = QStringLiteral("销售部"), .father = QString::number(head)});
        const qint64 east = Rows::department({.name = QStringLiteral("华东区"), .father = QString::number(sales)});
        const qint64 money = Rows::department({.name = QStringLiteral("财务部")});
        const qint64 zhang = Rows::employee({.name = QStringLiteral("张三"), .branch = east});
        const qint64 li = Rows::employee({.name = QStringLiteral("李四"), .branch = money});
        // No department has the key 999, and further down no employee has the key 777. Each of the
        // two gets a loan of 4, which would raise the total from 6 to 14 if it were counted.
        const qint64 wang = Rows::employee({.name = QStringLiteral("王五"), .branch = 999});
        Rows::loan({.asset = QStringLiteral("ZC01"), .employee = zhang, .number = 2, .status = 1,
                    .more = {{QStringLiteral("AuthorizeMan1"), QStringLiteral("管理员")}}});
        Rows::loan({.asset = QStringLiteral("ZC02"), .employee = li, .number = 1, .status = 0,
                    .returnDate = QDate(2024, 3, 5)});
        Rows::loan({.asset = QStringLiteral("ZC01"), .employee = wang, .number = 4});
        Rows::loan({.asset = QStringLiteral("ZC02"), .employee = 777, .number = 4});
        Rows::loan({.asset = QStringLiteral("ZC03"), .employee = zhang, .number = 3, .status = 2});
        frmReport6 w;
        // Taken once and used through all the builds below: a build fills the window's own sheet
        // again, so the reference goes on showing the newest result.
        const ReportSheet& s = w.F1Book1->sheet();
        w.cmdShowReport->click();
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(s.text(1, 5), QStringLiteral("测试公司 资产借用查询一览表"));
        QCOMPARE(s.text(2, 15), QStringLiteral("查询报表时间:2024-03-07"));
        // newest first; loans without their employee or department are left out
        QCOMPARE(column(s, 2, 3), QStringList({"张三", "李四", "张三"}));
        QCOMPARE(column(s, 3, 3), QStringList({"华东区", "财务部", "华东区"}));
        // All the lending dates are alike, so the order seen here is that of entry, with the last
        // loan entered on top.
        QCOMPARE(column(s, 4, 3), QStringList({"ZC03", "ZC02", "ZC01"}));
        QCOMPARE(column(s, 6, 3), QStringList({"3", "1", "2"}));
        QCOMPARE(column(s, 7, 3), QStringList({"￥500.00", "￥1340.33", "￥100.00"}));
        // Quantity times the item's price: 3 x 500, 1 x 1340.3333 and 2 x 100. Together they make
        // the 3040.33 on the totals row.
        QCOMPARE(column(s, 8, 3), QStringList({"￥1500.00", "￥1340.33", "￥200.00"}));
        // The words for the status values 2, 0 and 1, in that order.
        QCOMPARE(column(s, 10, 3), QStringList({"领用", "归还", "借用"}));
        QCOMPARE(column(s, 11, 3), QStringList({"2024-03-01", "2024-03-01", "2024-03-01"}));
        QCOMPARE(column(s, 12, 3), QStringList({"", "2024-03-05", ""}));   // only returned lendings
        QCOMPARE(column(s, 13, 3), QStringList({"", "", "管理员"}));
        QCOMPARE(s.text(7, 5), QStringLiteral("总计:"));
        QCOMPARE(s.displayText(7, 6), QStringLiteral("6"));
        QCOMPARE(s.displayText(7, 8), QStringLiteral("￥3040.33"));
        QCOMPARE(s.format(7, 8).hAlign, Report::HAlign::Right);
        QCOMPARE(s.format(7, 6).hAlign, Report::HAlign::Center);
        sumsInASpreadsheet(s, {8}, 7);
        // at the item's present price
        Db::exec(QStringLiteral("Update Dictionary Set BuyPrice=120 Where ID='ZC01'"));
        w.cmdShowReport->click();
        // The two lent pieces of ZC01 now count 2 x 120 = 240. The loan keeps no price of its own,
        // so a new price changes old loans as well.
        QCOMPARE(s.displayText(6, 8), QStringLiteral("￥240.00"));

        // employee and department; the department alone takes its subtree
        pickCode(w.employee, zhang);
        // 张三 belongs to 华东区, yet asking for 总部 finds both of his loans. The search goes down the
        // tree and does not compare his own department alone.
        pickCode(w.department, head);
        QCOMPARE(w.employee->name->text(), QStringLiteral("张三"));
        w.cmdShowReport->click();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:姓名:张三 部门:总部【记录数:2】"));
        w.cmdClearQuery->click();
        pickCode(w.department, sales);
        w.cmdShowReport->click();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为: 部门:销售部【记录数:2】"));
        // returned in a range, with the status
        w.cmdClearQuery->click();
        // check1 switches the date range on; its two dates already hold the start of the year and
        // today. Of the loans listed, the one returned on 2024-03-05 is the one that fits.
        w.returnDate->check1->click();
        w.status->combo->setCurrentIndex(0);
        w.cmdShowReport->click();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为: 借用状态:归还 归还时间:2024-01-01 至 2024-03-07【记录数:1】"));
        // a department deleted after it was picked finds nothing
        w.cmdClearQuery->click();
        // The department is picked while it exists and deleted afterwards, so the window goes into
        // the build with a code that no longer leads anywhere.
        pickCode(w.department, money);
        Db::exec(QStringLiteral("Delete From Branch Where ID=?"), {money});
        w.cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList({kNothing}));
        // An empty result leaves nothing to print, so the button and the tab are off, although
        // earlier builds in this same window did find rows.
        QVERIFY(!w.cmdPrintReport->isEnabled());
        QVERIFY(!w.SSTab1->isTabEnabled(1));
    }

    // The three reports differ in their table and in the verb that forms headings and condition
    // texts. One test can therefore check them all against the same numbers.
    void movementReports_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("verb");
        QTest::newRow("purchases") << "frmReport13" << "Procure" << "购买";
        QTest::newRow("scrappings") << "frmReport15" << "Bad" << "报废";
        QTest::newRow("repairs") << "frmReport16" << "Maintain" << "维修";
    }
    void movementReports()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, verb);
        registerRows();
        // registerRows enters a scrapping in Bad. Without this line the scrapping report would
        // show one record more than the other two.
        Db::exec(QStringLiteral("Delete From Bad"));
        Rows::movement({.table = table, .asset = QStringLiteral("ZC01"), .number = 3, .price = 400,
                        .more = {{QStringLiteral("Memo"), QStringLiteral("甲")}}});
        Rows::movement({.table = table, .asset = QStringLiteral("ZC02"), .number = 2, .price = 400});
        Rows::movement({.table = table, .asset = QStringLiteral("不存在"), .number = 9, .price = 400});
        std::unique_ptr<MovementReport> w;
        if (window == QLatin1String("frmReport13"))
            w = std::make_unique<frmReport13>();
        else if (window == QLatin1String("frmReport15"))
            w = std::make_unique<frmReport15>();
        else
            w = std::make_unique<frmReport16>();
        QCOMPARE(w->objectName(), window);
        const ReportSheet& s = w->F1Book1->sheet();
        w->cmdShowReport->click();
        // Of the two movements that have an item, the later one, of ZC02, stands first.
        QCOMPARE(column(s, 2, 2), QStringList({"ZC02", "ZC01"}));   // rows of no item left out
        QCOMPARE(s.text(3, 6), verb + QStringLiteral("数量"));
        QCOMPARE(s.text(3, 7), verb + QStringLiteral("单价"));
        // Quantity times the movement's own price of 400, whatever the item itself cost: 2 x 400 =
        // 800 and 3 x 400 = 1200.
        QCOMPARE(column(s, 8, 2), QStringList({"￥800.00", "￥1200.00"}));
        QCOMPARE(s.text(6, 5), QStringLiteral("总计:"));
        QCOMPARE(s.displayText(6, 6), QStringLiteral("5"));
        // As in the register, unit prices get no total. The quantities add up to 5 and the money
        // to 2000.
        QVERIFY(s.isEmpty(6, 7));
        QCOMPARE(s.displayText(6, 8), QStringLiteral("￥2000.00"));
        QCOMPARE(s.text(2, 9), QStringLiteral("查询报表时间:2024-03-07"));
        // money compares quantity times price: 3 x 400 passes, 2 x 400 does not
        w->buyMoney->op->setCurrentText(QStringLiteral(">"));
        // The limit of 1000 lies between 800 and 1200, so one record passes. The price of 400
        // alone would let neither through.
        w->buyMoney->box->setText(QStringLiteral("1000"));
        w->buyDate->check2->click();
        w->cmdShowReport->click();
        QCOMPARE(s.text(1, 5), QStringLiteral("测试公司 ") + w->windowTitle() + QStringLiteral("一览表"));
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为: ") + verb + QStringLiteral("金额>1000 ") + verb +
                                   QStringLiteral("时间:2024-01-01 至 2024-03-07【记录数:1】"));
        QCOMPARE(s.text(4, 2), QStringLiteral("ZC01"));
        QCOMPARE(s.text(4, 10 - 1), QStringLiteral("甲"));
        // With one record left, row 5 is the totals row, whose asset column is empty. A second
        // record would have put its number here.
        QVERIFY(s.isEmpty(5, 2));
    }

    // a look-up of the loan report that cannot read its table names itself
    void loanLookUpFailures_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("employee") << "employee" << "Employee" << "txtEID_ValIDate的错误为:";
        QTest::newRow("department") << "department" << "Branch" << "txt_ValIDate的错误为:";
    }
    void loanLookUpFailures()
    {
        QFETCH(QString, choice);
        QFETCH(QString, table);
        QFETCH(QString, procedure);
        frmReport6 w;
        CodedChoice* c = choice == QLatin1String("employee") ? w.employee : w.department;
        // The name is put in beforehand to see that a failed look-up leaves it standing.
        c->name->setText(QStringLiteral("张三"));
        // With the table gone the query itself fails, which is a different case from a code that
        // finds no row. The table's name is joined into the statement because SQL cannot bind a
        // name as a value.
        Db::exec(QStringLiteral("Drop Table ") + table);
        pickCode(c, 1);
        QCOMPARE(ui->messages.size(), 1);
        QVERIFY2(ui->texts().first().startsWith(procedure), qPrintable(ui->texts().first()));
        QCOMPARE(c->name->text(), QStringLiteral("张三"));
    }

    // the frame 查询条件 as the clerk sees it: a code the clerk sees, its
    // picker button, then the name; a name whose code is hidden, then its
    // button; the loan report's state below its two date ranges
    void conditionPlaces_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("sameRow");   // else first stands above second
        // Turns one line of plain arguments into a data row, so the list below reads as a table:
        // name, window, the two widgets, and whether they share a row.
        const auto row = [](const char* name, const char* window, const char* first, const char* second, bool same) {
            QTest::newRow(name) << window << first << second << same;
        };
        row("register asset code", "frmReport5", "txtAid", "cmdQuery", true);
        row("register asset name", "frmReport5", "cmdQuery", "txtAname", true);
        row("register major class", "frmReport5", "txtAname1", "cmdQuery1", true);
        row("register minor class", "frmReport5", "txtTname", "cmdQuery2", true);
        row("loan employee", "frmReport6", "txtEname", "cmdQuery", true);
        row("loan department", "frmReport6", "txtBname", "cmdQuery2", true);
        row("loan asset code", "frmReport6", "txtAid", "cmdQuery1", true);
        row("loan asset name", "frmReport6", "cmdQuery1", "txtAname", true);
        row("loan major class", "frmReport6", "txtAname1", "cmdQuery3", true);
        row("loan minor class", "frmReport6", "txtTname", "cmdQuery4", true);
        row("loan lent from, returned from", "frmReport6", "DTP1", "DTP3", false);
        row("loan returned to, state", "frmReport6", "DTP4", "cmbBorrow", false);
        row("purchase asset code", "frmReport13", "txtAid", "cmdQuery", true);
        row("purchase asset name", "frmReport13", "cmdQuery", "txtAname", true);
        row("purchase major class", "frmReport13", "txtAname1", "cmdQuery1", true);
        row("purchase minor class", "frmReport13", "txtTname", "cmdQuery2", true);
    }
    void conditionPlaces()
    {
        QFETCH(QString, window);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, sameRow);
        std::unique_ptr<QueryReportWindow> w;
        if (window == QLatin1String("frmReport5"))
            w = std::make_unique<frmReport5>();
        else if (window == QLatin1String("frmReport6"))
            w = std::make_unique<frmReport6>();
        else
            w = std::make_unique<frmReport13>();
        w->show();
        // Positions count only after the window has been shown and laid out, so the test waits for
        // that before it measures.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The widgets may sit in different frames, so each position is converted to the window's
        // coordinates before it is compared. A name that is not found gives an empty rectangle,
        // which the validity check below catches.
        const auto place = [&w](const QString& name) {
            auto* c = w->findChild<QWidget*>(name);
            return c ? QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()) : QRect();
        };
        const QRect a = place(first), b = place(second);
        QVERIFY(a.isValid() && b.isValid());
        if (sameRow) {
            // Two widgets share a row when their centres differ by less than half the first one's
            // height. With a height of 24, a difference of 11 passes and 12 does not.
            QVERIFY2(qAbs(a.center().y() - b.center().y()) < a.height() / 2, qPrintable(window));
            // QRect counts right() as the last pixel inside. A box from 0 with a width of 100 ends
            // at 99, so a neighbour that starts at 100 passes and an overlap of one pixel fails.
            QVERIFY2(a.right() < b.left(), qPrintable(QStringLiteral("%1 %2").arg(a.right()).arg(b.left())));
        } else {
            QVERIFY2(a.bottom() < b.top(), qPrintable(QStringLiteral("%1 %2").arg(a.bottom()).arg(b.top())));
        }
    }

    // the menus close every child window before they open one, also while a
    // window builds at one of its progress steps: the window stops its build
    // there and closes after it, the program goes on
    // the asset picker's number goes into the box as it returns it: an item
    // whose number ends in a blank finds its name and its report rows
    void pickedAssetNumberGoesInAsReturned_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* w : {"frmReport5", "frmReport6", "frmReport13", "frmReport15", "frmReport16"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void pickedAssetNumberGoesInAsReturned()
    {
        QFETCH(QString, window);
        // The blank at the end belongs to the number. If it were trimmed anywhere between the
        // picker and the query, the name or the record would not be found.
        const QString number = QStringLiteral("BG-000002 ");
        const QString major = Rows::majorClass({.name = QStringLiteral("办公设备")});
        const QString minor = Rows::minorClass({.id1 = major, .name = QStringLiteral("复印机")});
        Rows::item({.id2 = minor, .id = number, .name = QStringLiteral("复印机甲"), .borrow = 1, .more = bought(2, "100", "200")});
        const qint64 head = Rows::department({.name = QStringLiteral("总部")});
        Rows::loan({.asset = number, .employee = Rows::employee({.name = QStringLiteral("张三"), .branch = head}), .status = 1});
        // The item gets one loan and one row in each movement table, so each of the five reports
        // has exactly one record to find.
        for (const char* table : {"Procure", "Bad", "Maintain"})
            Rows::movement({.table = QString::fromLatin1(table), .asset = number, .price = 100});
        std::unique_ptr<QueryReportWindow> w;
        // The asset choice is a member of the concrete windows, so it is fetched before the window
        // is handed to the base class pointer, which owns it from then on.
        CodedChoice* asset = nullptr;
        if (window == QLatin1String("frmReport5")) {
            auto* r = new frmReport5;
            asset = r->asset;
            w.reset(r);
        } else if (window == QLatin1String("frmReport6")) {
            auto* r = new frmReport6;
            asset = r->asset;
            w.reset(r);
        } else {
            MovementReport* r = window == QLatin1String("frmReport13")   ? static_cast<MovementReport*>(new frmReport13)
                                : window == QLatin1String("frmReport15") ? static_cast<MovementReport*>(new frmReport15)
                                                                         : new frmReport16;
            asset = r->asset;
            w.reset(r);
        }
        Fixture::onNextModal([](QWidget* modal) {
            auto* picker = qobject_cast<frmQuery1*>(modal);
            QVERIFY(picker);
            // Walks the three lists from the left. The set holds one major class, one minor class
            // and one item, so the first row of each leads to 复印机甲.
            picker->ClickRow(picker->lvwType, 0);
            picker->ClickRow(picker->lvwBrand, 0);
            picker->ClickRow(picker->lvwModel, 0);
            picker->cmdOK->click();
        });
        asset->button->click();
        QCOMPARE(asset->code->text(), number);
        QCOMPARE(asset->name->text(), QStringLiteral("复印机甲"));
        w->cmdShowReport->click();
        QVERIFY2(ui->messages.isEmpty(), qPrintable(ui->texts().join(QLatin1Char('|'))));
        // Checks the end of the condition line alone: the name found from the number, and a record
        // count of 1.
        QVERIFY2(w->F1Book1->sheet().text(2, 1).endsWith(QStringLiteral("资产名称:复印机甲【记录数:1】")),
                 qPrintable(w->F1Book1->sheet().text(2, 1)));
    }

    void closedWhileBuilding_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        // the report's bar moves once per 200 records, the labels' once per label
        QTest::addColumn<int>("items");
        // The 200 extra items and the 3 of registerRows make 203 records, enough for the bar to
        // move once during the build.
        QTest::newRow("register") << "Query_Report1" << "frmReport5" << 200;
        QTest::newRow("labels") << "Query_Print" << "frmPrintTag" << 0;
    }
    void closedWhileBuilding()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(int, items);
        // Closes the set that init opened, because the main window below runs on one of its own.
        // The call of init at the end opens a set again for the cleanup that follows the test.
        cleanup();
        Fixture::MainWindowRun run;
        frmMain& m = run.open();
        const Catalogue c = registerRows();
        Db::Transaction many;
        for (int i = 0; i < items; ++i)
            Rows::item({.id2 = c.vans, .id = QStringLiteral("HC%1").arg(i), .name = QStringLiteral("货车")});
        many.commit();
        ReportPopedom = QStringLiteral("11,12,16,");
        m.menuItem(item)->trigger();
        // A QPointer becomes null when its window is destroyed, so the test can ask later whether
        // the window is still there.
        QPointer<QWidget> w = m.LoadedWindow(window);
        QVERIFY(w);
        // The label window builds labels for the ticked items, so one is ticked to give the bar a
        // step.
        if (auto* tags = qobject_cast<frmPrintTag*>(w.data()))
            tags->T->topLevelItem(0)->setCheckState(0, Qt::Checked);
        auto* bar = w->findChild<QProgressBar*>(QStringLiteral("PB"));
        bool closing = false;
        // Runs inside the build, at the moment the bar moves. The window is the context of the
        // connection, so the connection ends with it.
        connect(bar, &QProgressBar::valueChanged, w, [&](int value) {
            // A value of 0 is no progress yet, and the flag keeps later steps from using the menu
            // a second time.
            if (value > 0 && !closing) {
                closing = true;
                m.menuItem(QStringLiteral("Query_Report"))->trigger();
            }
        });
        w->findChild<QPushButton*>(QStringLiteral("cmdShowReport"))->click();
        QVERIFY(closing);
        // The click has returned, so the build is over, and the window has to have outlived it:
        // destroying it at the menu's call would have removed it under its own running build.
        QVERIFY(w);
        // The build was broken off, so there is no finished report that could be printed.
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("cmdPrintReport"))->isEnabled());
        // The closing happens once events are processed again. The macro keeps them running until
        // the pointer is null or its time is up.
        QTRY_VERIFY(!w);
        QVERIFY(!FormIsLoaded(window));
        QVERIFY(FormIsLoaded(QStringLiteral("frmReport6")));
        QVERIFY(run.ui.messages.isEmpty());
        init();
    }
};

LARKSPAN_DB_TEST_MAIN(TestAssetReports)
#include "test_assetreports.moc"
