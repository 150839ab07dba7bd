#include "QueryReportSheet.h"

#include "ReportSheetPrinter.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

#include <algorithm>

namespace {

const QString kSong = QStringLiteral("宋体");
constexpr int kHeadRows = 3;

// the number format of a column of amounts: "￥0.00" or "0.00"
QString columnFormat(const QueryReportColumn& column)
{
    return column.money ? Report::yuanFormat() : Report::amountFormat();
}


} // namespace

QueryReportWriter::QueryReportWriter(ReportSheet& sheet, const QueryReportLayout& layout)
    : m_sheet(sheet), m_layout(layout)
{
}

void QueryReportWriter::begin()
{
    m_count = 0;
    m_sums = QList<Money>(m_layout.totals.size());
    m_sheet.clearRange(1, 1, std::max(m_sheet.lastRow(), 1), std::max(m_sheet.lastCol(), m_layout.columnCount()));
    m_sheet.setPrintHeader(QString());
}

void QueryReportWriter::addRecord(const QStringList& cells, const QList<Money>& totals)
{
    ++m_count;
    const int row = int(m_count) + kHeadRows;
    // the last column first, so the row is made its full width at once
    for (int i = int(std::min(cells.size(), m_layout.columns.size())) - 1; i >= 0; --i) {
        const QString& text = cells[i];
        const QueryReportColumn& column = m_layout.columns[i];
        if (text.isEmpty())
            continue;
        // amounts are numbers shown as they were given, so a spreadsheet sums them
        if (const auto number = column.number ? Report::numberOfText(text) : std::nullopt) {
            m_sheet.setNumber(row, i + 2, number->value);
            // whole numbers show alike in General
            if (!Report::plainNumber(text) || text.contains(QLatin1Char('.')))
                m_sheet.formatRange({row, i + 2, row, i + 2}, Report::FormatPatch().setNumberFormat(number->format));
        } else if (const auto amount = column.money || column.amount ? Report::numberShownAs(text, columnFormat(column))
                                                                   : std::nullopt)
            m_sheet.setNumber(row, i + 2, *amount);
        else
            m_sheet.setText(row, i + 2, text);
    }
    m_sheet.setNumber(row, 1, double(m_count));
    // the total adds the amounts as their cells show them
    for (int i = 0; i < totals.size() && i < m_sums.size(); ++i)
        m_sums[i] += totals[i].shown();
}

