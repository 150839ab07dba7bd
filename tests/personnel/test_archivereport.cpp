// 员工档案查询 and 员工档案图例: the archive sheet of current and departed
// employees with its conditions, and the head-count charts.
#include "ReadBack.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheetView.h"
#include "personnel/frmReport3.h"
#include "personnel/frmReport4.h"
#include "widgets/WidgetHelpers.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <functional>

using Fixture::RecordingUi;
namespace Rows = Fixture::Rows;

namespace {

// The exact text the archive window reports when a search matches no row. The tests compare the
// whole message list with it, so one extra message would fail them too.
const QString kNothing = QStringLiteral("没有检索到符合条件的数据");

// Row IDs of the three departments people() writes. The tests need them because conditions and
// pickers take a department by its ID, not by its name.
struct Company {
    qint64 sales = 0, east = 0, office = 0;
};

// 销售部 with 华东区 below it, 总经办; current G01 张三 (销售部), G02 张三丰
// (华东区), G03 李四 (no department), G04 O'Neil 王 (a department gone);
// departed G05 赵六 and G06 孙七
Company people()
{
    Company c;
    c.sales = Rows::department({.name = QStringLiteral("销售部")});
    // The parent is stored as text, so the ID is converted. This link is what lets a search for
    // 销售部 also reach G02.
    c.east = Rows::department({.name = QStringLiteral("华东区"), .father = QString::number(c.sales)});
    c.office = Rows::department({.name = QStringLiteral("总经办")});
    // inserted out of work-number order
    Rows::employee({.name = QStringLiteral("张三丰"), .branch = c.east, .sex = QStringLiteral("男"),
                    .gid = QStringLiteral("G02"),
                    .more = {{QStringLiteral("Marriage"), QStringLiteral("是的")},
                             {QStringLiteral("Birthday"), QDate(1990, 5, 1)},
                             {QStringLiteral("Folk"), QStringLiteral("回族")},
                             {QStringLiteral("Pay"), QStringLiteral("3500")}}});
    // G01 is written second and so sorts after G02 by ID. A sheet that lists G01 first must
    // therefore be ordered by work number. listsAndPickers also relies on this row being number 2,
    // so moving the insert breaks it.
    Rows::employee({.name = QStringLiteral("张三"), .branch = c.sales, .sex = QStringLiteral("男"),
                    .gid = QStringLiteral("G01"),
                    .more = {{QStringLiteral("Marriage"), QStringLiteral("是")},
                             {QStringLiteral("Birthday"), QDate(2024, 3, 7)},
                             {QStringLiteral("Folk"), QStringLiteral("汉族")},
                             {QStringLiteral("Number"), QStringLiteral("110105199001011234")},
                             {QStringLiteral("Excellence1"), QStringLiteral("3000")},
                             {QStringLiteral("Workyear"), 5},
                             {QStringLiteral("PactStartDate"), QDate(2020, 1, 2)},
                             {QStringLiteral("Duty"), QStringLiteral("经理")},
                             {QStringLiteral("Address"), QStringLiteral("上海")}}});
    Rows::employee({.name = QStringLiteral("李四"), .sex = QStringLiteral("女"), .gid = QStringLiteral("G03"),
                    .more = {{QStringLiteral("Marriage"), QStringLiteral("否")},
                             {QStringLiteral("Duty"), QStringLiteral("职员")}}});
    // No department has the ID 99, which gives the sheet a dangling reference. The name also
    // carries an apostrophe and a blank for the search cases in conditions_data().
    Rows::employee({.name = QStringLiteral("O'Neil 王"), .branch = 99, .gid = QStringLiteral("G04")});
    Rows::employee({.name = QStringLiteral("赵六"), .branch = c.office, .status = 0, .gid = QStringLiteral("G05"),
                    .more = {{QStringLiteral("DimissionDate"), QDate(2024, 3, 1)},
                             {QStringLiteral("DimissionType"), QStringLiteral("主动离职")},
                             {QStringLiteral("DimissionWhys"), QStringLiteral("合同到期")}}});
    // The departure date lies one day before the preset range that starts on 2024-03-01, so the
    // date condition in departedEmployees() drops this row and keeps G05.
    Rows::employee({.name = QStringLiteral("孙七"), .status = 0, .gid = QStringLiteral("G06"),
                    .more = {{QStringLiteral("DimissionDate"), QDate(2024, 2, 29)},
                             {QStringLiteral("DimissionType"), QStringLiteral("公司辞退")}}});
    return c;
}

// the texts of one column of the record rows, down to the first empty 序号
QStringList column(const ReportSheet& s, int col)
{
    QStringList texts;
    // Rows 1 to 3 hold the title, the conditions and the headings, so records start at row 4. The
    // end test looks at column 1 whatever col is, so empty cells inside a record come back as ""
    // and the list has one entry per record.
    for (int r = 4; !s.isEmpty(r, 1); ++r)
        texts << s.displayText(r, col);
    return texts;
}

// The line style on the right side of one cell. The tests use it to see where the frame of the
// table ends when the departure columns are hidden or shown.
Report::LineStyle rightEdge(const ReportSheet& s, int row, int col)
{
    return s.format(row, col).borders[Report::EdgeRight].style;
}

using Setter = std::function<void(frmReport4&, const Company&)>;

} // namespace

