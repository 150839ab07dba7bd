// Every total agrees with the cells it adds: the 合计 row of a register's
// list, the 合计 row of its 生成报表 workbook and the 总计 of its query
// report's workbook, for the same rows whose amounts have more decimals than
// are shown. A spreadsheet's =SUM of each exported amount and quantity column
// gives the sheet's own total, and the list and the report give the same.
#include "RegisterRun.h"
#include "ReadBack.h"
#include "Rows.h"
#include "TestSupport.h"

#include "common/GridModel.h"
#include "common/Money.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "custody/CanteenRegisters.h"
#include "dialogs/QueryReportWindow.h"
#include "dialogs/RegisterListWindow.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"
#include "mainwindow/WindowTable.h"
#include "office/FeeRegisters.h"
#include "office/OfficeRegisters.h"
#include "vehicles/VehicleRegisters.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Fixture;
using namespace Fixture::RegisterRun;

namespace {

struct TotalsCase {
    const char* list;     // the register's list window
    const Register::Description& (*description)();
    const char* report;   // its query report window ("" for none)
};

const QList<TotalsCase>& cases()
{
    static const QList<TotalsCase> t = {
        {"frmMoney", &OfficeCashRegister, "frmReport11"},   {"frmTel", &OfficeTelRegister, "frmReport9"},
        {"frmTicket", &OfficeTicketRegister, "frmReport8"}, {"frmEmail", &EmailRegister, "frmReport10"},
        {"frmRefectory", &RefectoryRegister, ""},           {"frmCar", &CarRegister, "frmReport17"},
        {"frmCar2", &CarFeeRegister, "frmReport18"},        {"frmCar4", &CarUseRegister, "frmReport19"},
        {"frmCar6", &CarInsuranceRegister, "frmReport20"},  {"frmCar8", &CarMaintainRegister, "frmReport21"},
    };
    return t;
}

bool totalled(const Register::Description& d, const QString& column)
{
    return std::any_of(d.totals.cbegin(), d.totals.cend(),
                       [&](const Register::Description::Total& t) { return t.column.compare(column, Qt::CaseInsensitive) == 0; });
}

// three rows of the register: amounts of three and four decimals (0.125
// shows 0.13), quantities, and distances typed as text
void threeRows(const Register::Description& d)
{
    const QList<double> amounts = {0.125, 0.125, 289454.895};
    const QList<int> quantities = {2, 1, 3};
    const QStringList figures = {QStringLiteral("12"), QStringLiteral("3.5"), QStringLiteral("100")};
    for (int i = 0; i < 3; ++i) {
        Rows::Columns c;
        for (const Register::EditField& f : d.fields) {
            if (f.isComputed())
                continue;
            switch (f.kind) {
            case Register::Kind::Money: c.insert(f.column, amounts[i]); break;
            case Register::Kind::Number:
                c.insert(f.column, f.items().isEmpty() ? QVariant(quantities[i]) : QVariant(f.items().first().toInt()));
                break;
            case Register::Kind::Date: c.insert(f.column, QDate(2024, 3, 1 + i)); break;
            case Register::Kind::DateTime:
            case Register::Kind::Time: c.insert(f.column, QDateTime(QDate(2024, 3, 1 + i), QTime(9, 0))); break;
            case Register::Kind::Text:
                c.insert(f.column, totalled(d, f.column) ? figures[i]
                                   : f.items().isEmpty() ? QStringLiteral("甲%1").arg(i)
                                                         : f.items().first());
                break;
            }
        }
        row(d, c);
    }
}

qint64 cents(double value) { return qRound64(value * 100); }

// what a spreadsheet shows for the totals of a workbook's sheet: for each
// column with a figure in the totals row (the row with a cell that reads
// label), right of the label, that figure and the =SUM of the column's record
// rows (4 up to the totals row), keyed by the header of row 3; a totals cell
// that is text is keyed "<header> (text)".
struct SheetTotal {
    qint64 total = 0;   // cents
    qint64 sum = 0;     // cents
};
QMap<QString, SheetTotal> sheetTotals(const ReadBack::XlsxBook& b, const QString& label)
{
    int totalsRow = 0, labelColumn = 0;
    for (int r = 4; r < 100 && !totalsRow; ++r)
        for (int c = 1; c < 60 && !totalsRow; ++c)
            if (b.values.value(ReadBack::cellRef(r, c)) == label) {
                totalsRow = r;
                labelColumn = c;
            }
    QMap<QString, SheetTotal> out;
    if (!totalsRow) {
        qWarning("no %s row", qPrintable(label));
        return out;
    }
    for (int c = labelColumn + 1; c < 60; ++c) {
        const QString ref = ReadBack::cellRef(totalsRow, c);
        if (b.values.value(ref).isEmpty())
            continue;
        const QString header = b.values.value(ReadBack::cellRef(3, c));
        if (b.types.value(ref) != QLatin1String("n")) {
            out.insert(header + QStringLiteral(" (text)"), {});
            continue;
        }
        SheetTotal t{cents(b.values.value(ref).toDouble()), 0};
        double sum = 0;
        for (int r = 4; r < totalsRow; ++r)
            if (b.types.value(ReadBack::cellRef(r, c)) == QLatin1String("n"))
                sum += b.values.value(ReadBack::cellRef(r, c)).toDouble();
        t.sum = cents(sum);
        out.insert(header, t);
    }
    return out;
}

// the 合计 row of the list's grid: the figure of each totalled column, in
// cents, by caption
QMap<QString, qint64> gridTotals(const GridModel& g)
{
    QMap<QString, qint64> out;
    for (int c = 1; c < g.columnCount(); ++c) {
        const QString text = g.text(g.recordCount(), c);
        if (!text.isEmpty())
            out.insert(g.headerText(c), cents(text.toDouble()));
    }
    return out;
}

// the same columns added up from the grid's record rows as they show
QMap<QString, qint64> gridSums(const GridModel& g)
{
    QMap<QString, qint64> out;
    for (int c = 1; c < g.columnCount(); ++c)
        if (!g.text(g.recordCount(), c).isEmpty())
            for (int r = 0; r < g.recordCount(); ++r)
                out[g.headerText(c)] += cents(Val(g.text(r, c)));
    return out;
}

} // namespace