bool QueryReportWriter::finish(const QString& condStr, const QDate& today, const Report::Progress& progress)
{
    using Report::HAlign;
    using Report::VAlign;
    const int c = m_layout.columnCount();
    const int lastRecordRow = int(m_count) + kHeadRows;
    const QString date = DateText(today);

    Report::FormatPatch ruled;
    ruled.setAllBorders(Report::LineStyle::Thin);
    m_sheet.formatRange({kHeadRows, 1, lastRecordRow, m_layout.ruledCount()}, ruled);
    m_sheet.setPrintHeader(m_layout.caption + date);
    // 序号 and the first column, the record's key, on every page a report too
    // wide for the paper is cut across onto
    m_sheet.setPrintTitleColumns(1, std::min(2, c));

    m_sheet.setActiveCell(2, 1);
    m_sheet.setAlignment(HAlign::Left, false, VAlign::Center);
    m_sheet.setText(QStringLiteral("统计条件为:") + condStr + QStringLiteral("【记录数:") + QString::number(m_count) +
                    QStringLiteral("】"));

    m_sheet.setActiveCell(1, 5);
    m_sheet.setAlignment(HAlign::Center, false, VAlign::Center);
    m_sheet.setFont(kSong, 20);
    m_sheet.setFontBold(true);
    m_sheet.setText(UnitName + QLatin1Char(' ') + m_layout.caption + QStringLiteral("一览表"));

    m_sheet.setActiveCell(2, m_layout.timeColumn);
    m_sheet.setAlignment(HAlign::Left, false, VAlign::Center);
    m_sheet.setText(QStringLiteral("查询报表时间:") + date);
    m_sheet.setFont(kSong, 12);

    m_sheet.setSelection(kHeadRows, 1, kHeadRows, c);
    m_sheet.setFontBold(true);
    m_sheet.setAlignment(HAlign::Center, true, VAlign::Center);
    m_sheet.setText(kHeadRows, 1, QStringLiteral("序号"));
    m_sheet.setColWidth(1, 1500);
    for (int i = 0; i < m_layout.columns.size(); ++i) {
        m_sheet.setText(kHeadRows, i + 2, m_layout.columns[i].header);
        m_sheet.setColWidth(i + 2, m_layout.columns[i].width);
    }
    m_sheet.setRowHeight(1, 600);
    m_sheet.setRowHeight(2, 500);
    m_sheet.setRowHeight(3, 700);

    if (m_count > 0) {
        // the record block is formatted column by column, not cell by cell
        Report::FormatPatch number;
        number.setAlignment(HAlign::Center, true, VAlign::Center).setFont(kSong, 12);
        m_sheet.formatRange({kHeadRows + 1, 1, lastRecordRow, 1}, number);
        for (int i = 0; i < m_layout.columns.size(); ++i) {
            Report::FormatPatch cell;
            const QueryReportColumn& column = m_layout.columns[i];
            cell.setAlignment(column.money ? HAlign::Right : column.left ? HAlign::Left : HAlign::Center, true,
                              VAlign::Center);
            if (column.money || column.amount)
                cell.setNumberFormat(columnFormat(column));
            m_sheet.formatRange({kHeadRows + 1, i + 2, lastRecordRow, i + 2}, cell);
        }
    }

    if (m_layout.totalsLabelColumn > 0) {
        const int row = lastRecordRow + 1;
        m_sheet.setActiveCell(row, m_layout.totalsLabelColumn);
        m_sheet.setAlignment(HAlign::Right, false, VAlign::Center);
        m_sheet.setText(QStringLiteral("总计:"));
        for (int i = 0; i < m_layout.totals.size(); ++i) {
            const QueryReportTotal& t = m_layout.totals[i];
            m_sheet.setActiveCell(row, t.column);
            m_sheet.setAlignment(t.rightAligned ? HAlign::Right : HAlign::Center, false, VAlign::Center);
            m_sheet.setNumberFormat(t.money ? Report::yuanFormat() : Report::wholeFormat());
            m_sheet.setNumber(t.money ? m_sums[i].toDouble() : double(m_sums[i].units() / Money::kScale));
        }
    }
    m_sheet.setActiveCell(1, 1);

    // a number or a code is never broken: its column widens for it, fitted a
    // slice of rows at a time so that the progress moves through a long report
    const int page = Report::widestColumnTwips(m_sheet);
    for (int first = kHeadRows; m_count > 0 && first <= lastRecordRow; first += Report::kRowsPerStep) {
        const int last = std::min(lastRecordRow, first + Report::kRowsPerStep - 1);
        for (int col = 2; col <= c; ++col)
            m_sheet.fitColWords(col, first, last, page);
        if (!Report::goOn(progress, last - kHeadRows, m_count))
            return false;
    }
    return true;
}

QString MoneyCell(const QVariant& v)
{
    if (v.isNull() || v.toString().isEmpty())
        return QStringLiteral("￥");
    return QStringLiteral("￥") + Money::fromVariant(v).toString();
}

QString CodeText(const QVariant& v, const QStringList& texts)
{
    if (v.isNull() || v.toString().isEmpty())
        return {};
    bool ok = false;
    const qint64 code = v.toString().toLongLong(&ok);
    return ok && code >= 0 && code < texts.size() ? texts[int(code)] : QString();
}

QString DateCell(const QVariant& v)
{
    const QDate d = Db::toDate(v);
    return d.isValid() ? DateText(d) : QString();
}

QString TextCell(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QStringList PricedQuantityCells(const QVariant& quantity, const QVariant& price, QList<Money>& totals)
{
    const qint64 number = quantity.toLongLong();
    const Money amount = Money::fromVariant(price) * number;
    totals << Money::fromInt(number) << amount;
    return {TextCell(quantity), MoneyCell(price), QStringLiteral("￥") + amount.toString()};
}