// QTest::addColumn and QFETCH need Setter as a meta type. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Setter)

class TestArchiveReport : public Fixture::AccountSetTest {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before each data row, so each row
    // starts from its own account set. The fixed time of 2024-03-07 10:00 is what the expected
    // report date, the preset departure range and the birthday conditions are built on.
    void init()
    {
        openSet(QDateTime(QDate(2024, 3, 7), QTime(10, 0)), Login::Later);
        // A global that the report title starts with. It is set before a test creates its window.
        UnitName = QStringLiteral("测试公司");
    }
    void cleanup()
    {
        closeSet();
    }

    void currentEmployees()
    {
        people();
        frmReport4 w;
        QVERIFY(!w.SSTab1->isTabEnabled(1) && !w.cmdPrintReport->isEnabled() && !w.cmdExcel->isEnabled());
        // The window is never shown here, so isVisible() would be false for every widget.
        // isVisibleTo() asks whether the row would appear if the window did.
        QVERIFY(!w.departureRow->isVisibleTo(&w) && !w.departureReasonRow->isVisibleTo(&w));
        w.cmdShowReport->click();
        QVERIFY2(ui->messages.isEmpty(), qPrintable(ui->texts().join(QLatin1Char('|'))));
        QVERIFY(w.SSTab1->isTabEnabled(1) && w.SSTab1->currentIndex() == 1 && w.cmdExcel->isEnabled());
        const ReportSheet& s = w.F1Book1->sheet();
        QCOMPARE(s.text(1, 5), QStringLiteral("测试公司 员工档案查询一览表"));
        // Four of the six employees are current. The count in the heading has to agree with the
        // rows that column() reads below.
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:是否在职:在职【记录数:4】"));
        QCOMPARE(s.text(2, 25), QStringLiteral("查询报表时间:2024-03-07"));
        QCOMPARE(s.text(3, 1), QStringLiteral("序号"));
        QCOMPARE(s.text(3, 23), QStringLiteral("部门"));
        QCOMPARE(s.text(3, 26), QStringLiteral("职务等级"));
        QCOMPARE(s.text(3, 35), QStringLiteral("是否在职"));
        QCOMPARE(s.text(3, 38), QStringLiteral("离职原因"));
        QCOMPARE(column(s, 1), QStringList({"1", "2", "3", "4"}));
        // The order is by work number, although G02 was inserted before G01.
        QCOMPARE(column(s, 2), QStringList({"G01", "G02", "G03", "G04"}));
        QCOMPARE(column(s, 3), QStringList({"张三", "张三丰", "李四", "O'Neil 王"}));
        // a department gone, or none at all, leaves the cell empty, silently
        QCOMPARE(column(s, 23), QStringList({"销售部", "华东区", "", ""}));
        QCOMPARE(column(s, 5), QStringList({"2024-03-07", "1990-05-01", "", ""}));
        // The base is stored as the text "3000" and shown with two decimals. Employees without one
        // get an empty cell, not 0.00.
        QCOMPARE(column(s, 18), QStringList({"3000.00", "", "", ""}));
        QCOMPARE(column(s, 30), QStringList({"5", "", "", ""}));
        QCOMPARE(column(s, 27), QStringList({"2020-01-02", "", "", ""}));
        QCOMPARE(column(s, 35), QStringList({"在职", "在职", "在职", "在职"}));
        // For current employees the three departure columns stay in the sheet with no width and no
        // text, so the column numbers are the same in both kinds of report.
        for (int c : {36, 37, 38}) {
            QCOMPARE(s.colWidth(c), 0);
            QCOMPARE(column(s, c), QStringList({"", "", "", ""}));
        }
        QCOMPARE(s.colWidth(35), 3000);
        // the identity number's column, widened where the number needs it
        QVERIFY(s.colWidth(7) >= 5000);
        // The frame closes at column 35, the last visible one. In the departed list it closes at
        // column 38 instead.
        QCOMPARE(rightEdge(s, 4, 35), Report::LineStyle::Thin);
        QCOMPARE(rightEdge(s, 4, 36), Report::LineStyle::None);
        QCOMPARE(s.format(1, 5).fontSize, 20.0);
        QCOMPARE(s.format(2, 25).fontSize, 12.0);
        // Running the report is a plain read and must leave no row in the log.
        QCOMPARE(Db::scalar(QStringLiteral("Select Count(*) From Log")).toLongLong(), 0);
    }

