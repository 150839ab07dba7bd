/*
 * Fills a new SQLite account set with generated rows and keeps the finished file for later runs.
 * ensure derives a file name from the sizes and returns that file if it exists; otherwise it
 * builds a .part file and renames it. The build goes through create, which has fill insert all
 * rows in one transaction, or, for a set without statistics, through a copy of the analysed set
 * that dropStatistics strips. create and dropStatistics share one connection name, so each must
 * close and remove its connection before the other opens. Errors inside them are carried out as
 * text and thrown again after that cleanup.
 */
#include "SyntheticSet.h"

#include "common/AccountSet.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <random>

namespace SyntheticSet {

namespace {

// Qt keeps connections by name, so the two users of this name must run one after the other. ensure
// respects this: the inner ensure has returned, and its connection is gone, before dropStatistics
// opens the copy.
const QString kConnection = QStringLiteral("synthetic-set");

// a statement prepared once and run for every row
class Insert {
public:
    // The query keeps a hold on the connection. Each Insert is a local of fill, so it is destroyed
    // when fill returns or throws, before the caller closes and removes the connection.
    Insert(QSqlDatabase db, const QString& sql) : m_q(db)
    {
        if (!m_q.prepare(sql))
            throw DbError(m_q.lastError().text());
    }
    // Values are bound by position: a list must follow the column order of its INSERT and hold one
    // value for each question mark. The number of values is not compared with the statement here.
    void run(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_q.bindValue(i, values[i]);
        if (!m_q.exec())
            throw DbError(m_q.lastError().text());
    }

private:
    QSqlQuery m_q;
};

// Tables are filled in a fixed order from one generator, so an added, removed or moved draw
// changes the random values of every row after it. Later tables also lean on earlier results, such
// as the item numbers for the loans and the plates for the costs.
void fill(QSqlDatabase db, const Sizes& s)
{
    // The seed is a constant, not the clock, so that a build repeats its draws from run to run.
    std::mt19937_64 random(19790407);
    // Both ends are included, and first must not be greater than last. That is why callers raise a
    // size of zero to 1 with std::max, or skip the loop when the list they pick from is empty.
    auto pick = [&random](qint64 first, qint64 last) {
        return std::uniform_int_distribution<qint64>(first, last)(random);
    };

    Insert dictionary(db, QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, ID3, ID, Name, Type, BuyNumber, "
                                         "BuyPrice, BuyMoney, Borrow) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // A null that still has the type string; bound to a column it stores NULL.
    const QVariant none(QMetaType(QMetaType::QString));
    // Both quotients are rounded down and raised to at least 1. The defaults give 400 / 40 = 10
    // minor classes per major one and 100000 / 400 = 250 items in each. With 1000 items over 400
    // classes the quotient is 2, so 800 items are made; later code therefore goes by
    // itemNumbers.size().
    const int minorsPerMajor = std::max(1, s.minorClasses / std::max(1, s.majorClasses));
    const qint64 itemsPerMinor = std::max<qint64>(1, s.items / std::max(1, s.minorClasses));
    QStringList itemNumbers;
    itemNumbers.reserve(qsizetype(s.items));
    // Each code begins with the code of its parent. Major 1, minor 2, item 3 gives 1A, 1A2B and
    // 1A2B3C, and with 250 items per minor class that item is the 253rd, numbered ZC000253.
    for (int a = 1; a <= s.majorClasses; ++a) {
        const QString id1 = QStringLiteral("%1A").arg(a);
        dictionary.run({1, id1, none, none, none, QStringLiteral("大类%1").arg(a), none, none, none, none, none});
        for (int b = 1; b <= minorsPerMajor; ++b) {
            const QString id2 = id1 + QStringLiteral("%1B").arg(b);
            dictionary.run({2, id1, id2, none, none, QStringLiteral("小类%1-%2").arg(a).arg(b), none, none, none,
                            none, none});
            // The second condition matters when there are fewer items than minor classes: the
            // quotient was raised to 1, so 100 items over 400 classes fill the first 100 classes
            // and leave the others empty.
            for (qint64 c = 1; c <= itemsPerMinor && itemNumbers.size() < s.items; ++c) {
                // The number is taken before the append and the name after it, so both carry the
                // same ordinal: ZC000001 goes with 资产1.
                const QString number = QStringLiteral("ZC%1").arg(itemNumbers.size() + 1, 6, 10, QLatin1Char('0'));
                itemNumbers << number;
                // The amounts agree with each other: 5 bought at 100 make 500, and the Borrow
                // value of 0 to 5 does not exceed the 5 bought.
                dictionary.run({4, id1, id2, id2 + QStringLiteral("%1C").arg(c), number,
                                QStringLiteral("资产%1").arg(itemNumbers.size()), int(pick(0, 1)), 5, 100, 500,
                                int(pick(0, 5))});
            }
        }
    }

    // departments: ten at the top, four under each of them, the rest spread
    // over the second level
    Insert branch(db, QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (?, ?, ?)"));
    // With 200 departments this gives 10 at the top, 40 below them and 150 on the third level.
    // With 30 it gives 10 and 20, and the third level is empty.
    const int tops = std::min(10, s.departments);
    const int seconds = std::min(tops * 4, s.departments - tops);
    for (int id = 1; id <= s.departments; ++id) {
        QVariant father = none;
        // With the default sizes, 11 to 14 get father 1, 15 to 18 get father 2, and 50 gets father
        // 10. From 51 on the second level is gone through in turn: 51 gets 11, 90 gets 50 and 91
        // gets 11 again. A father has a lower ID than its children, so its row is already
        // inserted.
        if (id > tops && id <= tops + seconds)
            father = QString::number((id - tops - 1) / 4 + 1);
        else if (id > tops + seconds)
            father = QString::number(tops + 1 + (id - tops - seconds - 1) % std::max(1, seconds));
        branch.run({id, QStringLiteral("部门%1").arg(id), father});
    }

    // the columns of the department list filled; every employee but each
    // fiftieth has a start of probation, which the seniority update reads
    Insert employee(db, QStringLiteral("INSERT INTO Employee (ID, Status, Name, GID, Sex, Branch, Number, Native, "
                                       "School, Speciality, Kultur, Handset, Tel, Email, Duty1, Worktype, Duty, "
                                       "TempWorktime, Worktime, Workyear, PactStartDate, PactEndDate) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QVariant noDate = Db::dateValue(QDate());
    const QDate hiredFrom(1995, 1, 1);
    const QDate farAhead(2099, 12, 31);
    qint64 ended = 0;
    for (qint64 id = 1; id <= s.employees; ++id) {
        // Drawn for undated employees too, because their contract dates are still computed from
        // it. The range ends on 2022-05-19, so a contract of three years ends on 2025-05-19 at the
        // latest.
        const QDate probation = hiredFrom.addDays(pick(0, 10000));
        const bool dated = id % 50 != 0;
        // every tenth employee (all of them current) has a contract that
        // ended three years after the probation began
        const bool contractEnded = id % 10 == 1 && ended < s.endedContracts;
        // The counter stops the marking once endedContracts is reached. The defaults mark 1, 11,
        // 21 and so on up to 9991, exactly 1000. Asking for more than a tenth of the staff gives
        // only that tenth.
        ended += contractEnded ? 1 : 0;
        // Every twentieth employee gets Status 0. The years of work are counted up to a fixed
        // 2024, not to today, so the rows do not change with the day of the run: 1995 gives 29. An
        // undated employee gets a null number there.
        employee.run({id, id % 20 == 0 ? 0 : 1, QStringLiteral("员工%1").arg(id), QStringLiteral("G%1").arg(id),
                      id % 2 ? QStringLiteral("男") : QStringLiteral("女"), pick(1, std::max(1, s.departments)),
                      QStringLiteral("110105198%1").arg(id, 8, 10, QLatin1Char('0')), QStringLiteral("北京"),
                      QStringLiteral("大学%1").arg(id % 30), QStringLiteral("专业%1").arg(id % 12),
                      QStringLiteral("本科"), QStringLiteral("138%1").arg(id, 8, 10, QLatin1Char('0')),
                      QStringLiteral("010-5%1").arg(id, 7, 10, QLatin1Char('0')),
                      QStringLiteral("e%1@example.cn").arg(id), QStringLiteral("中级"), QStringLiteral("正式"),
                      QStringLiteral("职员"), dated ? Db::dateValue(probation) : noDate,
                      dated ? Db::dateValue(probation.addMonths(3)) : noDate,
                      dated ? QVariant(qint64(2024 - probation.year())) : QVariant(QMetaType(QMetaType::LongLong)),
                      Db::dateValue(probation), Db::dateValue(contractEnded ? probation.addYears(3) : farAhead)});
    }

    // the loans after the open ones are returned and issued by turns
    Insert borrow(db, QStringLiteral("INSERT INTO Borrow (ID, AID, EID, EID1, BorrowDate, BorrowNumber, ReturnDate, "
                                     "BorrowUse, BorrowStatus, AuthorizeMan1, AuthorizeMan2, Memo) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate first(2020, 1, 1);
    const QStringList uses = {QStringLiteral("办公"), QStringLiteral("出差"), QStringLiteral("培训")};
    // Without items no loans are written, since there would be no number to pick from.
    for (qint64 id = 1; id <= s.loans && !itemNumbers.isEmpty(); ++id) {
        const qint64 eid = pick(1, std::max<qint64>(1, s.employees));
        const QDate lent = first.addDays(pick(0, 1500));
        // With 20000 open loans, 20001 gets 0, 20002 gets 2, and so on by turns. The status also
        // decides the due date: 0 draws 1 to 60 days, open loans after the first dueLoans get 80
        // years, the rest 30 days. Only status 0 makes that extra draw, so changing openLoans
        // shifts the random values that follow.
        const int status = id <= s.openLoans ? 1 : (id - s.openLoans) % 2 ? 0 : 2;
        // the first open loans are past their return date, the other open
        // ones are due back in 2099
        const QDate due = status == 0 ? lent.addDays(pick(1, 60))
                          : id > s.dueLoans && status == 1 ? lent.addYears(80)
                                                            : lent.addDays(30);
        // The same employee goes into EID and EID1. The second authorising name is filled only for
        // returned loans and is null for the others.
        borrow.run({id, itemNumbers[qsizetype(pick(0, itemNumbers.size() - 1))], eid, eid, Db::dateValue(lent),
                    pick(1, 3), Db::dateValue(due), uses[qsizetype(id % uses.size())], status, QStringLiteral("管理员"),
                    status == 0 ? QVariant(QStringLiteral("管理员")) : none, QStringLiteral("备注%1").arg(id % 100)});
    }

    Insert purvey(db, QStringLiteral("INSERT INTO Purvey (Inc, Type, Name, Sex, Duty, Tel, Fax, Handset, Email, QQ, "
                                     "Msn, Post, Address, Memo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (qint64 i = 1; i <= s.suppliers; ++i) {
        // One suffix serves the name, the contact and the memo, so a row can be recognised from
        // any of them. The type is drawn at random, so the suppliers per type are only roughly
        // equal in number.
        const QString n = QString::number(i);
        purvey.run({QStringLiteral("供应商") + n, QStringLiteral("类型%1").arg(pick(1, std::max(1, s.supplierTypes))),
                    QStringLiteral("联系人") + n, i % 2 ? QStringLiteral("男") : QStringLiteral("女"),
                    QStringLiteral("经理"), QStringLiteral("010-6%1").arg(i, 7, 10, QLatin1Char('0')),
                    QStringLiteral("010-8%1").arg(i, 7, 10, QLatin1Char('0')),
                    QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("s%1@example.cn").arg(i),
                    QString::number(10000 + i), QStringLiteral("s%1@msn.cn").arg(i), QStringLiteral("100000"),
                    QStringLiteral("北京市海淀区%1号").arg(i % 500), QStringLiteral("备注") + n});
    }

    Insert leave(db, QStringLiteral("INSERT INTO Attendance (Name, Type, Branch, StartDate, EndDate, Hours, Sender1, "
                                    "Sender2, Memo, YearMonth) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QStringList leaveKinds = {QStringLiteral("事假"), QStringLiteral("病假"), QStringLiteral("年假"),
                                    QStringLiteral("婚假"), QStringLiteral("产假"), QStringLiteral("调休")};
    // At least 1, because the loop divides by it.
    const int months = std::max(1, s.leaveMonths);
    for (qint64 i = 0; i < s.leaves; ++i) {
        // Rows go through the months in turn, starting with January 2015. With 120 months, row 130
        // has remainder 10 and falls in November 2015.
        const QDate month = QDate(2015, 1, 1).addMonths(int(i % months));
        // At most the length of the month less one day is added to its first day, so the start
        // stays in the month that YearMonth names. The end may fall on the next day: 14:00 plus 16
        // hours is 06:00.
        const QDateTime from(month.addDays(pick(0, month.daysInMonth() - 1)), QTime(int(pick(8, 14)), 0));
        const qint64 hours = pick(1, 16);
        leave.run({QStringLiteral("员工%1").arg(pick(1, std::max<qint64>(1, s.employees))),
                   leaveKinds[qsizetype(pick(0, leaveKinds.size() - 1))],
                   QStringLiteral("部门%1").arg(pick(1, std::max(1, s.departments))), Db::dateTimeValue(from),
                   Db::dateTimeValue(from.addSecs(hours * 3600)), QString::number(hours), QStringLiteral("主管"),
                   QStringLiteral("经理"), QStringLiteral("请假") + QString::number(i),
                   YearMonthText(month)});
    }

    // the tickets: mostly the four types of the register, now and then a
    // typed one; every fiftieth has no price
    Insert ticket(db, QStringLiteral("INSERT INTO Ticket (Name, Type, Tname, BuyDate, Number, Money, StartAddress, "
                                     "LastAddress, Mission, Memo, YearMonth) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The order counts: the first four are the common types and the last two the rare ones, and
    // the index below relies on these positions.
    const QStringList ticketTypes = {QStringLiteral("火车票"), QStringLiteral("飞机票"), QStringLiteral("汽车票"),
                                     QStringLiteral("轮船票"), QStringLiteral("地铁票"), QStringLiteral("卧铺票")};
    const QStringList cities = {QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广州"),
                                QStringLiteral("成都"), QStringLiteral("西安")};
    for (qint64 i = 1; i <= s.tickets; ++i) {
        // In each hundred, the remainders 97, 98 and 99 take the rare types at index 5, 4 and 5;
        // the other 97 tickets go through the first four by turns.
        const QString type = ticketTypes[qsizetype(i % 100 < 97 ? i % 4 : 4 + i % 2)];
        const QDate bought = QDate(2015, 1, 1).addDays(pick(0, 3650));
        // Whole cents keep the price text exact: 12305 becomes 123.05, with the cents padded to
        // two digits. The draw is made for tickets without a price as well, so leaving the price
        // out does not shift later values.
        const qint64 cents = pick(1000, 300000);
        const QVariant price = i % 50 == 0 ? none
                                           : QVariant(QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10,
                                                                                                QLatin1Char('0')));
        ticket.run({QStringLiteral("员工%1").arg(pick(1, std::max<qint64>(1, s.employees))), type,
                    QStringLiteral("G%1").arg(pick(1, 9999)), Db::dateValue(bought), pick(1, 100), price,
                    cities[qsizetype(pick(0, cities.size() - 1))], cities[qsizetype(pick(0, cities.size() - 1))],
                    QStringLiteral("出差"), QStringLiteral("备注%1").arg(i % 100), YearMonthText(bought)});
    }

    // the canteen's purchases: quantities in halves, prices with cents, the
    // amount the product but for every twentieth, typed over
    Insert refectory(db, QStringLiteral("INSERT INTO Refectory (Name, Type, BuyDate, YearMonth, Number, Price, Money, "
                                        "Unit, PurveyUnit, BuyMan, CheckMan, Memo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QStringList foodKinds = {QStringLiteral("蔬菜"), QStringLiteral("肉类"), QStringLiteral("粮油"),
                                   QStringLiteral("调料"), QStringLiteral("水产"), QStringLiteral("禽蛋"),
                                   QStringLiteral("水果"), QStringLiteral("饮料"), QStringLiteral("餐具"),
                                   QStringLiteral("其他")};
    for (qint64 i = 1; i <= s.refectories; ++i) {
        const QDate bought = QDate(2015, 1, 1).addDays(pick(0, 3650));
        // Half of a whole number from 1 to 200, so 0.5 to 100 in steps of 0.5.
        const double number = double(pick(1, 200)) / 2;
        const qint64 cents = pick(10, 50000);
        // 2.5 at 1250 cents comes to 31.25. Every twentieth row draws an amount from 1.00 to
        // 1000.00 instead, unrelated to quantity and price, so a reader of these rows cannot count
        // on the product. A half quantity can produce half a cent, hence the rounding when the
        // amount is stored.
        const double money = i % 20 == 0 ? double(pick(100, 100000)) / 100 : number * double(cents) / 100;
        // The buyer is one of 0 to 19 and the checker has that number plus 20, so the two are
        // never the same employee.
        refectory.run({QStringLiteral("物品%1").arg(i % 500), foodKinds[qsizetype(i % foodKinds.size())],
                       Db::dateValue(bought), YearMonthText(bought), number,
                       QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')),
                       QString::number(std::round(money * 100) / 100, 'f', 2), QStringLiteral("公斤"),
                       QStringLiteral("供应商%1").arg(i % 50), QStringLiteral("员工%1").arg(i % 20),
                       QStringLiteral("员工%1").arg(20 + i % 20), QStringLiteral("备注%1").arg(i % 100)});
    }

    Insert log(db, QStringLiteral("INSERT INTO Log (Users, LTime, ComputerName, ModuleName, Type, Memo) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"));
    // Used in parallel with memos under one index, so both lists must have the same length and
    // order.
    const QStringList modules = {QStringLiteral("资产管理"), QStringLiteral("员工管理"), QStringLiteral("系统登录"),
                                 QStringLiteral("资产借用")};
    const QStringList memos = {QStringLiteral("【修改】 资产名称:资产"), QStringLiteral("【增加】 姓名:员工"),
                               QStringLiteral("【登录】 用户名称:管理员"), QStringLiteral("【借用】 资产名称:资产")};
    const QDateTime start(first, QTime(8, 0));
    // One entry a minute from 08:00 on the first day of 2020. A million rows reach into late
    // November 2021.
    for (qint64 i = 0; i < s.logRows; ++i) {
        const int k = int(i % modules.size());
        // The log type is cut from the memo: mid(1, 2) skips the opening bracket and takes the two
        // characters after it, such as 修改. A new memo must keep that form.
        log.run({QStringLiteral("管理员"), Db::dateTimeValue(start.addSecs(i * 60)), QStringLiteral("PC01"),
                 modules[k], memos[k].mid(1, 2), memos[k] + QString::number(i)});
    }

    // vehicles, a plate each, and their costs
    Insert car(db, QStringLiteral("INSERT INTO Car (Number, Brand, Pattern, Type, Color, Seat, BuyDate, BuyPrice, Memo) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QStringList brands = {QStringLiteral("丰田"), QStringLiteral("本田"), QStringLiteral("大众"),
                                QStringLiteral("别克"), QStringLiteral("福特"), QStringLiteral("解放")};
    const QStringList carTypes = {QStringLiteral("小轿车"), QStringLiteral("商务车"), QStringLiteral("货车")};
    // Kept so that each cost row names a plate that is in Car. With no vehicles the list is empty
    // and the cost loop does not run.
    QStringList plates;
    for (qint64 i = 1; i <= s.vehicles; ++i) {
        plates << QStringLiteral("京A%1").arg(i, 5, 10, QLatin1Char('0'));
        car.run({plates.last(), brands[qsizetype(pick(0, brands.size() - 1))], QStringLiteral("型号%1").arg(i % 40),
                 carTypes[qsizetype(pick(0, carTypes.size() - 1))], QStringLiteral("白色"), QStringLiteral("5"),
                 Db::dateValue(QDate(2010, 1, 1).addDays(pick(0, 4000))), double(pick(50000, 500000)),
                 QStringLiteral("车辆%1").arg(i)});
    }
    Insert carFee(db, QStringLiteral("INSERT INTO CarFee (Number, Type, FeeDate, YearMonth, Money, Memo) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"));
    const QStringList feeKinds = {QStringLiteral("油费"), QStringLiteral("过路费"), QStringLiteral("停车费"),
                                  QStringLiteral("保养费"), QStringLiteral("洗车费"), QStringLiteral("年检费"),
                                  QStringLiteral("罚款"), QStringLiteral("其他")};
    for (qint64 i = 0; i < s.carFees && !plates.isEmpty(); ++i) {
        const QDate day = QDate(2015, 1, 1).addDays(pick(0, 3650));
        carFee.run({plates[qsizetype(pick(0, plates.size() - 1))], feeKinds[qsizetype(pick(0, feeKinds.size() - 1))],
                    Db::dateValue(day), YearMonthText(day), double(pick(100, 200000)) / 100,
                    QStringLiteral("费用%1").arg(i)});
    }

    // administrative dispatches over ten years, each day's in a few types
    Insert files(db, QStringLiteral("INSERT INTO Files (Fno, Type, Name, Branch, FileDate, Secret, Sender3, Sender4, "
                                    "Link, Memo, YearMonth) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (qint64 i = 1; i <= s.dispatches; ++i) {
        const QDate day = QDate(2015, 1, 1).addDays(pick(0, 3650));
        // The number joins year and month with the running number: the 42nd dispatch, dated March
        // 2015, is XZ-201503000042. The running number alone makes it unique, whatever the date
        // drawn.
        files.run({QStringLiteral("XZ-%1%2").arg(day.toString(QStringLiteral("yyyyMM"))).arg(i, 6, 10, QLatin1Char('0')),
                   QStringLiteral("文件类型%1").arg(pick(1, 12)), QStringLiteral("发文%1").arg(i),
                   QStringLiteral("部门%1").arg(pick(1, std::max(1, s.departments))), Db::dateValue(day),
                   i % 5 == 0 ? QStringLiteral("机密") : QStringLiteral("非机密"), QStringLiteral("主管"),
                   QStringLiteral("经理"), QStringLiteral("/srv/files/%1.doc").arg(i),
                   QStringLiteral("发文内容%1").arg(i), YearMonthText(day)});
    }

    // the seals taken out: a returned one has its return date as text, the
    // older sets' form now and then
    Insert seal(db, QStringLiteral("INSERT INTO Seal (Name, BorrowMan, Man1, Man2, GoWay, BorrowDate, UnReturn, "
                                   "ReturnDate, Memo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QStringList sealNames = {QStringLiteral("公章"), QStringLiteral("合同专用章"), QStringLiteral("财务专用章"),
                                   QStringLiteral("法人章"), QStringLiteral("发票专用章")};
    for (qint64 i = 1; i <= s.seals; ++i) {
        const QDate taken = QDate(2015, 1, 1).addDays(pick(0, 3650));
        // The hundredths are tested first because they are also tenths. Of each hundred seals one
        // is lost, nine are kept and ninety are returned.
        const QString state = i % 100 == 0 ? QStringLiteral("遗失") : i % 10 == 0 ? QStringLiteral("保管") : QStringLiteral("归还");
        // Drawn for every seal, also those not returned, so that the state does not affect later
        // draws. The text form depends on the row: seal 7 gets the form 2018/3/5, while seal 70 is
        // kept and gets no date.
        const QDate back = taken.addDays(pick(0, 14));
        const QString returned = state != QStringLiteral("归还") ? QString()
                                 : i % 7 == 0 ? back.toString(QStringLiteral("yyyy/M/d"))
                                              : DateText(back);
        seal.run({sealNames[qsizetype(pick(0, sealNames.size() - 1))],
                  QStringLiteral("员工%1").arg(pick(1, std::max<qint64>(1, s.employees))), QStringLiteral("主管"),
                  QStringLiteral("经理"), cities[qsizetype(pick(0, cities.size() - 1))], Db::dateValue(taken), state,
                  returned, QStringLiteral("用印%1").arg(i)});
    }

    // The IDs above were written explicitly from 1 upwards, so each size is also the last ID of
    // its table, given items to lend. A new table with explicit IDs and a column here belongs in
    // this line. It is an UPDATE, so the row must already exist.
    Db::exec(QStringLiteral("UPDATE LastID SET Branch = ?, Employee = ?, Borrow = ?"),
             {s.departments, s.employees, s.loans}, db);
}

// removes every planner statistic from the set at path
void dropStatistics(const QString& path)
{
    // Holds the message until the connection is removed; a throw straight from the loop would
    // leave the block without reaching removeDatabase.
    QString error;
    {
        QSqlDatabase db = Db::openSQLite(path, kConnection);
        try {
            // The names are read from the schema because the tables present depend on how SQLite
            // was built. They are joined into the statement since a table name cannot be bound as
            // a value. Without such tables the loop does nothing.
            for (const QSqlRecord& r : Db::rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                                               "AND name LIKE 'sqlite_stat%'"),
                                                {}, db))
                Db::exec(QStringLiteral("DROP TABLE ") + r.value(0).toString(), {}, db);
        } catch (const DbError& e) {
            error = e.text;
        }
        db.close();
    }
    // Outside the block on purpose: db must be destroyed first, or Qt reports the connection as
    // still in use.
    QSqlDatabase::removeDatabase(kConnection);
    if (!error.isEmpty())
        throw DbError(error);
}

} // namespace

void create(const QString& path, const Sizes& sizes)
{
    // This has to come first: fill only inserts and updates, so the tables must already be there.
    AccountSet::createSQLiteFile(path, QStringLiteral("基准测试公司"));
    QString error;
    {
        QSqlDatabase db = Db::openSQLite(path, kConnection);
        try {
            // one transaction for the whole set; nothing else reads it meanwhile
            Db::exec(QStringLiteral("PRAGMA synchronous = OFF"), {}, db);
            Db::Transaction tx(db);
            fill(db, sizes);
            tx.commit();
            // Runs after the rows are in, since ANALYZE measures the tables as they are at that
            // moment.
            if (sizes.statistics)
                Db::exec(QStringLiteral("ANALYZE"), {}, db);
        } catch (const DbError& e) {
            error = e.text;
        }
        db.close();
    }
    // As in dropStatistics, the handle must be gone before the name is released, and only then is
    // the error thrown.
    QSqlDatabase::removeDatabase(kConnection);
    if (!error.isEmpty())
        throw DbError(error);
}

QString ensure(const Sizes& sizes, const QString& folder)
{
    const QString dir = folder.isEmpty() ? QDir::tempPath() + QStringLiteral("/larkspan-bench") : folder;
    QDir().mkpath(dir);
    // The name is the only key to the stored set. Every size must appear in it, or two different
    // requests would share one file, and the v7 has to change when fill writes different rows for
    // the same sizes, or old files would be returned. The inner groups keep related sizes
    // together, such as 20000x5000x1000 for the default loans and contracts.
    const QString setPath = dir + QStringLiteral("/synthetic-v7-%1-%2-%3-%4-%5-%6-%7-%8-%9")
                                   .arg(sizes.items)
                                   .arg(sizes.majorClasses)
                                   .arg(sizes.minorClasses)
                                   .arg(sizes.employees)
                                   .arg(sizes.departments)
                                   .arg(sizes.loans)
                                   .arg(QStringLiteral("%1x%2x%3").arg(sizes.openLoans).arg(sizes.dueLoans).arg(sizes.endedContracts))
                                   .arg(sizes.logRows)
                                   .arg(QStringLiteral("%1x%2-%3x%4-%5")
                                            .arg(sizes.suppliers)
                                            .arg(sizes.supplierTypes)
                                            .arg(sizes.leaves)
                                            .arg(sizes.leaveMonths)
                                            .arg(sizes.tickets));
    const QString carPart = QStringLiteral("-car%1x%2-ref%3").arg(sizes.vehicles).arg(sizes.carFees).arg(sizes.refectories) +
                            QStringLiteral("-files%1-seal%2").arg(sizes.dispatches).arg(sizes.seals);
    const QString path = setPath + carPart + (sizes.statistics ? QString() : QStringLiteral("-nostat")) + QStringLiteral(".db");
    // Existence is enough as a test because a file gets this name only by the rename at the end.
    if (QFile::exists(path))
        return path;
    // made under another name and renamed when whole, so that an interrupted
    // run never leaves a half set behind
    const QString part = path + QStringLiteral(".part");
    // Clears what an interrupted run left. The journal must go too, as SQLite could otherwise roll
    // it back into the new file of the same name. QFile::copy also refuses a target that exists.
    QFile::remove(part);
    QFile::remove(part + QStringLiteral("-journal"));
    if (sizes.statistics) {
        create(part, sizes);
    } else {
        // the same rows as the set with statistics, which is made first
        Sizes analysed = sizes;
        // With this set, the inner call takes the other branch, so the recursion is one level
        // deep. The analysed set also stays in the folder for later use.
        analysed.statistics = true;
        if (!QFile::copy(ensure(analysed, folder), part))
            throw DbError(QStringLiteral("无法复制合成套帐 ") + part);
        // Works on the copy, so the analysed set keeps its statistics.
        dropStatistics(part);
    }
    // QFile::rename does not overwrite: if another run has put the file there in the meantime,
    // this fails and throws.
    if (!QFile::rename(part, path))
        throw DbError(QStringLiteral("无法保存合成套帐 ") + path);
    return path;
}

} // namespace SyntheticSet
