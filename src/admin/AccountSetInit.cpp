#include "AccountSetInit.h"

#include "common/mdlDbConn.h"
#include "common/mdlProcess.h"

#include <utility>

namespace AccountSetInit {
namespace {

// the place of the counters' reset in each list
const QString kReset = QStringLiteral("*");

QStringList entries(int edition)
{
    if (edition == 3)
        return {QStringLiteral("Branch"), QStringLiteral("Certificate"), QStringLiteral("Employee"),
                QStringLiteral("Log"), kReset};
    QStringList assets = {QStringLiteral("Bad"),       QStringLiteral("Borrow"),   QStringLiteral("Branch"),
                          QStringLiteral("Certificate"), QStringLiteral("Dictionary"), QStringLiteral("Employee"),
                          QStringLiteral("Purvey"),    QStringLiteral("Error"),    QStringLiteral("Log"),
                          QStringLiteral("Maintain"),  QStringLiteral("Procure")};
    if (edition == 1 || edition == 2)
        return assets << kReset;
    return assets << QStringLiteral("Pass") << kReset
                  << QStringList{QStringLiteral("AddClass"), QStringLiteral("Attendance"), QStringLiteral("Car"),
                                 QStringLiteral("CarFee"),   QStringLiteral("CarInsurance"), QStringLiteral("CarMaintain"),
                                 QStringLiteral("CarUse"),   QStringLiteral("Cash"),     QStringLiteral("Document"),
                                 QStringLiteral("Email"),    QStringLiteral("Files"),    QStringLiteral("House"),
                                 QStringLiteral("HouseFee"), QStringLiteral("Keys"),     QStringLiteral("Linkman"),
                                 QStringLiteral("Meeting"),  QStringLiteral("Refectory"), QStringLiteral("Safety"),
                                 QStringLiteral("Tel"),      QStringLiteral("Thing"),    QStringLiteral("Ticket"),
                                 QStringLiteral("Visit"),    QStringLiteral("Pact"),     QStringLiteral("Seal"),
                                 QStringLiteral("ExteriorFile")};
}

// each LastID counter with the table whose keys or numbers it hands out
const std::pair<const char*, const char*> kCounterTables[] = {
    {"Assets0", "Dictionary"}, {"Assets1", "Dictionary"}, {"Assets2", "Dictionary"}, {"Borrow", "Borrow"},
    {"Uses", "Borrow"},        {"Branch", "Branch"},      {"Employee", "Employee"},  {"Files", "Files"},
    {"Document", "Document"},  {"Meeting", "Meeting"},    {"Pact", "Pact"},          {"ExteriorFile", "ExteriorFile"},
};

} // namespace

QStringList Tables(int edition)
{
    QStringList t = entries(edition);
    t.removeAll(kReset);
    return t;
}

QStringList Counters(int edition)
{
    const QStringList tables = Tables(edition);
    QStringList out;
    for (const auto& [counter, table] : kCounterTables)
        if (tables.contains(QLatin1String(table), Qt::CaseInsensitive))
            out << QString::fromLatin1(counter);
    return out;
}

QStringList Statements(int edition)
{
    QStringList reset;
    for (const QString& c : Counters(edition))
        reset << c + QStringLiteral("=0");
    QStringList out;
    for (const QString& e : entries(edition))
        out << (e == kReset ? QStringLiteral("UPDATE LastID SET ") + reset.join(QLatin1Char(','))
                            : QStringLiteral("DELETE FROM ") + e);
    return out;
}

void Run(int edition, const std::function<void(int, int)>& progress)
{
    const QStringList statements = Statements(edition);
    Db::Transaction tx;
    int step = 0;
    for (const QString& sql : statements) {
        const qint64 touched = Db::execCount(sql);
        // the counters live in LastID's one row, which must be there
        if (sql.startsWith(QLatin1String("UPDATE LastID")) && touched < 1)
            throw DbError(QStringLiteral("LastID表没有计数行"));
        if (progress)
            progress(++step, int(statements.size()));
    }
    // after Log was emptied: the log then holds this one row
    WriteLog(QStringLiteral("套帐初始化"), QStringLiteral("【套帐初始化】初始化:清空套帐中所有数据,到达初始化状态"));
    tx.commit();
    // the planner no longer counts on the rows that are gone
    Db::analyzeTables(Tables(edition));
}

} // namespace AccountSetInit