    // the bases, the pays and the seniority are exported as numbers, so a
    // spreadsheet adds them: the amounts in "0.00", the years whole
    void figuresExportAsNumbers()
    {
        people();
        // The work number sorts this employee after G04, so the figures are in sheet row 8. The
        // fund of 0.125 is there to test rounding to two decimals.
        Rows::employee({.name = QStringLiteral("周八"), .gid = QStringLiteral("G07"),
                        .more = {{QStringLiteral("Excellence1"), QStringLiteral("4500.5")},
                                 {QStringLiteral("Fund1"), QStringLiteral("0.125")},
                                 {QStringLiteral("TempPay"), QStringLiteral("2800")},
                                 {QStringLiteral("Pay"), QStringLiteral("3200.75")},
                                 {QStringLiteral("Workyear"), 12}}});
        frmReport4 w;
        w.cmdShowReport->click();
        // The directory is deleted with this object, so it has to live until the workbook has been
        // read back.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("档案.xlsx"));
        // The file name is queued before the click because the export asks for it while the click
        // is being handled.
        ui->saveFiles.enqueue(path);
        w.cmdExcel->click();
        QCOMPARE(ui->texts(), QStringList());
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        QVERIFY(b.ok);
        // column, format, the figures of the five rows (G01, G02, G03, G04, G07)
        const QList<std::tuple<int, QString, QList<double>>> figures = {
            {18, QStringLiteral("0.00"), {3000, 0, 0, 0, 4500.5}},
            {20, QStringLiteral("0.00"), {0, 0, 0, 0, 0.13}},
            {30, QString(), {5, 0, 0, 0, 12}},
            {32, QStringLiteral("0.00"), {0, 0, 0, 0, 2800}},
            {34, QStringLiteral("0.00"), {0, 3500, 0, 0, 3200.75}},
        };
        // The entry at index r belongs to sheet row r + 4, so 4500.5 at index 4 of column 18 is
        // looked up in row 8.
        for (const auto& [col, format, values] : figures) {
            for (int r = 0; r < values.size(); ++r) {
                const QString ref = ReadBack::cellRef(r + 4, col);
                // A 0 in the table stands for "no value stored". Such a cell must be empty in the
                // workbook, not a number zero.
                if (values[r] == 0) {
                    QVERIFY2(b.values.value(ref).isEmpty(), qPrintable(ref));
                    continue;
                }
                QCOMPARE(b.types.value(ref), QStringLiteral("n"));
                // This compares the stored number, not its display. For 0.125 the file must hold
                // 0.13, so the value itself is rounded, with the half going up, before it is
                // written.
                QCOMPARE(b.values.value(ref).toDouble(), values[r]);
                // An empty format means there is none to check, as for the whole years in column
                // 30.
                if (!format.isEmpty())
                    QCOMPARE(b.numFmtAt(ref), format);
            }
        }
        // texts of digits stay texts
        QVERIFY(b.types.value(ReadBack::cellRef(4, 7)) != QLatin1String("n"));
    }

