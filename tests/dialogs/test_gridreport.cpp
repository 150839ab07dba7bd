// ShowGridReport: a list grid copied under a title line into the report
// sheet window, printed and saved from there.
#include "ReadBack.h"
#include "TestSupport.h"
#include "TextRecorder.h"

#include "common/FreeAside.h"
#include "common/GridModel.h"
#include "common/mdlVariable.h"
#include "dialogs/QueryReportSheet.h"
#include "dialogs/ReportSheetPrinter.h"
#include "dialogs/ReportSheetRender.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/ReportSheetXlsx.h"
#include "dialogs/frmReport2.h"
#include "dialogs/mdlPrint.h"
#include "widgets/GridView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using Fixture::OnReport;
using Fixture::ProgressCanceller;
using Fixture::RecordingUi;
using namespace Report;
using ReadBack::cellRef;

namespace {

// a register grid: 车牌, 金额 and a hidden record ID, newest first
void fillRegister(GridModel& m, int records, bool totals)
{
    m.setColumns({{QStringLiteral("车牌"), 1500},
                  {QStringLiteral("支出金额"), 1200, GridModel::Kind::Money},
                  {QStringLiteral("备注"), 3000}});
    QList<GridModel::Row> rows;
    for (int i = 0; i < records; ++i)
        rows.append({{QStringLiteral("京A%1").arg(10000 + i), QStringLiteral("%1.50").arg(i), QStringLiteral("备注%1").arg(i)},
                     QString::number(500 - i)});
    m.load(std::move(rows), totals ? std::optional<QStringList>(QStringList{QString(), QStringLiteral("123.00"), QString()})
                                   : std::nullopt);
}

// a work list: 部门, 工作, 日期, 金额 (money) and its 合计; the printed line of
// each record is appended to `lines` ("1 财务部门 会计工作 2024-01-01 7.01")
void fillWorkList(GridModel& m, int records, QStringList* lines = nullptr)
{
    static const char* const departments[] = {"财务部门", "总经理办公室", "人事部门", "信息技术部", "后勤保障部"};
    static const char* const jobs[] = {"会计工作", "出纳工作", "门卫值班", "车辆调度", "资料归档", "长期借用"};
    m.setColumns({{QStringLiteral("部门"), 1800},
                  {QStringLiteral("工作"), 1500},
                  {QStringLiteral("日期"), 1500},
                  {QStringLiteral("金额"), 1500, GridModel::Kind::Money}});
    QList<GridModel::Row> rows;
    rows.reserve(records);
    qint64 cents = 0;
    for (int i = 0; i < records; ++i) {
        const qint64 amount = qint64(i) * 701 % 10000000 + 1;
        cents += amount;
        const QStringList cells{QString::fromUtf8(departments[i % 5]), QString::fromUtf8(jobs[i % 6]),
                                QDate(2024, 1, 1).addDays(i % 366).toString(QStringLiteral("yyyy-MM-dd")),
                                QStringLiteral("%1.%2").arg(amount / 100).arg(amount % 100, 2, 10, QLatin1Char('0'))};
        if (lines)
            lines->append(QString::number(i + 1) + QLatin1Char(' ') + cells.join(QLatin1Char(' ')));
        rows.append({cells, QString::number(i + 1)});
    }
    const QString total = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    if (lines)
        lines->append(QStringLiteral("合计 ") + total);
    m.load(std::move(rows), QStringList{QString(), QString(), QString(), total});
}

// the grid copied into the sheet under the title and saved in the folder,
// read back
ReadBack::XlsxBook exported(ReportSheet& s, const GridModel& m, const QString& title, const QTemporaryDir& dir)
{
    BuildGridReport(s, GridSourceOf(m), title);
    const QString path = dir.filePath(title + QStringLiteral(".xlsx"));
    if (writeXlsx(s, path) != Outcome::Done)
        return {};
    return ReadBack::readXlsx(path);
}

// a grid of many empty rows that holds nothing
class TallModel : public QAbstractTableModel {
public:
    explicit TallModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& = {}) const override { return m_rows; }
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    QVariant data(const QModelIndex&, int) const override { return {}; }

private:
    int m_rows;
};

