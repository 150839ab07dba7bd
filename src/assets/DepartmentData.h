// Departments: adding and renaming a Branch row inside the caller's
// transaction, and the list of the employees of a department and of every
// department below it (grid M2 of the department page).
#pragma once
#include "NodeChanges.h"

#include "common/GridModel.h"
#include "common/RegisterStore.h"

#include <QString>

// inside the caller's transaction: locks the department's row, as every add
// of a department or employee under it and its delete do, so that the
// department stays until the commit; false when it has gone. Throws DbError.
bool LockDepartment(qint64 id);
// inside the caller's transaction: a new department with the next key of the
// "Branch" counter under the parent ("" at the top level; the parent is
// locked, and one that no longer exists is refused); returns its key. Throws
// DbError.
qint64 AddDepartment(const QString& name, const QString& father);
// inside the caller's transaction: the department's Name; throws DbError
// when the row is gone
void RenameDepartment(qint64 id, const QString& name);

// the number of a department or employee key text ("12"); throws DbError
// when it is none
qint64 KeyNumber(const QString& key);

// the tree node of a department and its parent's node
QString DepartmentNodeKey(qint64 id);
QString DepartmentParentNodeKey(const QString& father);
constexpr int kDepartmentImage = 5;

// M2: the columns, and the rows of the department's subtree ordered by 工号
// (in service and departed alike); throws DbError
QList<GridModel::Column> DepartmentEmployeeColumns();
QList<GridModel::Row> DepartmentEmployeeRows(qint64 department);
// the statement those rows are read with and its bound values; throws DbError
Register::Statement DepartmentEmployeeStatement(qint64 department);
// both into the model; an empty list shows one blank row
void LoadDepartmentEmployees(GridModel& model, qint64 department);
