// A query report over one table whose records are the table's own columns
// (or expressions of them) as read, each written by its kind: a text as it
// is, a date in the short date form, a quantity as a whole number, a price
// or an amount as money ("￥" and "0.00", "￥" alone for a Null). Quantities
// and amounts are summed into their column's total (a Null counts 0). The
// sheet's columns follow the list's, the report's time stands in the last
// one, "总计:" where the window says.
#pragma once
#include "QueryReportWindow.h"

struct TableReportColumn {
    enum class Kind {
        Text,       // as stored, "" for a Null
        Date,       // "yyyy-MM-dd", "" for a Null
        Quantity,   // a whole number, summed
        Price,      // money, not summed
        Amount,     // money, summed
    };
    QString field;      // a fixed column of the table, or a fixed expression of them ("Number*Money")
    QString header;
    int width = 3000;   // the sheet's width units
    Kind kind = Kind::Text;
    bool left = false;  // a long text: aligned left (otherwise centred)
};

// the rows a table report lists (those with an ID above 0), and their order
enum class TableRows {
    PositiveIds,              // in the order of their IDs
    PositiveIdsNewestFirst,   // the highest ID first
};

class TableQueryReport : public QueryReportWindow {
    Q_OBJECT
protected:
    using QueryReportWindow::QueryReportWindow;
    // the table (a fixed name), its list columns (sheet columns 2 onward),
    // the column of "总计:" (0: no totals row) and the sheet's style
    void setTable(const QString& table, const QList<TableReportColumn>& columns, int totalsLabelColumn,
                  TableRows rows, const QueryReportStyle& style = {});
    QStringList record(const QSqlQuery& row, ReportTotals& totals) override;

private:
    QList<TableReportColumn> m_columns;
};

// the figures of a chart point: a sum or count written plain, or money
ChartFigure PlainFigure(const QString& aggregate, const QString& unit);
ChartFigure MoneyFigure(const QString& aggregate, const QString& unit);
// a measure of a count and an amount per group, the point's value the count
// (label "火车票 12张 3450.00元") or the amount ("火车票 3450.00元 12张")
enum class Measured { Count, Amount };
ChartMeasure CountAndAmount(const QString& caption, const QString& title, const QString& group, Measured value,
                            const QString& count, const QString& unit, const QString& amount);
