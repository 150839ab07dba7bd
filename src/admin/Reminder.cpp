#include "Reminder.h"

#include "common/Money.h"
#include "common/Rights.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

#include <QSqlQuery>

namespace Reminder {

namespace {

// how a selected value shows
enum class Show { Text, Date, Money };

struct ColumnSpec {
    const char* caption;
    int width;
    Show show = Show::Text;
};

struct ListSpec {
    Tab tab;
    QList<ColumnSpec> columns;   // data columns from 1, as the select list gives them
    GridModel::Options options;
    QString sql;
};

const ListSpec& spec(List list)
{
    using enum Show;
    const auto keyed = GridModel::RunningNumber | GridModel::RecordId | GridModel::BlankRowWhenEmpty;
    const auto plain = GridModel::RunningNumber | GridModel::BlankRowWhenEmpty;
    static const ListSpec specs[] = {
        {{QStringLiteral("M"), QStringLiteral("工作计划"), QStringLiteral("工作计划["), QStringLiteral("M_Show"), 6},
         {{"工作计划", 3000}, {"状态", 1500}, {"执行时间", 1200, Date}, {"负责人", 2000}, {"地点", 2000}},
         keyed,
         QStringLiteral("SELECT Name, Status, ThingDate, Executor, Address, ID FROM Thing "
                        "WHERE ThingDate BETWEEN ? AND ?")},
        {{QStringLiteral("M1"), QStringLiteral("合同提醒"), QStringLiteral("合同提醒["), QStringLiteral("M1_Show"), 15},
         {{"合同编号", 1500}, {"类型", 1500}, {"合同名称", 3000}, {"甲方", 1500}, {"乙方", 1500},
          {"甲方代表", 1500}, {"乙方代表", 1500}, {"合同金额", 1500, Money}, {"签约时间", 1500, Date},
          {"合同起始时间", 1200, Date}, {"合同终止时间", 1200, Date}, {"是否归档", 1500}, {"归档保管人", 1500},
          {"附件", 4000}, {"", 0}, {"提醒时间", 1200, Date}},
         plain,
         QStringLiteral("SELECT Fno, Type, Name, FristMan, SecondMan, FristMan1, SecondMan1, Money, PactDate, "
                        "PactStarDate, PactEndDate, SaveYn, SaveMan, Link, ID, RemindDate FROM Pact "
                        "WHERE RemindDate BETWEEN ? AND ?")},
        {{QStringLiteral("M2"), QStringLiteral("资产拟归还时间提醒"), QStringLiteral("资产拟归还时间提醒["),
          QStringLiteral("M2_Show"), -1},
         {{"姓名", 1000}, {"部门", 1000}, {"资产编号", 1500}, {"资产名称", 1500}, {"数量", 1000},
          {"单价", 1000, Money}, {"金额", 1000, Money}, {"用途", 1000}, {"借用状态", 1000},
          {"借出时间", 1200, Date}, {"拟归还时间", 1200, Date}, {"借出批复人", 1000}, {"归还审核人", 1000},
          {"备注", 2000}},
         keyed,
         QStringLiteral("SELECT C.Name, D.Name, A.AID, B.Name, A.BorrowNumber, B.BuyPrice, A.BorrowUse, "
                        "A.BorrowDate, A.ReturnDate, A.AuthorizeMan1, A.AuthorizeMan2, A.Memo "
                        "FROM Borrow A JOIN Dictionary B ON A.AID = B.ID JOIN Employee C ON A.EID = C.ID "
                        "JOIN Branch D ON C.Branch = D.ID "
                        "WHERE A.BorrowStatus = 1 AND A.ReturnDate <= ? ORDER BY A.ReturnDate DESC")},
        {{QStringLiteral("M3"), QStringLiteral("员工合同到期提醒"), QStringLiteral("员工合同到期提醒["),
          QStringLiteral("M3_Show"), -1},
         {{"工号", 1000}, {"姓名", 1000}, {"性别", 600}, {"身份证", 1800}, {"合同开始日期", 1400, Date},
          {"合同结束日期", 1400, Date}, {"部门", 1000}, {"职业级别", 1000}, {"职业状态", 1000}, {"职务", 1000},
          {"试用时间", 1400, Date}, {"转正时间", 1400, Date}, {"本公司工龄", 1200}},
         plain,
         QStringLiteral("SELECT E.GID, E.Name, E.Sex, E.Number, E.PactStartDate, E.PactEndDate, B.Name, E.Duty1, "
                        "E.Worktype, E.Duty, E.TempWorktime, E.Worktime, E.Workyear "
                        "FROM Employee E JOIN Branch B ON E.Branch = B.ID "
                        "WHERE E.Status = 1 AND E.PactEndDate <= ? ORDER BY E.GID")},
    };
    return specs[list];
}

QString shown(Show s, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (s) {
    case Show::Date: {
        const QDate d = Db::toDate(v);
        return d.isValid() ? DateText(d) : v.toString();
    }
    case Show::Money: return MoneyText(Money::fromVariant(v));
    case Show::Text: break;
    }
    return v.toString();
}

} // namespace

const Tab& TabOf(List list) { return spec(list).tab; }

void SetupGrid(List list, GridModel& model)
{
    const ListSpec& s = spec(list);
    QList<GridModel::Column> columns;
    for (const ColumnSpec& c : s.columns)
        columns.append({QString::fromUtf8(c.caption), c.width,
                        c.show == Show::Money ? GridModel::Kind::Money : GridModel::Kind::Text});
    model.setColumns(columns, s.options);
    model.setHeaderHeightTwips(GridModel::kHeaderHeight);
}

QString Sql(List list) { return spec(list).sql; }

QVariantList Params(List list, const QDate& today)
{
    switch (list) {
    case Plans:
    case Contracts: return {Db::dateValue(today), Db::dateValue(today.addDays(30))};
    case Loans: return {Db::dateValue(today)};
    case EmployeeContracts: return {Db::dateValue(today.addDays(-30))};
    }
    return {};
}

qint64 Fill(List list, const QDate& today, GridModel& model)
{
    const ListSpec& s = spec(list);
    QList<GridModel::Row> rows;
    Db::forEachRow(s.sql, Params(list, today), [&](const QSqlQuery& q) {
        GridModel::Row r;
        if (list == Loans) {
            // 金额 is the quantity times the unit price, in fixed point;
            // the loans listed are lent out (借用)
            const QVariant number = q.value(4);
            const QVariant price = q.value(5);
            const QString amount = PricedAmountText(number, price);
            r.cells = QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), shown(Show::Text, number), shown(Show::Money, price),
                                  amount, q.value(6).toString(), QStringLiteral("借用"),
                                  shown(Show::Date, q.value(7)), shown(Show::Date, q.value(8)),
                                  q.value(9).toString(), q.value(10).toString(), q.value(11).toString()};
        } else {
            const int n = int(s.columns.size());
            r.cells.reserve(n);
            for (int i = 0; i < n; ++i)
                r.cells << shown(s.columns[i].show, q.value(i));
            if (list == Plans)
                r.id = q.value(n).toString();   // the key after the shown columns
        }
        rows.append(std::move(r));
    });
    const qint64 count = rows.size();
    model.load(std::move(rows));
    return count;
}

EditionTabs TabsOf(int edition)
{
    switch (edition) {
    case 0: return {Plans, {Plans, Contracts, Loans, EmployeeContracts}};
    case 3: return {EmployeeContracts, {EmployeeContracts}};
    default: return {Loans, {Loans, EmployeeContracts}};
    }
}

int RowActionLevel(List list)
{
    switch (list) {
    case Plans: return AccessLevel(OfficePopedomRead, 23, OfficePopedom, 23);
    case Contracts: return AccessLevel(FilePopedomRead, 14, FilePopedom, 14);
    default: return 0;
    }
}

QString RowActionWindow(List list)
{
    return list == Plans ? QStringLiteral("frmThing1") : list == Contracts ? QStringLiteral("frmPact1") : QString();
}

} // namespace Reminder