class TestTotals : public AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        openSet(QDateTime(QDate(2024, 3, 7), QTime(9, 30)));
        Edition = 0;
        PopedomLevel = 2;
        UnitName = QStringLiteral("测试公司");
    }
    void cleanup()
    {
        closeSet();
    }

    void totalsAgree_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].list) << i;
    }
    void totalsAgree()
    {
        QFETCH(int, index);
        const TotalsCase& c = cases()[index];
        threeRows(c.description());
        QTemporaryDir dir;

        // the list's 合计, and its 生成报表 saved as a workbook
        std::unique_ptr<QWidget> listWindow(FindWindow(QString::fromLatin1(c.list))->create(nullptr, 0));
        auto* list = qobject_cast<RegisterListWindow*>(listWindow.get());
        QVERIFY(list);
        QCOMPARE(list->grid().recordCount(), 3);
        const QMap<QString, qint64> listed = gridTotals(list->grid());
        QVERIFY(!listed.isEmpty());
        const QString copy = dir.filePath(QStringLiteral("list.xlsx"));
        ui->saveFiles.enqueue(copy);
        onNextModal([](QWidget* w) {
            auto* report = qobject_cast<frmReport2*>(w);
            QVERIFY(report);
            report->cmdExcel->click();
            report->cmdExit->click();
        });
        list->findChild<QPushButton*>(QStringLiteral("cmdExcel"))->click();
        const QMap<QString, SheetTotal> copied = sheetTotals(ReadBack::readXlsx(copy), QStringLiteral("合计"));
        QCOMPARE(copied.keys(), listed.keys());
        for (auto it = copied.cbegin(); it != copied.cend(); ++it) {
            QCOMPARE(it->total, listed.value(it.key()));
            QVERIFY2(it->sum == it->total, qPrintable(QStringLiteral("%1: =SUM %2, 合计 %3").arg(it.key()).arg(it->sum).arg(it->total)));
        }
        if (!*c.report)
            return;

        // the report of the same rows: its 总计 adds its cells, and says what the list's 合计 says
        std::unique_ptr<QWidget> reportWindow(FindWindow(QString::fromLatin1(c.report))->create(nullptr, 0));
        auto* report = qobject_cast<QueryReportWindow*>(reportWindow.get());
        QVERIFY(report);
        report->cmdShowReport->click();
        const QString sheet = dir.filePath(QStringLiteral("report.xlsx"));
        ui->saveFiles.enqueue(sheet);
        report->cmdExcel->click();
        QCOMPARE(ui->texts(), QStringList());
        const QMap<QString, SheetTotal> reported = sheetTotals(ReadBack::readXlsx(sheet), QStringLiteral("总计:"));
        QVERIFY(!reported.isEmpty());
        int compared = 0;
        for (auto it = reported.cbegin(); it != reported.cend(); ++it) {
            QVERIFY2(it->sum == it->total, qPrintable(QStringLiteral("%1: =SUM %2, 总计 %3").arg(it.key()).arg(it->sum).arg(it->total)));
            // a figure the list totals too (the letters' list adds the unit
            // prices, their report the amounts)
            if (listed.contains(it.key())) {
                QCOMPARE(it->total, listed.value(it.key()));
                ++compared;
            }
        }
        QVERIFY(compared > 0);
    }

    // another clerk changes the figures of one row and deletes another after
    // the list was filled: 生成报表 shows the rows as they are now, with no
    // row for the one gone, and the grid, the sheet and its workbook each
    // give a 合计 that adds the rows they show
    void reportOfRowsChangedMeanwhile_data() { totalsAgree_data(); }
    void reportOfRowsChangedMeanwhile()
    {
        QFETCH(int, index);
        const TotalsCase& c = cases()[index];
        const Register::Description& d = c.description();
        threeRows(d);
        std::unique_ptr<QWidget> listWindow(FindWindow(QString::fromLatin1(c.list))->create(nullptr, 0));
        auto* list = qobject_cast<RegisterListWindow*>(listWindow.get());
        QVERIFY(list);
        const GridModel& grid = list->grid();
        QCOMPARE(grid.recordCount(), 3);
        const QMap<QString, qint64> before = gridTotals(grid);
        {
            SecondClerk other(*set);
            for (const Register::EditField& f : d.fields) {
                if (f.isComputed() || (f.kind != Register::Kind::Money && !totalled(d, f.column)))
                    continue;
                const QVariant figure = f.kind == Register::Kind::Money    ? QVariant(5000)
                                        : f.kind == Register::Kind::Number ? QVariant(7)
                                                                           : QVariant(QStringLiteral("7"));
                Db::exec(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(d.table, f.column, d.key),
                         {figure, grid.recordId(0).toLongLong()}, other.db());
            }
            Db::exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(d.table, d.key), {grid.recordId(1).toLongLong()},
                     other.db());
        }
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("list.xlsx"));
        ui->saveFiles.enqueue(copy);
        onNextModal([](QWidget* w) {
            auto* report = qobject_cast<frmReport2*>(w);
            QVERIFY(report);
            const ReportSheet& sheet = report->F1Book1->sheet();
            // two record rows under the header, then the 合计 row
            QCOMPARE(sheet.text(6, 1), QStringLiteral("合计"));
            report->cmdExcel->click();
            report->cmdExit->click();
        });
        list->findChild<QPushButton*>(QStringLiteral("cmdExcel"))->click();
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(grid.recordCount(), 2);
        const QMap<QString, qint64> listed = gridTotals(grid);
        QCOMPARE(listed, gridSums(grid));
        QVERIFY(listed != before);
        const ReadBack::XlsxBook book = ReadBack::readXlsx(copy);
        QCOMPARE(book.values.value(ReadBack::cellRef(6, 1)), QStringLiteral("合计"));
        const QMap<QString, SheetTotal> copied = sheetTotals(book, QStringLiteral("合计"));
        QCOMPARE(copied.keys(), listed.keys());
        for (auto it = copied.cbegin(); it != copied.cend(); ++it) {
            QCOMPARE(it->total, listed.value(it.key()));
            QVERIFY2(it->sum == it->total, qPrintable(QStringLiteral("%1: =SUM %2, 合计 %3").arg(it.key()).arg(it->sum).arg(it->total)));
        }
    }
};

LARKSPAN_DB_TEST_MAIN(TestTotals)
#include "test_totals.moc"
