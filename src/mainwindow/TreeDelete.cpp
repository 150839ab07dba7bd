/*
 * Deletes the record behind a tree node in two stages. Before the question, lookUp reads whether
 * the record has children or loans, and confirmation picks the wording from that. Then run takes
 * the same LookUp, repeats the check for children under a row lock, deletes, logs and commits. The
 * LookUp must be passed on unchanged, because run compares its loan flag with the rows it finds
 * and so knows what the user agreed to.
 */
#include "TreeDelete.h"

#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"

namespace TreeDelete {

namespace {

const QString kLineBreak = QStringLiteral("     \r\n");

// a department or employee number: the key without its kind
qint64 keyNumber(const QString& key)
{
    bool ok = false;
    // The kind is the last character, so a key such as 12x gives 12; a key that leaves no number
    // throws instead of passing 0 on to a query.
    const qint64 n = key.chopped(1).toLongLong(&ok);
    if (!ok || key.isEmpty())
        throw DbError(QStringLiteral("节点关键字无效: ") + key);
    return n;
}

bool any(const QString& sql, const QVariantList& params)
{
    return Db::scalar(sql, params).toLongLong() > 0;
}

// a department named as parent by any row, its parent written as text
bool hasSubDepartment(qint64 department)
{
    bool found = false;
    Db::forEachRow(QStringLiteral("Select Father From Branch Where Father Is Not Null"), {}, [&](const QSqlQuery& q) {
        bool ok = false;
        // Father is text, so it is trimmed and compared as a number: a 7 with blanks around it
        // matches department 7. Testing ok keeps text that is no number, which converts to 0, from
        // matching a department 0.
        found = q.value(0).toString().trimmed().toLongLong(&ok) == department && ok;
        return !found;
    });
    return found;
}

// what the account set holds under the record now and the tree would show
// as a child: a class with classes or items, an item lent to staff still
// employed, a department with sub-departments or current staff, an employee
// still employed with an open loan (a departed employee's loans hang nowhere
// in the tree: they go with the employee after the longer question)
bool hasChildren(Command c, const QString& key, const QString& assetNumber)
{
    switch (c) {
    case Command::MajorClass:
        // The class's own row carries the same ID1 with Grade 1, so leaving that grade out counts
        // just the rows below it: the class row and two others give 2.
        return any(QStringLiteral("Select Count(*) From Dictionary Where ID1=? And Grade<>1"), {key});
    case Command::MinorClass:
        return any(QStringLiteral("Select Count(*) From Dictionary Where ID2=? And Grade<>2"), {key});
    case Command::Asset:
        // An item without an asset number cannot be tied to a Borrow row, so it counts as having
        // no children and no query runs.
        return !assetNumber.isEmpty() &&
               any(QStringLiteral("Select Count(*) From Borrow A, Employee C "
                                  "Where A.AID=? And A.EID=C.ID And A.BorrowStatus=1 And C.Status=1"),
                   {assetNumber});
    case Command::Department: {
        const qint64 id = keyNumber(key);
        return any(QStringLiteral("Select Count(*) From Employee Where Branch=? And Status=1"), {id}) ||
               hasSubDepartment(id);
    }
    case Command::Employee:
        return any(QStringLiteral("Select Count(*) From Borrow A, Employee C "
                                  "Where A.EID=? And A.EID=C.ID And A.BorrowStatus=1 And C.Status=1"),
                   {keyNumber(key)});
    }
    return false;
}

// locks the record's own row, the row that every write adding a child under
// it (a class, an item, a loan, a department, an employee) locks first, so
// that the look-up for children that follows sees them all; 0 when the record
// has gone
qint64 lockRecord(Command c, const QString& key)
{
    switch (c) {
    case Command::MajorClass:
        return Db::LockRows(QStringLiteral("Dictionary"), QStringLiteral("ID1=? And Grade=1"), {key});
    case Command::MinorClass:
        return Db::LockRows(QStringLiteral("Dictionary"), QStringLiteral("ID2=? And Grade=2"), {key});
    case Command::Asset:
        return Db::LockRows(QStringLiteral("Dictionary"), QStringLiteral("ID3=? And Grade=4"), {key});
    case Command::Department:
        return Db::LockRows(QStringLiteral("Branch"), QStringLiteral("ID=?"), {keyNumber(key)});
    case Command::Employee:
        return Db::LockRows(QStringLiteral("Employee"), QStringLiteral("ID=?"), {keyNumber(key)});
    }
    return 0;
}

} // namespace

const Texts& texts(Command c)
{
    // The entries stand in the order of Command, whose value is the index: Department is 3 and
    // takes the fourth entry. A new command needs its entry at the same position.
    static const Texts t[] = {
        {QStringLiteral("AssetsModify_AssetsDel_Click"),
         QStringLiteral("该资产大类有子项,不能删除"), QStringLiteral("是否删除该资产大类"),
         QStringLiteral("该资产大类已经不存在"), QStringLiteral("资产管理"), QStringLiteral("【删除】 资产大类:")},
        {QStringLiteral("AssetsModify_TypeDel_Click"),
         QStringLiteral("该资产小类有子项,不能删除"), QStringLiteral("是否删除该资产小类"),
         QStringLiteral("该资产小类已经不存在"), QStringLiteral("资产管理"), QStringLiteral("【删除】 资产小类:")},
        {QStringLiteral("AssetsModify_AssetsNameDel_Click"),
         QStringLiteral("该资产没有归还,不能删除"), QStringLiteral("该资产没有进行资产借用,可以删除该资产"),
         QStringLiteral("该资产已经不存在"), QStringLiteral("资产管理"), QStringLiteral("【删除】 资产名称:")},
        {QStringLiteral("AssetsModify_BranchDel_Click"),
         QStringLiteral("该部门有子项,不能删除"), QStringLiteral("是否删除该部门"), QStringLiteral("该部门已经不存在"),
         QStringLiteral("员工管理"), QStringLiteral("【删除】 部门:")},
        {QStringLiteral("AssetsModify_EmployeeDel_Click"),
         QStringLiteral("该员工有资产没有归还,不能删除"), QStringLiteral("该员工没有进行资产借用,可以删除该员工"),
         QStringLiteral("该员工已经不存在"), QStringLiteral("员工管理"), QStringLiteral("【删除】 姓名:")},
    };
    return t[int(c)];
}

const QString& rightString(Command c)
{
    // A command not named here falls to the asset right, so a new staff command has to be added to
    // this test.
    return c == Command::Department || c == Command::Employee ? ManPopedom : AssetsPopedom;
}

std::optional<LookUp> lookUp(Command c, const QString& key)
{
    LookUp l;
    // Only an asset item is looked for here; for the other commands a vanished record shows when
    // run tries to lock it.
    if (c == Command::Asset) {
        bool found = false;
        Db::forEachRow(QStringLiteral("Select ID From Dictionary Where ID3=? And Grade=4"), {key},
                       [&](const QSqlQuery& q) {
                           found = true;
                           l.assetNumber = NullToEmpty(q.value(0)).toString();
                           return false;
                       });
        if (!found)
            return std::nullopt;
        if (!l.assetNumber.isEmpty())
            l.hasLoans = any(QStringLiteral("Select Count(*) From Borrow Where AID=?"), {l.assetNumber});
    } else if (c == Command::Employee) {
        l.hasLoans = any(QStringLiteral("Select Count(*) From Borrow Where EID=?"), {keyNumber(key)});
    }
    // For an item or an employee, hasLoans counts loans of any status, hasChildren only those with
    // BorrowStatus 1 and an employee with Status 1. An item with a single loan of another status
    // gives hasLoans true and hasChildren false: it may be deleted, after the longer question.
    l.hasChildren = hasChildren(c, key, l.assetNumber);
    return l;
}

QString confirmation(Command c, const LookUp& l)
{
    if (c == Command::Asset && l.hasLoans)
        return QStringLiteral("不能删除该资产,该资产进行了资产借用,借用数据涉及到报表查询。") + kLineBreak +
               QStringLiteral("如果真的需要删除该资产,资产借用记录将一并删除。") + kLineBreak +
               QStringLiteral("是否删除该资产？");
    if (c == Command::Employee && l.hasLoans)
        return QStringLiteral("不能删除该员工,该员工进行了资产借用,借用数据涉及到报表查询。") + kLineBreak +
               QStringLiteral("如果不需要在树型显示该员工,可以通过【参数设置】【员工状态管理】设置该员工为“离职”。") +
               kLineBreak + QStringLiteral("如果真的需要删除该员工,资产借用记录将一并删除。") + kLineBreak +
               QStringLiteral("是否删除该员工？");
    return texts(c).confirmation;
}

Outcome run(Command c, const QString& key, const QString& nodeText, const LookUp& l)
{
    Db::Transaction tx;
    // The lock comes before the check for children; the other way round, a child could be added
    // between the check and the delete.
    if (lockRecord(c, key) == 0)
        return Outcome::Gone;
    if (hasChildren(c, key, l.assetNumber))
        return Outcome::Refused;
    qint64 deleted = 0;
    switch (c) {
    case Command::MajorClass:
        // No Grade is tested here: the check above has found no row of another grade under this
        // ID1, so the class's own row is what goes. The same holds for ID2 below.
        deleted = Db::execCount(QStringLiteral("Delete From Dictionary Where ID1=?"), {key});
        break;
    case Command::MinorClass:
        deleted = Db::execCount(QStringLiteral("Delete From Dictionary Where ID2=?"), {key});
        break;
    case Command::Asset: {
        const QString& number = l.assetNumber;
        if (!number.isEmpty()) {
            // loan rows that came after the question were not asked about
            if (!l.hasLoans && any(QStringLiteral("Select Count(*) From Borrow Where AID=?"), {number}))
                return Outcome::Refused;
            if (l.hasLoans)
                Db::execCount(QStringLiteral("Delete From Borrow Where AID=?"), {number});
        }
        deleted = Db::execCount(QStringLiteral("Delete From Dictionary Where ID3=? And Grade=4"), {key});
        // An empty number is kept from these deletes, where it would match rows with a blank DID.
        // The table name goes in as text because a table cannot be a bound parameter; it comes
        // from the fixed list.
        if (deleted > 0 && !number.isEmpty()) {
            // the item's purchases, scrappings, repairs and corrections
            for (const char* table : {"Procure", "Bad", "Maintain", "Error"})
                Db::execCount(QStringLiteral("Delete From %1 Where DID=?").arg(QLatin1String(table)), {number});
        }
        break;
    }
    case Command::Department:
        deleted = Db::execCount(QStringLiteral("Delete From Branch Where ID=?"), {keyNumber(key)});
        break;
    case Command::Employee: {
        const qint64 id = keyNumber(key);
        // Loans of a departed employee pass the check for children, open ones too, so this test is
        // what stops the delete when the question did not mention them.
        if (!l.hasLoans && any(QStringLiteral("Select Count(*) From Borrow Where EID=?"), {id}))
            return Outcome::Refused;
        if (l.hasLoans)
            Db::execCount(QStringLiteral("Delete From Borrow Where EID=?"), {id});
        deleted = Db::execCount(QStringLiteral("Delete From Employee Where ID=?"), {id});
        break;
    }
    }
    if (deleted == 0)
        return Outcome::Gone;
    // The log row is written before the commit so that it and the deletes stand or fall together.
    WriteLog(texts(c).moduleName, texts(c).label + nodeText);
    tx.commit();
    return Outcome::Deleted;
}

} // namespace TreeDelete
