// The report sheet through its interface: cells, formats, ranges, sizes,
// pagination, printing to PDF and saving as .xlsx.
#include "ReadBack.h"
#include "TestSupport.h"
#include "TextRecorder.h"

#include "common/FreeAside.h"
#include "common/GridModel.h"
#include "dialogs/QueryReportSheet.h"
#include "dialogs/ReportSheet.h"
#include "dialogs/ReportSheetBuild.h"
#include "dialogs/ReportSheetPrinter.h"
#include "dialogs/ReportSheetRender.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/ReportSheetXlsx.h"
#include "dialogs/mdlPrint.h"
#include "tests/common/Unprivileged.h"

#include <algorithm>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <sys/mount.h>

using namespace Report;

Q_DECLARE_METATYPE(Report::PageBand)
using ReadBack::cellRef;

namespace {

// prints the sheet into a PDF file
Outcome printToPdf(const ReportSheet& sheet, const QString& pdf, const MorePages& more = {}, const Progress& progress = {})
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(sheet, printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return printSheet(sheet, printer, nullptr, more, progress);
}

// a table of `rows` rows under a header row, ruled, in 宋体 12
void fillTable(ReportSheet& s, int rows, int cols)
{
    s.setSelection(1, 1, rows + 1, cols);
    FormatPatch f = s.getCellFormat();
    f.setAllBorders(LineStyle::Thin).setFont(QStringLiteral("宋体"), 12);
    s.setCellFormat(f);
    for (int c = 1; c <= cols; ++c)
        s.setText(1, c, QStringLiteral("列%1").arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            s.setText(r + 1, c, QStringLiteral("行%1格%2").arg(r).arg(c));
}

// rows of 宋体 12 that wrap in a narrow first column, every third one on three
// or more lines, with a short text beside them
void fillWrapping(ReportSheet& s, int rows)
{
    s.setSelection(1, 1, rows, 2);
    s.setCellFormat(FormatPatch().setFont(QStringLiteral("宋体"), 12).setAlignment(HAlign::Left, true, VAlign::Center));
    s.setColWidth(1, 3000);
    for (int r = 1; r <= rows; ++r) {
        s.setText(r, 1, r % 3 == 1 ? QStringLiteral("深圳市华强北电子科技股份有限公司第%1分公司").arg(r) : QStringLiteral("第%1行").arg(r));
        s.setText(r, 2, QString::number(r));
    }
}

// a folder on a file system of its own, 64 KiB large, while it lives; not
// available (active() false) unless the test may mount one
class SmallDisk {
public:
    SmallDisk() : m_active(::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=64k") == 0) {}
    ~SmallDisk()
    {
        if (m_active)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool active() const { return m_active; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_active;
};

} // namespace

class TestReportSheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallSheetFonts(); }

    void numberFormats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("general whole") << 2500.0 << "" << "2500";
        QTest::newRow("general fraction") << 2.5 << "General" << "2.5";
        QTest::newRow("money") << 2500.0 << "0.00" << "2500.00";
        QTest::newRow("money rounds half up") << 0.125 << "0.00" << "0.13";
        QTest::newRow("money negative") << -3.456 << "0.00" << "-3.46";
        QTest::newRow("negative zero") << -0.001 << "0.00" << "0.00";
        QTest::newRow("whole") << 12.5 << "0" << "13";
        QTest::newRow("grouping") << 1234567.891 << "#,##0.00" << "1,234,567.89";
        QTest::newRow("grouping small") << 12.0 << "#,##0" << "12";
        QTest::newRow("percent") << 0.256 << "0.0%" << "25.6%";
        QTest::newRow("literal suffix") << 3.0 << "0.00元" << "3.00元";
        QTest::newRow("optional decimals") << 3.5 << "0.##" << "3.5";
        QTest::newRow("many decimals") << 1.0 / 3 << "0.000000" << "0.333333";
        QTest::newRow("money") << 400.5 << "\"￥\"0.00;\"￥\"-0.00" << "￥400.50";
        QTest::newRow("money negative") << -3.0 << "\"￥\"0.00;\"￥\"-0.00" << "￥-3.00";
    }
    void numberFormats()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(formatNumber(value, format), expected);
    }

