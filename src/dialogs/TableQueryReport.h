// A query report over one table whose records are the table's own columns as
// read: a text as it is, a date in the short date form, an amount as money
// ("￥" and "0.00", "￥" alone for a Null, which adds nothing) summed into
// its column's total. The sheet's columns follow the list columns, the
// report's time stands in the last one, "总计:" where the window says.
#pragma once
#include "QueryReportWindow.h"

struct TableReportColumn {
    enum class Kind { Text, Date, Money };
    QString field;      // a fixed column of the table
    QString header;
    int width = 3000;   // the sheet's width units
    Kind kind = Kind::Text;
};

class TableQueryReport : public QueryReportWindow {
    Q_OBJECT
protected:
    using QueryReportWindow::QueryReportWindow;
    // the table (a fixed name), its list columns (sheet columns 2 onward) and
    // the column of "总计:" (0: no totals row); every row with an ID above 0,
    // in the order of their IDs
    void setTable(const QString& table, const QList<TableReportColumn>& columns, int totalsLabelColumn);
    QStringList record(const QSqlQuery& row, QList<Money>& totals) override;

private:
    QList<TableReportColumn> m_columns;
};
