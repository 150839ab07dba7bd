// Saved workbooks as LibreOffice, the spreadsheet of this machine, shows
// them: no row lower than LibreOffice needs for its texts (its optimal
// height), so no line of a text is cut in its window or on its paper, and no
// row higher than the screen shows it or LibreOffice needs. The workbooks are
// the program's own: the 票务管理 and 印章管理 lists' 生成报表 saved with
// 导出Excel, the 员工档案查询 report, a sheet of every font the reports use,
// and one sheet of each kind; LibreOffice opens them headless
// (tests/lo-row-heights.py).
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "assets/CirculationEffects.h"
#include "assets/EmployeeArchive.h"
#include "assets/PrintTagSheet.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "documents/RecordSheet.h"
#include "dialogs/RegisterListWindow.h"
#include "dialogs/ReportSheetRender.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/ReportSheetXlsx.h"
#include "dialogs/frmReport2.h"
#include "office/frmReport8.h"
#include "personnel/frmReport4.h"
#include "vehicles/VehicleReports.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace Fixture;
using Controls::button;

namespace {

// a row of a workbook as LibreOffice has it, in hundredths of a millimetre:
// its height as written, the height its texts need, and the height they
// need each on one line (in columns half a metre wide)
struct OfficeRow {
    QString book;
    int row = 0;
    int written = 0;
    int optimal = 0;
    int oneLine = 0;
};

// the lines one of the LibreOffice scripts of the tests prints; the test
// program stops when the script fails
QList<QByteArray> officeLines(const char* path, const QStringList& args)
{
    QProcess script;
    script.start(QString::fromUtf8(path), args);
    if (!script.waitForFinished(600000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        qFatal("%s: %s", path, script.readAllStandardError().constData());
    return script.readAllStandardOutput().split('\n');
}

// every row of the workbooks as LibreOffice shows them
QList<OfficeRow> officeRows(const QStringList& books)
{
    QList<OfficeRow> rows;
    for (const QByteArray& line : officeLines(LARKSPAN_LO_ROW_HEIGHTS, books)) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() == 6)
            rows.append({QFileInfo(QString::fromUtf8(f[0])).fileName(), f[2].toInt(), f[3].toInt(), f[4].toInt(),
                         f[5].toInt()});
    }
    return rows;
}

// a text of n characters, Chinese with a number now and then
QString memo(int n)
{
    const QString words = QStringLiteral("车票已于本月初按公司差旅规定统一订购并由行政部核对后报销，往返共计3张，另附发票2份。");
    QString out;
    while (out.size() < n)
        out += words;
    return out.left(n);
}

// the texts of the reports in every font and size they use: Chinese,
// Latin, numbers, several lines, in wrapping and plain cells; and alone in
// their rows, Chinese texts about as long as a line of the widest column a
// list's report fits to its values (twenty characters of 宋体 12 here),
// which wrap onto two lines here and, the longer ones, in LibreOffice too
QString fontSheet(const QString& path)
{
    ReportSheet s;
    const QList<std::pair<QString, double>> fonts{{"宋体", 9},  {"宋体", 10}, {"宋体", 12}, {"宋体", 14},
                                                  {"宋体", 20}, {"Arial", 10}, {"黑体", 12}};
    const QStringList texts{memo(60), QStringLiteral("Room 1502, Building 10, Science Park South, Nanshan District"),
                            QStringLiteral("深圳市南山区\n科技园1502室"), QStringLiteral("短")};
    const QString chinese = QStringLiteral("送往北京市海淀区中关村大街二十七号中关村大厦会议室存档备查并由行政部登记");
    s.setColWidth(1, 3000);
    s.setColWidth(2, 5000);
    s.setColWidthTwips(3, 20 * 240);
    int row = 1;
    const auto put = [&s, &row](int col, const QString& font, double size, bool bold, const QString& text) {
        s.setActiveCell(row, col);
        s.setFont(font, size);
        s.setFontBold(bold);
        s.setAlignment(Report::HAlign::Center, true, Report::VAlign::Center);
        s.setText(text);
    };
    for (const auto& [name, size] : fonts) {
        for (const bool bold : {false, true}) {
            for (const QString& t : texts) {
                put(1, name, size, bold, t);
                s.setActiveCell(row, 2);
                s.setFont(name, size);
                s.setFontBold(bold);
                s.setNumberFormat(Report::yuanFormat());
                s.setNumber(row * 1000.5);
                ++row;
            }
        }
        // LibreOffice's line of the column holds about 400 pixels of text
        const int em = int(std::lround(size * 4 / 3));
        for (int n = 390 / em; n <= 430 / em; ++n) {
            put(3, name, size, false, chinese.left(n));
            ++row;
        }
    }
    if (Report::writeXlsx(s, path) != Report::Outcome::Done)
        qFatal("the font sheet was not written");
    return path;
}

// the results of formulas LibreOffice works out over workbooks, as numbers
// (tests/lo-formulas.py): one for each book and formula, in their order
QList<double> officeResults(const QList<std::pair<QString, QString>>& formulas)
{
    QStringList args;
    for (const auto& [book, formula] : formulas)
        args << book << formula;
    QList<double> results;
    for (const QByteArray& line : officeLines(LARKSPAN_LO_FORMULAS, args))
        if (!line.isEmpty())
            results << line.split('\t').value(0).toDouble();
    return results;
}

// a sheet's rows as the screen shows them, in twips, whether the screen
// shows every text of each on one line (but for its line breaks), and the
// sheet saved
struct SavedSheet {
    QList<int> screen;
    QList<bool> oneLine;
    QString book;
};

SavedSheet saved(const ReportSheet& s, const QString& book)
{
    SavedSheet out{{}, {}, book};
    Report::WrapMeasure measure;
    for (int r = 1; r <= s.lastRow(); ++r) {
        out.screen << s.rowHeight(r);
        // (the texts of merged cells aside, which neither program's rows grow for)
        bool oneLine = true;
        for (int c = 1; c <= s.lastCol(); ++c) {
            int lines = 1;
            if (s.format(r, c).wrap && !s.mergedRangeAt(r, c))
                measure.height(s.formatId(r, c), s.format(r, c), s.text(r, c), s.colWidthTwips(c), &lines);
            oneLine = oneLine && lines == 1 && !s.text(r, c).contains(QLatin1Char('\n'));
        }
        out.oneLine << oneLine;
    }
    if (Report::writeXlsx(s, book) != Report::Outcome::Done)
        qFatal("%s was not written", qPrintable(book));
    return out;
}

// suppliers as the clerks' lists hold them: a company, its contact, phone
// and fax numbers, a mobile, an e-mail address, an address
void suppliers()
{
    for (int i = 1370; i <= 1372; ++i) {
        const QString n = QString::number(i);
        Rows::supplier({.inc = QStringLiteral("供应商") + n, .type = QStringLiteral("类型3"),
                        .more = {{QStringLiteral("Name"), QStringLiteral("联系人") + n},
                                 {QStringLiteral("Sex"), QStringLiteral("男")},
                                 {QStringLiteral("Duty"), QStringLiteral("经理")},
                                 {QStringLiteral("Tel"), QStringLiteral("010-6%1").arg(i, 7, 10, QLatin1Char('0'))},
                                 {QStringLiteral("Fax"), QStringLiteral("010-8%1").arg(i, 7, 10, QLatin1Char('0'))},
                                 {QStringLiteral("Handset"), QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'))},
                                 {QStringLiteral("Email"), QStringLiteral("s%1@example.cn").arg(i)},
                                 {QStringLiteral("Post"), QStringLiteral("100000")},
                                 {QStringLiteral("Address"), QStringLiteral("北京市海淀区%1号").arg(i % 500)}}});
    }
}

} // namespace

class TestWorkbookRows : public AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        openSet(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
        UnitName = QStringLiteral("测试公司");
        Edition = 0;
    }
    void cleanup() { closeSet(); }