    // the number a shown text stands for, so a cell can hold the number and
    // still show the text; texts a format would not give back stay texts
    void numbersShownAs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        const QString yuan = yuanFormat();
        QTest::newRow("money") << "￥400.50" << yuan << true << 400.5;
        QTest::newRow("money negative") << "￥-3.00" << yuan << true << -3.0;
        QTest::newRow("money Null") << "￥" << yuan << false << 0.0;
        QTest::newRow("money one decimal") << "￥1.5" << yuan << false << 0.0;
        QTest::newRow("money without its sign") << "400.50" << yuan << false << 0.0;
        QTest::newRow("amount") << "3000.13" << amountFormat() << true << 3000.13;
        QTest::newRow("whole") << "12" << wholeFormat() << true << 12.0;
        QTest::newRow("leading zero") << "007" << wholeFormat() << false << 0.0;
        QTest::newRow("negative zero") << "-0" << wholeFormat() << false << 0.0;
        QTest::newRow("grouped") << "1,234.50" << "#,##0.00" << true << 1234.5;
        QTest::newRow("a word") << "合计" << wholeFormat() << false << 0.0;
    }
    void numbersShownAs()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const auto number = numberShownAs(text, format);
        QCOMPARE(number.has_value(), isNumber);
        if (isNumber) {
            QCOMPARE(*number, value);
            QCOMPARE(formatNumber(*number, format), text);
        }
    }

    // a number read from its digits is the very double a parse of the text gives
    void plainNumbersExact()
    {
        for (const char* text : {"0.1", "0.3", "1234.5", "400.50", "-3.07", "99999999999.99", "12345678901234",
                                 "0.000001", "7.999999999999", "1.15", "2.675", "-0.01"}) {
            const QString t = QString::fromLatin1(text);
            const auto number = plainNumber(t);
            QVERIFY2(number, text);
            QVERIFY2(*number == t.toDouble(), text);
        }
    }

    void activeCellAndSelection()
    {
        ReportSheet s;
        s.setSelection(2, 2, 4, 3);
        QCOMPARE(s.activeRow(), 2);
        QCOMPARE(s.activeCol(), 2);
        s.setFont(QStringLiteral("黑体"), 14);           // the whole selection
        s.setText(QStringLiteral("左上"));                 // the active cell only
        QCOMPARE(s.format(4, 3).fontName, QStringLiteral("黑体"));
        QCOMPARE(s.format(4, 3).fontSize, 14.0);
        QCOMPARE(s.format(5, 3).fontName, QStringLiteral("Arial"));
        QCOMPARE(s.text(2, 2), QStringLiteral("左上"));
        QVERIFY(s.isEmpty(4, 3));

        s.setActiveCell(6, 1);                             // also the selection
        QCOMPARE(s.selection(), (CellRange{6, 1, 6, 1}));
        s.setFontBold(true);
        s.setAlignment(HAlign::Center, true, VAlign::Top);
        s.setNumberFormat(QStringLiteral("0.00"));
        s.setNumber(2500);
        QVERIFY(s.format(6, 1).bold);
        QCOMPARE(s.format(6, 1).hAlign, HAlign::Center);
        QCOMPARE(s.format(6, 1).vAlign, VAlign::Top);
        QVERIFY(s.format(6, 1).wrap);
        QVERIFY(!s.format(4, 3).bold);
        QVERIFY(s.isNumber(6, 1));
        QCOMPARE(s.number(6, 1), 2500.0);
        QCOMPARE(s.displayText(6, 1), QStringLiteral("2500.00"));
        s.setText(QString());
        QVERIFY(s.isEmpty(6, 1));
        QVERIFY(s.format(6, 1).bold);                     // emptying keeps the format
    }

    void bordersReachTheRightEdges()
    {
        ReportSheet s;
        s.setSelection(2, 2, 4, 4);
        FormatPatch f = s.getCellFormat();
        f.setBorder(BorderKind::Left, LineStyle::Thin)
            .setBorder(BorderKind::Right, LineStyle::Medium)
            .setBorder(BorderKind::Top, LineStyle::Thick)
            .setBorder(BorderKind::Bottom, LineStyle::Double)
            .setBorder(BorderKind::InsideVertical, LineStyle::Dotted)
            .setBorder(BorderKind::InsideHorizontal, LineStyle::Dashed, QColor(Qt::red));
        s.setCellFormat(f);
        auto edge = [&s](int r, int c, Edge e) { return s.format(r, c).borders[e].style; };
        QCOMPARE(edge(2, 2, EdgeLeft), LineStyle::Thin);
        QCOMPARE(edge(2, 2, EdgeTop), LineStyle::Thick);
        QCOMPARE(edge(2, 2, EdgeRight), LineStyle::Dotted);
        QCOMPARE(edge(2, 2, EdgeBottom), LineStyle::Dashed);
        QCOMPARE(s.format(2, 2).borders[EdgeBottom].color, QColor(Qt::red).rgba());
        QCOMPARE(edge(3, 3, EdgeLeft), LineStyle::Dotted);
        QCOMPARE(edge(3, 3, EdgeTop), LineStyle::Dashed);
        QCOMPARE(edge(4, 4, EdgeRight), LineStyle::Medium);
        QCOMPARE(edge(4, 4, EdgeBottom), LineStyle::Double);
        QCOMPARE(edge(4, 2, EdgeLeft), LineStyle::Thin);
        // cells outside the selection are not touched
        QCOMPARE(edge(2, 1, EdgeRight), LineStyle::None);
        QCOMPARE(edge(5, 2, EdgeTop), LineStyle::None);

        // a second patch without lines keeps them; a single cell gets the outer lines
        s.setSelection(2, 2, 4, 4);
        s.setFont(QStringLiteral("宋体"), 12);
        QCOMPARE(edge(3, 3, EdgeLeft), LineStyle::Dotted);
        s.setActiveCell(7, 7);
        s.setCellFormat(FormatPatch().setAllBorders(LineStyle::Thin));
        for (Edge e : {EdgeLeft, EdgeRight, EdgeTop, EdgeBottom})
            QCOMPARE(edge(7, 7, e), LineStyle::Thin);
        // few distinct formats, however many cells
        QVERIFY(s.formats().size() < 40);
    }

    void clearRange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("valuesGone");
        QTest::addColumn<bool>("formatsGone");
        QTest::newRow("all") << int(ClearKind::All) << true << true;
        QTest::newRow("formats") << int(ClearKind::Formats) << false << true;
        QTest::newRow("values") << int(ClearKind::Values) << true << false;
    }
    void clearRange()
    {
        QFETCH(int, kind);
        QFETCH(bool, valuesGone);
        QFETCH(bool, formatsGone);
        ReportSheet s;
        fillTable(s, 3, 3);
        s.mergeRange(6, 1, 6, 3);
        s.setText(10, 10, QStringLiteral("外"));
        s.clearRange(1, 1, 6, 3, ClearKind(kind));
        QCOMPARE(s.isEmpty(2, 2), valuesGone);
        QCOMPARE(s.format(2, 2).fontName == QStringLiteral("Arial"), formatsGone);
        QCOMPARE(s.mergedRanges().isEmpty(), formatsGone);
        QCOMPARE(s.text(10, 10), QStringLiteral("外"));
        // every cell from a row on: the rows above keep what they hold
        s.setText(12, 1, QStringLiteral("下"));
        s.clearRange(10, 1, 1000, 100);
        QVERIFY(s.isEmpty(10, 10) && s.isEmpty(12, 1));
        QCOMPARE(s.isEmpty(2, 2), valuesGone);
        QCOMPARE(s.format(2, 2).fontName == QStringLiteral("Arial"), formatsGone);
        s.setText(12, 1, QStringLiteral("再"));
        QCOMPARE(s.text(12, 1), QStringLiteral("再"));
        s.clearRange(1, 1, 1000, 100);
        QCOMPARE(s.lastRow(), 0);
        QCOMPARE(s.lastCol(), 0);
    }

    // a long report cleared for the next has its rows kept aside on the
    // program's own thread: the next build frees them before it writes, its
    // bar moving meanwhile; with no build they go between two events
    void aClearedReportIsFreedByTheNextBuild()
    {
        const auto filled = [](ReportSheet& s, QString& cell) {
            for (int r = 1; r <= 20000; ++r)
                s.setText(r, 1, QStringLiteral("第%1行").arg(r));
            cell = s.text(100, 1);
            QVERIFY(!cell.isDetached());
        };
        FreeWaiting(RowsWaitingToBeFreed());
        ReportSheet s;
        QString cell;
        filled(s, cell);
        s.clearRange(1, 1, s.lastRow(), 1);
        QCOMPARE(s.lastRow(), 0);
        QCOMPARE(RowsWaitingToBeFreed(), qsizetype(20000));
        QVERIFY(!cell.isDetached());
        QList<qint64> freeing;
        const Report::SheetBuild build(s, {}, 1, 1, 10, [&](qint64 done, qint64) {
            freeing.append(done);
            return true;
        });
        QCOMPARE(RowsWaitingToBeFreed(), qsizetype(0));
        QVERIFY(cell.isDetached());
        QVERIFY(freeing.size() >= 2);
        QVERIFY(freeing.back() > freeing.front());

        QString left;
        {
            ReportSheet gone;
            filled(gone, left);
            gone.clearRange(1, 1, gone.lastRow(), 1);
        }
        QVERIFY(!left.isDetached());
        QTRY_VERIFY(left.isDetached());
        QCOMPARE(RowsWaitingToBeFreed(), qsizetype(0));
    }

    void mergesAndExtent()
    {
        ReportSheet s;
        QCOMPARE(s.lastRow(), 0);
        s.mergeRange(1, 1, 1, 4);
        QCOMPARE(s.lastRow(), 1);
        QCOMPARE(s.lastCol(), 4);
        QCOMPARE(s.mergedRangeAt(1, 3), (std::optional<CellRange>(CellRange{1, 1, 1, 4})));
        QVERIFY(!s.mergedRangeAt(2, 1));
        s.mergeRange(1, 3, 2, 5);                         // overlaps: replaces the first
        QCOMPARE(s.mergedRanges().size(), 1);
        QCOMPARE(s.mergedRanges().first(), (CellRange{1, 3, 2, 5}));
        s.unmergeRange(2, 5, 2, 5);
        QVERIFY(s.mergedRanges().isEmpty());
        s.setActiveCell(30, 2);
        s.setFontBold(true);                              // a formatted empty cell counts
        QCOMPARE(s.lastRow(), 30);
        QCOMPARE(s.lastCol(), 2);
    }

    void sizes()
    {
        ReportSheet s;
        QCOMPARE(s.colWidth(3), kDefaultColWidth);
        s.setColWidth(1, 2560);                           // ten characters
        QCOMPARE(s.colWidth(1), 2560);
        QCOMPARE(s.colWidthTwips(1), 1050);
        s.setColWidth(2, 0);
        QCOMPARE(s.colWidthTwips(2), 0);
        s.setColWidthTwips(3, 1050);
        QCOMPARE(s.colWidth(3), 2560);
        s.setDefaultColWidth(2336);
        QCOMPARE(s.colWidth(9), 2336);

        QCOMPARE(s.rowHeight(5), kDefaultRowHeight);
        s.setRowHeight(5, 600);
        QCOMPARE(s.rowHeight(5), 600);
        QCOMPARE(s.customRowHeight(6), 0);
        // a row without a height of its own grows with its largest font
        s.setActiveCell(6, 2);
        s.setFont(QStringLiteral("宋体"), 20);
        QVERIFY(s.rowHeight(6) >= 20 * 20);
        s.setFont(QStringLiteral("宋体"), 9);
        QCOMPARE(s.rowHeight(6), kDefaultRowHeight);
    }

    void outOfRangeIsRefused_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("row 0") << 0 << 1;
        QTest::newRow("col 0") << 1 << 0;
        QTest::newRow("beyond rows") << kMaxRows + 1 << 1;
        QTest::newRow("beyond cols") << 1 << kMaxCols + 1;
    }
    void outOfRangeIsRefused()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        ReportSheet s;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, s.setActiveCell(row, col));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, s.setText(row, col, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, s.setSelection(2, 2, 1, 1));
        QCOMPARE(s.lastRow(), 0);
    }

    void changesAreAnnouncedOnce()
    {
        ReportSheet s;
        int count = 0;
        connect(&s, &ReportSheet::changed, this, [&count]() { ++count; });
        fillTable(s, 50, 5);
        QCOMPARE(count, 0);
        QCoreApplication::processEvents();
        QCOMPARE(count, 1);
        s.repaint();
        QCOMPARE(count, 2);
    }

    void paginate_data()
    {
        QTest::addColumn<int>("titleRows");
        QTest::addColumn<int>("colWidth");
        QTest::addColumn<QList<PageBand>>("expected");
        // 20 rows of 300 twips, body 3000 twips high: 10 rows a page
        QTest::newRow("rows only") << 0 << 1000
                                   << QList<PageBand>{{{1, 1, 10, 3}, false}, {{11, 1, 20, 3}, false}};
        // two title rows take 600 twips of every further page
        QTest::newRow("title rows") << 2 << 1000
                                    << QList<PageBand>{{{1, 1, 10, 3}, false}, {{11, 1, 18, 3}, true}, {{19, 1, 20, 3}, true}};
        // columns of 2000 twips on a 5000-twip body: two bands across, down first
        QTest::newRow("across") << 0 << 2000
                                << QList<PageBand>{{{1, 1, 10, 2}, false}, {{11, 1, 20, 2}, false},
                                                   {{1, 3, 10, 3}, false}, {{11, 3, 20, 3}, false}};
    }
    void paginate()
    {
        QFETCH(int, titleRows);
        QFETCH(int, colWidth);
        QFETCH(QList<PageBand>, expected);
        ReportSheet s;
        for (int r = 1; r <= 20; ++r) {
            s.setRowHeight(r, 300);
            for (int c = 1; c <= 3; ++c)
                s.setText(r, c, QStringLiteral("x"));
        }
        for (int c = 1; c <= 3; ++c)
            s.setColWidthTwips(c, colWidth);
        if (titleRows)
            s.setPrintTitleRows(1, titleRows);
        QCOMPARE(Report::paginate(s, 5000, 3000), expected);
    }

    void emptySheetPrintsOneHeaderPage()
    {
        QTemporaryDir dir;
        ReportSheet s;
        s.setPrintHeader(QStringLiteral("空表"));
        const QString pdf = dir.filePath(QStringLiteral("empty.pdf"));
        QCOMPARE(printToPdf(s, pdf), Outcome::Done);
        QCOMPARE(ReadBack::pdfPageCount(pdf), 1);
        QVERIFY(ReadBack::pdfText(pdf).contains(QStringLiteral("空表")));
    }

    void printsEveryPageWithHeaderFooterAndTitleRows()
    {
        QTemporaryDir dir;
        ReportSheet s;
        fillTable(s, 150, 4);
        s.setPrintHeader(QStringLiteral("资产清单2024-05-06"));
        s.setPrintFooter(QStringLiteral("制表:管理员"));
        s.setPrintTitleRows(1, 1);
        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        QCOMPARE(printToPdf(s, pdf), Outcome::Done);
        const int pages = ReadBack::pdfPageCount(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QCOMPARE(ReadBack::pdfPageSize(pdf), QStringLiteral("595 x 842"));   // A4 portrait
        for (int p = 1; p <= pages; ++p) {
            const QString text = ReadBack::pdfText(pdf, p);
            QVERIFY2(text.contains(QStringLiteral("资产清单2024-05-06")), qPrintable(QString::number(p)));
            QVERIFY(text.contains(QStringLiteral("制表:管理员")));
            QVERIFY2(text.contains(QStringLiteral("列1")), qPrintable(QString::number(p)));   // the repeated row
        }
        // every row printed exactly once, in order, across the pages
        const QString all = ReadBack::pdfText(pdf);
        int at = 0;
        for (int r = 1; r <= 150; ++r) {
            const int next = all.indexOf(QStringLiteral("行%1格1").arg(r), at);
            QVERIFY2(next >= at, qPrintable(QString::number(r)));
            at = next;
        }
        QCOMPARE(all.count(QStringLiteral("行150格4")), 1);
        // a last page for what follows the sheet
        const QString more = dir.filePath(QStringLiteral("more.pdf"));
        QCOMPARE(printToPdf(s, more,
                            [](QPainter& p, QPrinter& printer) {
                                printer.newPage();
                                p.drawText(QPointF(500, 500), QStringLiteral("Chart"));
                            }),
                 Outcome::Done);
        QCOMPARE(ReadBack::pdfPageCount(more), pages + 1);
        QVERIFY(ReadBack::pdfText(more, pages + 1).contains(QStringLiteral("Chart")));
    }

    // a sheet wider than a portrait page prints on landscape paper, shrunk
    // to its width while the text stays readable; wider still, at that least
    // scale, its rows cut across pages that each begin with the key columns
    void wideSheets_data()
    {
        QTest::addColumn<int>("cols");         // of about 2460 twips each
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("fitToWidth");   // in the .xlsx: pages wide; 0 = not fitted
        QTest::newRow("narrower than a portrait page") << 3 << false << 1 << 0;
        QTest::newRow("as wide as a landscape page") << 5 << true << 1 << 0;
        QTest::newRow("shrunk to the landscape width") << 8 << true << 1 << 1;
        QTest::newRow("too wide to shrink: key columns on each page") << 12 << true << 2 << 0;
    }
    void wideSheets()
    {
        QFETCH(int, cols);
        QFETCH(bool, landscape);
        QFETCH(int, pages);
        QFETCH(int, fitToWidth);
        QTemporaryDir dir;
        ReportSheet s;
        fillTable(s, 5, cols);
        for (int c = 1; c <= cols; ++c)
            s.setColWidth(c, 6000);
        s.setPrintTitleColumns(1, 2);
        const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
        QCOMPARE(printToPdf(s, pdf), Outcome::Done);
        QCOMPARE(ReadBack::pdfPageSize(pdf), landscape ? QStringLiteral("842 x 595") : QStringLiteral("595 x 842"));
        QCOMPARE(ReadBack::pdfPageCount(pdf), pages);
        // every column printed, and no row without its first two columns
        QString all;
        for (int p = 1; p <= pages; ++p) {
            const QString text = ReadBack::pdfLayoutText(pdf, p);
            all += text;
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch row = QRegularExpression(QStringLiteral("行(\\d+)格")).match(line);
                if (!row.hasMatch())
                    continue;
                const QString key = QStringLiteral("行%1格").arg(row.captured(1));
                QVERIFY2(line.contains(key + QLatin1Char('1')) && line.contains(key + QLatin1Char('2')), qPrintable(line));
            }
        }
        for (int c = 1; c <= cols; ++c)
            QVERIFY2(all.contains(QStringLiteral("行5格%1").arg(c)), qPrintable(QString::number(c)));
        // a spreadsheet prints it so too
        const QString path = dir.filePath(QStringLiteral("wide.xlsx"));
        QCOMPARE(writeXlsx(s, path), Outcome::Done);
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        QCOMPARE(b.orientation, landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        QCOMPARE(b.fitToPage, fitToWidth > 0);
        if (fitToWidth > 0) {
            QCOMPARE(b.fitToWidth, 1);
            QCOMPARE(b.fitToHeight, 0);
        }
        QCOMPARE(b.printScale, pages > 1 ? 70 : 100);
        QVERIFY2(b.printTitles.contains(QStringLiteral("$A:$B")), qPrintable(b.printTitles));
    }

    // a text running over the empty cells beside it further than its page's
    // columns (a report's title) prints whole, on the page of its own cell
    void longTitlesPrintWhole_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("titleCol");
        QTest::addColumn<int>("hAlign");
        // the title wider than every column of a narrow sheet
        QTest::newRow("beyond the last column") << 4 << 3 << int(HAlign::Center);
        // the title's cell the last of the first page of a sheet cut across
        QTest::newRow("beyond the first page's columns") << 12 << 8 << int(HAlign::Center);
        QTest::newRow("left-aligned beyond the first page's columns") << 12 << 8 << int(HAlign::Left);
        // the title's cell the first of the second page
        QTest::newRow("before the second page's columns") << 12 << 9 << int(HAlign::Center);
    }
    void longTitlesPrintWhole()
    {
        QFETCH(int, cols);
        QFETCH(int, titleCol);
        QFETCH(int, hAlign);
        ReportSheet s;
        fillTable(s, 5, cols);
        // the title alone in the first row
        s.clearRange(1, 1, 1, cols);
        for (int c = 1; c <= cols; ++c)
            s.setColWidth(c, cols > 5 ? 6000 : 3000);
        s.setPrintTitleColumns(1, 2);
        const QString title = QStringLiteral("测试有限责任公司 来往信函查询一览表");
        s.setActiveCell(1, titleCol);
        s.setFont(QStringLiteral("宋体"), 20);
        s.setFontBold(true);
        s.setAlignment(HAlign(hAlign), false, VAlign::Center);
        s.setText(title);
        s.setRowHeight(1, 600);

        const auto paper = TextRecorder::a4(printsLandscape(s));
        QPainter painter(paper.get());
        paintPages(s, painter, Paper{paper->size(), 1200, [&paper]() { ++paper->page; }});
        painter.end();
        QCOMPARE(paper->cut(), QStringList{});
        QCOMPARE(paper->shown().count(title), 1);
        // and the PDF holds it once
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("title.pdf"));
        QCOMPARE(printToPdf(s, pdf), Outcome::Done);
        QCOMPARE(ReadBack::pdfText(pdf).count(title), 1);
    }

    // a print to a file stopped halfway leaves no file: any older one stays
    void printStopsWhenProgressSaysSo_data()
    {
        QTest::addColumn<int>("stopBefore");   // the page before which progress says stop; 0 = never
        QTest::addColumn<bool>("olderFile");
        QTest::newRow("never") << 0 << false;
        QTest::newRow("never, older file") << 0 << true;
        QTest::newRow("before the second page") << 1 << false;
        QTest::newRow("before the fourth page, older file") << 3 << true;
    }
    void printStopsWhenProgressSaysSo()
    {
        QFETCH(int, stopBefore);
        QFETCH(bool, olderFile);
        QTemporaryDir dir;
        ReportSheet s;
        fillTable(s, 300, 4);
        const QString pdf = dir.filePath(QStringLiteral("stopped.pdf"));
        if (olderFile) {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older");
        }
        QList<std::pair<qint64, qint64>> heard;
        const Outcome outcome = printToPdf(
            s, pdf,
            [](QPainter& p, QPrinter& printer) {
                printer.newPage();
                p.drawText(QPointF(500, 500), QStringLiteral("Chart"));
            },
            [&](qint64 done, qint64 total) {
                heard.append({done, total});
                return stopBefore == 0 || done < stopBefore;
            });
        const qint64 total = heard.value(0).second;
        QVERIFY(total >= 6);
        for (qsizetype i = 0; i < heard.size(); ++i)
            QCOMPARE(heard[i], (std::pair<qint64, qint64>{i, total}));
        if (stopBefore == 0) {
            QCOMPARE(outcome, Outcome::Done);
            QCOMPARE(ReadBack::pdfPageCount(pdf), total + 1);   // and the chart
        } else {
            // no further page after the stop, and no file
            QCOMPARE(outcome, Outcome::Cancelled);
            QCOMPARE(heard.size(), stopBefore + 1);
            QFile f(pdf);
            QCOMPARE(f.exists(), olderFile);
            if (olderFile) {
                QVERIFY(f.open(QIODevice::ReadOnly));
                QCOMPARE(f.readAll(), QByteArray("older"));
            }
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), stopBefore == 0 || olderFile ? 1 : 0);
    }

    void fitToPageShrinksOntoOnePage()
    {
        QTemporaryDir dir;
        ReportSheet s;
        fillTable(s, 200, 12);
        s.setPrintFitToPage(true);
        const QString pdf = dir.filePath(QStringLiteral("fit.pdf"));
        QCOMPARE(printToPdf(s, pdf), Outcome::Done);
        QCOMPARE(ReadBack::pdfPageCount(pdf), 1);
        QVERIFY(ReadBack::pdfText(pdf).contains(QStringLiteral("行200格12")));
        const QString path = dir.filePath(QStringLiteral("fit.xlsx"));
        QCOMPARE(writeXlsx(s, path), Outcome::Done);
        QVERIFY(ReadBack::readXlsx(path).fitToPage);
    }

    void windowsFontNamesAreMapped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        const QString ming = QStringLiteral("AR PL UMing CN");
        const QString hei = QStringLiteral("WenQuanYi Zen Hei");
        for (const char* serif : {"宋体", "新宋体", "仿宋_GB2312", "楷体", "SimSun", "Times New Roman"})
            QTest::newRow(serif) << QString::fromUtf8(serif) << ming;
        for (const char* sans : {"黑体", "微软雅黑", "Microsoft YaHei", "Arial", "Tahoma", "MS Sans Serif"})
            QTest::newRow(sans) << QString::fromUtf8(sans) << hei;
    }
    void windowsFontNamesAreMapped()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QCOMPARE(QFontInfo(QFont(name)).family(), family);
    }

    // characters whose look-alike radicals a PDF must not name instead of them
    void printedTextComesBackExactly_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("embedded");   // as pdffonts names the font
        QTest::newRow("宋体") << QStringLiteral("宋体") << QStringLiteral("UMingCN");
        QTest::newRow("黑体") << QStringLiteral("黑体") << QStringLiteral("WenQuanYiZenHei");
    }
    void printedTextComesBackExactly()
    {
        QFETCH(QString, font);
        QFETCH(QString, embedded);
        const QStringList lines{QStringLiteral("部门 工作 日期 金额"), QStringLiteral("长车见角贝门页风飞食马鱼鸟麦齐齿龟"),
                                QStringLiteral("文字 言语 走路 立正 金银 雨雪 黑白 高低")};
        QTemporaryDir dir;
        ReportSheet s;
        s.setSelection(1, 1, int(lines.size()), 1);
        s.setFont(font, 12);
        s.setColWidth(1, 12000);
        for (int r = 1; r <= lines.size(); ++r)
            s.setText(r, 1, lines[r - 1]);
        const QString pdf = dir.filePath(QStringLiteral("fonts.pdf"));
        QCOMPARE(printToPdf(s, pdf), Outcome::Done);
        const QStringList printed = ReadBack::pdfText(pdf).split(QLatin1Char('\n'));
        for (const QString& line : lines)
            QVERIFY2(printed.contains(line), qPrintable(printed.join(QLatin1Char('|'))));
        const QString fonts = ReadBack::pdfFonts(pdf);
        QVERIFY2(fonts.contains(embedded), qPrintable(fonts));
        // the Windows names stay in the sheet
        QCOMPARE(s.format(1, 1).fontName, font);
    }

    void overflowingTitleIsPrintedWhole()
    {
        QTemporaryDir dir;
        ReportSheet s;
        s.setActiveCell(1, 4);
        s.setAlignment(HAlign::Center, false, VAlign::Center);
        s.setFont(QStringLiteral("宋体"), 20);
        s.setText(QStringLiteral("某某科技有限公司 车辆登记"));
        for (int c = 1; c <= 7; ++c)
            s.setText(3, c, QStringLiteral("c%1").arg(c));
        const QString pdf = dir.filePath(QStringLiteral("title.pdf"));
        QCOMPARE(printToPdf(s, pdf), Outcome::Done);
        QVERIFY2(ReadBack::pdfText(pdf).contains(QStringLiteral("某某科技有限公司 车辆登记")), qPrintable(ReadBack::pdfText(pdf)));
    }

    void viewDrawsTheSheet()
    {
        ReportSheetView view;
        view.resize(400, 300);
        ReportSheet& s = view.sheet();
        s.setActiveCell(2, 2);
        s.setFont(QStringLiteral("宋体"), 20);
        s.setFontBold(true);
        s.setText(QStringLiteral("标题"));
        s.setSelection(4, 1, 100000, 3);
        s.setCellFormat(FormatPatch().setAllBorders(LineStyle::Thin));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        // the scroll range reaches the last row
        QVERIFY(view.verticalScrollBar()->maximum() > 100000 * kDefaultRowHeight / 15 - 400);
        const QImage shot = view.viewport()->grab().toImage();
        bool ink = false;
        for (int y = 0; y < shot.height() && !ink; ++y)
            for (int x = 0; x < shot.width() && !ink; ++x)
                ink = qGray(shot.pixel(x, y)) < 64;
        QVERIFY(ink);
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        QVERIFY(!view.viewport()->grab().isNull());
    }

    void viewFilledWhileHiddenShowsTheWholeSheet()
    {
        // a report page behind the conditions page: the sheet grows while the
        // events run, and the page shows all of it once it is opened
        QTabWidget tabs;
        tabs.resize(400, 300);
        tabs.addTab(new QWidget, QStringLiteral("条件"));
        auto* view = new ReportSheetView;
        tabs.addTab(view, QStringLiteral("报表"));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        ReportSheet& s = view->sheet();
        s.setText(1, 1, QStringLiteral("头"));
        QCoreApplication::processEvents();
        for (int r = 2; r <= 20000; ++r)
            s.setNumber(r, 1, r);
        QCoreApplication::processEvents();
        tabs.setCurrentIndex(1);
        QCoreApplication::processEvents();
        QVERIFY(view->isVisible());
        QVERIFY(view->verticalScrollBar()->maximum() > 20000 * kDefaultRowHeight / 15 - 400);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QVERIFY(!view->viewport()->grab().isNull());
    }

    // a view measures the wrapped texts of the rows it shows, not those of the
    // whole sheet, so a large sheet shows at once; the rows it shows stand at
    // their full heights, the others at the heights known so far
    void viewMeasuresTheRowsItShows()
    {
        constexpr int rows = 20000;
        ReportSheetView view;
        view.resize(400, 300);
        ReportSheet& s = view.sheet();
        fillWrapping(s, rows);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        QVERIFY(!view.viewport()->grab().isNull());
        const qint64 shown = s.rowMeasures();
        QVERIFY2(shown > 0 && shown < 40, qPrintable(QString::number(shown)));
        auto scrollRange = [&s, &view]() {
            qint64 twips = 0;
            for (int r = 1; r <= rows; ++r)
                twips += s.knownRowHeight(r);
            return int(twips / 15) - view.viewport()->height();
        };
        QCOMPARE(view.verticalScrollBar()->maximum(), scrollRange());
        // a wrapping row out of view stands at the height of one line so far
        const int oneLine = s.knownRowHeight(rows - 1);
        QVERIFY(s.knownRowHeight(1) > oneLine);
        // the last rows, shown, are measured then; the scroll range grows
        const int before = view.verticalScrollBar()->maximum();
        view.verticalScrollBar()->setValue(before);
        QVERIFY(!view.viewport()->grab().isNull());
        QVERIFY2(s.rowMeasures() - shown < 40, qPrintable(QString::number(s.rowMeasures())));
        QVERIFY(s.knownRowHeight(rows - 1) > oneLine);
        QCOMPARE(s.knownRowHeight(rows - 1), s.rowHeight(rows - 1));
        QVERIFY(view.verticalScrollBar()->maximum() > before);
        QCOMPARE(view.verticalScrollBar()->maximum(), scrollRange());
    }

    // what a view has measured leaves the sheet's sizes as they are: shown in
    // part, a sheet prints and saves with the heights and widths of the same
    // sheet never shown
    void shownSheetKeepsItsSizes()
    {
        constexpr int rows = 300;
        ReportSheet unshown;
        fillWrapping(unshown, rows);
        ReportSheetView view;
        view.resize(400, 300);
        fillWrapping(view.sheet(), rows);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
        QVERIFY(!view.viewport()->grab().isNull());
        const ReportSheet& shown = view.sheet();
        QVERIFY(shown.rowMeasures() < rows);
        const SheetLayout printed(shown, rows, 2);
        for (int r = 1; r <= rows; ++r)
            QCOMPARE(printed.rowHeight(r), qint64(unshown.rowHeight(r)));
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("shown.xlsx")), b = dir.filePath(QStringLiteral("unshown.xlsx"));
        QCOMPARE(writeXlsx(shown, a), Outcome::Done);
        QCOMPARE(writeXlsx(unshown, b), Outcome::Done);
        const ReadBack::XlsxBook x = ReadBack::readXlsx(a), y = ReadBack::readXlsx(b);
        QCOMPARE(x.rowHeights, y.rowHeights);
        QCOMPARE(x.colWidths, y.colWidths);
        QVERIFY(x.rowHeights.size() >= rows / 3);   // the wrapped rows grown
    }

    void xlsxKeepsCellsFormatsAndSettings()
    {
        QTemporaryDir dir;
        ReportSheet s;
        s.setPrintHeader(QStringLiteral("报表&页眉"));
        s.setPrintFooter(QStringLiteral("页脚"));
        s.setPrintLandscape(true);
        s.setPrintTitleRows(3, 3);
        s.mergeRange(1, 1, 1, 4);
        s.setActiveCell(1, 1);
        s.setFont(QStringLiteral("宋体"), 20);
        s.setFontBold(true);
        s.setAlignment(HAlign::Center, false, VAlign::Center);
        s.setText(QStringLiteral("测试公司 员工档案资料"));
        s.setSelection(3, 1, 4, 2);
        s.setCellFormat(FormatPatch().setAllBorders(LineStyle::Thin).setFont(QStringLiteral("黑体"), 12));
        s.setText(3, 1, QStringLiteral("姓名"));
        s.setText(3, 2, QStringLiteral("<张&三>"));
        s.setActiveCell(4, 2);
        s.setNumberFormat(QStringLiteral("0.00"));
        s.setAlignment(HAlign::Right, true, VAlign::Top);
        s.setNumber(2500);
        s.setColWidth(1, 3840);
        s.setColWidth(3, 0);
        s.setRowHeight(1, 600);
        // a short text written after a long one, and a character beyond the
        // basic plane
        const QString longText = QString(300, QChar(0x957F));
        s.setText(5, 1, longText);
        s.setText(5, 2, QStringLiteral("短\U00020000"));
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        QString error;
        QCOMPARE(writeXlsx(s, path, &error), Outcome::Done);

        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        QVERIFY(b.ok);
        QCOMPARE(b.values.value(QStringLiteral("A1")), QStringLiteral("测试公司 员工档案资料"));
        QCOMPARE(b.values.value(QStringLiteral("A3")), QStringLiteral("姓名"));
        QCOMPARE(b.values.value(QStringLiteral("B3")), QStringLiteral("<张&三>"));
        QCOMPARE(b.values.value(QStringLiteral("B4")).toDouble(), 2500.0);
        QCOMPARE(b.types.value(QStringLiteral("B4")), QStringLiteral("n"));
        QCOMPARE(b.values.value(QStringLiteral("A5")), longText);
        QCOMPARE(b.values.value(QStringLiteral("B5")), QStringLiteral("短\U00020000"));
        QCOMPARE(b.numFmtAt(QStringLiteral("B4")), QStringLiteral("0.00"));
        QCOMPARE(b.xfAt(QStringLiteral("B4")).hAlign, QStringLiteral("right"));
        QCOMPARE(b.xfAt(QStringLiteral("B4")).vAlign, QStringLiteral("top"));
        QVERIFY(b.xfAt(QStringLiteral("B4")).wrap);
        QCOMPARE(b.fontAt(QStringLiteral("A1")).name, QStringLiteral("宋体"));
        QCOMPARE(b.fontAt(QStringLiteral("A1")).size, 20.0);
        QVERIFY(b.fontAt(QStringLiteral("A1")).bold);
        QCOMPARE(b.xfAt(QStringLiteral("A1")).hAlign, QStringLiteral("center"));
        QCOMPARE(b.xfAt(QStringLiteral("A1")).vAlign, QStringLiteral("center"));
        QCOMPARE(b.fontAt(QStringLiteral("A3")).name, QStringLiteral("黑体"));
        QVERIFY(!b.fontAt(QStringLiteral("A3")).bold);
        for (const char* ref : {"A3", "B3", "A4", "B4"}) {
            const ReadBack::XlsxBorder br = b.borderAt(QString::fromLatin1(ref));
            QCOMPARE(br.left, QStringLiteral("thin"));
            QCOMPARE(br.right, QStringLiteral("thin"));
            QCOMPARE(br.top, QStringLiteral("thin"));
            QCOMPARE(br.bottom, QStringLiteral("thin"));
        }
        QCOMPARE(b.borderAt(QStringLiteral("A1")).left, QString());
        QCOMPARE(b.merges, QStringList{QStringLiteral("A1:D1")});
        QCOMPARE(b.colWidths.value(1), 15.0);   // 3840 units = 15 characters
        QVERIFY(b.hiddenCols.contains(3));
        QCOMPARE(b.rowHeights.value(1), 30.0);
        QCOMPARE(b.header, QStringLiteral("&C报表&&页眉"));
        QCOMPARE(b.footer, QStringLiteral("&C页脚"));
        QCOMPARE(b.orientation, QStringLiteral("landscape"));
        QVERIFY2(b.printTitles.contains(QStringLiteral("$3:$3")), qPrintable(b.printTitles));
    }

    // a spreadsheet shows the columns as wide as they print: to the pixel of
    // its 7-pixel character, without the padding the library would add
    void xlsxColumnsAreAsWideAsPrinted()
    {
        QTemporaryDir dir;
        ReportSheet s;
        const int widths[] = {1500, 2340, 3000, 3200, 5000, 8000, 17000, 200, 100};
        for (int c = 1; c <= int(std::size(widths)); ++c) {
            s.setColWidth(c, widths[c - 1]);
            s.setText(1, c, QStringLiteral("x"));
        }
        const QString path = dir.filePath(QStringLiteral("widths.xlsx"));
        QCOMPARE(writeXlsx(s, path), Outcome::Done);
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        for (int c = 1; c <= int(std::size(widths)); ++c) {
            const double chars = widths[c - 1] / double(kWidthUnitsPerChar);
            QVERIFY2(qAbs(b.colWidths.value(c) - chars) <= 0.5 / 7 + 1.0 / 256,
                     qPrintable(QStringLiteral("%1: %2 for %3").arg(c).arg(b.colWidths.value(c)).arg(chars)));
        }
    }

    // a row whose text wraps grows to show every line, on paper, on the
    // screen and in the workbook; a short text, a merged range and a text
    // that does not wrap leave the row as it was
    void wrappedRowsGrow()
    {
        const QString longText = QStringLiteral("深圳市华强北电子科技股份有限公司第三分公司售后服务部");
        ReportSheet s;
        s.setSelection(1, 1, 6, 2);
        s.setCellFormat(FormatPatch().setFont(QStringLiteral("宋体"), 12).setAlignment(HAlign::Center, true, VAlign::Center));
        s.setColWidth(1, 3000);
        s.setText(1, 1, QStringLiteral("短"));
        s.setText(2, 1, longText);
        s.setRowHeight(3, 400);
        s.setText(3, 1, longText);
        s.mergeRange(4, 1, 4, 2);
        s.setText(4, 1, longText + longText);
        s.setActiveCell(5, 1);
        s.setAlignment(HAlign::Left, false, VAlign::Center);
        s.setText(longText);
        const int one = s.rowHeight(1);
        QCOMPARE(one, 300);
        QCOMPARE(s.rowHeight(4), one);
        QCOMPARE(s.rowHeight(5), one);
        // the lines of the text at each size it is drawn fit the grown row
        for (int r : {2, 3}) {
            const int height = s.rowHeight(r);
            QVERIFY2(height > 2 * one, qPrintable(QString::number(height)));
            for (double scale : {1200.0 / 1440, 600.0 / 1440, 1.0 / 15}) {
                const QFont font = fontFor(s.format(r, 1), scale);
                const double inner = (s.colWidthTwips(1) - 60) * scale;
                const QRectF drawn =
                    QFontMetricsF(font).boundingRect(QRectF(0, 0, inner, 1e9), Qt::TextWordWrap | Qt::AlignHCenter, longText);
                QVERIFY2(drawn.height() <= (height - 30) * scale + 0.5, qPrintable(QString::number(scale)));
                QVERIFY(drawn.width() <= inner + 0.5);
            }
        }
        // a wider column needs fewer lines
        const int before = s.rowHeight(2);
        s.setColWidth(1, 6000);
        QVERIFY(s.rowHeight(2) < before);
        // the workbook keeps the grown heights, or more where a spreadsheet's
        // fonts need more
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wrapped.xlsx"));
        QCOMPARE(writeXlsx(s, path), Outcome::Done);
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        for (int r = 1; r <= 5; ++r) {
            QCOMPARE(b.rowHeightAt(r), s.xlsxRowHeight(r) / 20.0);
            QVERIFY(s.xlsxRowHeight(r) >= s.rowHeight(r));
        }
        // and the printed page lays the rows out as high
        const SheetLayout layout(s, 5, 2);
        QCOMPARE(layout.rowHeight(2), qint64(s.rowHeight(2)));
        // a text replaced by a short one shrinks its row back
        s.setText(2, 1, QStringLiteral("短"));
        QCOMPARE(s.rowHeight(2), one);
    }

    // a word wider than its wrapping cell (a model number, an address) breaks
    // inside the word and its row grows for every line; other texts keep
    // breaking where they did
    void longWordsWrapInsideTheirCell()
    {
        const QString word = QStringLiteral("ThinkPadX1CarbonGen11-21HMCTO1WW");
        const QString chinese = QStringLiteral("深圳市华强北电子科技股份有限公司第三分公司");
        ReportSheet s;
        s.setSelection(1, 1, 3, 1);
        s.setCellFormat(FormatPatch().setFont(QStringLiteral("宋体"), 12).setAlignment(HAlign::Left, true, VAlign::Center));
        s.setColWidth(1, 1500);
        s.setText(1, 1, word);
        s.setText(2, 1, chinese);
        s.setText(3, 1, QStringLiteral("短"));
        const int height = s.rowHeight(1);
        QVERIFY2(height > 2 * s.rowHeight(3), qPrintable(QString::number(height)));
        for (double scale : {1200.0 / 1440, 600.0 / 1440, 1.0 / 15}) {
            const QFont font = fontFor(s.format(1, 1), scale);
            const double pitch = LinePitch(s.format(1, 1), scale);
            const double inner = (s.colWidthTwips(1) - 60) * scale;
            QTextLayout layout(word, font);
            const double drawn = LayOutCellLines(layout, inner, true, pitch);
            QCOMPARE(layout.textOption().wrapMode(), QTextOption::WrapAnywhere);
            QVERIFY(layout.lineCount() > 1);
            for (int i = 0; i < layout.lineCount(); ++i)
                QVERIFY2(layout.lineAt(i).naturalTextWidth() <= inner + 0.5, qPrintable(QString::number(scale)));
            QVERIFY2(drawn <= (height - 30) * scale + 0.5, qPrintable(QString::number(scale)));
            QTextLayout other(chinese, font);
            LayOutCellLines(other, inner, true, pitch);
            QCOMPARE(other.textOption().wrapMode(), QTextOption::WordWrap);
        }
    }

    // a long query report widens its columns for their words a slice of
    // records at a time as it writes them, then measures its rows, all on one
    // bar of two steps a record, and stops where it is told to
    void wordsAreFittedOnTheProgress()
    {
        QueryReportLayout layout;
        layout.caption = QStringLiteral("投保记录查询");
        layout.columns = {{QStringLiteral("号码"), 3000}, {QStringLiteral("备注"), 3000}};
        layout.timeColumn = 3;
        for (const bool stop : {false, true}) {
            // nothing left to free by earlier work: the bar is the build's alone
            FreeWaiting(RowsWaitingToBeFreed());
            ReportSheet s;
            QueryReportWriter writer(s, layout);
            QList<qint64> done;
            int widthWhenMeasuring = 0;
            writer.begin(2000, [&](qint64 d, qint64 total) {
                done << d;
                if (d > 2000 && widthWhenMeasuring == 0)
                    widthWhenMeasuring = s.colWidth(2);
                return !stop && total == 4000;
            });
            bool going = true;
            for (int i = 1; going && i < 2000; ++i)
                going = writer.addRecord({QString::number(i), QStringLiteral("无")});
            going = going && writer.addRecord({QStringLiteral("PDAA202344030000012345"), QStringLiteral("无")});
            const bool finished = going && writer.finish(QString(), QDate(2024, 5, 6));
            QCOMPARE(finished, !stop);
            QCOMPARE(writer.count(), stop ? Report::kRowsPerStep : 2000);
            QVERIFY(std::is_sorted(done.cbegin(), done.cend()));
            QCOMPARE(s.colWidth(2) > 3000, !stop);
            if (!stop) {
                QVERIFY(done.size() > 8);
                QCOMPARE(done.last(), 4000);
                // widened before the rows were measured
                QCOMPARE(widthWhenMeasuring, s.colWidth(2));
            }
        }
    }

    // a number or a code (a vehicle, identity or policy number) is never
    // broken, on the screen or on paper: its column widens for it, up to the
    // page's width; an amount of a query report shows whole with its ￥; a
    // Chinese text still wraps in its column, between its characters
    void numbersAndCodesAreNeverBroken_data()
    {
        QTest::addColumn<bool>("grid");   // a list's copy, else a query report
        QTest::addColumn<int>("width");   // the column's, in the sheet's units (the grid's twips for a copy)
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("widens");
        QTest::addColumn<bool>("money");   // a query report's money column
        QTest::newRow("vehicle number") << false << 3000 << "LVGBE40K8P1234567" << true << false;
        QTest::newRow("identity number") << false << 4000 << "440301197503150016" << true << false;
        QTest::newRow("policy number") << false << 5500 << "PDAA202344030000012345" << true << false;
        QTest::newRow("code in a list") << true << 2000 << "PDAA2023440300000123456789-0123456789-ABCDEFGH" << true << false;
        QTest::newRow("address") << false << 5000 << "广东省深圳市南山区科技园南区深圳湾科技生态园十栋A座1502室" << false << false;
        QTest::newRow("words") << false << 3000 << "Room 1502 Building 10 Science Park South" << false << false;
        QTest::newRow("amount of six digits") << false << 3000 << "￥888888.89" << true << true;
        QTest::newRow("amount of eight digits") << false << 3500 << "￥12345678.90" << true << true;
        QTest::newRow("negative amount") << false << 3000 << "￥-345678.90" << true << true;
        QTest::newRow("small amount") << false << 3000 << "￥12.50" << false << true;
    }
    void numbersAndCodesAreNeverBroken()
    {
        QFETCH(bool, grid);
        QFETCH(int, width);
        QFETCH(QString, value);
        QFETCH(bool, widens);
        QFETCH(bool, money);
        ReportSheetView view;
        ReportSheet& s = view.sheet();
        if (grid) {
            GridModel m;
            m.setColumns({{QStringLiteral("保单号"), width}});
            m.load({{{value}, QStringLiteral("1")}});
            BuildGridReport(s, GridSourceOf(m), QStringLiteral("投保记录"));
        } else {
            QueryReportLayout layout;
            layout.caption = QStringLiteral("投保记录查询");
            layout.columns = {{QStringLiteral("号码"), width, money}, {QStringLiteral("备注"), 3000}};
            layout.timeColumn = 8;
            QueryReportWriter writer(s, layout);
            writer.begin();
            writer.addRecord({value, QStringLiteral("无")});
            writer.finish(QString(), QDate(2024, 5, 6));
            QCOMPARE(s.isNumber(4, 2), money);
        }
        const int set = grid ? 3 * width : width;
        QCOMPARE(s.colWidth(2) > set, widens);
        QVERIFY(s.colWidthTwips(2) <= a4BodyWidthTwips(s.printSettings(), true));
        // the words of the value: its runs without a blank or a Chinese character
        const QStringList words = value.split(QRegularExpression(QStringLiteral("[\\s\\p{Han}]+")), Qt::SkipEmptyParts);
        const auto drawnWhole = [&words](const TextRecorder& device) {
            QStringList broken;
            for (const QString& w : words)
                if (std::none_of(device.runs.cbegin(), device.runs.cend(),
                                 [&w](const TextRecorder::Run& r) { return r.whole() && r.text.contains(w); }))
                    broken << w;
            return broken;
        };
        // the screen
        const SheetLayout layout(s, s.lastRow(), s.lastCol());
        view.resize(int(layout.width() / 15) + 40, int(layout.height() / 15) + 40);
        view.show();
        TextRecorder screen(view.size(), 96);
        view.render(&screen);
        QCOMPARE(drawnWhole(screen), QStringList());
        // paper
        const auto paper = TextRecorder::a4(printsLandscape(s));
        QPainter painter(paper.get());
        paintPages(s, painter, Paper{paper->size(), 1200, [&paper]() { ++paper->page; }});
        painter.end();
        QCOMPARE(drawnWhole(*paper), QStringList());
        QCOMPARE(paper->cut(), QStringList());
    }

    void xlsxStreamsLargeSheets()
    {
        // without merged ranges the rows are streamed; the cells come back the same
        QTemporaryDir dir;
        ReportSheet s;
        fillTable(s, 2000, 3);
        s.setActiveCell(2, 3);
        s.setNumber(-1.5);
        const QString path = dir.filePath(QStringLiteral("big.xlsx"));
        QString error;
        QCOMPARE(writeXlsx(s, path, &error), Outcome::Done);
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        QCOMPARE(b.values.value(QStringLiteral("A1")), QStringLiteral("列1"));
        QCOMPARE(b.values.value(QStringLiteral("C2001")), QStringLiteral("行2000格3"));
        QCOMPARE(b.values.value(QStringLiteral("C2")).toDouble(), -1.5);
        QCOMPARE(b.values.size(), 2001 * 3);
        QCOMPARE(b.fontAt(QStringLiteral("B1000")).name, QStringLiteral("宋体"));
        QCOMPARE(b.borderAt(QStringLiteral("B1000")).top, QStringLiteral("thin"));
        QVERIFY(b.merges.isEmpty());
        // and a long list's rows, and those below it, as high as it shows them
        QCOMPARE(ReadBack::savedSheetDifferences(s), QString());
    }

    void xlsxRowsAreAsHighAsPrinted()
    {
        // rows without a height of their own keep the height they print with,
        // or more where a spreadsheet's fonts need more (宋体 12 is drawn in a
        // CJK face with a taller line)
        QTemporaryDir dir;
        ReportSheet s;
        s.setText(1, 1, QStringLiteral("Arial 10"));
        s.setActiveCell(2, 1);
        s.setFont(QStringLiteral("宋体"), 12);
        s.setText(QStringLiteral("宋体 12"));
        s.setActiveCell(3, 2);
        s.setFont(QStringLiteral("宋体"), 20);
        s.setText(QStringLiteral("宋体 20"));
        s.setRowHeight(4, 600);
        s.setText(4, 1, QStringLiteral("own height"));
        s.setText(6, 1, QStringLiteral("after an empty row"));
        for (const bool merged : {false, true}) {   // streamed and not
            if (merged)
                s.mergeRange(6, 1, 6, 2);
            const QString path = dir.filePath(QStringLiteral("heights%1.xlsx").arg(merged));
            QCOMPARE(writeXlsx(s, path), Outcome::Done);
            const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
            QCOMPARE(b.rowHeightAt(1), 12.75);
            QVERIFY(b.rowHeightAt(2) >= 15.0);
            QVERIFY(b.rowHeightAt(3) >= s.rowHeight(3) / 20.0);
            QVERIFY(b.rowHeightAt(3) >= 25.0);
            QCOMPARE(b.rowHeightAt(4), 30.0);
            QCOMPARE(b.rowHeightAt(5), 12.75);             // an empty row between
            for (int r = 1; r <= 6; ++r)
                QCOMPARE(b.rowHeightAt(r), s.xlsxRowHeight(r) / 20.0);
        }
    }

    // a failed or stopped save leaves any older file as it was and nothing new
    void unfinishedWriteKeepsTheOlderFile_data()
    {
        // overlong: a text longer than a cell holds; folder: missing; stopped
        // while writing rows; complete: stopped at the last step, the file
        // complete
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("olderFile");
        QTest::newRow("text longer than a cell holds, older file") << "overlong" << true;
        QTest::newRow("text longer than a cell holds") << "overlong" << false;
        QTest::newRow("folder missing") << "folder" << false;
        QTest::newRow("stopped, older file") << "stopped" << true;
        QTest::newRow("stopped") << "stopped" << false;
        QTest::newRow("stopped once complete, older file") << "complete" << true;
    }
    void unfinishedWriteKeepsTheOlderFile()
    {
        QFETCH(QString, how);
        QFETCH(bool, olderFile);
        QTemporaryDir dir;
        const QString path = how == QLatin1String("folder") ? dir.filePath(QStringLiteral("missing/report.xlsx"))
                                                            : dir.filePath(QStringLiteral("report.xlsx"));
        if (olderFile) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older");
        }
        ReportSheet s;
        fillTable(s, 3000, 3);
        if (how == QLatin1String("overlong"))
            s.setText(2000, 1, QString(40000, QLatin1Char('x')));
        // progress every few hundred rows; the third time it says stop
        QList<std::pair<qint64, qint64>> heard;
        QString error;
        const Outcome outcome = writeXlsx(s, path, &error, [&](qint64 done, qint64 total) {
            heard.append({done, total});
            if (how == QLatin1String("complete"))
                return done < total;
            return how != QLatin1String("stopped") || heard.size() < 3;
        });
        if (how == QLatin1String("stopped") || how == QLatin1String("complete")) {
            QCOMPARE(outcome, Outcome::Cancelled);
            QVERIFY(error.isEmpty());
            // the rows stop at the third step; the bar may still move while
            // the file is closed (steps past the rows), however long that takes
            if (how == QLatin1String("stopped"))
                QCOMPARE(std::count_if(heard.cbegin(), heard.cend(), [](const auto& h) { return h.first <= 3001; }), 3);
            else
                QCOMPARE(heard.last().first, heard.last().second);
        } else {
            QCOMPARE(outcome, Outcome::Failed);
            QVERIFY(!error.isEmpty());
        }
        if (how == QLatin1String("overlong"))
            QVERIFY2(error.contains(QStringLiteral("单元格(2000,1)")), qPrintable(error));
        for (qsizetype i = 0; i < heard.size(); ++i) {
            QCOMPARE(heard[i].second, 3 * 3001);   // the rows, and the compressing twice as many steps
            QVERIFY(i == 0 || heard[i].first > heard[i - 1].first);
        }
        if (olderFile) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("older"));
        } else {
            QVERIFY(!QFile::exists(path));
        }
        // no half-written file is left behind
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), olderFile ? 1 : 0);
    }

    // a save tells its progress on to the file complete: the rows written,
    // then the compressing of the file on the same bar, and its last step
    // once the file is whole, not before
    void xlsxProgressEndsWithTheFileComplete()
    {
        QTemporaryDir dir;
        ReportSheet s;
        fillTable(s, 3000, 3);
        const QString path = dir.filePath(QStringLiteral("report.xlsx"));
        QList<std::pair<qint64, qint64>> heard;
        qint64 sizeAtTheEnd = -1;
        const Outcome outcome = writeXlsx(s, path, nullptr, [&](qint64 done, qint64 total) {
            heard.append({done, total});
            if (done == total) {
                // the one file there is the workbook under its temporary name
                const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
                sizeAtTheEnd = files.size() == 1 ? QFileInfo(dir.filePath(files[0])).size() : -2;
            }
            return true;
        });
        QCOMPARE(outcome, Outcome::Done);
        QVERIFY(heard.size() > 3001 / 256);
        for (qsizetype i = 0; i < heard.size(); ++i) {
            QCOMPARE(heard[i].second, 3 * 3001);
            QVERIFY(i == 0 || heard[i].first > heard[i - 1].first);
        }
        QCOMPARE(heard.last(), (std::pair<qint64, qint64>{3 * 3001, 3 * 3001}));
        QVERIFY(sizeAtTheEnd > 0);
        QCOMPARE(sizeAtTheEnd, QFileInfo(path).size());
    }

    // a workbook that cannot be written says so in the user's words, with its
    // path, and leaves the older file as it was
    void xlsxWriteFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("why");
        QTest::newRow("disk full") << "full" << QStringLiteral("磁盘空间不足");
        QTest::newRow("no permission") << "permission" << QStringLiteral("没有写入权限");
    }
    void xlsxWriteFailureSaysWhy()
    {
        QFETCH(QString, how);
        QFETCH(QString, why);
        SmallDisk disk;
        if (how == QLatin1String("full") && !disk.active())
            QSKIP("a small file system cannot be mounted here");
        const QString path = disk.filePath(QStringLiteral("报表.xlsx"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older");
        }
        ReportSheet s;
        fillTable(s, 20000, 3);   // far more than the small disk holds
        QString error;
        Outcome outcome;
        if (how == QLatin1String("permission")) {
            QFile::setPermissions(disk.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
            Unprivileged::Scope nobody;
            QVERIFY(nobody.active());
            outcome = writeXlsx(s, path, &error);
        } else {
            outcome = writeXlsx(s, path, &error);
        }
        QCOMPARE(outcome, Outcome::Failed);
        QCOMPARE(error, QStringLiteral("无法写入文件") + QDir::toNativeSeparators(path) + QStringLiteral(":") + why);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("older"));
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

QTEST_MAIN(TestReportSheet)
#include "test_reportsheet.moc"
