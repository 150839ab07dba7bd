// The six office query reports: the condition line and the rows each
// condition finds (a table over every window), the ticket sheet, the charts
// of every measure, the empty result after a long report (screen, print and
// .xlsx), the money box, the order and layout of each sheet, the rows with a
// key above 0 only, a Null amount, 打印报表 and 导出Excel.
#include "ReadBack.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheetRender.h"
#include "dialogs/ReportSheetView.h"
#include "office/frmReport10.h"
#include "office/frmReport11.h"
#include "office/frmReport14.h"
#include "office/frmReport7.h"
#include "office/frmReport8.h"
#include "office/frmReport9.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using Fixture::RecordingUi;
namespace Rows = Fixture::Rows;

namespace {

// Any name that matches no branch gives frmReport14, so a window added to the test tables needs
// its own branch here or its rows would run against the contacts report.
std::unique_ptr<QueryReportWindow> makeReport(const QString& name)
{
    if (name == QLatin1String("frmReport7"))
        return std::make_unique<frmReport7>();
    if (name == QLatin1String("frmReport8"))
        return std::make_unique<frmReport8>();
    if (name == QLatin1String("frmReport9"))
        return std::make_unique<frmReport9>();
    if (name == QLatin1String("frmReport10"))
        return std::make_unique<frmReport10>();
    if (name == QLatin1String("frmReport11"))
        return std::make_unique<frmReport11>();
    return std::make_unique<frmReport14>();
}

// fills the window's controls as a user does: "txtName=张三", "cmbBs1=<"
void fill(QWidget& w, const QStringList& setup)
{
    // QVERIFY2 in a helper returns from the helper alone: the test is marked failed, but its body
    // goes on with the controls filled so far.
    for (const QString& s : setup) {
        // Only the first "=" parts name from value, since the value may hold more of them:
        // "cmbBs0=>=" gives cmbBs0 and ">=", and "cmbBs==" gives cmbBs and "=".
        const QString name = s.section(QLatin1Char('='), 0, 0), value = s.section(QLatin1Char('='), 1);
        QWidget* control = w.findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        if (auto* date = qobject_cast<QDateEdit*>(control)) {
            date->setDate(QDate::fromString(value, Qt::ISODate));
        } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
            box->setText(value);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // An editable list takes any text, which lets a row search for a value the list does
            // not offer, such as 飞机. A fixed list must hold the text exactly, or the row fails
            // here instead of quietly testing the old choice.
            if (combo->isEditable()) {
                combo->setEditText(value);
            } else {
                const int i = combo->findText(value);
                QVERIFY2(i >= 0, qPrintable(s));
                combo->setCurrentIndex(i);
            }
        }
    }
}

// the first field of every row the gathered condition finds, in order
QStringList found(const QueryReportWindow& w)
{
    // Runs the window's own SQL with the values of its own condition, so a row tests the query
    // itself without building a sheet. The SQL text and its values must come from the same Gather
    // result, or they would no longer belong together.
    const QueryGather g = w.Gather();
    QStringList first;
    Db::forEachRow(w.ReportSql(g), g.condition.values(), [&](const QSqlQuery& q) { first << TextCell(q.value(0)); });
    return first;
}

// The reference is to the sheet inside the window, so it must not be used after the window is
// gone.
const ReportSheet& sheetOf(const QueryReportWindow& w) { return w.F1Book1->sheet(); }

// the registers of a small office, written oldest first
void office()
{
    // tickets: 火车票 12 worth 3450, 飞机票 2 worth 3450, one 汽车票 at 12.50
    Rows::ticket({.name = QStringLiteral("张三"), .type = QStringLiteral("火车票"), .buyDate = QDate(2024, 1, 5),
                  .number = 10, .money = 300, .more = {{"StartAddress", QStringLiteral("北京")}}});
    // The two 飞机票 rows are 1725 each, 3450 together, the same amount as 10 x 300 + 2 x 225 for
    // 火车票. The two types therefore differ in quantity (2 against 12) but not in money, which shows
    // whether a chart draws the measure that was chosen.
    Rows::ticket({.name = QStringLiteral("李四"), .type = QStringLiteral("飞机票"), .buyDate = QDate(2024, 2, 1),
                  .number = 1, .money = 1725});
    // "G_1" here and "G11" below differ only where a LIKE pattern would take the underscore for
    // any character; a search for "G_" must find this row alone.
    Rows::ticket({.name = QStringLiteral("张三"), .type = QStringLiteral("火车票"), .buyDate = QDate(2024, 2, 10),
                  .number = 2, .money = 225, .more = {{"Tname", QStringLiteral("G_1")}}});
    // The quote in the name and the percent sign in the address are characters that SQL text and
    // LIKE patterns treat specially; the gathering rows search for both.
    Rows::ticket({.name = QStringLiteral("赵'六"), .type = QStringLiteral("汽车票"), .buyDate = QDate(2024, 3, 1),
                  .number = 3, .money = QStringLiteral("12.50"),
                  .more = {{"StartAddress", QStringLiteral("100%站")}, {"Mission", QStringLiteral("开会")}}});
    Rows::ticket({.name = QStringLiteral("王五"), .type = QStringLiteral("飞机票"), .buyDate = QDate(2024, 3, 7),
                  .number = 1, .money = 1725, .more = {{"Tname", QStringLiteral("G11")}}});

    // The interviewee field may hold several names joined by commas, so a search for 李四 has to
    // find this visit as well as the next one. No name is given, and the tests expect 商谈 for it.
    Rows::visit({.visitor = QStringLiteral("王'明"), .interviewee = QStringLiteral("张三,李四"),
                 .visitDate = QDate(2024, 3, 1)});
    Rows::visit({.name = QStringLiteral("送货"), .visitor = QStringLiteral("刘强"), .interviewee = QStringLiteral("李四"),
                 .visitDate = QDate(2024, 3, 7)});

    // The fees add up to 100 + 23 + 50 + 80 = 253. By year they are 123 for 2024 and 130 for 2023.
    Rows::telFee({.name = QStringLiteral("010-1"), .branch = QStringLiteral("销售部"), .users = QStringLiteral("张三"),
                  .useYear = 2024, .useMonth = 1, .money = 100});
    Rows::telFee({.name = QStringLiteral("010-1"), .type = QStringLiteral("长途"), .branch = QStringLiteral("销售部"),
                  .useYear = 2024, .useMonth = 2, .money = 23});
    // 销售部二 begins with 销售部, so it tells an exact department search from one that looks for a part.
    Rows::telFee({.name = QStringLiteral("010-2"), .branch = QStringLiteral("销售部二"), .useYear = 2023,
                  .useMonth = 3, .money = 50});
    Rows::telFee({.name = QStringLiteral("010-3"), .branch = QStringLiteral("行政部"), .useYear = 2023, .useMonth = 5,
                  .money = 80});

    // letters: 收 3 worth 12.50, 发 2 worth 8
    Rows::mail({.name = QStringLiteral("合同"), .eType = QStringLiteral("挂号信"), .type = QStringLiteral("收"),
                .number = 2, .money = QStringLiteral("2.5")});
    // Only the 合同 and 发票 rows share a letter type, and only 合同 and 样品 a direction, so a search by
    // both fields must narrow to one row.
    Rows::mail({.name = QStringLiteral("样品"), .eType = QStringLiteral("快递"), .type = QStringLiteral("收"),
                .number = 1, .money = QStringLiteral("7.5")});
    Rows::mail({.name = QStringLiteral("发票"), .eType = QStringLiteral("挂号信"), .type = QStringLiteral("发"),
                .number = 2, .money = 4});

    // reimbursements: 差旅 3 worth 450; 办公 10, 2.50 and Null
    Rows::reimbursement({.name = QStringLiteral("出差"), .money = 100, .branch = QStringLiteral("销售一部")});
    // 销售一部 and 销售二部 both contain 销售 and 行政部 does not, which is what the department search of this
    // report is checked with.
    Rows::reimbursement({.name = QStringLiteral("出差"), .money = 150, .branch = QStringLiteral("销售二部")});
    Rows::reimbursement({.name = QStringLiteral("出差"), .money = 200, .branch = QStringLiteral("行政部")});
    Rows::reimbursement({.name = QStringLiteral("纸张"), .type = QStringLiteral("办公"), .money = 10});
    Rows::reimbursement({.name = QStringLiteral("笔"), .type = QStringLiteral("办公"), .money = QStringLiteral("2.5")});
    // A Null amount is different from 0: this claim counts as a row but fits no comparison of
    // amounts.
    Rows::reimbursement({.name = QStringLiteral("墨盒"), .type = QStringLiteral("办公"), .money = QVariant()});

    // "a_b" here and "axb" in the next contact are a pair for the underscore search, as the two G
    // numbers are among the tickets.
    Rows::contact({.name = QStringLiteral("张三"), .more = {{"Fax", QStringLiteral("010-888")},
                                                           {"Email", QStringLiteral("a_b@x.cn")},
                                                           {"Duty", QStringLiteral("销售经理")}}});
    Rows::contact({.name = QStringLiteral("李四"), .sex = QStringLiteral("女"),
                   .more = {{"Email", QStringLiteral("axb@x.cn")}, {"Tel", QStringLiteral("010-5566")}}});
    // 经理 is also part of 销售经理 above, so a duty search by part finds both contacts.
    Rows::contact({.name = QStringLiteral("王五"), .more = {{"Duty", QStringLiteral("经理")}}});
}