    // one rule for every kind of sheet: each row of the saved workbook is
    // whole in LibreOffice and no higher than the taller of the screen's row
    // and LibreOffice's own height for it; and a text that the screen shows
    // on one line shows on one line in LibreOffice too, where a column that
    // widens for its values widens for LibreOffice's fonts as well (the
    // e-mail addresses of 供应商管理 in 宋体, whose Latin letters LibreOffice
    // draws a quarter wider), so the row has one line there (labels in 宋体
    // 12, a title of Chinese alone in its 600-twip row). The form of 员工档案资料
    // keeps its template's widths: its identity and account numbers take two
    // lines there.
    void rowsAreAsHighAsOnScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("wrapThere");
        for (const char* kind : {"query report", "grid report", "label sheet", "voucher", "record sheet"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << QList<int>();
        QTest::newRow("archive sheet") << QStringLiteral("archive sheet") << QList<int>{5, 13};
    }
    void rowsAreAsHighAsOnScreen()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, wrapThere);
        Rows::sampleCompany();
        Rows::longNamedRecords();
        PopedomLevel = 2;
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("sheet.xlsx"));
        SavedSheet sheet;
        if (kind == QLatin1String("query report")) {
            // 票务信息查询
            Rows::ticket({.more = {{QStringLiteral("Memo"), QStringLiteral("出差北京")}}});
            Rows::ticket({.name = QStringLiteral("李四"), .more = {{QStringLiteral("Memo"), QStringLiteral("会议")}}});
            frmReport8 w;
            w.cmdShowReport->click();
            sheet = saved(w.F1Book1->sheet(), book);
        } else if (kind == QLatin1String("grid report")) {
            // 生成报表 of 供应商管理
            suppliers();
            std::unique_ptr<RegisterListWindow> list = RegisterRun::openRegister(QStringLiteral("frmPurvey"));
            list->show();
            OnReport onReport([&](frmReport2* w) {
                sheet = saved(w->F1Book1->sheet(), book);
                w->close();
            });
            button(list.get(), "cmdExcel")->click();
            QVERIFY(onReport.shown);
        } else if (kind == QLatin1String("label sheet")) {
            // 资产标签打印 of every item
            std::vector<PrintTag::Label> labels;
            for (const char* key : {"1A1B1C", "1A1B2C", "1A2B1C", "1A1B3C"})
                labels.push_back({QString::fromLatin1(key), QString::fromLatin1(key)});
            ReportSheet s;
            PrintTag::BuildSheet(s, labels, {UnitName, QStringLiteral("管理员"), QDate(2024, 3, 20)});
            sheet = saved(s, book);
        } else if (kind == QLatin1String("voucher")) {
            ReportSheet s;
            Circulation::FillVoucher(s, {false, QStringLiteral("A004"), 5, QStringLiteral("欧阳诸葛明月"), QString(),
                                         QStringLiteral("2"), QStringLiteral("出差"), QDate(2024, 3, 20),
                                         QDate(2024, 4, 19), QStringLiteral("管理员"), QStringLiteral("小李")});
            sheet = saved(s, book);
        } else if (kind == QLatin1String("record sheet")) {
            // a dispatch
            const qint64 id = Rows::insertReturningKey(
                QStringLiteral("Files"), {{QStringLiteral("Fno"), QStringLiteral("XZ-200803007")},
                                          {QStringLiteral("Type"), QStringLiteral("通知类")},
                                          {QStringLiteral("Name"), QStringLiteral("关于二〇二四年清明节放假安排的通知")},
                                          {QStringLiteral("Secret"), QStringLiteral("普通")},
                                          {QStringLiteral("FileDate"), Db::dateValue(QDate(2024, 3, 20))},
                                          {QStringLiteral("Branch"), QStringLiteral("总经办")},
                                          {QStringLiteral("Sender3"), QStringLiteral("张三")},
                                          {QStringLiteral("Memo"), QStringLiteral("全文")}});
            ReportSheet s;
            FillRecordSheet(s, FileSheet(id));
            sheet = saved(s, book);
        } else {
            // 员工档案资料 of an employee with long names and numbers
            ReportSheet s;
            FillEmployeeRecordTemplate(s);
            FillEmployeeArchive(s, 5, UnitName);
            sheet = saved(s, book);
        }
        QCOMPARE(ui->texts(), QStringList());

        const QList<OfficeRow> rows = officeRows({book});
        QCOMPARE(rows.size(), sheet.screen.size());
        QStringList wrong;
        for (const OfficeRow& r : rows) {
            // hundredths of a millimetre; LibreOffice rounds a height it is
            // given to its pixels and works its own out to a few hundredths
            const int screen = int(std::lround(sheet.screen.at(r.row - 1) * 2540.0 / 1440));
            const QString heights = QStringLiteral("row %1: %2 saved, %3 on the screen, %4 needed")
                                        .arg(r.row).arg(r.written).arg(screen).arg(r.optimal);
            if (r.written + 3 < r.optimal)
                wrong << heights + QStringLiteral(" (cut)");
            else if (r.written > std::max(screen, r.optimal) + 13)
                wrong << heights + QStringLiteral(" (too high)");
            else if (sheet.oneLine.at(r.row - 1) && r.optimal > r.oneLine + 3 && !wrapThere.contains(r.row))
                wrong << heights + QStringLiteral(" (wrapped there, %1 on one line)").arg(r.oneLine);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void rowsAreWholeInLibreOffice()
    {
        QTemporaryDir dir;
        // a list's 生成报表 saved
        const auto saveListReport = [this, &dir](const QString& window, const QString& book) {
            const QString path = dir.filePath(book);
            PopedomLevel = 2;
            std::unique_ptr<RegisterListWindow> list = RegisterRun::openRegister(window);
            list->show();
            OnReport onReport([&](frmReport2* w) {
                ui->saveFiles.enqueue(path);
                w->cmdExcel->click();
                w->close();
            });
            button(list.get(), "cmdExcel")->click();
            if (!onReport.shown)
                qFatal("%s showed no report", qPrintable(window));
            return path;
        };
        // the ticket list with a memo of 200 characters
        Rows::ticket({.more = {{QStringLiteral("Memo"), memo(200)}}});
        Rows::ticket({.name = QStringLiteral("李四"), .more = {{QStringLiteral("Memo"), QStringLiteral("会议")}}});
        const QString tickets = saveListReport(QStringLiteral("frmTicket"), QStringLiteral("票务管理.xlsx"));
        // the seal list with places of 24 to 28 characters, on two lines in
        // the report's widest column here and, from 26 on, in LibreOffice
        const QString place = QStringLiteral("送往北京市海淀区中关村大街二十七号中关村大厦会议室存档备查");
        for (int n = 24; n <= 28; ++n)
            Rows::insert(QStringLiteral("Seal"), {{QStringLiteral("Name"), QStringLiteral("合同专用章")},
                                                  {QStringLiteral("UnReturn"), QStringLiteral("保管")},
                                                  {QStringLiteral("GoWay"), place.left(n)}});
        const QString seals = saveListReport(QStringLiteral("frmSeal"), QStringLiteral("印章管理.xlsx"));
        // the employee archive with an address of two lines
        Rows::employee({.name = QStringLiteral("张三"), .gid = QStringLiteral("G01"),
                        .more = {{QStringLiteral("Address"), QStringLiteral("广东省深圳市南山区科技园南区深圳湾科技生态园十栋A座1502室")},
                                 {QStringLiteral("Number"), QStringLiteral("440301197503150016")}}});
        const QString archive = dir.filePath(QStringLiteral("员工档案查询.xlsx"));
        {
            frmReport4 w;
            w.cmdShowReport->click();
            ui->saveFiles.enqueue(archive);
            w.cmdExcel->click();
        }
        QCOMPARE(ui->texts(), QStringList());
        const QStringList books{tickets, seals, archive, fontSheet(dir.filePath(QStringLiteral("fonts.xlsx")))};
        for (const QString& book : books)
            QVERIFY2(QFileInfo::exists(book), qPrintable(book));

        const QList<OfficeRow> rows = officeRows(books);
        QStringList low;
        QHash<QString, int> tallest;
        for (const OfficeRow& r : rows) {
            // LibreOffice's own rounding of the height a workbook gives
            if (r.written + 3 < r.optimal)
                low << QStringLiteral("%1 row %2: %3 < %4").arg(r.book).arg(r.row).arg(r.written).arg(r.optimal);
            if (r.book == QStringLiteral("票务管理.xlsx") && r.optimal > tallest.value(QStringLiteral("optimal")))
                tallest = {{QStringLiteral("optimal"), r.optimal}, {QStringLiteral("written"), r.written}};
        }
        QVERIFY(rows.size() > 30);
        QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral("; "))));
        // the memo's row is not much higher than it needs either: it keeps
        // the lines it has here, where its column is narrower than
        // LibreOffice draws it (ten lines for LibreOffice's eight)
        QVERIFY(tallest.contains(QStringLiteral("optimal")));
        QVERIFY2(tallest.value(QStringLiteral("written")) <= 1.3 * tallest.value(QStringLiteral("optimal")),
                 qPrintable(QStringLiteral("%1 for %2").arg(tallest.value(QStringLiteral("written"))).arg(tallest.value(QStringLiteral("optimal")))));
    }

    // the amounts of 票务信息查询 and 车辆信息查询, 9,999,999,999,999.99 the
    // most, are numbers in LibreOffice, and each 总计 is =SUM of its column
    // to the cent
    void totalsAreTheSumInLibreOffice()
    {
        QTemporaryDir dir;
        const QStringList amounts{"9999999999999.99", "376029050765.06", "0.07", "12.5", "-3.01"};
        for (const QString& a : amounts) {
            Rows::ticket({.money = a});
            Rows::insert(QStringLiteral("Car"), {{QStringLiteral("Number"), QStringLiteral("京A") + a},
                                                 {QStringLiteral("BuyPrice"), a}});
        }
        // 单价 G and 总金额 H; 购买金额 M
        const int first = 4, last = first + int(amounts.size()) - 1, total = last + 1;
        const auto save = [&](QueryReportWindow& w, const QString& book) {
            w.cmdShowReport->click();
            const QString path = dir.filePath(book);
            ui->saveFiles.enqueue(path);
            w.cmdExcel->click();
            return path;
        };
        frmReport8 tickets;
        frmReport17 cars;
        const QString ticketBook = save(tickets, QStringLiteral("票务信息查询.xlsx"));
        const QString carBook = save(cars, QStringLiteral("车辆信息查询.xlsx"));
        QCOMPARE(ui->texts(), QStringList());
        QList<std::pair<QString, QString>> formulas;
        for (const auto& [book, column] : {std::pair{ticketBook, QStringLiteral("G")}, std::pair{ticketBook, QStringLiteral("H")},
                                           std::pair{carBook, QStringLiteral("M")}}) {
            const QString amounts = QStringLiteral("%1%2:%1%3").arg(column, QString::number(first), QString::number(last));
            // every amount a number
            formulas.append({book, QStringLiteral("=COUNT(%1)").arg(amounts)});
            if (column != QLatin1String("G"))
                formulas.append({book, QStringLiteral("=ROUND(%1%2-SUM(%3);2)").arg(column, QString::number(total), amounts)});
        }
        const QList<double> results = officeResults(formulas);
        QCOMPARE(results, (QList<double>{5, 5, 0, 5, 0}));
        // and the totals are the sums the program shows
        QCOMPARE(tickets.F1Book1->sheet().displayText(total, 8), QStringLiteral("￥10376029050774.61"));
        QCOMPARE(cars.F1Book1->sheet().displayText(total, 13), QStringLiteral("￥10376029050774.61"));
    }
};

LARKSPAN_DB_TEST_MAIN(TestWorkbookRows)
#include "test_workbookrows.moc"
