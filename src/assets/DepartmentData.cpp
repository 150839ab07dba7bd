/*
 * Writes Branch rows and reads the employees of a department's subtree into a grid. Adding and
 * renaming open no transaction of their own and report a vanished row by throwing DbError, which
 * leaves the rollback to the caller. For the grid, a statement is built, its rows are turned into
 * text and the model is loaded; the columns, the select list and the cell conversion depend on one
 * shared order.
 */
#include "DepartmentData.h"

#include "EmployeeRecord.h"
#include "EditorCounters.h"

#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"

// The whole text has to be a number once outer blanks are trimmed: " 12 " gives 12, while "12E"
// and an empty text throw.
qint64 KeyNumber(const QString& key)
{
    bool ok = false;
    const qint64 n = key.trimmed().toLongLong(&ok);
    if (!ok)
        throw DbError(QStringLiteral("编号无效: ") + key);
    return n;
}

QString DepartmentNodeKey(qint64 id) { return QString::number(id) + QLatin1Char('E'); }

// The father is a key text as stored in Branch: "12" gives "12E", and an empty one, the top level,
// gives the node "Y".
QString DepartmentParentNodeKey(const QString& father)
{
    return father.isEmpty() ? QStringLiteral("Y") : father + QLatin1Char('E');
}

bool LockDepartment(qint64 id)
{
    return Db::LockRows(QStringLiteral("Branch"), QStringLiteral("ID=?"), {id}) > 0;
}

qint64 AddDepartment(const QString& name, const QString& father)
{
    // The parent is locked before the key is drawn and the row inserted, so it can't be deleted in
    // between. An empty father skips the lock, and one that is no number throws in KeyNumber.
    if (!father.isEmpty() && !LockDepartment(KeyNumber(father)))
        throw DbError(QStringLiteral("上级部门已经不存在"));
    const qint64 id = ReadLastID(QStringLiteral("Branch"));
    Db::exec(QStringLiteral("Insert Into Branch (ID, Name, Father) Values (?, ?, ?)"),
             {id, Db::notNull(name), Db::notNull(father)});
    return id;
}

void RenameDepartment(qint64 id, const QString& name)
{
    if (Db::execCount(QStringLiteral("Update Branch Set Name=? Where ID=?"), {Db::notNull(name), id}) == 0)
        throw DbError(QStringLiteral("该部门已经不存在"));
}

QList<GridModel::Column> DepartmentEmployeeColumns()
{
    using C = GridModel::Column;
    // These 19 columns stand in the order of the select list in DepartmentEmployeeStatement; a
    // column added or moved here must be added or moved there and in DepartmentEmployeeRows too.
    return {C{QStringLiteral("工号"), 1000},     C{QStringLiteral("姓名"), 1000},     C{QStringLiteral("性别"), 600},
            C{QStringLiteral("身份证"), 1000},   C{QStringLiteral("籍贯"), 1000},     C{QStringLiteral("毕业院校"), 1800},
            C{QStringLiteral("专业"), 1000},     C{QStringLiteral("文化程度"), 1000}, C{QStringLiteral("手机"), 1200},
            C{QStringLiteral("电话"), 1400},     C{QStringLiteral("电子邮件"), 1400}, C{QStringLiteral("部门"), 1000},
            C{QStringLiteral("职业级别"), 1000}, C{QStringLiteral("职业状态"), 1000}, C{QStringLiteral("职务"), 1000},
            C{QStringLiteral("试用时间"), 1000}, C{QStringLiteral("转正时间"), 1000},
            C{QStringLiteral("本公司工龄"), 1000, GridModel::Kind::Number}, C{QStringLiteral("是否离职"), 1000}};
}

Register::Statement DepartmentEmployeeStatement(qint64 department)
{
    Register::Statement s;
    s.sql = QStringLiteral(
        "Select GID,Employee.Name,Sex,Number,Native,School,Speciality,Kultur,Handset,Tel,Email,Branch.Name,"
        "Duty1,Worktype,Duty,TempWorktime,Worktime,Workyear,Status From Employee,Branch "
        "Where Employee.Branch=Branch.ID");
    // The subtree condition joins with And because the text already has its Where, and it must be
    // appended before the Order By.
    GetBranchCondition(department, QStringLiteral("Employee.Branch"))
        .appendTo(s.sql, s.params, SqlCondition::Clause::And);
    // The employee's ID settles the order among equal GID values, so the list comes out the same
    // each time.
    s.sql += QStringLiteral(" Order By GID, Employee.ID");
    return s;
}

QList<GridModel::Row> DepartmentEmployeeRows(qint64 department)
{
    const Register::Statement s = DepartmentEmployeeStatement(department);
    QList<GridModel::Row> rows;
    Db::forEachRow(s.sql, s.params, [&](const QSqlQuery& q) {
        QStringList cells;
        cells.reserve(19);
        // Fields 0 to 14 are shown as plain text with null as empty; 15 and 16 are dates, 17 is a
        // whole number and 18 the status, where null counts as 0 and so shows as 离职.
        for (int i = 0; i < 15; ++i)
            cells << NullToEmpty(q.value(i)).toString();
        cells << EmployeeValueText(q.value(15), EmployeeKind::Date) << EmployeeValueText(q.value(16), EmployeeKind::Date)
              << EmployeeValueText(q.value(17), EmployeeKind::Integer)
              << (q.value(18).toLongLong() != 0 ? QStringLiteral("在职") : QStringLiteral("离职"));
        rows.append({std::move(cells), {}});
    });
    return rows;
}

void LoadDepartmentEmployees(GridModel& model, qint64 department)
{
    model.setColumns(DepartmentEmployeeColumns(), GridModel::RunningNumber | GridModel::BlankRowWhenEmpty);
    model.load(DepartmentEmployeeRows(department));
}