// Orders the points by label so that a comparison does not depend on the order the chart got them
// in. The list is a copy, so the chart's own points stay as they are. The order is by character
// code, not by pinyin: 汽车票, 火车票, 飞机票.
QList<ReportChartPoint> sorted(QList<ReportChartPoint> points)
{
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.label < b.label; });
    return points;
}

} // namespace

// Each test function, and each row of a table test, runs between its own init and cleanup, so rows
// added by one test are not seen by the next. The inherited ui records messages, file dialogs and
// opened files and supplies the answers; answers must be set before the click that uses them, and
// ui->clear() starts the record afresh within a test.
class TestOfficeReports : public Fixture::AccountSetTest {
    Q_OBJECT
private slots:
    // The clock is fixed at 2024-03-07, which the tests rely on for the report date, the default
    // dates and the year and month first shown. The set has to be open before office() can write
    // its rows, and UnitName set here is what heads every title.
    void init()
    {
        openSet(QDateTime(QDate(2024, 3, 7), QTime(9, 30)), Login::Later);
        Edition = 0;
        UnitName = QStringLiteral("测试公司");
        office();
    }
    // The windows are locals of the test functions, so they are already destroyed when the set is
    // closed.
    void cleanup()
    {
        closeSet();
    }

    // Each row names a window, the controls to fill, the condition text expected and the first
    // field of each row found. A leading blank in a condition text is intended: in most windows
    // only the first field's condition is written without one, so 类型 alone gives " 类型:飞机票" but
    // after a name gives "姓名:张三 类型:火车票".
    void gathering_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("condStr");
        QTest::addColumn<QStringList>("first");
        // The literals hold Chinese text, so the condition goes through fromUtf8; the window names
        // are plain ASCII.
        auto row = [](const char* tag, const char* window, const QStringList& setup, const char* condStr,
                      const QStringList& first) {
            QTest::newRow(tag) << QString::fromLatin1(window) << setup << QString::fromUtf8(condStr) << first;
        };
        // With nothing filled in there is no condition and all five tickets come back, the last
        // written first.
        row("tickets: nothing", "frmReport8", {}, "", {"王五", "赵'六", "张三", "李四", "张三"});
        row("tickets: name and type", "frmReport8", {"txtName=张三", "cmbType=火车票"}, "姓名:张三 类型:火车票",
            {"张三", "张三"});
        row("tickets: type alone", "frmReport8", {"cmbType=飞机票"}, " 类型:飞机票", {"王五", "李四"});
        // 飞机 is only part of 飞机票, so a type that is typed in must equal the stored one to be
        // found.
        row("tickets: typed type is exact", "frmReport8", {"cmbType=飞机"}, " 类型:飞机", {});
        // The prices are 300, 1725, 225, 12.50 and 1725, so only the last but one written is below
        // 100.
        row("tickets: price", "frmReport8", {"cmbBs1=<", "txtMoney=100"}, " 单价<100", {"赵'六"});
        // A price without an operator is no condition: it neither narrows the rows nor appears in
        // the condition text.
        row("tickets: price, blank operator", "frmReport8", {"txtMoney=100"}, "", {"王五", "赵'六", "张三", "李四", "张三"});
        row("tickets: date", "frmReport8", {"cmbBs0=>=", "DTP1=2024-03-01"}, " 购买时间>=2024-03-01", {"王五", "赵'六"});
        // The lone quote has to reach the database as data; put into the SQL text as it is, it
        // would end the string literal and break the statement.
        row("tickets: quote", "frmReport8", {"txtName='"}, "姓名:'", {"赵'六"});
        // The percent sign stands for itself here and in the next row the underscore does too:
        // "G_" finds G_1 but not G11.
        row("tickets: percent", "frmReport8", {"txtStartAddress=0%"}, " 起点:0%", {"赵'六"});
        row("tickets: underscore", "frmReport8", {"txtTname=G_"}, " 票次:G_", {"张三"});
        // Found by part of the field, since 张三,李四 contains 李四; the newer visit comes first.
        row("visits: receiver alone", "frmReport7", {"txtInterviewee=李四"}, " 接待人:李四", {"送货", "商谈"});
        row("visits: both names", "frmReport7", {"txtVisitor='", "txtInterviewee=张三,李四"}, "访问人:' 接待人:张三,李四",
            {"商谈"});
        // Only the operator is filled in. The date box already shows the day of the fixed clock,
        // so the condition is for 2024-03-07.
        row("visits: date", "frmReport7", {"cmbBs==", }, " 来访时间=2024-03-07", {"送货"});
        row("telephone: number", "frmReport9", {"cmbName=010-1"}, "电话号码:010-1", {"010-1", "010-1"});
        row("telephone: department exact", "frmReport9", {"cmbBranch=销售部"}, " 部门:销售部", {"010-1", "010-1"});
        // The year list shows a year whether or not the user wants one, so the operator alone
        // decides if it counts. All four fees are found, in the reverse of the order they were
        // written, the 2023 fees among them first.
        row("telephone: year shown, no operator", "frmReport9", {"cmbUseYear=2023"}, "",
            {"010-3", "010-2", "010-1", "010-1"});
        row("telephone: year", "frmReport9", {"cmbBs0==", "cmbUseYear=2023"}, " 年份=2023", {"010-3", "010-2"});
        // The month is compared without regard to the year: March 2023 and January and February
        // 2024 fit, May 2023 does not.
        row("telephone: months to 3", "frmReport9", {"cmbBs1=<=", "cmbUseMonth=3"}, " 月份<=3",
            {"010-2", "010-1", "010-1"});
        // The bound itself is left out: the fee of exactly 50 is not found, only 80 and 100.
        row("telephone: amount", "frmReport9", {"cmbBs2=>", "txtMoney=50"}, " 缴费金额>50", {"010-3", "010-1"});
        row("letters: direction alone", "frmReport10", {"cmbType=发"}, " 收发类型:发", {"发票"});
        // The direction is filled in first, yet the letter type stands first in the text: the
        // order is that of the window's conditions, not of the filling.
        row("letters: type and direction", "frmReport10", {"cmbType=收", "cmbeType=挂号信"},
            "邮件类型:挂号信 收发类型:收", {"合同"});
        row("letters: quantity", "frmReport10", {"cmbBs1=>=", "cmbNumber=2"}, " 数量>=2", {"发票", "合同"});
        row("letters: quantity shown, no operator", "frmReport10", {"cmbNumber=2"}, "", {"发票", "样品", "合同"});
        // 发票 at exactly 4 is not below 4, and 样品 at 7.50 is above it, which leaves 合同 at 2.50.
        row("letters: price", "frmReport10", {"cmbBs2=<", "txtMoney=4"}, " 单价<4", {"合同"});
        row("reimbursements: department contains", "frmReport11", {"cmbBranch=销售"}, " 报销部门:销售", {"出差", "出差"});
        row("reimbursements: name and kind", "frmReport11", {"cmbType=办公", "txtName=纸"}, "费用名称:纸 类型:办公",
            {"纸张"});
        // 墨盒 is missing because a Null amount compared with 0 is not true in SQL. The same claim
        // is counted when no amount condition is set.
        row("reimbursements: amount above 0", "frmReport11", {"cmbBs1=>"}, " 报销金额>0",
            {"笔", "纸张", "出差", "出差", "出差"});
        row("contacts: nothing", "frmReport14", {}, "", {"张三", "李四", "王五"});
        // The contact report writes the blank before its name condition too, unlike the ticket
        // report, so its condition line reads "统计条件为: 姓名:张".
        row("contacts: name", "frmReport14", {"txtName=张"}, " 姓名:张", {"张三"});
        row("contacts: sex exact", "frmReport14", {"cmbSex=男"}, " 性别:男", {"张三", "王五"});
        // The trailing blank is kept in the condition text and in the comparison, so "男 " equals
        // no stored value.
        row("contacts: sex with a blank", "frmReport14", {"cmbSex=男 "}, " 性别:男 ", {});
        // The fax must match whole, so 010-8 does not find 010-888, while the telephone two rows
        // below is found by the part 55.
        row("contacts: fax exact", "frmReport14", {"txtFax=010-8"}, " 传真:010-8", {});
        row("contacts: whole fax", "frmReport14", {"txtFax=010-888"}, " 传真:010-888", {"张三"});
        row("contacts: part of a telephone", "frmReport14", {"txtTel=55"}, " 电话:55", {"李四"});
        row("contacts: underscore", "frmReport14", {"txtEmail=a_b"}, " 电子邮件:a_b", {"张三"});
        // Msn stands before 邮编 in the text although the post code is filled in first.
        row("contacts: msn and post", "frmReport14", {"txtPost=1", "txtMSN=m"}, " Msn:m 邮编:1", {});
        row("contacts: post contains", "frmReport14", {"cmbDuty=经理"}, " 职务:经理", {"张三", "王五"});
    }
    void gathering()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, setup);
        QFETCH(QString, condStr);
        QFETCH(QStringList, first);
        // Gather is called here and again inside found; it reads the controls as they stand, so
        // both calls must see the same filled window.
        auto w = makeReport(window);
        fill(*w, setup);
        QCOMPARE(w->Gather().condStr, condStr);
        QCOMPARE(found(*w), first);
    }

    // The line is built as the fixed words, then the condition text, then the number of rows found
    // in 【】. The same window is built twice to show that the second line replaces the first one,
    // count included.
    void conditionLine()
    {
        frmReport8 w;
        w.cmdShowReport->click();
        QCOMPARE(sheetOf(w).text(2, 1), QStringLiteral("统计条件为:【记录数:5】"));
        fill(w, {"txtName=张三", "cmbType=火车票"});
        w.cmdShowReport->click();
        QCOMPARE(sheetOf(w).text(2, 1), QStringLiteral("统计条件为:姓名:张三 类型:火车票【记录数:2】"));
        frmReport14 contacts;
        fill(contacts, {"txtName=张"});
        contacts.cmdShowReport->click();
        QCOMPARE(sheetOf(contacts).text(2, 1), QStringLiteral("统计条件为: 姓名:张【记录数:1】"));
        QVERIFY(ui->messages.isEmpty());
    }

    // Rows and columns of the sheet count from 1. Row 1 holds the title, row 2 the condition and
    // the date, row 3 the headers, and the records start at row 4.
    void ticketSheet()
    {
        frmReport8 w;
        w.cmdShowReport->click();
        const ReportSheet& s = sheetOf(w);
        // With n records the last one is in row n + 3 and the totals are in row n + 4: here rows 8
        // and 9.
        const int n = 5;
        QCOMPARE(s.text(1, 5), QStringLiteral("测试公司 票务信息查询一览表"));
        QCOMPARE(s.format(1, 5).fontName, QStringLiteral("宋体"));
        QCOMPARE(s.format(1, 5).fontSize, 20.0);
        QVERIFY(s.format(1, 5).bold);
        QCOMPARE(s.text(2, 12), QStringLiteral("查询报表时间:2024-03-07"));
        const QStringList headers = {"序号", "姓名", "类型", "票次", "购买时间", "数量", "单价",
                                     "总金额", "起点", "终点", "事情", "备注"};
        // The header list counts from 0 and the sheet from 1, hence c - 1.
        for (int c = 1; c <= 12; ++c)
            QCOMPARE(s.text(3, c), headers[c - 1]);
        QVERIFY(s.isEmpty(3, 13));
        // newest first; the price and amount as money, the texts as stored
        QCOMPARE(s.text(4, 2), QStringLiteral("王五"));
        QCOMPARE(s.text(5, 2), QStringLiteral("赵'六"));
        // Row 5 is the ticket of 赵'六: 3 at 12.50, so the amount in column 8 must be 37.50. text
        // gives the cell's content, displayText what its number format shows.
        QCOMPARE(s.text(5, 5), QStringLiteral("2024-03-01"));
        QCOMPARE(s.displayText(5, 6), QStringLiteral("3"));
        QCOMPARE(s.displayText(5, 7), QStringLiteral("￥12.50"));
        QCOMPARE(s.displayText(5, 8), QStringLiteral("￥37.50"));
        QCOMPARE(s.text(5, 9), QStringLiteral("100%站"));
        QCOMPARE(s.text(5, 11), QStringLiteral("开会"));
        QCOMPARE(s.format(5, 7).hAlign, Report::HAlign::Right);
        QCOMPARE(s.format(5, 9).hAlign, Report::HAlign::Center);
        QCOMPARE(s.format(5, 11).hAlign, Report::HAlign::Left);
        QCOMPARE(s.format(5, 12).hAlign, Report::HAlign::Left);
        QCOMPARE(s.colWidth(8), 3500);
        QCOMPARE(s.colWidth(11), 10000);
        QCOMPARE(s.colWidth(12), 10000);
        // the totals under 数量 and 总金额 only, not under 单价
        QCOMPARE(s.text(n + 4, 5), QStringLiteral("总计:"));
        QCOMPARE(s.format(n + 4, 5).hAlign, Report::HAlign::Right);
        // 10 + 1 + 2 + 3 + 1 = 17 tickets, and 3000 + 1725 + 450 + 37.50 + 1725 = 6937.50 for the
        // amounts below.
        QCOMPARE(s.displayText(n + 4, 6), QStringLiteral("17"));
        QCOMPARE(s.format(n + 4, 6).hAlign, Report::HAlign::Center);
        QVERIFY(s.isEmpty(n + 4, 7));
        QCOMPARE(s.displayText(n + 4, 8), QStringLiteral("￥6937.50"));
        QCOMPARE(s.format(n + 4, 8).hAlign, Report::HAlign::Right);
        // ruled from the header to the last ticket only
        const auto thin = Report::LineStyle::Thin;
        // The checks take the outer edges of the ruled block, top of row 3 and bottom of row 8,
        // and then the rows on either side of it, where no line may appear.
        QCOMPARE(s.format(3, 1).borders[Report::EdgeTop].style, thin);
        QCOMPARE(s.format(n + 3, 12).borders[Report::EdgeBottom].style, thin);
        QCOMPARE(s.format(n + 4, 6).borders[Report::EdgeBottom].style, Report::LineStyle::None);
        QCOMPARE(s.format(2, 12).borders[Report::EdgeBottom].style, Report::LineStyle::None);
    }

    // a ticket whose amount the report cannot hold: its cell shows "￥" and
    // the 总计 of the amounts is left empty, on the sheet, on paper and in
    // the workbook, never the smaller sum of the others
    void totalBeyondAnAmount()
    {
        // 20 x 900000000000000 is 18000000000000000, which is more than the report takes as an
        // amount. The price and the quantity by themselves raise no such problem, so the quantity
        // total still comes to 17 + 20 = 37.
        Rows::ticket({.name = QStringLiteral("钱七"), .type = QStringLiteral("轮船票"), .buyDate = QDate(2024, 3, 7),
                      .number = 20, .money = QStringLiteral("900000000000000")});
        frmReport8 w;
        w.cmdShowReport->click();
        const ReportSheet& s = sheetOf(w);
        const int n = 6;
        QCOMPARE(s.text(4, 2), QStringLiteral("钱七"));
        QCOMPARE(s.displayText(4, 8), QStringLiteral("￥"));
        QCOMPARE(s.text(n + 4, 5), QStringLiteral("总计:"));
        QCOMPARE(s.displayText(n + 4, 6), QStringLiteral("37"));
        // An empty cell says there is no total. The sum of the other five, 6937.50, would look
        // like a real one, which is why the print below is searched for that very text.
        QVERIFY(s.isEmpty(n + 4, 8));
        QTemporaryDir dir;
        ui->printToPdf = dir.filePath(QStringLiteral("out.pdf"));
        w.cmdPrintReport->click();
        QVERIFY(!ReadBack::pdfText(ui->printToPdf).contains(QStringLiteral("6937.50")));
        // The answer to the save dialog is queued before the click, because the click asks for the
        // name and goes straight on to save.
        ui->saveFiles.enqueue(dir.filePath(QStringLiteral("票务.xlsx")));
        w.cmdExcel->click();
        const ReadBack::XlsxBook b = ReadBack::readXlsx(dir.filePath(QStringLiteral("票务.xlsx")));
        QVERIFY(b.ok);
        // With six tickets the totals are in row 10; F is the quantity column and H the amount
        // column.
        QCOMPARE(b.values.value(QStringLiteral("F10")), QStringLiteral("37"));
        QVERIFY(!b.values.contains(QStringLiteral("H10")));
        // The print prompt is the one message of the whole test: the total is left empty without a
        // word to the user.
        QCOMPARE(ui->texts(), QStringList{"请准备好打印机和打印纸,按确定开始打印"});
    }

    // every amount the program writes is a number in the workbook, with its
    // money format, and so is a 总计 that a spreadsheet's number shows to
    // the cent; each shows whole on one line, on the sheet and on paper
    void amountsUpToTheMostAreNumbers()
    {
        Report::InstallSheetFonts();
        // The quantity is 1 so that price and amount are the same largest value, and both columns
        // are tested with it at once.
        Rows::ticket({.name = QStringLiteral("钱七"), .type = QStringLiteral("轮船票"), .buyDate = QDate(2024, 3, 7),
                      .number = 1, .money = QStringLiteral("9999999999999.99")});
        frmReport8 w;
        w.cmdShowReport->click();
        const ReportSheet& s = sheetOf(w);
        const int n = 6;
        QCOMPARE(s.text(4, 2), QStringLiteral("钱七"));
        for (const int c : {7, 8}) {
            QVERIFY(s.isNumber(4, c));
            QCOMPARE(s.displayText(4, c), QStringLiteral("￥9999999999999.99"));
        }
        QVERIFY(s.isNumber(n + 4, 8));
        // 9999999999999.99 + 6937.50 = 10000000006937.49. A double near 10 to the 13th still has
        // steps of about 0.002, so the cents are kept.
        QCOMPARE(s.displayText(n + 4, 8), QStringLiteral("￥10000000006937.49"));
        // one line: the printed line holds the whole amount
        QTemporaryDir dir;
        ui->printToPdf = dir.filePath(QStringLiteral("out.pdf"));
        w.cmdPrintReport->click();
        const QString printed = ReadBack::pdfLayoutText(ui->printToPdf);
        // The text is expected twice on paper, once as the price and once as the amount; had
        // either been broken over two lines, the count would fall short.
        QVERIFY2(printed.count(QStringLiteral("￥9999999999999.99")) == 2, qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("￥10000000006937.49")), qPrintable(printed));
        ui->saveFiles.enqueue(dir.filePath(QStringLiteral("票务.xlsx")));
        w.cmdExcel->click();
        const ReadBack::XlsxBook b = ReadBack::readXlsx(dir.filePath(QStringLiteral("票务.xlsx")));
        QVERIFY(b.ok);
        // Goes over columns G and H from the first ticket to the totals row. Cells with no value,
        // such as the price total G10, are passed over; whatever is there must have the type "n",
        // a number and not text that looks like one.
        for (int row = 4; row <= n + 4; ++row)
            for (const QString& c : {QStringLiteral("G"), QStringLiteral("H")}) {
                const QString ref = c + QString::number(row);
                if (b.values.contains(ref))
                    QVERIFY2(b.types.value(ref) == QLatin1String("n"), qPrintable(ref));
            }
        QCOMPARE(b.values.value(QStringLiteral("H4")).toDouble(), 9999999999999.99);
        QCOMPARE(b.values.value(QStringLiteral("H10")).toDouble(), 10000000006937.49);
        QCOMPARE(b.numFmtAt(QStringLiteral("H4")), Report::yuanFormat());
    }

    // The Opt buttons choose what is measured and by which field, and Opt1_0 and Opt1_1 how it is
    // drawn. A point's label gives the group, then the chosen measure, then the other one, while
    // its value is the chosen measure alone: 3 for "汽车票 3张 37.50元".
    void charts()
    {
        frmReport8 tickets;
        QCOMPARE(tickets.Opt.size(), 2);
        QCOMPARE(tickets.Opt[1]->text(), QStringLiteral("总金额 — 类型"));
        tickets.cmdShowReport->click();
        QCOMPARE(tickets.chart().title, QStringLiteral("类型图例"));
        QCOMPARE(sorted(tickets.chart().points),
                 QList<ReportChartPoint>({{QStringLiteral("汽车票 3张 37.50元"), 3},
                                          {QStringLiteral("火车票 12张 3450.00元"), 12},
                                          {QStringLiteral("飞机票 2张 3450.00元"), 2}}));
        // a measure chosen after a build takes effect at the next one
        tickets.Opt[1]->click();
        QCOMPARE(tickets.chart().title, QStringLiteral("类型图例"));
        tickets.cmdShowReport->click();
        QCOMPARE(tickets.chart().title, QStringLiteral("总金额 — 类型图例"));
        QCOMPARE(tickets.MMM->chart()->title(), QStringLiteral("总金额 — 类型图例"));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // arguments of the macro.
        QVERIFY((sorted(tickets.chart().points).contains(ReportChartPoint{QStringLiteral("飞机票 3450.00元 2张"), 3450})));
        // 饼图形 and 组合形 draw the same points
        const QList<ReportChartPoint> points = tickets.chart().points;
        // Unlike a new measure, a new kind of drawing takes effect at once, without cmdShowReport.
        // The series is fetched from the chart again after each switch, since the one shown before
        // is no longer the one to check.
        tickets.Opt1_1->click();
        auto* bars = qobject_cast<QBarSeries*>(tickets.MMM->chart()->series().first());
        QVERIFY(bars);
        QCOMPARE(bars->count(), int(points.size()));
        // Each point becomes a bar set of its own holding a single value, so the label of point i
        // is the name of set i and its value is at index 0.
        for (int i = 0; i < points.size(); ++i) {
            QCOMPARE(bars->barSets()[i]->label(), points[i].label);
            QCOMPARE(bars->barSets()[i]->at(0), points[i].value);
        }
        tickets.Opt1_0->click();
        auto* pie = qobject_cast<QPieSeries*>(tickets.MMM->chart()->series().first());
        QVERIFY(pie);
        for (int i = 0; i < points.size(); ++i) {
            QCOMPARE(pie->slices()[i]->label(), points[i].label);
            QCOMPARE(pie->slices()[i]->value(), points[i].value);
        }

        frmReport10 letters;
        QCOMPARE(letters.Opt.size(), 4);
        // The letter report has four measures: the second is the quantity by direction and the
        // fourth the amount by direction. Their titles carry no 图例, which is part of what is
        // checked.
        letters.Opt[1]->click();
        letters.cmdShowReport->click();
        QCOMPARE(letters.chart().title, QStringLiteral("收发类型"));
        // 发 is one row of 2 at 4, which makes 8. 收 is 2 x 2.50 + 1 x 7.50 = 12.50 for 3 letters.
        QCOMPARE(sorted(letters.chart().points), QList<ReportChartPoint>({{QStringLiteral("发 2个 8.00元"), 2},
                                                                          {QStringLiteral("收 3个 12.50元"), 3}}));
        letters.Opt[3]->click();
        letters.cmdShowReport->click();
        QCOMPARE(letters.chart().title, QStringLiteral("总金额 — 收发类型"));
        QCOMPARE(sorted(letters.chart().points), QList<ReportChartPoint>({{QStringLiteral("发 8.00元 2个"), 8},
                                                                          {QStringLiteral("收 12.50元 3个"), 12.5}}));

        frmReport11 cash;
        cash.cmdShowReport->click();
        QCOMPARE(cash.chart().title, QStringLiteral("类型图例"));
        // The claims are counted by rows, so 办公 has 3 although one amount is Null; the Null adds
        // nothing to the sum of 12.50.
        QCOMPARE(sorted(cash.chart().points), QList<ReportChartPoint>({{QStringLiteral("办公 3笔 12.50元"), 3},
                                                                       {QStringLiteral("差旅 3笔 450.00元"), 3}}));
        cash.Opt[1]->click();
        cash.cmdShowReport->click();
        QVERIFY((cash.chart().points.contains(ReportChartPoint{QStringLiteral("差旅 450.00元 3笔"), 450})));

        frmReport9 tel;
        QCOMPARE(tel.Opt[0]->text(), QStringLiteral("缴费金额 — 电话号码"));
        // By year the fees are 50 + 80 = 130 and 100 + 23 = 123. The fourth button groups by
        // month, where January holds the single fee of 100.
        tel.Opt[2]->click();
        tel.cmdShowReport->click();
        QCOMPARE(tel.chart().title, QStringLiteral("缴费金额 — 年份图例"));
        QCOMPARE(sorted(tel.chart().points), QList<ReportChartPoint>({{QStringLiteral("2023年 130.00元"), 130},
                                                                      {QStringLiteral("2024年 123.00元"), 123}}));
        tel.Opt[3]->click();
        tel.cmdShowReport->click();
        QVERIFY((tel.chart().points.contains(ReportChartPoint{QStringLiteral("1月 100.00元"), 100})));

        // no chart page in the visitor and contact reports
        QVERIFY(!frmReport7().MMM && !frmReport14().MMM);
        QCOMPARE(frmReport7().SSTab1->count(), 2);
        QVERIFY(ui->messages.isEmpty());
    }

    void emptyAfterLongReport()
    {
        Report::InstallSheetFonts();
        {
            // The 1200 rows are written in one transaction, committed before the window queries
            // them. With the five tickets of office() they make the 1205 in the condition line.
            Db::Transaction t;
            for (int i = 0; i < 1200; ++i)
                Rows::ticket({.name = QStringLiteral("批量%1").arg(i), .type = QStringLiteral("轮船票")});
            t.commit();
        }
        frmReport8 w;
        w.cmdShowReport->click();
        QCOMPARE(sheetOf(w).text(2, 1), QStringLiteral("统计条件为:【记录数:1205】"));
        // printed with the caption and the date at the head of every page
        QTemporaryDir dir;
        ui->printToPdf = dir.filePath(QStringLiteral("long.pdf"));
        w.cmdPrintReport->click();
        // Pages 2 and 3 are read because the title rows of the sheet stand at its start; the
        // caption on later pages can only come from the page header.
        QVERIFY(ReadBack::pdfText(ui->printToPdf, 2).contains(QStringLiteral("票务信息查询2024-03-07")));
        QVERIFY(ReadBack::pdfText(ui->printToPdf, 3).contains(QStringLiteral("票务信息查询2024-03-07")));
        // Drops the print prompt, so that the text list below holds nothing but the message about
        // the empty result.
        ui->clear();
        // nothing found: told so, the report pages and buttons off
        fill(w, {"cmbType=卧铺"});
        w.cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("没有检索到符合条件的数据")}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Exclamation);
        // Pages 1 and 2 are switched off and the window is back on page 0, so the long report
        // built before cannot be viewed, printed or saved as if it were the answer.
        QVERIFY(!w.SSTab1->isTabEnabled(1) && !w.SSTab1->isTabEnabled(2));
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QVERIFY(!w.cmdPrintReport->isEnabled() && !w.cmdExcel->isEnabled());
        // two rows after the long report: nothing of it on screen, in print or in the workbook
        ui->clear();
        fill(w, {"cmbType=飞机票"});
        w.cmdShowReport->click();
        QVERIFY(ui->messages.isEmpty());
        const ReportSheet& s = sheetOf(w);
        // Two tickets take rows 4 and 5 and the totals row 6. A larger last row would mean that
        // the 1205 rows had left something behind.
        QCOMPARE(s.lastRow(), 6);
        QCOMPARE(s.text(6, 5), QStringLiteral("总计:"));
        // Row 7 was a ruled record of the long report. Formats have to be cleared along with the
        // texts, or empty ruled lines would follow the totals.
        QCOMPARE(s.format(7, 2).borders[Report::EdgeBottom].style, Report::LineStyle::None);
        ui->printToPdf = dir.filePath(QStringLiteral("out.pdf"));
        w.cmdPrintReport->click();
        const QString printed = ReadBack::pdfText(ui->printToPdf);
        QVERIFY(printed.contains(QStringLiteral("李四")));
        QVERIFY(!printed.contains(QStringLiteral("批量")));
        QVERIFY(!printed.contains(QStringLiteral("轮船票")));
        ui->saveFiles.enqueue(dir.filePath(QStringLiteral("票务.xlsx")));
        w.cmdExcel->click();
        const ReadBack::XlsxBook b = ReadBack::readXlsx(dir.filePath(QStringLiteral("票务.xlsx")));
        QVERIFY(b.ok);
        QCOMPARE(b.values.value(QStringLiteral("B4")), QStringLiteral("王五"));
        QCOMPARE(b.values.value(QStringLiteral("E6")), QStringLiteral("总计:"));
        // mid(1) takes off the column letter and leaves the row number, so "E6" gives 6. No cell
        // may lie below the totals row or in column N.
        for (const QString& cell : b.values.keys())
            QVERIFY2(cell.mid(1).toInt() <= 6 && !cell.startsWith(QLatin1String("N")), qPrintable(cell));
    }

    // The box checks itself when the focus leaves it, so the window must really be active;
    // otherwise focus changes would not reach the box and the test would say nothing.
    void moneyBox()
    {
        frmReport11 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.money->box->clear();
        // The minus sign and the second point are dropped as they are typed, and the remaining
        // keys give 1.50.
        QTest::keyClicks(w.money->box, QStringLiteral("-1.5.0"));
        QCOMPARE(w.money->box->text(), QStringLiteral("1.50"));
        w.money->box->setFocus();
        w.money->box->clear();
        // Leaving the empty box brings the message and puts the focus back, so the user cannot
        // move on before a number is entered.
        w.unit->box->setFocus();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("请输入数字")}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), w.money->box);
        // 显示报表 pressed with the mouse while the box holds no number: the
        // box is refused once and no report is built, whatever its operator
        for (const QString& op : {QString(), QStringLiteral(">")}) {
            ui->clear();
            w.money->op->setCurrentText(op);
            w.money->box->setFocus();
            w.money->box->clear();
            QTest::mouseClick(w.cmdShowReport, Qt::LeftButton);
            QCOMPARE(ui->texts(), QStringList({QStringLiteral("请输入数字")}));
            QCOMPARE(QApplication::focusWidget(), w.money->box);
            QVERIFY(!w.cmdPrintReport->isEnabled());
        }
        // with a number the press builds
        ui->clear();
        // The refusal left the focus in the box and the operator at ">", so typing 0 makes the
        // condition amount above 0, which finds five claims and turns the print button on.
        QTest::keyClicks(w.money->box, QStringLiteral("0"));
        QTest::mouseClick(w.cmdShowReport, Qt::LeftButton);
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(w.cmdPrintReport->isEnabled());
    }

    // the reimbursement report's boxes hold 50 characters, its amount 12
    void reimbursementLimits()
    {
        frmReport11 w;
        for (QLineEdit* box : {w.name->box, w.unit->box, w.executer->box})
            QCOMPARE(box->maxLength(), 50);
        QCOMPARE(w.money->box->maxLength(), 12);
        w.money->box->clear();
        // Fourteen digits are typed and the last two are dropped; the first twelve stay in the
        // box.
        QTest::keyClicks(w.money->box, QStringLiteral("12345678901234"));
        QCOMPARE(w.money->box->text(), QStringLiteral("123456789012"));
    }

    // claimants picked together go into 报销人 whole, past its 50 typed
    // characters, and the search finds the claims that hold the whole text
    // only, not those that hold its first 50 characters
    void pickedClaimantsSearchedWhole()
    {
        // Each name has 46 characters, so the two with their comma come to 93, well past the limit
        // of 50.
        const QString first = QString(45, QChar(0x5F20)) + QStringLiteral("甲"),
                      second = QString(45, QChar(0x674E)) + QStringLiteral("乙");
        Rows::employee({.name = first});
        Rows::employee({.name = second});
        const QString both = first + QLatin1Char(',') + second;
        Rows::reimbursement({.name = QStringLiteral("两人"), .more = {{"Executer", both}}});
        // This claimant text is the first 50 characters of the pair followed by 丙. A search text
        // cut to 50 would find both claims, the whole text finds only the first.
        Rows::reimbursement({.name = QStringLiteral("前五十"), .more = {{"Executer", both.left(50) + QStringLiteral("丙")}}});
        frmReport11 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Set up before the click, so that the choice of every name is ready when the button opens
        // the list.
        Controls::pickEveryName();
        w.executer->button->click();
        QCOMPARE(w.executer->box->text(), both);
        QCOMPARE(w.focusWidget(), w.executer->box);
        QCOMPARE(found(w), QStringList{QStringLiteral("两人")});
        w.cmdShowReport->click();
        QCOMPARE(sheetOf(w).text(2, 1), QStringLiteral("统计条件为: 报销人:") + both + QStringLiteral("【记录数:1】"));
        // typing stops at 50 again once the box is cleared
        w.cmdClearQuery->click();
        QTest::keyClicks(w.executer->box, QString(55, QLatin1Char('a')));
        QCOMPARE(w.executer->box->text(), QString(50, QLatin1Char('a')));
        QVERIFY(ui->messages.isEmpty());
    }

    // Checks what differs from the ticket sheet in the other reports: the number of columns, the
    // order of rows, the alignment and where the totals go, if there are any.
    void layouts()
    {
        // visitors: six columns, no totals row
        frmReport7 visits;
        visits.cmdShowReport->click();
        const ReportSheet& v = sheetOf(visits);
        QCOMPARE(v.text(3, 6), QStringLiteral("备注"));
        QVERIFY(v.isEmpty(3, 7));
        QCOMPARE(v.text(2, 6), QStringLiteral("查询报表时间:2024-03-07"));
        QCOMPARE(v.text(4, 3), QStringLiteral("刘强"));
        QCOMPARE(v.text(5, 5), QStringLiteral("2024-03-01"));
        QCOMPARE(v.format(4, 2).hAlign, Report::HAlign::Left);
        // Two visits end in row 5, so a last row of 5 also shows that nothing like a totals row
        // follows.
        QCOMPARE(v.lastRow(), 5);

        // contacts: oldest first, fourteen columns, every cell centred
        frmReport14 contacts;
        contacts.cmdShowReport->click();
        const ReportSheet& c = sheetOf(contacts);
        QCOMPARE(c.text(3, 14), QStringLiteral("地址"));
        QCOMPARE(c.text(2, 14), QStringLiteral("查询报表时间:2024-03-07"));
        QCOMPARE(c.text(4, 2), QStringLiteral("张三"));
        QCOMPARE(c.text(6, 2), QStringLiteral("王五"));
        QCOMPARE(c.text(4, 10), QStringLiteral("a_b@x.cn"));
        for (int col = 1; col <= 14; ++col)
            QCOMPARE(c.format(5, col).hAlign, Report::HAlign::Center);
        // Three contacts fill rows 4 to 6, and this report has no totals row either.
        QCOMPARE(c.lastRow(), 6);

        // telephone fees: total under 缴费金额, "总计:" in column 7
        frmReport9 tel;
        tel.cmdShowReport->click();
        const ReportSheet& t = sheetOf(tel);
        QCOMPARE(t.text(4, 2), QStringLiteral("010-3"));
        // Four fees take rows 4 to 7, so the totals are in row 8. The words go into the column
        // just left of the sum.
        QCOMPARE(t.text(8, 7), QStringLiteral("总计:"));
        QCOMPARE(t.displayText(8, 8), QStringLiteral("￥253.00"));
        QCOMPARE(t.text(2, 9), QStringLiteral("查询报表时间:2024-03-07"));

        // letters: quantity and amount totals, newest first
        frmReport10 letters;
        letters.cmdShowReport->click();
        const ReportSheet& l = sheetOf(letters);
        QCOMPARE(l.text(4, 2), QStringLiteral("发票"));
        // Three letters put the totals in row 7: 2 + 1 + 2 = 5 letters, and 5 + 7.50 + 8 = 20.50
        // for the amounts. The price column between the two stays empty.
        QCOMPARE(l.text(7, 5), QStringLiteral("总计:"));
        QCOMPARE(l.displayText(7, 6), QStringLiteral("5"));
        QCOMPARE(l.displayText(7, 8), QStringLiteral("￥20.50"));
        QVERIFY(l.isEmpty(7, 7));
        QVERIFY(ui->messages.isEmpty());
    }

    // a row whose key is 0 or below (copied in from elsewhere) is in no
    // report: neither its sheet, its count nor its chart
    void onlyKeysAboveZero_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("count");
        QTest::newRow("visits") << QStringLiteral("frmReport7") << 2;
        QTest::newRow("tickets") << QStringLiteral("frmReport8") << 5;
        QTest::newRow("telephone") << QStringLiteral("frmReport9") << 4;
        QTest::newRow("letters") << QStringLiteral("frmReport10") << 3;
        QTest::newRow("reimbursements") << QStringLiteral("frmReport11") << 6;
        QTest::newRow("contacts") << QStringLiteral("frmReport14") << 3;
    }
    void onlyKeysAboveZero()
    {
        QFETCH(QString, window);
        QFETCH(int, count);
        const QString zero = QStringLiteral("零号");
        // Both 0 and a negative key are written, because a condition that only leaves out 0 would
        // still let -1 through. The same marker text goes into the fields of each row, so one
        // search of the sheet finds any that slipped in.
        for (const int id : {0, -1}) {
            const Rows::Columns key = {{"ID", id}};
            Rows::ticket({.name = zero, .type = zero, .more = key});
            Rows::visit({.name = zero, .visitor = zero, .more = key});
            Rows::telFee({.name = zero, .type = zero, .more = key});
            Rows::mail({.name = zero, .eType = zero, .type = zero, .more = key});
            Rows::reimbursement({.name = zero, .type = zero, .more = key});
            Rows::contact({.name = zero, .type = zero, .more = key});
        }
        auto w = makeReport(window);
        w->cmdShowReport->click();
        QVERIFY(ui->messages.isEmpty());
        const ReportSheet& s = sheetOf(*w);
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:【记录数:%1】").arg(count));
        // Looks through every cell, headers and totals row included, and names the offending cell
        // when it fails.
        for (int r = 1; r <= s.lastRow(); ++r)
            for (int c = 1; c <= s.lastCol(); ++c)
                QVERIFY2(!s.text(r, c).contains(zero), qPrintable(ReadBack::cellRef(r, c)));
        // The visitor and contact reports have no chart, and asking for one is only meaningful
        // where MMM is set.
        if (w->MMM)
            for (const ReportChartPoint& p : w->chart().points)
                QVERIFY2(!p.label.contains(zero), qPrintable(p.label));
    }

    // A Null amount shows as a bare "￥" but does not empty the total: 10 + 2.50 still gives 12.50.
    // This differs from an amount too large to hold, which leaves the 总计 empty.
    void nullAmount()
    {
        frmReport11 w;
        fill(w, {"cmbType=办公"});
        w.cmdShowReport->click();
        QVERIFY(ui->messages.isEmpty());
        const ReportSheet& s = sheetOf(w);
        QCOMPARE(s.text(4, 2), QStringLiteral("墨盒"));
        QCOMPARE(s.displayText(4, 5), QStringLiteral("￥"));
        QCOMPARE(s.displayText(5, 5), QStringLiteral("￥2.50"));
        QCOMPARE(s.text(7, 4), QStringLiteral("总计:"));
        QCOMPARE(s.displayText(7, 5), QStringLiteral("￥12.50"));
        QCOMPARE(s.format(7, 4).hAlign, Report::HAlign::Right);
    }

    // The year and month lists start at the day of the fixed clock, 2024 and 3. The list of years
    // begins at 2006 and reaches at least one year past the current one.
    void telephoneLists()
    {
        frmReport9 w;
        QCOMPARE(w.useYear->list->currentText(), QStringLiteral("2024"));
        QCOMPARE(w.useYear->list->itemText(0), QStringLiteral("2006"));
        QVERIFY(w.useYear->list->findText(QStringLiteral("2025")) >= 0);
        QCOMPARE(w.useMonth->list->currentText(), QStringLiteral("3"));
        QCOMPARE(w.useMonth->list->count(), 12);
        QVERIFY(!w.useYear->list->isEditable());
        // the lists of stored values, without empty ones
        QCOMPARE(w.type->combo->count(), 2);
        QCOMPARE(w.branch->combo->currentText(), QString());
        // 清空查询 keeps the year and the month
        fill(w, {"cmbBs0=<", "cmbUseYear=2023", "cmbUseMonth=5", "cmbName=010"});
        w.cmdClearQuery->click();
        QCOMPARE(w.useYear->list->currentText(), QStringLiteral("2023"));
        QCOMPARE(w.useMonth->list->currentText(), QStringLiteral("5"));
        QCOMPARE(w.useYear->op->currentText(), QString());
        QCOMPARE(w.number->combo->currentText(), QString());
        QCOMPARE(w.Gather().condStr, QString());
        // the letters' quantity list goes back to 1
        frmReport10 letters;
        fill(letters, {"cmbBs1=>", "cmbNumber=7"});
        letters.cmdClearQuery->click();
        // The quantity list behaves differently from the year and month: 7 does not stay after
        // clearing.
        QCOMPARE(letters.number->list->currentText(), QStringLiteral("1"));
        QCOMPARE(letters.number->op->currentText(), QString());
    }

    void printAndExcel()
    {
        Report::InstallSheetFonts();
        frmReport9 w;
        w.cmdShowReport->click();
        QTemporaryDir dir;
        ui->printToPdf = dir.filePath(QStringLiteral("out.pdf"));
        w.cmdPrintReport->click();
        QCOMPARE(ui->texts(), QStringList({QStringLiteral("请准备好打印机和打印纸,按确定开始打印")}));
        // The page header is the report's caption followed directly by the date. It is checked in
        // the sheet's print settings first and then in the printed text, which also has to hold
        // the title with the unit name.
        QCOMPARE(sheetOf(w).printSettings().header, QStringLiteral("电话费用查询2024-03-07"));
        const QString printed = ReadBack::pdfText(ui->printToPdf);
        QVERIFY(printed.contains(QStringLiteral("电话费用查询2024-03-07")));
        QVERIFY(printed.contains(QStringLiteral("测试公司 电话费用查询一览表")));
        const QString path = dir.filePath(QStringLiteral("电话.xlsx"));
        ui->saveFiles.enqueue(path);
        w.cmdExcel->click();
        // Saving is followed by opening, and the file opened must be the one just chosen in the
        // dialog.
        QCOMPARE(ui->opened, QStringList({path}));
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        QVERIFY(b.ok);
        QCOMPARE(b.values.value(QStringLiteral("A2")), QStringLiteral("统计条件为:【记录数:4】"));
        QCOMPARE(b.values.value(QStringLiteral("B4")), QStringLiteral("010-3"));
        QCOMPARE(b.values.value(QStringLiteral("G8")), QStringLiteral("总计:"));
        // The total is compared as a number: the workbook holds the plain value, while the "￥"
        // belongs to the cell's format.
        QCOMPARE(b.values.value(QStringLiteral("H8")).toDouble(), 253.0);
    }

    // the save dialog proposes the workbook type and no name; the saved
    // workbook is opened and the clerk goes on at once: whenever the opener
    // ends having found no program, at once or later, the clerk is told over
    // the report window; an opener that runs on has opened it
    void excelWithoutProgram_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("opener");
        // Six windows with four outcomes each make 24 rows, so every report is checked and not
        // only one for all.
        for (const char* w : {"frmReport7", "frmReport8", "frmReport9", "frmReport10", "frmReport11", "frmReport14"})
            for (const char* opener : {"opened", "no program", "no program later", "runs on"})
                QTest::addRow("%s, %s", w, opener) << QString::fromLatin1(w) << QString::fromLatin1(opener);
    }
    void excelWithoutProgram()
    {
        QFETCH(QString, window);
        QFETCH(QString, opener);
        auto w = makeReport(window);
        w->cmdShowReport->click();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报表.xlsx"));
        ui->saveFiles.enqueue(path);
        // "no program later" and "runs on" start alike, with an opener still running after the
        // click. They part below, where only the first is ended with a failure.
        ui->openSucceeds = opener == QLatin1String("opened");
        ui->openersRunOn = opener.endsWith(QLatin1String("later")) || opener == QLatin1String("runs on");
        w->cmdExcel->click();
        QCOMPARE(ui->fileDialogs.last().fileName, QString());
        QVERIFY(QFile::exists(path));
        QCOMPARE(ui->opened, QStringList({path}));
        QCOMPARE(ui->openersRunning(), ui->openersRunOn ? 1 : 0);
        // While the opener runs nothing may be said, since it might still succeed; the message has
        // to come from its end, after the click has long returned.
        if (opener.endsWith(QLatin1String("later"))) {
            QVERIFY(ui->messages.isEmpty());
            ui->endOpener(false);
        }
        // Covers both the immediate and the late failure, which must tell the clerk the same
        // thing, once, with the report window as the parent of the message.
        if (opener.startsWith(QLatin1String("no program"))) {
            QCOMPARE(ui->messages.size(), 1);
            QCOMPARE(ui->messages[0].text, QStringLiteral("没有关联程序"));
            QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
            QCOMPARE(ui->messages[0].title, QStringLiteral("提示"));
            QCOMPARE(ui->messages[0].parent.data(), static_cast<QWidget*>(w.get()));
        } else {
            QVERIFY(ui->messages.isEmpty());
        }
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so the moc output is included at the end,
// after the class it refers to; without it the test slots could not be found or linked.
LARKSPAN_DB_TEST_MAIN(TestOfficeReports)
#include "test_officereports.moc"
