#include "TableQueryReport.h"

void TableQueryReport::setTable(const QString& table, const QList<TableReportColumn>& columns, int totalsLabelColumn)
{
    m_columns = columns;
    QStringList fields;
    QueryReportLayout layout{windowTitle(), {}, int(columns.size()) + 1, totalsLabelColumn, {}};
    for (int i = 0; i < columns.size(); ++i) {
        const TableReportColumn& c = columns[i];
        fields << c.field;
        const bool money = c.kind == TableReportColumn::Kind::Money;
        layout.columns.append({c.header, c.width, money});
        if (money && totalsLabelColumn > 0)
            layout.totals.append({i + 2, true, true});
    }
    setStatement({fields.join(QLatin1Char(',')), table, SqlCondition(QStringLiteral("ID>0")),
                  QStringLiteral(" Order By ID")});
    setReportLayout(layout);
}

QStringList TableQueryReport::record(const QSqlQuery& row, QList<Money>& totals)
{
    QStringList cells;
    cells.reserve(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i) {
        const QVariant v = row.value(i);
        switch (m_columns[i].kind) {
        case TableReportColumn::Kind::Text: cells << TextCell(v); break;
        case TableReportColumn::Kind::Date: cells << DateCell(v); break;
        case TableReportColumn::Kind::Money:
            cells << MoneyCell(v);
            totals << Money::fromVariant(v);
            break;
        }
    }
    return cells;
}
