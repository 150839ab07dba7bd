// The report sheet window: its two sheets, 打印, 导出Excel and 退出.
#include "ReadBack.h"
#include "TestSupport.h"

#include "dialogs/ReportSheetActions.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using Fixture::RecordingUi;
using namespace Report;

namespace {
const QString kPrintQuestion = QStringLiteral("请准备好打印机和打印纸,按确定开始打印");

// Gives the first sheet a title in B1, a label in A3, a value in A4 and thin borders round the
// cells of A3:C4. The print and export tests look for these same texts and for the border of C4.
void fillFirstSheet(ReportSheet& s)
{
    s.setPrintHeader(QStringLiteral("资产借用单2024-05-06"));
    // The font calls and the setText() without a position work on the active cell, so this must
    // come before them; row 1, column 2 is the B1 that the export test reads back.
    s.setActiveCell(1, 2);
    s.setFont(QStringLiteral("宋体"), 20);
    s.setFontBold(true);
    s.setText(QStringLiteral("测试公司 资产借用单"));
    s.setSelection(3, 1, 4, 3);
    // Starts from the selection's present format and changes only the borders, so the selection
    // has to be set first.
    s.setCellFormat(s.getCellFormat().setAllBorders(LineStyle::Thin));
    s.setText(3, 1, QStringLiteral("借用部门:"));
    s.setText(4, 1, QStringLiteral("财务部"));
}
} // namespace

