// The employee archive sheet: the stored employee in the record-sheet
// template, its title and print header, empty columns, the department, the
// pay cells, the wide section rows, and 档案报表 on the employee page.
#include "PageRun.h"
#include "ReadBack.h"
#include "Rows.h"
#include "TestSupport.h"

#include "assets/EmployeeArchive.h"
#include "assets/EmployeePage.h"

#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheet.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/ReportSheetXlsx.h"
#include "dialogs/frmReport2.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

using namespace Fixture;

// Checks the archive sheet as cells and formats in memory, as a workbook written and read back,
// and as the preview that the employee page opens. The sheet tests go through fill(), which lays
// the template and then the stored employee over it. The page tests call prepare() before they use
// the archive button or its handler. init() completes employee 1 before each test, so a test may
// blank or delete rows first and fill afterwards; the fill reads the database at that moment.
class TestArchiveSheet : public AccountSetTest {
    Q_OBJECT

    void fill(ReportSheet& sheet, qint64 id)
    {
        // Both calls work on the same sheet, the template first and the employee's values over it.
        // The unit name passed here becomes the start of the title in cell (1,1).
        FillEmployeeRecordTemplate(sheet);
        FillEmployeeArchive(sheet, id, QStringLiteral("蓝翼公司"));
    }

private slots:
    // QtTest runs init() and cleanup() around each data row too, not just around each test
    // function.
    void init()
    {
        openSet();
        Rows::sampleCompany();
        // The amounts are given with fewer than two decimals, so that 2500.00 and 800.50 in
        // cells() show the formatting done by the fill. The Job text holds a line break that the
        // section cell has to keep.
        Db::exec(QStringLiteral("Update Employee Set GID=?, Birthday=?, Number=?, Pay=?, Excellence1=?, Workyear=4, "
                                "Job=?, Address=? Where ID=1"),
                 {QStringLiteral("E01"), Db::dateValue(QDate(1980, 2, 3)), QStringLiteral("11010519491231002X"),
                  QStringLiteral("2500"), QStringLiteral("800.5"), QStringLiteral("2001-2005 某厂\r\n2005- 本公司"),
                  QStringLiteral("北京路1号")});
    }
    void cleanup()
    {
        closeSet();
    }

