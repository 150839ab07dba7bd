// What the reminder window lists: work plans and contracts to be reminded of
// in the next 30 days, open loans whose planned return date has come, and
// current employees whose labour contract ended 30 or more days ago. Each
// list is one query with the day bound, loaded into its grid in one load.
#pragma once
#include "common/GridModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace Reminder {

enum List { Plans = 0, Contracts = 1, Loans = 2, EmployeeContracts = 3 };

struct Tab {
    QString grid;       // the grid's name: M, M1, M2, M3
    QString caption;    // the tab's design caption
    QString title;      // the caption after a fill, before the count and "]"
    QString fill;       // the fill's name in its error message
    int keyColumn;      // the grid column with the record key; -1 without a row action
};
const Tab& TabOf(List list);

// the header, widths and options of the list's grid
void SetupGrid(List list, GridModel& model);
// the list's statement and its bound values for the day (today)
QString Sql(List list);
QVariantList Params(List list, const QDate& today);
// fills the grid for the day (today); returns the number of records.
// Throws DbError; the grid is left as it was then.
qint64 Fill(List list, const QDate& today, GridModel& model);

// which tabs the edition uses: the tab shown first and the lists filled, in order
struct EditionTabs {
    List current;
    QList<List> filled;   // the others cannot be chosen
};
EditionTabs TabsOf(int edition);

// the right that opens a row's edit window (plans: 工作计划 of the office
// rights, contracts: 合同文件 of the file rights): 2 to change it, 1 to read
// it, 0 none
int RowActionLevel(List list);
// the edit window a row opens: frmThing1 or frmPact1
QString RowActionWindow(List list);

} // namespace Reminder
