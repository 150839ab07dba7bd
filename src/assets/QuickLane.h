// The three lists of the quick lane (资产借领还列表): lendings still out,
// returned lendings and issues, each a Borrow row with its asset, its borrower
// and the borrower's department, searched by employee name, asset name or
// asset number. Plain functions: the window only loads their rows into its
// grids.
#pragma once
#include "common/GridModel.h"
#include "common/RegisterStore.h"

#include <QString>
#include <QStringList>

namespace QuickLane {

enum class List { Lent = 0, Returned = 1, Issued = 2 };

// the page captions, also the report titles
QString Caption(List list);
// the search types of cmbQueryType, in order
QStringList QueryTypes();

// the 14 data columns of a list (the running number and the empty last
// column come from the grid model)
QList<GridModel::Column> Columns(List list);
// the statement of a list: its status, the search (a text that is not empty
// is looked for anywhere in the column of the search type, literally; any
// other type restricts nothing) and its order
Register::Statement ListStatement(List list, int queryType, const QString& text);
// the rows of a list as the grid shows them; throws DbError
QList<GridModel::Row> ListRows(List list, int queryType, const QString& text);

} // namespace QuickLane