    void cells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::newRow("title") << 1 << 1 << QStringLiteral("蓝翼公司 员工档案资料");
        QTest::newRow("label") << 3 << 1 << QStringLiteral("姓名");
        QTest::newRow("name") << 3 << 2 << QStringLiteral("张三");
        QTest::newRow("work number") << 3 << 4 << QStringLiteral("E01");
        QTest::newRow("sex") << 4 << 2 << QStringLiteral("男");
        QTest::newRow("birthday") << 4 << 4 << QStringLiteral("1980-02-03");
        QTest::newRow("identity") << 5 << 2 << QStringLiteral("11010519491231002X");
        QTest::newRow("empty column") << 5 << 4 << QString();
        QTest::newRow("department") << 8 << 4 << QStringLiteral("销售部");
        QTest::newRow("social base") << 11 << 4 << QStringLiteral("800.50");
        QTest::newRow("years") << 16 << 4 << QStringLiteral("4");
        // A pay column without a value is expected as an empty text and not as 0.00. QCOMPARE
        // takes a null and an empty QString as equal, so these rows do not tell the two apart.
        QTest::newRow("empty pay") << 17 << 4 << QString();
        QTest::newRow("pay") << 18 << 4 << QStringLiteral("2500.00");
        QTest::newRow("address") << 19 << 2 << QStringLiteral("北京路1号");
        QTest::newRow("section") << 20 << 2 << QStringLiteral("2001-2005 某厂\r\n2005- 本公司");
        QTest::newRow("memo") << 29 << 2 << QString();
    }
    void cells()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        ReportSheet sheet;
        fill(sheet, 1);
        QCOMPARE(sheet.text(row, col), text);
        QCOMPARE(sheet.printHeader(), QStringLiteral("员工档案资料 张三"));
    }

    void formats()
    {
        ReportSheet sheet;
        fill(sheet, 1);
        const Report::CellFormat& title = sheet.format(1, 1);
        QCOMPARE(title.fontName, QStringLiteral("宋体"));
        QCOMPARE(title.fontSize, 20.0);
        QVERIFY(title.bold);
        QCOMPARE(title.hAlign, Report::HAlign::Center);
        // Rows 19 and 20 are neighbours on either side of a change of format: up to the address
        // the value wraps and is centred vertically, from the first section on it does not wrap
        // and starts at the top.
        for (int row : {3, 18, 19}) {
            const Report::CellFormat& f = sheet.format(row, 2);
            QCOMPARE(f.fontName, QStringLiteral("宋体"));
            QCOMPARE(f.fontSize, 12.0);
            QVERIFY(f.wrap);
            QCOMPARE(f.vAlign, Report::VAlign::Center);
            QCOMPARE(f.hAlign, Report::HAlign::Left);
        }
        for (int row : {20, 24, 29}) {
            const Report::CellFormat& f = sheet.format(row, 2);
            QVERIFY(!f.wrap);
            QCOMPARE(f.vAlign, Report::VAlign::Top);
            QCOMPARE(f.hAlign, Report::HAlign::Left);
        }
        QCOMPARE(sheet.format(3, 4).borders[Report::EdgeLeft].style, Report::LineStyle::Thin);
        // the workbook shows it alike
        QCOMPARE(ReadBack::savedSheetDifferences(sheet), QString());
    }

    // the columns after D are as wide in the saved workbook as on screen:
    // the template's 2336 for every further column
    void widthsBeyondTheForm()
    {
        ReportSheet sheet;
        fill(sheet, 1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("archive.xlsx"));
        QCOMPARE(Report::writeXlsx(sheet, path), Report::Outcome::Done);
        const ReadBack::XlsxBook book = ReadBack::readXlsx(path);
        QVERIFY(book.ok);
        for (int col : {5, 6, 40, 16384}) {
            // 16384 is the last column an xlsx sheet can have. A column the workbook gives no
            // width for reads as -1 below and fails the tolerance.
            QCOMPARE(sheet.colWidth(col), 2336);
            // to the pixel of a 7-pixel character
            const double chars = book.colWidths.value(col, -1);
            // A pixel is 1/7 of a character, so rounding to whole pixels may move a width by half
            // of that, about 0.071 characters; the second term allows one width unit more.
            QVERIFY2(std::fabs(chars - 2336.0 / Report::kWidthUnitsPerChar) <= 0.5 / 7 + 1.0 / Report::kWidthUnitsPerChar,
                     qPrintable(QStringLiteral("column %1: %2 characters").arg(col).arg(chars)));
        }
    }

    // no department, or one deleted since: D8 stays empty and nothing is said
    void departmentGone_data()
    {
        QTest::addColumn<QString>("update");
        QTest::newRow("no key") << QStringLiteral("Update Employee Set Branch=Null Where ID=1");
        QTest::newRow("deleted") << QStringLiteral("Delete From Branch Where ID=2");
    }
    void departmentGone()
    {
        QFETCH(QString, update);
        Db::exec(update);
        ReportSheet sheet;
        fill(sheet, 1);
        QCOMPARE(sheet.text(8, 4), QString());
        QCOMPARE(sheet.text(3, 2), QStringLiteral("张三"));
        QVERIFY(ui->messages.isEmpty());
    }

    void employeeGone()
    {
        ReportSheet sheet;
        // A missing employee ends the fill with a DbError, unlike a missing department, which only
        // leaves its cell empty.
        QVERIFY_THROWS_EXCEPTION(DbError, fill(sheet, 99));
    }

    void archiveButton()
    {
        UnitName = QStringLiteral("蓝翼公司");
        EmployeePage page;
        EditorMembers m;
        m.Key = QStringLiteral("F");
        m.ID1 = QStringLiteral("1");
        m.ID2 = QStringLiteral("2");
        m.sName = QStringLiteral("张三");
        page.prepare(m, 1);
        bool seen = false;
        // The handler is set before the click, because the click returns only after the modal
        // window has closed. A failed check inside the lambda leaves only the lambda, and the flag
        // shows afterwards that it ran.
        onNextModal([&](QWidget* w) {
            auto* r = qobject_cast<frmReport2*>(w);
            QVERIFY(r);
            seen = true;
            QCOMPARE(r->windowTitle(), QStringLiteral("员工档案资料 "));
            QVERIFY(r->F1Book2->isVisible());
            QVERIFY(r->cmdPrint1->isVisible());
            QVERIFY(r->cmdExcel1->isVisible());
            QVERIFY(!r->F1Book1->isVisible());
            QVERIFY(!r->cmdPrint->isVisible());
            QCOMPARE(r->F1Book2->sheet().text(1, 1), QStringLiteral("蓝翼公司 员工档案资料"));
            QCOMPARE(r->F1Book2->sheet().text(3, 2), QStringLiteral("张三"));
            r->close();
        });
        page.cmdOut->click();
        QVERIFY(seen);
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(PageRun::peopleLogs(), 0);
    }

    void archiveOfDeletedEmployee()
    {
        EmployeePage page;
        EditorMembers m;
        m.Key = QStringLiteral("F");
        m.ID1 = QStringLiteral("1");
        m.sName = QStringLiteral("张三");
        page.prepare(m, 2);
        // Deleted after prepare(), so the page still shows the employee. The expected message
        // shows that the handler looks the row up again instead of trusting what was loaded.
        Db::exec(QStringLiteral("Delete From Employee Where ID=1"));
        page.cmdOut_Click();
        QCOMPARE(ui->lastText(), QStringLiteral("cmdOut_Click的错误为:该员工已经不存在"));
        QCOMPARE(ui->messages.last().icon, Ui::Icon::Critical);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

LARKSPAN_DB_TEST_MAIN(TestArchiveSheet)
#include "test_archivesheet.moc"
