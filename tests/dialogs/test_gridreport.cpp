// ShowGridReport: a list grid copied under a title line into the report
// sheet window, printed and saved from there.
#include "ReportTestSupport.h"
#include "TestSupport.h"

#include "common/GridModel.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"
#include "dialogs/mdlPrint.h"
#include "widgets/GridView.h"

#include <QApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using Fixture::RecordingUi;
using namespace Report;
using ReportTest::cellRef;

namespace {

// a register grid: 车牌, 金额 and a hidden record ID, newest first
void fillRegister(GridModel& m, int records, bool totals)
{
    m.setColumns({{QStringLiteral("车牌"), 1500}, {QStringLiteral("支出金额"), 1200}, {QStringLiteral("备注"), 3000}});
    QList<GridModel::Row> rows;
    for (int i = 0; i < records; ++i)
        rows.append({{QStringLiteral("京A%1").arg(10000 + i), QStringLiteral("%1.50").arg(i), QStringLiteral("备注%1").arg(i)},
                     QString::number(500 - i)});
    m.load(std::move(rows), totals ? std::optional<QStringList>(QStringList{QString(), QStringLiteral("123.00"), QString()})
                                   : std::nullopt);
}

} // namespace

class TestGridReport : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        UnitName = QStringLiteral("测试公司");
    }

    void sheetLayout_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("totals");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("gridRows");   // R: the header row included
        const int standard = GridModel::Standard;
        QTest::newRow("records") << 3 << false << standard << 4;
        QTest::newRow("records and 合计") << 3 << true << standard << 5;
        QTest::newRow("empty: one blank row") << 0 << false << standard << 2;
        QTest::newRow("only the header row") << 0 << false << int(GridModel::RunningNumber | GridModel::RecordId) << 1;
    }
    void sheetLayout()
    {
        QFETCH(int, records);
        QFETCH(bool, totals);
        QFETCH(int, options);
        QFETCH(int, gridRows);
        RecordingUi ui;
        ui.clock = QDateTime(QDate(2024, 5, 6), QTime(9, 30));
        GridModel m;
        fillRegister(m, records, totals);
        if (options != GridModel::Standard) {
            m.setColumns({{QStringLiteral("车牌"), 1500}, {QStringLiteral("支出金额"), 1200}, {QStringLiteral("备注"), 3000}},
                         GridModel::Options(options));
            m.load({});
        }
        QTableView M;
        SetupGridView(&M, &m);
        const GridReportSource src = GridSourceOf(&M);
        QCOMPARE(src.rows, gridRows);
        QCOMPARE(src.columns, 5);

        ReportSheet s;
        s.setText(1500, 120, QStringLiteral("earlier"));   // beyond the cleared block: stays
        s.setText(2, 2, QStringLiteral("earlier"));        // inside it: cleared
        BuildGridReport(s, src, QStringLiteral("车辆登记"));

        QCOMPARE(s.printHeader(), QStringLiteral("车辆登记2024-05-06"));
        QVERIFY(s.isEmpty(2, 2));
        QCOMPARE(s.text(1500, 120), QStringLiteral("earlier"));
        // the title line
        QCOMPARE(s.text(1, 4), QStringLiteral("测试公司 车辆登记"));
        const CellFormat& title = s.format(1, 4);
        QCOMPARE(title.fontName, QStringLiteral("宋体"));
        QCOMPARE(title.fontSize, 20.0);
        QVERIFY(title.bold);
        QCOMPARE(title.hAlign, HAlign::Center);
        QCOMPARE(title.vAlign, VAlign::Center);
        QVERIFY(!title.wrap);
        for (int c = 1; c <= 5; ++c)
            if (c != 4)
                QVERIFY(s.isEmpty(1, c));
        QCOMPARE(s.rowHeight(1), 600);
        QCOMPARE(s.rowHeight(2), 500);
        QCOMPARE(s.rowHeight(3), 700);
        for (int c = 1; c <= 5; ++c)
            QVERIFY(s.isEmpty(2, c));
        // header row
        const QStringList headers{QStringLiteral("ID"), QStringLiteral("车牌"), QStringLiteral("支出金额"), QStringLiteral("备注"), QString()};
        const int widths[] = {500, 1500, 1200, 3000, 0};
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(s.text(3, c), headers[c - 1]);
            QVERIFY(s.format(3, c).bold);
            QCOMPARE(s.format(3, c).fontName, QStringLiteral("宋体"));
            QCOMPARE(s.format(3, c).fontSize, 12.0);
            QCOMPARE(s.format(3, c).hAlign, HAlign::Center);
            QCOMPARE(s.colWidth(c), 3 * widths[c - 1]);
        }
        QCOMPARE(s.colWidthTwips(5), 0);   // the record ID neither shows nor prints
        // body: the grid's texts as shown, every cell framed
        for (int r = 1; r < gridRows; ++r)
            for (int c = 1; c <= 5; ++c) {
                QCOMPARE(s.text(r + 3, c), m.text(r - 1, c - 1));
                QVERIFY(!s.format(r + 3, c).bold);
                QCOMPARE(s.format(r + 3, c).fontSize, 12.0);
                QCOMPARE(s.format(r + 3, c).vAlign, VAlign::Center);
            }
        for (int r = 3; r <= gridRows + 2; ++r)
            for (int c = 1; c <= 5; ++c)
                for (Edge e : {EdgeLeft, EdgeRight, EdgeTop, EdgeBottom})
                    QCOMPARE(s.format(r, c).borders[e].style, LineStyle::Thin);
        QCOMPARE(s.format(gridRows + 3, 1).borders[EdgeTop].style, LineStyle::None);
        if (totals)
            QCOMPARE(s.text(gridRows + 2, 1), QStringLiteral("合计"));
        QCOMPARE(s.lastCol(), 120);
    }

    void anyTableView()
    {
        // a grid on another model, with the widths the user sees
        QStandardItemModel model(2, 3);
        model.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("姓名"), QString()});
        model.setItem(0, 1, new QStandardItem(QStringLiteral("张三")));
        model.setItem(1, 1, new QStandardItem(QStringLiteral("李四")));
        QTableView view;
        view.setModel(&model);
        view.setColumnWidth(1, 120);
        view.setColumnHidden(2, true);
        ReportSheet s;
        BuildGridReport(s, GridSourceOf(&view), QStringLiteral("员工"));
        QCOMPARE(s.text(3, 2), QStringLiteral("姓名"));
        QCOMPARE(s.text(5, 2), QStringLiteral("李四"));
        QCOMPARE(s.colWidth(2), 3 * 120 * 15);
        QCOMPARE(s.colWidth(3), 0);
    }

    void largeGridsAreWrittenInFull()
    {
        // more than 1000 rows and more than 100 columns
        GridModel m;
        QList<GridModel::Column> cols;
        for (int c = 0; c < 105; ++c)
            cols.append({QStringLiteral("列%1").arg(c), 600});
        m.setColumns(cols, GridModel::NoOptions);
        QList<GridModel::Row> rows;
        for (int r = 0; r < 1200; ++r) {
            QStringList cells;
            for (int c = 0; c < 105; ++c)
                cells << QStringLiteral("%1-%2").arg(r).arg(c);
            rows.append({cells, {}});
        }
        m.load(std::move(rows));
        ReportSheet s;
        BuildGridReport(s, GridSourceOf(m), QStringLiteral("大表"));
        QCOMPARE(s.lastRow(), 1203);   // the header in row 3, 1200 rows below it
        QCOMPARE(s.lastCol(), 105);
        QCOMPARE(s.text(1203, 105), QStringLiteral("1199-104"));
        QCOMPARE(s.format(1203, 105).borders[EdgeBottom].style, LineStyle::Thin);
    }

    // the whole road: 生成报表 shows the window; there the user prints and exports
    void showPrintAndExport()
    {
        RecordingUi ui;
        ui.clock = QDateTime(QDate(2024, 5, 6), QTime(9, 30));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const QString xlsx = dir.filePath(QStringLiteral("report.xlsx"));
        ui.printToPdf = pdf;
        ui.saveFiles.enqueue(xlsx);
        GridModel m;
        fillRegister(m, 130, true);
        QTableView M;
        SetupGridView(&M, &m);

        QString caption;
        bool firstSheetShown = false, secondSheetHidden = false;
        Fixture::onNextModal([&](QWidget* modal) {
            auto* w = qobject_cast<frmReport2*>(modal);
            if (!w) {
                modal->close();
                return;
            }
            caption = w->windowTitle();
            firstSheetShown = w->F1Book1->isVisible() && w->cmdPrint->isVisible() && w->cmdExcel->isVisible();
            secondSheetHidden = !w->F1Book2->isVisible() && !w->cmdPrint1->isVisible();
            w->cmdPrint->click();
            w->cmdExcel->click();
            w->cmdExit->click();
        });
        ShowGridReport(&M, QStringLiteral("车辆登记"));

        QCOMPARE(caption, QStringLiteral("数据报表"));
        QVERIFY(firstSheetShown);
        QVERIFY(secondSheetHidden);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("请准备好打印机和打印纸,按确定开始打印")});
        QCOMPARE(ui.fileDialogs.value(0).fileName, QStringLiteral("数据报表.xlsx"));

        // paper: the table over several pages, the header on each
        const int pages = ReportTest::pdfPageCount(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        for (int p = 1; p <= pages; ++p)
            QVERIFY2(ReportTest::pdfText(pdf, p).contains(QStringLiteral("车辆登记2024-05-06")), qPrintable(QString::number(p)));
        const QString first = ReportTest::pdfText(pdf, 1);
        QVERIFY(first.contains(QStringLiteral("测试公司 车辆登记")));
        QVERIFY(first.contains(QStringLiteral("支出金额")));
        QVERIFY(first.contains(QStringLiteral("京A10000")));
        QVERIFY(!first.contains(QStringLiteral("500")));   // the hidden record ID
        QVERIFY(ReportTest::pdfText(pdf, pages).contains(QStringLiteral("合计")));

        // the workbook: same cells, fonts and lines
        QCOMPARE(ui.opened, QStringList{xlsx});
        const ReportTest::XlsxBook b = ReportTest::readXlsx(xlsx);
        QVERIFY(b.ok);
        QCOMPARE(b.values.value(QStringLiteral("D1")), QStringLiteral("测试公司 车辆登记"));
        QCOMPARE(b.fontAt(QStringLiteral("D1")).name, QStringLiteral("宋体"));
        QCOMPARE(b.fontAt(QStringLiteral("D1")).size, 20.0);
        QVERIFY(b.fontAt(QStringLiteral("D1")).bold);
        QCOMPARE(b.values.value(QStringLiteral("B3")), QStringLiteral("车牌"));
        QVERIFY(b.fontAt(QStringLiteral("B3")).bold);
        QCOMPARE(b.fontAt(QStringLiteral("B3")).size, 12.0);
        QCOMPARE(b.values.value(QStringLiteral("A4")), QStringLiteral("1"));
        QCOMPARE(b.values.value(QStringLiteral("B4")), QStringLiteral("京A10000"));
        QCOMPARE(b.values.value(QStringLiteral("C4")), QStringLiteral("0.50"));
        QCOMPARE(b.values.value(QStringLiteral("E4")), QStringLiteral("500"));
        QCOMPARE(b.values.value(QStringLiteral("A134")), QStringLiteral("合计"));
        QCOMPARE(b.values.value(QStringLiteral("C134")), QStringLiteral("123.00"));
        QVERIFY(!b.fontAt(QStringLiteral("B4")).bold);
        for (const QString& ref : {QStringLiteral("A3"), QStringLiteral("E3"), QStringLiteral("C70"), QStringLiteral("E134")}) {
            const ReportTest::XlsxBorder br = b.borderAt(ref);
            QVERIFY2(br.left == QLatin1String("thin") && br.right == QLatin1String("thin") && br.top == QLatin1String("thin") &&
                         br.bottom == QLatin1String("thin"),
                     qPrintable(ref));
        }
        QCOMPARE(b.rowHeights.value(1), 30.0);
        QCOMPARE(b.rowHeights.value(2), 25.0);
        QCOMPARE(b.rowHeights.value(3), 35.0);
        QVERIFY(b.hiddenCols.contains(5));
        // columns keep the grid's proportions (1500 : 3000)
        QVERIFY(qAbs(b.colWidths.value(4) / b.colWidths.value(2) - 2.0) < 0.05);
        QCOMPARE(b.header, QStringLiteral("&C车辆登记2024-05-06"));
    }
};

QTEST_MAIN(TestGridReport)
#include "test_gridreport.moc"
