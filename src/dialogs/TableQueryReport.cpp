/*
 * Builds a report from a list of column descriptions, and the figures for its charts. setTable
 * turns the list into both the SQL field list and the sheet layout, and keeps it so that record
 * can later write each fetched row by the same kinds. The field list, the cells and the totals
 * therefore all follow the order of that one list.
 */
#include "TableQueryReport.h"

void TableQueryReport::setTable(const QString& table, const QList<TableReportColumn>& columns, int totalsLabelColumn,
                                TableRows rows, const QueryReportStyle& style)
{
    using Kind = TableReportColumn::Kind;
    m_columns = columns;
    QStringList fields;
    // The sheet has one column more than the list, whose entry i stands in sheet column i + 2:
    // three entries fill columns 2 to 4. The window title is read here, so it must be set
    // beforehand.
    QueryReportLayout layout{windowTitle(), {}, int(columns.size()) + 1, totalsLabelColumn, {}};
    layout.style = style;
    for (int i = 0; i < columns.size(); ++i) {
        const TableReportColumn& c = columns[i];
        fields << c.field;
        const bool money = c.kind == Kind::Price || c.kind == Kind::Amount;
        layout.columns.append({c.header, c.width, money, c.kind == Kind::Quantity, c.left});
        // a quantity's total is a plain whole number, an amount's money on the right
        if (totalsLabelColumn > 0 && (c.kind == Kind::Quantity || c.kind == Kind::Amount))
            layout.totals.append({i + 2, c.kind == Kind::Amount, c.kind == Kind::Amount});
    }
    const QString order = rows == TableRows::PositiveIdsNewestFirst ? QStringLiteral(" Order By ID DESC")
                                                                    : QStringLiteral(" Order By ID");
    setStatement({fields.join(QLatin1Char(',')), table, SqlCondition(QStringLiteral("ID>0")), order});
    setReportLayout(layout);
}

// Value i of the row is entry i of m_columns, so setTable must have run first. Totals are added in
// column order, the order in which setTable lists them.
QStringList TableQueryReport::record(const QSqlQuery& row, ReportTotals& totals)
{
    QStringList cells;
    cells.reserve(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i) {
        const QVariant v = row.value(i);
        switch (m_columns[i].kind) {
        case TableReportColumn::Kind::Text: cells << TextCell(v); break;
        case TableReportColumn::Kind::Date: cells << DateCell(v); break;
        case TableReportColumn::Kind::Quantity:
            cells << TextCell(v);
            // A Null converts to 0, so it still takes its place among the totals.
            totals << Money::fromWhole(v.toLongLong());
            break;
        case TableReportColumn::Kind::Price: cells << MoneyCell(v); break;
        case TableReportColumn::Kind::Amount:
            cells << MoneyCell(v);
            // the total adds the amounts shown; one beyond what an amount
            // holds leaves it empty
            totals << Money::fromVariant(v);
            break;
        }
    }
    return cells;
}

ChartFigure PlainFigure(const QString& aggregate, const QString& unit)
{
    return {aggregate, unit, ChartFigure::Form::Plain};
}

ChartFigure MoneyFigure(const QString& aggregate, const QString& unit)
{
    return {aggregate, unit, ChartFigure::Form::Money};
}

// The figure that is the point's value comes first, and its unit carries a trailing space to part
// it from the second: "12张 " and "3450.00元".
ChartMeasure CountAndAmount(const QString& caption, const QString& title, const QString& group, Measured value,
                            const QString& count, const QString& unit, const QString& amount)
{
    const QString yuan = QStringLiteral("元");
    if (value == Measured::Count)
        return {caption, title, group, {PlainFigure(count, unit + QLatin1Char(' ')), MoneyFigure(amount, yuan)}};
    return {caption, title, group, {MoneyFigure(amount, yuan + QLatin1Char(' ')), PlainFigure(count, unit)}};
}
