// Rows for the main window's tests: catalogue, departments, staff and loans
// written straight into the test account set, and the user's globals.
#pragma once
#include "common/Rights.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"

#include <QDate>
#include <QTreeWidgetItem>
#include <utility>
#include <vector>

namespace TreeData {

inline void major(const QString& id1, const QString& name)
{
    Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, Name) VALUES (1, ?, ?)"), {id1, name});
}

// The caller supplies both keys, and id2 must begin with id1, as "1A1B" does with "1A", because
// item() recovers the major key from that prefix.
inline void minor(const QString& id1, const QString& id2, const QString& name)
{
    Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, Name) VALUES (2, ?, ?, ?)"), {id1, id2, name});
}

inline void item(const QString& id2, const QString& id3, const QString& number, const QString& name, int state = 0)
{
    // Keeps everything up to and including the first 'A': for "1A1B" indexOf gives 1, so left(2)
    // yields "1A". Without an 'A', indexOf gives -1 and the major key comes out empty.
    const QString id1 = id2.left(id2.indexOf(QLatin1Char('A')) + 1);
    // A null number is bound as a typed null, so the ID column gets NULL; an empty but non-null
    // string is still bound as text.
    Db::exec(QStringLiteral("INSERT INTO Dictionary (Grade, ID1, ID2, ID3, ID, Name, Borrow) VALUES (4, ?, ?, ?, ?, ?, ?)"),
             {id1, id2, id3, number.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(number), name, state});
}

// The father is the parent branch's ID written as text; leaving it out stores NULL, which marks a
// top-level department here.
inline void branch(qint64 id, const QString& name, const QString& father = QString())
{
    Db::exec(QStringLiteral("INSERT INTO Branch (ID, Name, Father) VALUES (?, ?, ?)"),
             {id, name, father.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(father)});
}

inline void employee(qint64 id, const QString& name, const QVariant& branch, const QString& sex, int status = 1)
{
    Db::exec(QStringLiteral("INSERT INTO Employee (ID, Name, Branch, Sex, Status) VALUES (?, ?, ?, ?, ?)"),
             {id, name, branch, sex, status});
}

// The asset is the item's number, such as "A001", not its ID3 key. The employee goes into both EID
// and EID1, and the dates are fixed so that results don't depend on the day of the run.
inline void loan(qint64 id, const QString& asset, qint64 employee, qint64 number, int status = 1)
{
    Db::exec(QStringLiteral("INSERT INTO Borrow (ID, AID, EID, EID1, BorrowDate, BorrowNumber, ReturnDate, BorrowStatus) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, asset, employee, employee, Db::dateValue(QDate(2024, 3, 1)), number,
              Db::dateValue(QDate(2024, 4, 1)), status});
}

// a small company: two major classes, loans, departments two levels deep,
// staff and one departed employee
inline void company()
{
    major(QStringLiteral("1A"), QStringLiteral("办公设备"));
    major(QStringLiteral("2A"), QStringLiteral("车辆"));
    minor(QStringLiteral("1A"), QStringLiteral("1A1B"), QStringLiteral("电脑类"));
    minor(QStringLiteral("1A"), QStringLiteral("1A2B"), QStringLiteral("打印机"));
    // The last argument is written as given, not worked out from the loans below, so change the
    // two together: A001 has state 1 and open loans, A002 has 0 and a returned one, A003 has 5 and
    // an issued one.
    item(QStringLiteral("1A1B"), QStringLiteral("1A1B1C"), QStringLiteral("A001"), QStringLiteral("电脑"), 1);
    item(QStringLiteral("1A1B"), QStringLiteral("1A1B2C"), QStringLiteral("A002"), QStringLiteral("笔记本"), 0);
    item(QStringLiteral("1A2B"), QStringLiteral("1A2B1C"), QStringLiteral("A003"), QStringLiteral("激光打印机"), 5);
    branch(1, QStringLiteral("总经办"));
    branch(2, QStringLiteral("销售部"));
    branch(3, QStringLiteral("华东区"), QStringLiteral("2"));
    employee(1, QStringLiteral("张三"), 2, QStringLiteral("男"));
    employee(2, QStringLiteral("李四"), 3, QStringLiteral("女"));
    employee(3, QStringLiteral("王五"), 1, QString());
    employee(4, QStringLiteral("赵六"), 2, QStringLiteral("男"), 0);
    loan(1, QStringLiteral("A001"), 1, 2);                 // open, under 张三
    loan(2, QStringLiteral("A002"), 2, 1, 0);              // returned
    loan(3, QStringLiteral("A003"), 2, 1, 2);              // issued
    // A second open loan on A001, so its open quantities add up to 2 + 1 = 3 across two borrowers.
    loan(4, QStringLiteral("A001"), 4, 1);                 // open, borrower departed
}

// the logged-in user with every right (管理员), or with none
inline void allRights()
{
    UserName = QStringLiteral("管理员");
    NoRightMsg = QStringLiteral("用户管理员,该模块您没有权限");
    // Writes through the pointers to the shared globals, so the rights last until something sets
    // them again.
    for (const auto& [column, global] : RightStringGlobals())
        *global = AllRights(column);
}

inline void noRights(const QString& user = QStringLiteral("小王"))
{
    UserName = user;
    NoRightMsg = QStringLiteral("用户") + user + QStringLiteral(",该模块您没有权限");
    for (const auto& [column, global] : RightStringGlobals())
        global->clear();
}

// the keys of a node's children, in order
inline QStringList childKeys(const QTreeWidgetItem* node)
{
    QStringList out;
    // A null node gives an empty list. Only direct children are read, and one without a key still
    // adds an empty string, so positions match the tree.
    for (int i = 0; node && i < node->childCount(); ++i)
        out << node->child(i)->data(0, Qt::UserRole + 1).toString();
    return out;
}

} // namespace TreeData