// Qt Test runs the private slots in order and calls a test once for each row of its _data slot.
// Each test builds its own window, so no sheet content carries over. Clicks run the button's
// handler before they return, so answers, file names and cancellers must be in place before the
// click.
class TestFrmReport2 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once, ahead of the other slots, so the fonts are installed before the
    // first window is built.
    void initTestCase() { InstallSheetFonts(); }

    void designState()
    {
        frmReport2 w;
        w.show();
        QVERIFY(w.F1Book1->isVisible());
        QVERIFY(w.cmdExcel->isVisible());
        QVERIFY(w.cmdPrint->isVisible());
        QVERIFY(w.cmdExit->isVisible());
        // The second sheet and its two buttons share the window with the first set and start
        // hidden; 退出 serves both.
        QVERIFY(!w.F1Book2->isVisible());
        QVERIFY(!w.cmdExcel1->isVisible());
        QVERIFY(!w.cmdPrint1->isVisible());
        QCOMPARE(w.windowTitle(), QString());
        QCOMPARE(w.cmdExcel->text(), QStringLiteral("导出Excel"));
        QCOMPARE(w.cmdPrint->text(), QStringLiteral("打印"));
        QCOMPARE(w.cmdExcel1->text(), QStringLiteral("导出Excel"));
        QCOMPARE(w.cmdPrint1->text(), QStringLiteral("打印"));
        QCOMPARE(w.cmdExit->text(), QStringLiteral("退出"));
        // twips at 15 a pixel; a fixed border
        QCOMPARE(w.size(), QSize(738, 479));
        // Equal minimum and maximum sizes are what make the border fixed; the resize further down
        // relies on it.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.F1Book1->geometry(), QRect(0, 0, 737, 441));
        // The three buttons are 93 pixels wide with 3 between them: 432 + 93 + 3 = 528 and 528 +
        // 93 + 3 = 624.
        QCOMPARE(w.cmdExcel->geometry(), QRect(432, 448, 93, 24));
        QCOMPARE(w.cmdPrint->geometry(), QRect(528, 448, 93, 24));
        QCOMPARE(w.cmdExit->geometry(), QRect(624, 448, 93, 24));
        // the employee record sheet and its buttons in place of the first
        w.F1Book1->hide();
        w.cmdExcel->hide();
        w.cmdPrint->hide();
        w.F1Book2->show();
        w.cmdExcel1->show();
        w.cmdPrint1->show();
        // Lets pending show and layout events run, so that the geometry read next is the final
        // one.
        QApplication::processEvents();
        QCOMPARE(w.F1Book2->geometry(), QRect(0, 0, 737, 433));   // a little shorter
        QCOMPARE(w.cmdExcel1->geometry(), QRect(432, 448, 93, 24));
        QCOMPARE(w.cmdPrint1->geometry(), QRect(528, 448, 93, 24));
        // a fixed border: the window keeps its size, its controls their places
        w.resize(1200, 800);
        QApplication::processEvents();
        QCOMPARE(w.size(), QSize(738, 479));
        QCOMPARE(w.F1Book2->geometry(), QRect(0, 0, 737, 433));
        QCOMPARE(w.F1Book1->geometry(), QRect(0, 0, 737, 441));
        QCOMPARE(w.cmdExit->geometry(), QRect(624, 448, 93, 24));
        QCOMPARE(w.F1Book1->objectName(), QStringLiteral("F1Book1"));
        QCOMPARE(w.F1Book1->sheet().lastRow(), 0);   // an empty sheet
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    // Checks the form that the second sheet holds from the start, before any employee is filled
    // in. The window is not shown, as the sheet can be read without it.
    void employeeRecordTemplate()
    {
        frmReport2 w;
        const ReportSheet& s = w.F1Book2->sheet();
        QCOMPARE(s.text(3, 1), QStringLiteral("姓名"));
        QCOMPARE(s.text(3, 3), QStringLiteral("工号"));
        QCOMPARE(s.text(12, 3), QStringLiteral("公积金缴费基数"));
        QCOMPARE(s.text(18, 1), QStringLiteral("转正时间"));
        QCOMPARE(s.text(18, 3), QStringLiteral("转正工资"));
        QCOMPARE(s.text(19, 1), QStringLiteral("联系地址"));
        QCOMPARE(s.text(29, 1), QStringLiteral("其他备注"));
        QVERIFY(s.isEmpty(19, 3));
        QVERIFY(s.isEmpty(2, 1));
        QVERIFY(!s.isEmpty(1, 1));   // the placeholder title
        // Asking for any cell of a merge gives the whole range: column 3 lies in A1:D1. The extra
        // parentheses are needed because the commas inside the braces would otherwise split the
        // macro's arguments.
        QCOMPARE(s.mergedRangeAt(1, 3), (std::optional<CellRange>(CellRange{1, 1, 1, 4})));
        for (int r = 19; r <= 29; ++r)
            QCOMPARE(s.mergedRangeAt(r, 4), (std::optional<CellRange>(CellRange{r, 2, r, 4})));
        // Row 18 still has separate cells for two label and value pairs; the wide rows begin at
        // 19.
        QVERIFY(!s.mergedRangeAt(18, 2));
        QCOMPARE(s.colWidth(1), 3840);
        QCOMPARE(s.colWidth(4), 6560);
        QCOMPARE(s.colWidth(7), 2336);
        QCOMPARE(s.rowHeight(2), 390);
        QCOMPARE(s.rowHeight(19), 402);
        // Row heights are in twentieths of a point: 1605 is 80.25 points, as the export test
        // checks in the workbook.
        QCOMPARE(s.rowHeight(23), 1605);
        QCOMPARE(s.format(1, 1).fontName, QStringLiteral("宋体"));
        QCOMPARE(s.format(1, 1).fontSize, 20.0);
        QVERIFY(s.format(1, 1).bold);
        QCOMPARE(s.format(1, 1).hAlign, HAlign::Center);
        QCOMPARE(s.format(10, 2).fontSize, 12.0);
        QCOMPARE(s.format(10, 1).hAlign, HAlign::Left);
        QCOMPARE(s.format(10, 1).vAlign, VAlign::Center);
        // Two opposite corners of the table, A3 and D29, stand for its full extent; row 30 just
        // below must have no line.
        for (Edge e : {EdgeLeft, EdgeRight, EdgeTop, EdgeBottom}) {
            QCOMPARE(s.format(3, 1).borders[e].style, LineStyle::Thin);
            QCOMPARE(s.format(29, 4).borders[e].style, LineStyle::Thin);
        }
        QCOMPARE(s.format(30, 1).borders[EdgeLeft].style, LineStyle::None);
    }

    void print_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("dialogOk");
        QTest::addColumn<bool>("printed");
        QTest::newRow("yes") << false << int(Ui::Answer::Yes) << true << true;
        // The dialog would be accepted here, so only the answer No can be the reason that no file
        // appears.
        QTest::newRow("no") << false << int(Ui::Answer::No) << true << false;
        QTest::newRow("dialog cancelled") << false << int(Ui::Answer::Yes) << false << false;
        QTest::newRow("second sheet") << true << int(Ui::Answer::Yes) << true << true;
    }
    void print()
    {
        QFETCH(bool, second);
        QFETCH(int, answer);
        QFETCH(bool, dialogOk);
        QFETCH(bool, printed);
        RecordingUi ui;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        // An empty path plays the part of a print dialog that the user cancelled.
        ui.printToPdf = dialogOk ? pdf : QString();
        ui.answers.enqueue(Ui::Answer(answer));
        frmReport2 w;
        fillFirstSheet(w.F1Book1->sheet());
        if (second) {
            // This name is in neither the template nor the first sheet, so finding it in the PDF
            // shows that the second sheet was printed with its new content.
            w.F1Book2->sheet().setText(3, 2, QStringLiteral("张三"));
            w.cmdPrint1->click();
        } else {
            w.cmdPrint->click();
        }
        // Exactly one message in every row: the question. Neither No nor a cancelled dialog may
        // add another.
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, kPrintQuestion);
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Question);
        QCOMPARE(ui.messages[0].buttons, Ui::Buttons::YesNo);
        QCOMPARE(ui.messages[0].title, QStringLiteral("提示"));
        QCOMPARE(QFile::exists(pdf), printed);
        if (printed) {
            QCOMPARE(ReadBack::pdfPageCount(pdf), 1);
            const QString text = ReadBack::pdfText(pdf);
            if (second) {
                // the record sheet is a one-page form
                QVERIFY(text.contains(QStringLiteral("姓名")));
                QVERIFY(text.contains(QStringLiteral("其他备注")));
                QVERIFY(text.contains(QStringLiteral("张三")));
            } else {
                QVERIFY(text.contains(QStringLiteral("资产借用单2024-05-06")));
                QVERIFY(text.contains(QStringLiteral("财务部")));
            }
        }
        // Unlike an export, a print does not open the file it made.
        QVERIFY(ui.opened.isEmpty());
    }

    // a printer that cannot start, and anything a print throws, is reported
    // and never leaves the button's handler
    void printFailuresAreReported_data()
    {
        QTest::addColumn<bool>("throwing");
        QTest::addColumn<QString>("message");
        QTest::newRow("printer cannot start") << false << QStringLiteral("cmdPrint_Click的错误为:无法写入文件");
        QTest::newRow("a chart throws") << true << QStringLiteral("cmdPrint_Click的错误为:图表无法绘制");
    }
    // One row fails through the button, the other through a callback that throws. The first
    // message is the question, the second the error with the handler's name in front.
    void printFailuresAreReported()
    {
        QFETCH(bool, throwing);
        QFETCH(QString, message);
        RecordingUi ui;
        QTemporaryDir dir;
        // The folder "missing" is never created, so the printer has no place to write its file.
        ui.printToPdf = dir.filePath(throwing ? QStringLiteral("out.pdf") : QStringLiteral("missing/out.pdf"));
        frmReport2 w;
        fillFirstSheet(w.F1Book1->sheet());
        if (throwing) {
            // Called directly so that a throwing callback can be passed in. It is given the
            // handler name the button reports, so both rows expect the same start of the message,
            // and it must return false instead of letting the exception out.
            QVERIFY(!Report::printWithQuestion(w.F1Book1->sheet(), &w, QStringLiteral("cmdPrint_Click"),
                                               [](QPainter&, QPrinter&) { throw std::runtime_error("图表无法绘制"); }));
        } else {
            w.cmdPrint->click();
        }
        QCOMPARE(ui.messages.size(), 2);
        // Only the start is compared, because more detail may follow; on failure the whole text is
        // printed.
        QVERIFY2(ui.messages[1].text.startsWith(message), qPrintable(ui.messages[1].text));
        QCOMPARE(ui.messages[1].icon, Ui::Icon::Critical);
    }

    // 取消 during a print to a file: no file (an older one of that name stays
    // as it was), and nothing more is said
    void cancelledPrintLeavesNoFile_data()
    {
        QTest::addColumn<bool>("olderFile");
        QTest::newRow("new file") << false;
        QTest::newRow("older file") << true;
    }
    void cancelledPrintLeavesNoFile()
    {
        QFETCH(bool, olderFile);
        RecordingUi ui;
        QTemporaryDir dir;
        ui.printToPdf = dir.filePath(QStringLiteral("out.pdf"));
        if (olderFile) {
            // The file object ends with this block, which closes the file and flushes "older"
            // before printing starts.
            QFile f(ui.printToPdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older");
        }
        frmReport2 w;
        ReportSheet& s = w.F1Book1->sheet();
        fillFirstSheet(s);
        // Rows 10 to 39999 make the print long enough for the progress window to appear and be
        // cancelled.
        for (int r = 10; r < 40000; ++r)
            s.setText(r, 1, QStringLiteral("第%1行").arg(r));
        // Must exist before the click, which does not return until the print has ended.
        Fixture::ProgressCanceller canceller;
        ui.answers.enqueue(Ui::Answer::Yes);
        w.cmdPrint->click();
        QCOMPARE(canceller.said, QStringList{QStringLiteral("正在打印...|取消")});
        // Only the question was shown: a cancelled print is not reported as an error.
        QCOMPARE(ui.texts(), QStringList({kPrintQuestion}));
        QFile f(ui.printToPdf);
        QCOMPARE(f.exists(), olderFile);
        if (olderFile) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("older"));
        }
        // Hidden files are counted too, so a temporary file left beside the target would also fail
        // the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), olderFile ? 1 : 0);
    }

    // An empty "written" means that no new workbook may appear. The "messages" column holds only
    // beginnings of messages, as the reason for a failure follows after the colon.
    void exportToExcel_data()
    {
        QTest::addColumn<QString>("chosen");       // "" = cancelled; "*" = a folder that does not exist
        QTest::addColumn<bool>("associated");
        QTest::addColumn<bool>("overlong");        // a cell no workbook can hold
        QTest::addColumn<QString>("written");      // file name that must hold the new workbook
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("saved and opened") << "a.xlsx" << true << false << "a.xlsx" << QStringList{};
        QTest::newRow("no associated program") << "a.xlsx" << false << false << "a.xlsx" << QStringList{QStringLiteral("没有关联程序")};
        // A name without an ending gets ".xlsx" added, and the completed path is the one that is
        // opened.
        QTest::newRow("name without ending") << "b" << true << false << "b.xlsx" << QStringList{};
        QTest::newRow("cancelled") << "" << true << false << "" << QStringList{};
        // The chosen file already exists and the write fails part of the way, so its old content
        // must survive.
        QTest::newRow("failed write") << "old.xlsx" << true << true << "" << QStringList{QStringLiteral("cmdExcel_Click的错误为:")};
        QTest::newRow("folder missing") << "*" << true << false << "" << QStringList{QStringLiteral("cmdExcel_Click的错误为:")};
    }
    void exportToExcel()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, associated);
        QFETCH(bool, overlong);
        QFETCH(QString, written);
        QFETCH(QStringList, messages);
        RecordingUi ui;
        ui.openSucceeds = associated;
        QTemporaryDir dir;
        // an older file of the chosen name is never shown as the new one
        QFile older(dir.filePath(QStringLiteral("old.xlsx")));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();
        ui.saveFiles.enqueue(chosen.isEmpty() ? QString()
                             : chosen == QLatin1String("*") ? dir.filePath(QStringLiteral("none/x.xlsx"))
                                                            : dir.filePath(chosen));
        frmReport2 w;
        // The caption is set to a text that could serve as a file name, so that the check for an
        // empty proposal below means something.
        w.setWindowTitle(QStringLiteral("资产借用单"));
        fillFirstSheet(w.F1Book1->sheet());
        // Excel allows at most 32767 characters in a cell, so 33000 make the write fail.
        if (overlong)
            w.F1Book1->sheet().setText(9, 1, QString(33000, QLatin1Char('x')));
        w.cmdExcel->click();

        QCOMPARE(ui.fileDialogs.size(), 1);
        // the workbook type is proposed, no file name: not the caption
        QCOMPARE(ui.fileDialogs[0].fileName, QString());
        QVERIFY(ui.fileDialogs[0].filter.contains(QStringLiteral("*.xlsx")));
        // The counts are compared first; a mismatch ends the test here, so the loop cannot run
        // past the recorded messages.
        QCOMPARE(ui.messages.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i) {
            QVERIFY2(ui.messages[i].text.startsWith(messages[i]), qPrintable(ui.messages[i].text));
            QCOMPARE(ui.messages[i].icon, Ui::Icon::Critical);
            QCOMPARE(ui.messages[i].title, QStringLiteral("提示"));
        }
        if (written.isEmpty()) {
            QVERIFY(ui.opened.isEmpty());
        } else {
            const QString path = dir.filePath(written);
            // Holds for the row without an associated program too, so the list records attempts to
            // open, not successes.
            QCOMPARE(ui.opened, QStringList{path});
            const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
            QCOMPARE(b.values.value(QStringLiteral("B1")), QStringLiteral("测试公司 资产借用单"));
            QCOMPARE(b.values.value(QStringLiteral("A4")), QStringLiteral("财务部"));
            QCOMPARE(b.fontAt(QStringLiteral("B1")).name, QStringLiteral("宋体"));
            QCOMPARE(b.borderAt(QStringLiteral("C4")).right, QStringLiteral("thin"));
        }
        // Checked in every row: the older file is either not the target or the target of a failed
        // write, and keeps its content both times.
        QFile check(dir.filePath(QStringLiteral("old.xlsx")));
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("older"));
    }

    // The same export from the second sheet's own button. Cells filled in by the test and labels
    // from the template must both reach the workbook, along with merges, font size, row height and
    // borders.
    void exportSecondSheet()
    {
        RecordingUi ui;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("record.xlsx"));
        ui.saveFiles.enqueue(path);
        frmReport2 w;
        w.F1Book2->sheet().setText(1, 1, QStringLiteral("测试公司 员工档案资料"));
        w.F1Book2->sheet().setText(3, 2, QStringLiteral("张三"));
        w.cmdExcel1->click();
        QCOMPARE(ui.opened, QStringList{path});
        const ReadBack::XlsxBook b = ReadBack::readXlsx(path);
        QCOMPARE(b.values.value(QStringLiteral("A1")), QStringLiteral("测试公司 员工档案资料"));
        QCOMPARE(b.values.value(QStringLiteral("A3")), QStringLiteral("姓名"));
        QCOMPARE(b.values.value(QStringLiteral("B3")), QStringLiteral("张三"));
        QCOMPARE(b.values.value(QStringLiteral("A29")), QStringLiteral("其他备注"));
        QVERIFY(b.merges.contains(QStringLiteral("A1:D1")));
        QVERIFY(b.merges.contains(QStringLiteral("B19:D19")));
        QVERIFY(b.merges.contains(QStringLiteral("B29:D29")));
        QCOMPARE(b.fontAt(QStringLiteral("A1")).size, 20.0);
        // The sheet counts in twentieths of a point and the workbook in points, so 1605 must be
        // saved as 80.25.
        QCOMPARE(b.rowHeights.value(23), 1605 / 20.0);
        QCOMPARE(b.borderAt(QStringLiteral("D29")).bottom, QStringLiteral("thin"));
        QCOMPARE(ReadBack::savedSheetDifferences(w.F1Book2->sheet()), QString());
    }

    void exitClosesTheWindow()
    {
        RecordingUi ui;
        auto w = std::make_unique<frmReport2>();
        w->setWindowTitle(QStringLiteral("数据报表"));
        bool shown = false;
        // Registered before exec(), which blocks until the window closes. The captured flag is
        // still alive then, because exec() returns inside this function.
        Fixture::onNextModal([&shown](QWidget* modal) {
            auto* win = qobject_cast<frmReport2*>(modal);
            shown = win != nullptr;
            // Any other modal window is closed as well, so that the test ends with a failed check
            // instead of hanging.
            if (win)
                win->cmdExit->click();
            else
                modal->close();
        });
        w->exec();
        // Shows that the callback really met the report window; without this the checks below
        // could pass although 退出 was never clicked.
        QVERIFY(shown);
        QVERIFY(!w->isVisible());
        QVERIFY(ui.messages.isEmpty());
        // the next use starts from the window as designed
        w = std::make_unique<frmReport2>();
        QCOMPARE(w->windowTitle(), QString());
        // isHidden() is used because this window was never shown: isVisible() would be false for
        // both sheets and could not tell them apart.
        QVERIFY(!w->F1Book1->isHidden());
        QVERIFY(w->F1Book2->isHidden());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestFrmReport2)
#include "test_frmreport2.moc"