// a list whose every cell takes a while to read, as if its rows were long
class SlowModel : public QAbstractTableModel {
public:
    SlowModel(int rows, qint64 cellNs) : m_rows(rows), m_cellNs(cellNs) {}
    int rowCount(const QModelIndex& = {}) const override { return m_rows; }
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        QElapsedTimer spent;
        spent.start();
        while (spent.nsecsElapsed() < m_cellNs) {
        }
        if (read)
            read();
        return QStringLiteral("第%1行").arg(index.row() + 1);
    }
    std::function<void()> read;

private:
    int m_rows;
    qint64 m_cellNs;
};

} // namespace

class TestGridReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallSheetFonts(); }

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
        // 序号 and 车牌 repeated on the pages a wide list is cut across onto
        QCOMPARE(s.printSettings().titleFirstCol, 1);
        QCOMPARE(s.printSettings().titleLastCol, 2);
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
        // and in the workbook: a title of Chinese alone needs no more there
        QCOMPARE(s.xlsxRowHeight(1), 600);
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
                QCOMPARE(s.displayText(r + 3, c), m.text(r - 1, c - 1));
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
        // the workbook shows it alike
        QCOMPARE(ReadBack::savedSheetDifferences(s), QString());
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
        QCOMPARE(ui.fileDialogs.value(0).fileName, QString());

        // paper: the table over several pages, the header on each
        const int pages = ReadBack::pdfPageCount(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        for (int p = 1; p <= pages; ++p)
            QVERIFY2(ReadBack::pdfText(pdf, p).contains(QStringLiteral("车辆登记2024-05-06")), qPrintable(QString::number(p)));
        const QString first = ReadBack::pdfText(pdf, 1);
        QVERIFY(first.contains(QStringLiteral("测试公司 车辆登记")));
        QVERIFY(first.contains(QStringLiteral("支出金额")));
        QVERIFY(first.contains(QStringLiteral("京A10000")));
        QVERIFY(!first.contains(QStringLiteral("500")));   // the hidden record ID
        QVERIFY(ReadBack::pdfText(pdf, pages).contains(QStringLiteral("合计")));

        // the workbook: same cells, fonts and lines
        QCOMPARE(ui.opened, QStringList{xlsx});
        const ReadBack::XlsxBook b = ReadBack::readXlsx(xlsx);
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
        QCOMPARE(b.values.value(QStringLiteral("C4")).toDouble(), 0.5);
        QCOMPARE(b.types.value(QStringLiteral("C4")), QStringLiteral("n"));
        QCOMPARE(b.numFmtAt(QStringLiteral("C4")), QStringLiteral("0.00"));
        QCOMPARE(b.values.value(QStringLiteral("E4")), QStringLiteral("500"));
        QVERIFY(b.types.value(QStringLiteral("E4")) != QLatin1String("n"));   // the record ID stays text
        QCOMPARE(b.values.value(QStringLiteral("A134")), QStringLiteral("合计"));
        QCOMPARE(b.values.value(QStringLiteral("C134")).toDouble(), 123.0);
        QCOMPARE(b.types.value(QStringLiteral("C134")), QStringLiteral("n"));
        // rows as high as they print, 宋体 12 rows of 15 points, or a little
        // higher where a spreadsheet's fonts need it
        QVERIFY2(b.rowHeightAt(4) >= 15.0 && b.rowHeightAt(4) <= 20.0, qPrintable(QString::number(b.rowHeightAt(4))));
        QCOMPARE(b.rowHeightAt(134), b.rowHeightAt(4));
        QVERIFY(!b.fontAt(QStringLiteral("B4")).bold);
        for (const QString& ref : {QStringLiteral("A3"), QStringLiteral("E3"), QStringLiteral("C70"), QStringLiteral("E134")}) {
            const ReadBack::XlsxBorder br = b.borderAt(ref);
            QVERIFY2(br.left == QLatin1String("thin") && br.right == QLatin1String("thin") && br.top == QLatin1String("thin") &&
                         br.bottom == QLatin1String("thin"),
                     qPrintable(ref));
        }
        // the title's row as high as a spreadsheet's 宋体 20 needs, at the least 30 points
        QVERIFY2(b.rowHeights.value(1) >= 30.0 && b.rowHeights.value(1) <= 32.0, qPrintable(QString::number(b.rowHeights.value(1))));
        QCOMPARE(b.rowHeights.value(2), 25.0);
        QCOMPARE(b.rowHeights.value(3), 35.0);
        QVERIFY(b.hiddenCols.contains(5));
        // columns keep the grid's proportions (1500 : 3000)
        QVERIFY(qAbs(b.colWidths.value(4) / b.colWidths.value(2) - 2.0) < 0.05);
        QCOMPARE(b.header, QStringLiteral("&C车辆登记2024-05-06"));
    }

    // no value is cut: a column widens to its widest value up to a limit,
    // beyond which its values wrap and their rows grow; a memo of two lines
    // shows both; on the screen and on paper alike
    void valuesShowWhole()
    {
        const QString vin = QStringLiteral("LSVCC6A47PN123456");
        const QString room = QStringLiteral("宝安区西乡街道碧海花园3栋1502室");
        const QStringList memo{QStringLiteral("年检已过"), QStringLiteral("保险下月到期")};
        QString longMemo;
        for (int i = 1; i <= 12; ++i)
            longMemo += QStringLiteral("第%1次保养正常").arg(i);
        GridModel m;
        m.setColumns({{QStringLiteral("车牌"), 900},
                      {QStringLiteral("车架号"), 900},
                      {QStringLiteral("宿舍号"), 900},
                      {QStringLiteral("备注"), 900}});
        m.load({{{QStringLiteral("粤B12345"), vin, room, memo.join(QLatin1Char('\n'))}, QStringLiteral("1")},
                {{QStringLiteral("粤B54321"), QStringLiteral("LFV2A21K8M3000001"), QStringLiteral("福田区"), longMemo},
                 QStringLiteral("2")}});
        ReportSheetView view;
        ReportSheet& s = view.sheet();
        BuildGridReport(s, GridSourceOf(m), QStringLiteral("车辆登记"));
        const QStringList values{vin, room, memo[0], memo[1], longMemo, QStringLiteral("LFV2A21K8M3000001")};
        // the memo that is longer than a column may be wide wraps, its row grown
        QCOMPARE(s.colWidthTwips(5), 20 * 240);
        QVERIFY(s.rowHeight(5) > 3 * 300);
        QVERIFY(s.rowHeight(4) > 300);   // the memo's two lines

        // the screen: the view as large as the sheet
        const SheetLayout layout(s, s.lastRow(), s.lastCol());
        view.resize(int(layout.width() / 15) + 40, int(layout.height() / 15) + 40);
        view.show();
        TextRecorder screen(view.size(), 96);
        view.render(&screen);
        QCOMPARE(screen.cut(), QStringList{});
        for (const QString& v : values)
            QVERIFY2(screen.shown().contains(v), qPrintable(v));

        // paper
        const auto paper = TextRecorder::a4(printsLandscape(s));
        QPainter painter(paper.get());
        paintPages(s, painter, Paper{paper->size(), 1200, [&paper]() { ++paper->page; }});
        painter.end();
        QCOMPARE(paper->cut(), QStringList{});
        for (const QString& v : values)
            QVERIFY2(paper->shown().contains(v), qPrintable(v));
    }

    // the copy measures its rows' heights for their wrapped values on its own
    // progress, a few hundred rows at a time, so that the sheet then shows
    // (and prints and saves) without measuring any of them
    // a cell of two lines in a list's copy (宋体) has its lines apart and room
    // above the first, as much as a query report's cell of two lines has
    void linesStandApart()
    {
        const QStringList memo{QStringLiteral("年检已过"), QStringLiteral("保险下月到期")};
        GridModel m;
        m.setColumns({{QStringLiteral("备注"), 900}});
        m.load({{{memo.join(QLatin1Char('\n'))}, QStringLiteral("1")}});
        ReportSheet copy;
        BuildGridReport(copy, GridSourceOf(m), QStringLiteral("车辆登记"));
        QueryReportLayout layout;
        layout.caption = QStringLiteral("车辆查询");
        layout.columns = {{QStringLiteral("备注"), 6000}};
        layout.timeColumn = 2;
        ReportSheet query;
        QueryReportWriter writer(query, layout);
        writer.begin();
        writer.addRecord({memo.join(QLatin1Char('\n'))});
        writer.finish(QString(), QDate(2024, 5, 6));
        // the gap between the two lines and above the first, on the screen and on paper
        struct Room {
            double between = 0, above = 0;
        };
        const auto room = [&memo](const ReportSheet& s, double scale) {
            const SheetLayout l(s, s.lastRow(), s.lastCol());
            TextRecorder device(QSizeF(double(l.width()) * scale + 10, double(l.height()) * scale + 10), scale * 1440);
            QPainter p(&device);
            paintCells(p, s, l, {1, 1, s.lastRow(), s.lastCol()}, QPointF(0, 0), scale, false);
            p.end();
            QList<QRectF> lines;
            for (const TextRecorder::Run& r : device.runs)
                if (memo.contains(r.text))
                    lines << r.rect;
            if (lines.size() != 2)
                return Room{-1e9, -1e9};
            return Room{(lines[1].top() - lines[0].bottom()) / scale, (lines[0].top() - double(l.rowTop(4)) * scale) / scale};
        };
        for (double scale : {1.0 / 15, 1200.0 / 1440}) {
            const Room copied = room(copy, scale), queried = room(query, scale);
            QVERIFY2(queried.between > 0 && queried.above > 0, qPrintable(QString::number(scale)));
            QVERIFY2(copied.between >= queried.between,
                     qPrintable(QStringLiteral("%1 < %2 at %3").arg(copied.between).arg(queried.between).arg(scale)));
            QVERIFY2(copied.above >= queried.above,
                     qPrintable(QStringLiteral("%1 < %2 at %3").arg(copied.above).arg(queried.above).arg(scale)));
        }
    }

    // the rows of a long list, all read for its report, are kept aside when
    // its grid goes, so that closing the list does not wait for them, and
    // freed on the program's own thread between its events: no other thread
    // frees them while the program allocates
    void longListFreedAside()
    {
        FreeWaiting(RowsWaitingToBeFreed());
        QThreadPool::globalInstance()->waitForDone();
        QString cell;
        {
            GridModel m;
            fillWorkList(m, 20000);
            cell = m.text(100, 1);
            QVERIFY(!cell.isDetached());
        }
        QVERIFY(!cell.isDetached());
        QCOMPARE(RowsWaitingToBeFreed(), qsizetype(20000));
        QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        QTRY_VERIFY(cell.isDetached());
        QCOMPARE(RowsWaitingToBeFreed(), qsizetype(0));
    }

    // a copy with no rows to read first (the second report of a list whose
    // rows are held) that runs a fifth of a second, ending before the half
    // second after which other work shows its dialog: its progress shows
    // and the program serves its events while it runs
    void copyShowsItsProgressSoon()
    {
        FreeWaiting(RowsWaitingToBeFreed());
        SlowModel model(2048, 50000);
        QTableView grid;
        grid.setModel(&model);
        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(5);
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start();
        // the dialog seen, and the timer's ticks, from the first cell read to the last
        bool shown = false;
        int firstTicks = -1, lastTicks = -1;
        model.read = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
                    shown = true;
            if (firstTicks < 0)
                firstTicks = ticks;
            lastTicks = ticks;
        };
        OnReport onReport([](frmReport2* w) { w->close(); });
        ShowGridReport(&grid, QStringLiteral("工作记录"));
        QVERIFY(onReport.shown);
        QVERIFY(shown);
        QVERIFY2(lastTicks > firstTicks, qPrintable(QStringLiteral("%1 %2").arg(firstTicks).arg(lastTicks)));
    }

    // what waits is freed a few milliseconds at a time between the
    // program's events, however long its rows take to free: rows of a
    // fiftieth of a millisecond each go a few hundred in a slice
    void slowRowsAreFreedInShortSlices()
    {
        FreeWaiting(RowsWaitingToBeFreed());
        struct SlowRow {
            ~SlowRow()
            {
                QElapsedTimer spent;
                spent.start();
                while (spent.nsecsElapsed() < 20000) {
                }
            }
        };
        {
            std::vector<SlowRow> rows(static_cast<size_t>(kFreedAside));
            FreeAside(rows, kFreedAside);
        }
        QCOMPARE(RowsWaitingToBeFreed(), kFreedAside);
        QCoreApplication::processEvents();
        const qsizetype freed = kFreedAside - RowsWaitingToBeFreed();
        FreeWaiting(RowsWaitingToBeFreed());
        QVERIFY2(freed > 0 && freed <= 1024, qPrintable(QString::number(freed)));
    }

    // what a slice frees is done with in the slice: glibc keeps small freed
    // blocks in its fast bins and coalesces them all at its next request of
    // a kilobyte or more, so a closed list's millions of texts would stall
    // whatever event asks for one. While rows wait none of their blocks stay
    // there; once nothing waits, small blocks freed go there again
    void aSliceLeavesNoBlocksForALaterRequest()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("glibc's own allocator and its fast bins");
