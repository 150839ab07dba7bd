/*
 * Fills the three lists of the employee picker: two fixed rows, the branches, and the employees
 * those choices select. The constructor builds the lists first and then loads them with the
 * employees of status 1. After that rDataRefrsh narrows the employee list by the kind and the bare
 * key it is given, the form of key that clickKey makes from a row.
 */
#include "frmQuery4.h"

#include "PickerModel.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"

#include <QLineEdit>
#include <QTreeView>

namespace {
const QStringList kBranchFields = {QStringLiteral("Name")};
const QStringList kEmployeeFields = {QStringLiteral("ID"), QStringLiteral("GID"), QStringLiteral("Name")};
const QString kBranches = QStringLiteral("Select ID,Name From Branch Order By ID");
// The status is bound by the caller: 1 for the company's present staff, 0 for those who have left.
const QString kEmployees = QStringLiteral("Select ID,GID,Name From Employee Where Status=? Order By ID");
}

frmQuery4::frmQuery4(QWidget* parent) : ListPicker(parent)
{
    setObjectName(QStringLiteral("frmQuery4"));
    setWindowTitle(QStringLiteral("员工查询"));
    buildLists({{QStringLiteral("公司"), 1500}}, {{QStringLiteral("部门"), 2000}},
               {{QStringLiteral("编号"), 1800}, {QStringLiteral("工号"), 1800}, {QStringLiteral("姓名"), 2000}});
    addBox("txtID", QStringLiteral("编号"));
    txtGid = addBox("txtGid", QStringLiteral("工号"));
    txtName = addBox("txtName", QStringLiteral("姓名"));
    finishLayout();
    // Comes last because it fills the lists that buildLists has just made.
    Form_Load();
}

// Drops the one-letter prefix of the row's key, so "A1" becomes "1" and "A0" becomes "0", the
// values rDataRefrsh compares with.
QString frmQuery4::clickKey(QTreeView* list, int row) const { return Model(list)->key(row).mid(1); }

void frmQuery4::Form_Load()
{
    try {
        for (QTreeView* list : {lvwType, lvwBrand, lvwModel})
            Model(list)->clearRows();
        // the company as a whole ("A1") and the employees who have left ("A0")
        Model(lvwType)->setRows({{UnitName}, {QStringLiteral("离职员工")}},
                                {QStringLiteral("A1"), QStringLiteral("A0")});
        fillList(lvwBrand, kBranches, {}, kBranchFields, QStringLiteral("ID"), QStringLiteral("A"));
        fillList(lvwModel, kEmployees, {1}, kEmployeeFields, {}, {}, true);
    } catch (const DbError& e) {
        Ui::errorMsg(QStringLiteral("Form_Load"), e.text, this);
    }
}

void frmQuery4::rDataRefrsh(int kind, const QString& key)
{
    try {
        // Of the first list only the keys "1" and "0" do anything; another key leaves the lists as
        // they are.
        if (kind == 1 && key == QLatin1String("1")) {
            fillList(lvwBrand, kBranches, {}, kBranchFields, QStringLiteral("ID"), QStringLiteral("A"));
            fillList(lvwModel, kEmployees, {1}, kEmployeeFields, {}, {}, true);
        } else if (kind == 1 && key == QLatin1String("0")) {
            // Those who have left are listed together, so there are no branches to narrow them by.
            Model(lvwBrand)->clearRows();
            fillList(lvwModel, kEmployees, {0}, kEmployeeFields, {}, {}, true);
        } else if (kind == 2) {
            // only the department's own members, none of the departments below it
            fillList(lvwModel,
                     QStringLiteral("Select ID,GID,Name From Employee Where Status=1 And Branch=? Order By ID"),
                     {key.toLongLong()}, kEmployeeFields);
        }
    } catch (const DbError& e) {
        Ui::errorMsg(QStringLiteral("rDataRefrsh"), e.text, this);
    }
}