    void departedEmployees()
    {
        people();
        frmReport4 w;
        // Index 0 is 离职 and index 1 is 在职, the value the window opens with.
        w.status->combo->setCurrentIndex(0);
        QVERIFY(w.departureRow->isVisibleTo(&w) && w.departureReasonRow->isVisibleTo(&w));
        // The range is preset from the first of the month to the current day of the test clock,
        // but it filters nothing until both boxes are ticked.
        QCOMPARE(w.departure->from->date(), QDate(2024, 3, 1));
        QCOMPARE(w.departure->to->date(), QDate(2024, 3, 7));
        w.cmdShowReport->click();
        // The reference is kept over all later searches in this test, which works only while the
        // control refills the same sheet object.
        const ReportSheet& s = w.F1Book1->sheet();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:是否在职:离职【记录数:2】"));
        QCOMPARE(column(s, 3), QStringList({"赵六", "孙七"}));
        QCOMPARE(column(s, 35), QStringList({"离职", "离职"}));
        QCOMPARE(column(s, 36), QStringList({"2024-03-01", "2024-02-29"}));
        QCOMPARE(column(s, 37), QStringList({"主动离职", "公司辞退"}));
        QCOMPARE(column(s, 38), QStringList({"合同到期", ""}));
        for (int c : {36, 37, 38})
            QCOMPARE(s.colWidth(c), 3000);
        QCOMPARE(rightEdge(s, 5, 38), Report::LineStyle::Thin);
        // one box alone adds nothing
        w.departure->check1->click();
        QVERIFY(!w.departure->check2->isChecked());
        w.cmdShowReport->click();
        QCOMPARE(column(s, 3), QStringList({"赵六", "孙七"}));
        // With both boxes ticked the range applies and its first day counts: G05 left on
        // 2024-03-01 and stays, G06 left on 2024-02-29 and goes.
        w.departure->check2->click();
        w.cmdShowReport->click();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:是否在职:离职 离职时间:2024-03-01 至 2024-03-07【记录数:1】"));
        QCOMPARE(column(s, 3), QStringList({"赵六"}));
        // back to 在职: the departure fields are hidden and ignored
        w.dimissionType->combo->setEditText(QStringLiteral("主动"));
        w.status->combo->setCurrentIndex(1);
        QVERIFY(!w.departureRow->isVisibleTo(&w));
        w.cmdShowReport->click();
        QCOMPARE(s.text(2, 1), QStringLiteral("统计条件为:是否在职:在职【记录数:4】"));
        QCOMPARE(s.colWidth(37), 0);
        // The cells held departure data a moment ago. A search has to clear the old contents as
        // well as hide the columns.
        QVERIFY(s.isEmpty(4, 36) && s.isEmpty(4, 37));
        QCOMPARE(rightEdge(s, 4, 36), Report::LineStyle::None);
        // nothing found: the sheet page goes off again
        w.name->box->setText(QStringLiteral("无此人"));
        w.cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList({kNothing}));
        QVERIFY(!w.SSTab1->isTabEnabled(1) && !w.cmdPrintReport->isEnabled() && w.SSTab1->currentIndex() == 0);
    }

    void conditions_data()
    {
        // Each row has a function that fills in the form, the work numbers expected in sheet
        // order, and the text the condition adds to the heading. That text starts with a blank
        // because it follows 是否在职:在职 directly.
        QTest::addColumn<Setter>("set");
        QTest::addColumn<QStringList>("gids");
        QTest::addColumn<QString>("condStr");
        auto row = [](const char* tag, Setter set, QStringList gids, const char* cond) {
            QTest::newRow(tag) << set << gids << QString::fromUtf8(cond);
        };
        row("name contains", [](frmReport4& w, const Company&) { w.name->box->setText(QStringLiteral("张三")); },
            {"G01", "G02"}, " 姓名:张三");
        row("underscore is a wildcard",
            [](frmReport4& w, const Company&) { w.name->box->setText(QStringLiteral("张_")); }, {"G01", "G02"},
            " 姓名:张_");
        // G01 matches 张_ but not this pattern, since the name has no 丰.
        row("percent is a wildcard",
            [](frmReport4& w, const Company&) { w.name->box->setText(QStringLiteral("张%丰")); }, {"G02"},
            " 姓名:张%丰");
        // The apostrophe must reach the query as data and not end a string. The lower-case pattern
        // also has to match the capitals in the stored name.
        row("quote literally", [](frmReport4& w, const Company&) { w.name->box->setText(QStringLiteral("o'n")); },
            {"G04"}, " 姓名:o'n");
        // The box content is not trimmed. One blank counts as a condition, finds the only name
        // that contains a blank, and appears at the end of the heading text.
        row("a lone blank", [](frmReport4& w, const Company&) { w.name->box->setText(QStringLiteral(" ")); },
            {"G04"}, " 姓名: ");
        row("sex equals", [](frmReport4& w, const Company&) { w.sex->combo->setEditText(QStringLiteral("男")); },
            {"G01", "G02"}, " 性别:男");
        // G02 has 是的 stored, which a contains search would also find. Only an exact comparison
        // leaves G01 alone.
        row("marriage equals",
            [](frmReport4& w, const Company&) { w.marriage->combo->setEditText(QStringLiteral("是")); }, {"G01"},
            " 婚否:是");
        row("folk contains", [](frmReport4& w, const Company&) { w.folk->combo->setCurrentIndex(0); }, {"G01"},
            " 民族:汉族");
        // The pay is matched as text: 3500 contains "50". The 3000 of G01 is in another column and
        // plays no part.
        row("pay contains its digits",
            [](frmReport4& w, const Company&) { w.pay->box->setText(QStringLiteral("50")); }, {"G02"},
            " 转正工资:50");
        row("seniority contains",
            [](frmReport4& w, const Company&) { w.workyear->box->setText(QStringLiteral("5")); }, {"G01"},
            " 本公司工龄:5");
        // Choosing an operator is enough to switch the condition on, because the date already
        // holds the current day. Employees without a birthday are left out of the result.
        row("born before today",
            [](frmReport4& w, const Company&) { w.birthday->op->setCurrentText(QStringLiteral("<")); }, {"G02"},
            " 生日<2024-03-07");
        row("born today", [](frmReport4& w, const Company&) { w.birthday->op->setCurrentText(QStringLiteral("=")); },
            {"G01"}, " 生日=2024-03-07");
        // The date is the very day stored for G01, so the case fails if >= loses its boundary.
        row("contract from",
            [](frmReport4& w, const Company&) {
                w.pactStart->op->setCurrentText(QStringLiteral(">="));
                w.pactStart->date->setDate(QDate(2020, 1, 2));
            },
            {"G01"}, " 合同开始日期>=2020-01-02");
        // lookUp() has to run after the code is set, as it turns the typed ID into the chosen
        // department. G02 belongs to 华东区 and is found through its parent, while the heading names
        // only 销售部.
        row("department with its subtree",
            [](frmReport4& w, const Company& c) {
                w.department->code->setText(QString::number(c.sales));
                w.department->lookUp();
            },
            {"G01", "G02"}, " 部门:销售部");
        row("stored duty", [](frmReport4& w, const Company&) { w.duty->combo->setEditText(QStringLiteral("经")); },
            {"G01"}, " 职务:经");
        // The address is filled in first, yet 工号 comes first in the text: the order is that of the
        // gathering code, not of the input. G0 fits all four employees and the address narrows
        // them to G01.
        row("two conditions",
            [](frmReport4& w, const Company&) {
                w.address->box->setText(QStringLiteral("上"));
                w.gid->box->setText(QStringLiteral("G0"));
            },
            {"G01"}, " 工号:G0 联系地址:上");
    }
    void conditions()
    {
        QFETCH(Setter, set);
        QFETCH(QStringList, gids);
        QFETCH(QString, condStr);
        // The data is written before the window is created, and the IDs go to the setter, which
        // runs after both.
        const Company c = people();
        frmReport4 w;
        set(w, c);
        w.cmdShowReport->click();
        QVERIFY2(ui->messages.isEmpty(), qPrintable(ui->texts().join(QLatin1Char('|'))));
        // Gather() reads the form again, so it must be called before the fields are cleared below.
        QCOMPARE(w.Gather().condStr, QStringLiteral("是否在职:在职") + condStr);
        QCOMPARE(column(w.F1Book1->sheet(), 2), gids);
        // 清空查询 brings back the full list
        w.cmdClearQuery->click();
        w.cmdShowReport->click();
        QCOMPARE(column(w.F1Book1->sheet(), 2).size(), 4);
    }

    void listsAndPickers()
    {
        const Company c = people();
        frmReport4 w;
        QCOMPARE(w.folk->combo->count(), 56);
        QCOMPARE(w.folk->combo->itemText(0), QStringLiteral("汉族"));
        QStringList folks;
        for (int i = 0; i < w.folk->combo->count(); ++i)
            folks << w.folk->combo->itemText(i);
        QCOMPARE(folks.mid(52), QStringList({"门巴族", "京族", "珞巴族", "基诺族"}));
        // The list is filled but nothing is chosen, so an untouched box adds no condition.
        QCOMPARE(w.folk->combo->currentText(), QString());
        // the stored values of every employee, departed ones too, no blank
        QStringList types;
        for (int i = 0; i < w.dimissionType->combo->count(); ++i)
            types << w.dimissionType->combo->itemText(i);
        // Both lists are sorted the same way because the order of the entries is not part of what
        // is tested.
        types.sort();
        QStringList expected = {"主动离职", "公司辞退"};
        expected.sort();
        QCOMPARE(types, expected);
        QCOMPARE(w.status->combo->count(), 2);
        QCOMPARE(w.status->combo->currentText(), QStringLiteral("在职"));
        QCOMPARE(w.birthday->op->count(), 6);
        // the employee picker names the employee; the search stays a contains
        Fixture::onNextModal([](QWidget* modal) {
            PickStr = QStringLiteral("2");   // 张三, the second row written
            // The form takes the pick from PickStr, so the dialog can be closed with reject() and
            // the choice still counts.
            qobject_cast<QDialog*>(modal)->reject();
        });
        // The click does not return until the dialog has closed, so the handler has to be
        // registered before it.
        w.findChild<QPushButton*>(QStringLiteral("cmdQuery1"))->click();
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txtEid"))->text(), QStringLiteral("2"));
        QCOMPARE(w.name->box->text(), QStringLiteral("张三"));
        w.cmdShowReport->click();
        // Two rows come back although one employee was picked: the search goes by the name 张三,
        // which 张三丰 contains, and not by the ID in txtEid.
        QCOMPARE(column(w.F1Book1->sheet(), 3), QStringList({"张三", "张三丰"}));
        // a department deleted after it was picked finds nothing, without an error
        w.cmdClearQuery->click();
        QVERIFY(w.findChild<QLineEdit*>(QStringLiteral("txtEid"))->text().isEmpty());
        Fixture::onNextModal([&c](QWidget* modal) {
            PickStr = QString::number(c.office);
            qobject_cast<QDialog*>(modal)->reject();
        });
        w.department->button->click();
        QCOMPARE(w.department->name->text(), QStringLiteral("总经办"));
        w.status->combo->setCurrentIndex(0);
        // G05 is departed and still carries this department's ID. The empty result therefore comes
        // from the missing Branch row and not from a lack of employees.
        Db::exec(QStringLiteral("Delete From Branch Where ID=?"), {c.office});
        ui->clear();
        w.cmdShowReport->click();
        QCOMPARE(ui->texts(), QStringList({kNothing}));
        // a department look-up that fails after a pick is told under its own
        // name; the name box keeps what it showed
        Fixture::onNextModal([&c](QWidget* modal) {
            // The table is renamed only once the picker is open, so the picker itself can still
            // load and just the look-up that follows it fails.
            Db::exec(QStringLiteral("Alter Table Branch Rename To BranchGone"));
            PickStr = QString::number(c.sales);
            qobject_cast<QDialog*>(modal)->reject();
        });
        ui->clear();
        w.department->button->click();
        // The name is restored before any check, so a failing check cannot leave the table
        // renamed.
        Db::exec(QStringLiteral("Alter Table BranchGone Rename To Branch"));
        QCOMPARE(ui->texts().size(), 1);
        // Only the prefix is compared, because the text after it comes from the failure itself.
        QVERIFY2(ui->texts().first().startsWith(QStringLiteral("txt_ValIDate的错误为:")), qPrintable(ui->texts().first()));
        QCOMPARE(w.department->name->text(), QStringLiteral("总经办"));
    }

    void headCounts_data()
    {
        QTest::addColumn<int>("breakdown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labels");
        // A label is the group, a blank, the count, 人 and two blanks. The employee without a sex
        // forms a group with an empty name, hence the leading blank. Only the five current
        // employees are counted.
        QTest::newRow("sex") << 0 << "性别图例" << QStringList({" 1人  ", "女 2人  ", "男 2人  "});
        QTest::newRow("department") << 4 << "部门图例" << QStringList({"销售部 3人  "});
        QTest::newRow("marriage") << 7 << "婚否图例" << QStringList({" 4人  ", "是 1人  "});
        // This breakdown covers all seven employees. The one with status 2 is neither 离职 nor 在职
        // and gives a point with an empty label.
        QTest::newRow("movement") << 9 << "员工流动图例" << QStringList({"离职 1人  ", "在职 5人  ", ""});
        // Groups are ordered by number, so 3 comes before 10, which as text would be the other way
        // round. Two employees have no years stored and form the group 年.
        QTest::newRow("seniority") << 10 << "本公司工龄图例" << QStringList({"年 2人  ", "3年 2人  ", "10年 1人  "});
    }
    void headCounts()
    {
        QFETCH(int, breakdown);
        QFETCH(QString, title);
        QFETCH(QStringList, labels);
        // two departments named 销售部 count together; an employee of a gone
        // department counts everywhere but under 部门
        const qint64 a = Rows::department({.name = QStringLiteral("销售部")});
        const qint64 b = Rows::department({.name = QStringLiteral("销售部")});
        const auto year = [](int y) { return Rows::Columns{{QStringLiteral("Workyear"), y}}; };
        Rows::employee({.name = QStringLiteral("甲"), .branch = a, .sex = QStringLiteral("男"), .more = year(3)});
        Rows::employee({.name = QStringLiteral("乙"), .branch = b, .sex = QStringLiteral("男"), .more = year(10)});
        Rows::employee({.name = QStringLiteral("丙"), .branch = a, .sex = QStringLiteral("女"), .more = year(3)});
        Rows::employee({.name = QStringLiteral("丁"), .branch = 77, .sex = QStringLiteral("女")});
        Rows::employee({.name = QStringLiteral("戊"), .more = {{QStringLiteral("Marriage"), QStringLiteral("是")}}});
        Rows::employee({.name = QStringLiteral("己"), .status = 0, .sex = QStringLiteral("男")});
        // A status that is neither 0 nor current. This employee must stay out of all breakdowns
        // but the movement one.
        Rows::employee({.name = QStringLiteral("庚"), .status = 2, .sex = QStringLiteral("男")});
        frmReport3 w;
        QCOMPARE(w.chart().points.size(), 0);
        w.Opt[breakdown]->click();
        QVERIFY2(ui->messages.isEmpty(), qPrintable(ui->texts().join(QLatin1Char('|'))));
        QCOMPARE(w.chart().title, title);
        QStringList shown;
        for (const ReportChartPoint& p : w.chart().points)
            shown << p.label;
        QCOMPARE(shown, labels);
        QCOMPARE(w.M->chart()->title(), title);
        // value(0) gives a null pointer when the chart has no series, so the check below fails
        // cleanly instead of reading past an empty list.
        auto* pie = qobject_cast<QPieSeries*>(w.M->chart()->series().value(0));
        QVERIFY(pie);
        // Each point gets its slice, the one with an empty label included.
        QCOMPARE(pie->count(), labels.size());
    }

    void chartWindow()
    {
        Rows::employee({.name = QStringLiteral("甲"), .sex = QStringLiteral("男")});
        Rows::employee({.name = QStringLiteral("乙"), .sex = QStringLiteral("女"),
                        .more = {{QStringLiteral("Folk"), QStringLiteral("汉族")}}});
        frmReport3 w;
        QCOMPARE(w.windowTitle(), QStringLiteral("员工档案图例"));
        QVERIFY(w.Opt1_0->isChecked());
        // the options by index, shown in their own order
        const QStringList captions = {"性别", "民族", "籍贯", "职业状态", "部门", "职务",
                                      "职业等级", "婚否", "文化程度", "员工流动", "工龄"};
        for (int i = 0; i < captions.size(); ++i) {
            QCOMPARE(w.Opt[i]->objectName(), QStringLiteral("Opt_%1").arg(i));
            QCOMPARE(w.Opt[i]->text(), captions[i]);
            QVERIFY(!w.Opt[i]->isChecked());
        }
        // An option's index and its place on screen differ: Opt[7] is shown second and Opt[9]
        // last. The index selects the breakdown, so the two must not be mixed up.
        QCOMPARE(w.Frame1->layout()->itemAt(0)->widget(), w.Opt[0]);
        QCOMPARE(w.Frame1->layout()->itemAt(1)->widget(), w.Opt[7]);
        QCOMPARE(w.Frame1->layout()->itemAt(10)->widget(), w.Opt[9]);
        // fewer groups than before: nothing of the last breakdown stays
        w.Opt[0]->click();
        QCOMPARE(w.chart().points.size(), 2);
        w.Opt[1]->click();
        QCOMPARE(w.chart().points, QList<ReportChartPoint>({{" 1人  ", 1}, {"汉族 1人  ", 1}}));
        // the chart type redraws what is there, without a query
        Db::exec(QStringLiteral("Delete From Employee"));
        w.Opt1_1->click();
        auto* bars = qobject_cast<QBarSeries*>(w.M->chart()->series().value(0));
        QVERIFY(bars);
        // Each group is a bar set of its own, which is what allows the separate colours checked
        // below.
        QCOMPARE(bars->count(), 2);
        QCOMPARE(w.M->chart()->title(), QStringLiteral("民族图例"));
        // a head count is marked in whole people, each group in its own colour
        auto* axis = qobject_cast<QValueAxis*>(w.M->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->labelFormat(), QStringLiteral("%d"));
        // Both groups count 1 person. With marks closer than 1 apart, the "%d" format would print
        // the same whole number more than once.
        QCOMPARE(axis->tickInterval(), 1.0);
        QVERIFY(bars->barSets()[0]->color() != bars->barSets()[1]->color());
        // A new breakdown does query again. The Employee table is empty by now, so the points of
        // the last chart must go, and without a message.
        w.Opt[9]->click();
        QCOMPARE(w.chart().points.size(), 0);
        QVERIFY(ui->messages.isEmpty());
    }

    // the clerk's keys: the window opens on 性别, Space draws its chart, the
    // arrows step through the options in their order on screen, and Tab
    // goes from the chosen breakdown to the chosen chart type and back,
    // never to the chart
    void chartWindowKeys()
    {
        Rows::employee({.name = QStringLiteral("甲"), .sex = QStringLiteral("男"),
                        .more = {{QStringLiteral("Marriage"), QStringLiteral("是")}}});
        frmReport3 w;
        w.show();
        // Keys go to the focus widget, and there is none until the window is active, so the test
        // waits for that before pressing anything.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(Controls::focusName(), QStringLiteral("Opt_0"));
        // The focus widget is looked up at each press, so successive keys follow the focus as it
        // moves.
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        key(Qt::Key_Space);
        QVERIFY(w.Opt[0]->isChecked());
        QCOMPARE(w.M->chart()->title(), QStringLiteral("性别图例"));
        // An arrow key moves the focus and also checks the option it reaches, so the chart is
        // redrawn without Space.
        key(Qt::Key_Down);
        QCOMPARE(Controls::focusName(), QStringLiteral("Opt_7"));
        QVERIFY(w.Opt[7]->isChecked());
        QCOMPARE(w.M->chart()->title(), QStringLiteral("婚否图例"));
        key(Qt::Key_Up);
        QVERIFY(w.Opt[0]->isChecked());
        QCOMPARE(w.M->chart()->title(), QStringLiteral("性别图例"));
        // the walk ends a Tab further on, on 饼图形
        QCOMPARE(Controls::tabWalk(3), QStringList({"Opt_0", "Opt1_0", "Opt_0"}));
        // The focus is on the pie option after the walk, so Down moves within the chart types and
        // leaves the chosen breakdown alone.
        key(Qt::Key_Down);
        QVERIFY(w.Opt1_1->isChecked());
        QVERIFY(qobject_cast<QBarSeries*>(w.M->chart()->series().value(0)));
        QVERIFY(ui->messages.isEmpty());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it; without that the test slots have no meta-object code.
LARKSPAN_DB_TEST_MAIN(TestArchiveReport)
#include "test_archivereport.moc"