#else
        FreeWaiting(RowsWaitingToBeFreed());
        {
            GridModel m;
            fillWorkList(m, 20000);
        }
        QCOMPARE(RowsWaitingToBeFreed(), qsizetype(20000));
        const size_t before = mallinfo2().fsmblks;
        FreeWaiting();
        QVERIFY(RowsWaitingToBeFreed() > 0 && RowsWaitingToBeFreed() < 20000);
        QVERIFY2(mallinfo2().fsmblks <= before,
                 qPrintable(QStringLiteral("%1 bytes of freed rows left in the fast bins").arg(mallinfo2().fsmblks - before)));
        FreeWaiting(RowsWaitingToBeFreed());
        QCOMPARE(RowsWaitingToBeFreed(), qsizetype(0));
        std::vector<QString> texts;
        for (int i = 0; i < 1000; ++i)
            texts.push_back(QString::number(i));
        const size_t after = mallinfo2().fsmblks;
        texts.clear();   // the texts go, their vector's block stays
        QVERIFY(mallinfo2().fsmblks > after);
#endif
    }

    void rowsAreMeasuredWithTheCopy()
    {
        GridModel m;
        fillWorkList(m, 3000);
        ReportSheetView view;
        view.resize(600, 400);
        ReportSheet& s = view.sheet();
        struct Step {
            qint64 done, total, measured;
        };
        QList<Step> steps;
        QVERIFY(BuildGridReport(s, GridSourceOf(m), QStringLiteral("工作记录"), [&](qint64 done, qint64 total) {
            steps.append({done, total, s.rowMeasures()});
            return true;
        }));
        const qint64 measured = s.rowMeasures();
        QVERIFY(measured >= s.lastRow());
        QVERIFY(!steps.isEmpty());
        for (const Step& step : steps)
            QCOMPARE(step.total, steps.front().total);
        QCOMPARE(steps.back().done, steps.back().total);
        QCOMPARE(steps.back().measured, measured);
        QVERIFY(std::any_of(steps.begin(), steps.end(),
                            [measured](const Step& step) { return step.measured > 0 && step.measured < measured; }));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.viewport()->grab().isNull());
        QCOMPARE(s.rowMeasures(), measured);
    }

    // what the copy makes of a cell: a text, or a number showing the same
    void numbersAndMoney_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<QString>("format");
        const int text = int(GridModel::Kind::Text), number = int(GridModel::Kind::Number), money = int(GridModel::Kind::Money);
        QTest::newRow("money") << money << "1234.50" << true << "0.00";
        QTest::newRow("money negative") << money << "-3.05" << true << "0.00";
        QTest::newRow("money zero") << money << "0.00" << true << "0.00";
        QTest::newRow("money of fourteen digits") << money << "987654321098.37" << true << "0.00";
        QTest::newRow("money under one") << money << "-0.07" << true << "0.00";
        QTest::newRow("number of one decimal") << number << "0.1" << true << "0.0";
        QTest::newRow("money of one decimal") << money << "12.5" << true << "0.0";
        QTest::newRow("money blank") << money << "" << false << "";
        QTest::newRow("money words") << money << "合计" << false << "";
        QTest::newRow("whole number") << number << "3" << true << "0";
        QTest::newRow("number with decimals") << number << "2.50" << true << "0.00";
        QTest::newRow("number with a unit") << number << "3 台" << false << "";
        QTest::newRow("number in exponent form") << number << "1e5" << true << "\"1e5\";\"1e5\"";
        QTest::newRow("number with leading zeros") << number << "007" << true << "000";
        QTest::newRow("distance with leading zeros") << number << "0012.50" << true << "0000.00";
        QTest::newRow("number under one without its zero") << number << ".5" << true << "#.0";
        QTest::newRow("number with a plus and blanks") << number << " +3.50 " << true << "\" +\"0.00\" \"";
        QTest::newRow("negative number after a blank") << number << " -2" << true << "\" \"0;\" -\"0";
        QTest::newRow("number ending in its point") << number << "12." << true << "\"12.\";\"12.\"";
        QTest::newRow("code") << text << "0012" << false << "";
        QTest::newRow("identity number") << text << "110101199001011234" << false << "";
        QTest::newRow("account number") << text << "6222021234567890123" << false << "";
        QTest::newRow("amount in a text column") << text << "1234.50" << false << "";
    }
    void numbersAndMoney()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(QString, format);
        GridModel m;
        m.setColumns({{QStringLiteral("值"), 1500, GridModel::Kind(kind)}});
        m.load({{{text}, QStringLiteral("1")}});
        QCOMPARE(int(m.columnKind(1)), kind);
        ReportSheet s;
        BuildGridReport(s, GridSourceOf(m), QStringLiteral("表"));
        QCOMPARE(s.isNumber(4, 2), number);
        QCOMPARE(s.displayText(4, 2), text);   // as the grid shows it
        if (number) {
            QCOMPARE(s.number(4, 2), text.toDouble());
            QCOMPARE(s.format(4, 2).numberFormat, format);
        }
        QVERIFY(s.isNumber(4, 1));             // the running number
        QVERIFY(!s.isNumber(4, 3));            // the record ID
    }

    // a spreadsheet's sum of a totalled column agrees with the 合计 row: each
    // value the 合计 counts as a number is one, showing the same text; texts
    // with a unit stay texts (the 合计 counts their leading number)
    void totalAgreesWithItsColumn()
    {
        QTemporaryDir dir;
        const QStringList distances{"0012", "12.5", "1e2", " 7", "+3", "86", "3.5 km", "abc", ""};
        GridTotals totals({{0, GridTotals::Leading}}, 1);
        QList<GridModel::Row> rows;
        for (const QString& d : distances) {
            totals.add({d});
            rows.append({{d}, QString::number(rows.size() + 1)});
        }
        GridModel m;
        m.setColumns({{QStringLiteral("公里数"), 1000, GridModel::Kind::Number}});
        m.load(rows, totals.texts());
        ReportSheet s;
        const ReadBack::XlsxBook b = exported(s, m, QStringLiteral("出车记录"), dir);
        QVERIFY(b.ok);
        double sum = 0;
        QStringList texts;
        for (int r = 4; r < 4 + distances.size(); ++r) {
            QCOMPARE(s.displayText(r, 2), distances[r - 4]);   // shown as the grid shows it
            if (b.types.value(cellRef(r, 2)) == QLatin1String("n"))
                sum += b.values.value(cellRef(r, 2)).toDouble();
            else if (b.values.contains(cellRef(r, 2)))
                texts << b.values.value(cellRef(r, 2));
        }
        QCOMPARE(texts, QStringList({"3.5 km", "abc"}));
        const int totalRow = 4 + int(distances.size());
        QCOMPARE(s.displayText(totalRow, 2), QStringLiteral("224"));
        QCOMPARE(sum + 3.5, 224.0);
    }

    // an exported list sums in a spreadsheet: amounts are numbers, codes text
    void exportedAmountsAreNumbers()
    {
        QTemporaryDir dir;
        GridModel m;
        m.setColumns({{QStringLiteral("资产编号"), 1200},
                      {QStringLiteral("身份证号"), 2400},
                      {QStringLiteral("数量"), 800, GridModel::Kind::Number},
                      {QStringLiteral("金额"), 1200, GridModel::Kind::Money}});
        m.load({{{QStringLiteral("0012"), QStringLiteral("110101199001011234"), QStringLiteral("2"), QStringLiteral("1500.25")}, "7"},
                {{QStringLiteral("0013"), QStringLiteral("11010119900101123X"), QStringLiteral("1"), QStringLiteral("99.75")}, "8"}},
               QStringList{QString(), QString(), QStringLiteral("3"), QStringLiteral("1600.00")});
        ReportSheet s;
        const ReadBack::XlsxBook b = exported(s, m, QStringLiteral("资产"), dir);
        QVERIFY(b.ok);
        double sum = 0;
        for (int r = 4; r <= 5; ++r) {
            QVERIFY(b.types.value(cellRef(r, 2)) != QLatin1String("n"));
            QVERIFY(b.types.value(cellRef(r, 3)) != QLatin1String("n"));
            QCOMPARE(b.types.value(cellRef(r, 4)), QStringLiteral("n"));
            QCOMPARE(b.types.value(cellRef(r, 5)), QStringLiteral("n"));
            QCOMPARE(b.numFmtAt(cellRef(r, 5)), QStringLiteral("0.00"));
            sum += b.values.value(cellRef(r, 5)).toDouble();
        }
        QCOMPARE(b.values.value(QStringLiteral("B4")), QStringLiteral("0012"));
        QCOMPARE(b.values.value(QStringLiteral("C4")), QStringLiteral("110101199001011234"));
        QVERIFY(b.types.value(QStringLiteral("A6")) != QLatin1String("n"));   // 合计
        QCOMPARE(b.values.value(QStringLiteral("E6")).toDouble(), 1600.0);
        QCOMPARE(sum, 1600.0);
    }

    void tooLargeGridsAreRefused_data()
    {
        QTest::addColumn<int>("gridRows");   // without the header row
        QTest::addColumn<bool>("fits");
        QTest::newRow("as many as a sheet holds") << kMaxGridReportRows << true;
        QTest::newRow("one more") << kMaxGridReportRows + 1 << false;
    }
    void tooLargeGridsAreRefused()
    {
        QFETCH(int, gridRows);
        QFETCH(bool, fits);
        RecordingUi ui;
        TallModel model(gridRows);
        QTableView view;
        view.setModel(&model);
        const GridReportSource src = GridSourceOf(&view);
        QCOMPARE(GridReportFits(src), fits);
        // the last row of the report is the sheet's last row
        QCOMPARE(src.rows + 2 <= kMaxRows, fits);
        if (fits)
            return;
        ReportSheet s;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, BuildGridReport(s, src, QStringLiteral("大表")));
        QCOMPARE(s.lastRow(), 0);   // nothing written
        OnReport onReport([](frmReport2* w) { w->close(); });
        ShowGridReport(&view, QStringLiteral("大表"));
        QVERIFY(!onReport.shown);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QStringLiteral("列表共有1048574行,超过报表最多能容纳的1048573行,不能生成报表"));
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Exclamation);
    }

    // a list wider than a portrait page prints on landscape paper: every
    // column on each page, and the 合计 row on the last page with the last
    // records
    void wideListsPrintToThePageWidth_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("pages");
        // cut across, 20 records filled the first page and their last column
        // took a page of its own
        QTest::newRow("one page") << 20 << 1;
        QTest::newRow("five pages") << 130 << 5;
    }
    void wideListsPrintToThePageWidth()
    {
        QFETCH(int, records);
        QFETCH(int, pages);
        RecordingUi ui;
        QTemporaryDir dir;
        ui.printToPdf = dir.filePath(QStringLiteral("list.pdf"));
        GridModel m;
        m.setColumns({{QStringLiteral("资产编号"), 1500},
                      {QStringLiteral("资产名称"), 2000},
                      {QStringLiteral("规格型号"), 1500},
                      {QStringLiteral("使用部门"), 1200},
                      {QStringLiteral("备注说明"), 3000}});
        QList<GridModel::Row> rows;
        for (int i = 0; i < records; ++i)
            rows.append({{QStringLiteral("ZC%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("电脑"), QStringLiteral("X1"),
                          QStringLiteral("财务部"), QStringLiteral("备注%1").arg(i)},
                         QString::number(i)});
        m.load(std::move(rows), QStringList{QString(), QString(), QString(), QString(), QString()});
        OnReport onReport([](frmReport2* w) {
            w->cmdPrint->click();
            w->cmdExit->click();
        });
        ShowGridReport(m, QStringLiteral("资产清单"));
        QCOMPARE(ReadBack::pdfPageSize(ui.printToPdf), QStringLiteral("842 x 595"));
        QCOMPARE(ReadBack::pdfPageCount(ui.printToPdf), pages);
        for (int p = 1; p <= pages; ++p)
            QVERIFY2(ReadBack::pdfText(ui.printToPdf, p).contains(QStringLiteral("备注")), qPrintable(QString::number(p)));
        QVERIFY(ReadBack::pdfText(ui.printToPdf, 1).contains(QStringLiteral("备注说明")));
        const QString last = ReadBack::pdfText(ui.printToPdf, pages);
        QVERIFY(last.contains(QStringLiteral("合计")));
        QVERIFY(last.contains(QStringLiteral("ZC%1").arg(records - 1, 4, 10, QLatin1Char('0'))));
    }

    // pdftotext gives back every printed row exactly
    void printedRowsComeBackExactly()
    {
        RecordingUi ui;
        QTemporaryDir dir;
        ui.printToPdf = dir.filePath(QStringLiteral("work.pdf"));
        GridModel m;
        QStringList lines;
        fillWorkList(m, 2000, &lines);
        OnReport onReport([](frmReport2* w) {
            w->cmdPrint->click();
            w->cmdExit->click();
        });
        ShowGridReport(m, QStringLiteral("工作记录"));
        QSet<QString> printed;
        for (const QString& line : ReadBack::pdfLayoutText(ui.printToPdf).split(QLatin1Char('\n')))
            printed.insert(line.simplified());
        QStringList missing;
        for (const QString& line : std::as_const(lines))
            if (!printed.contains(line))
                missing << line;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 of %2 rows not printed exactly, e.g. %3")
                                                   .arg(missing.size()).arg(lines.size()).arg(missing.mid(0, 3).join(QStringLiteral(" | ")))));
        QVERIFY(printed.contains(QStringLiteral("ID 部门 工作 日期 金额")));
    }

    // a 100,000-row report: its copy, print and export each show a progress
    // dialog whose 取消 stops the work
    void largeReportWorkCanBeCancelled()
    {
        RecordingUi ui;
        QTemporaryDir dir;
        ui.printToPdf = dir.filePath(QStringLiteral("large.pdf"));
        const QString xlsx = dir.filePath(QStringLiteral("large.xlsx"));
        ui.saveFiles.enqueue(xlsx);
        GridModel m;
        fillWorkList(m, 100000);

        // the copy cancelled: no window
        {
            OnReport onReport([](frmReport2* w) { w->close(); });
            ProgressCanceller canceller;
            ShowGridReport(m, QStringLiteral("工作记录"));
            QCOMPARE(canceller.said, QStringList{QStringLiteral("正在生成报表...|取消")});
            QTest::qWait(50);
            QVERIFY(!onReport.shown);
        }

        // the copy runs through; the print and the export are cancelled
        QStringList said;
        int lastRow = 0;
        OnReport onReport([&](frmReport2* w) {
            lastRow = w->F1Book1->sheet().lastRow();
            ProgressCanceller canceller;
            w->cmdPrint->click();
            w->cmdExcel->click();
            said = canceller.said;
            w->cmdExit->click();
        });
        ShowGridReport(m, QStringLiteral("工作记录"));
        QCOMPARE(lastRow, 100000 + 4);
        QCOMPARE(ui.texts(), (QStringList{QStringLiteral("请准备好打印机和打印纸,按确定开始打印")}));
        QCOMPARE(said, (QStringList{QStringLiteral("正在打印...|取消"), QStringLiteral("正在导出Excel文件...|取消")}));
        // no printed file, no workbook, nothing opened, nothing said but the
        // print question
        QVERIFY(!QFile::exists(xlsx));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QVERIFY(ui.opened.isEmpty());
    }
};

QTEST_MAIN(TestGridReport)
#include "test_gridreport.moc"
