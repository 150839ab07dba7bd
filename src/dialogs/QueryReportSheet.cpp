#include "QueryReportSheet.h"

#include "ReportSheetBuild.h"
#include "ReportSheetPrinter.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

#include <algorithm>
#include <initializer_list>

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

QueryReportWriter::~QueryReportWriter() = default;

void QueryReportWriter::begin(qint64 expected, const Report::Progress& progress)
{
    using Report::HAlign;
    using Report::VAlign;
    m_count = 0;
    m_sums = QList<std::optional<Money>>(m_layout.totals.size(), Money());
    const int c = m_layout.columnCount();
    m_sheet.clearRange(1, 1, std::max(m_sheet.lastRow(), 1), std::max(m_sheet.lastCol(), c));
    m_sheet.setPrintHeader(QString());

    // the header row, ruled, and the columns as wide as the layout says
    Report::FormatPatch ruled;
    ruled.setAllBorders(Report::LineStyle::Thin);
    m_sheet.formatRange({kHeadRows, 1, kHeadRows, m_layout.ruledCount()}, ruled);
    m_sheet.formatRange({kHeadRows, 1, kHeadRows, c}, Report::FormatPatch().setBold(true).setAlignment(HAlign::Center, true, VAlign::Center));
    if (m_layout.style.numberHeaderInSong)
        m_sheet.formatRange({kHeadRows, 1, kHeadRows, 1}, Report::FormatPatch().setFont(kSong, 12));
    m_sheet.setText(kHeadRows, 1, QStringLiteral("序号"));
    m_sheet.setColWidth(1, 1500);
    for (int i = 0; i < m_layout.columns.size(); ++i) {
        m_sheet.setText(kHeadRows, i + 2, m_layout.columns[i].header);
        m_sheet.setColWidth(i + 2, m_layout.columns[i].width);
    }

    // a number, an amount or a code is never broken: its column widens for
    // it, up to the page's width
    const int page = Report::widestColumnTwips(m_sheet);
    m_build = std::make_unique<Report::SheetBuild>(m_sheet, std::vector<Report::ColumnFit>(size_t(c), {0, page}),
                                                   kHeadRows, kHeadRows + 1, expected, progress);
    m_build->onSliceWritten([this](int firstRow, int lastRow) { formatRecords(firstRow, lastRow); });
}

void QueryReportWriter::formatRecords(int firstRow, int lastRow)
{
    using Report::HAlign;
    using Report::VAlign;
    // column by column, not cell by cell
    Report::FormatPatch ruled;
    ruled.setAllBorders(Report::LineStyle::Thin);
    m_sheet.formatRange({firstRow, 1, lastRow, m_layout.ruledCount()}, ruled);
    Report::FormatPatch number;
    number.setAlignment(HAlign::Center, true, VAlign::Center).setFont(kSong, 12);
    m_sheet.formatRange({firstRow, 1, lastRow, 1}, number);
    for (int i = 0; i < m_layout.columns.size(); ++i) {
        Report::FormatPatch cell;
        const QueryReportColumn& column = m_layout.columns[i];
        cell.setAlignment(column.money ? HAlign::Right : column.left ? HAlign::Left : HAlign::Center, true,
                          VAlign::Center);
        if (column.money || column.amount)
            cell.setNumberFormat(columnFormat(column));
        m_sheet.formatRange({firstRow, i + 2, lastRow, i + 2}, cell);
    }
}

bool QueryReportWriter::addRecord(const QStringList& cells, const ReportTotals& totals)
{
    if (!m_build)
        begin();
    ++m_count;
    const int row = int(m_count) + kHeadRows;
    // the last column first, so the row is made its full width at once
    for (int i = int(std::min(cells.size(), m_layout.columns.size())) - 1; i >= 0; --i) {
        const QString& text = cells[i];
        const QueryReportColumn& column = m_layout.columns[i];
        if (text.isEmpty())
            continue;
        // amounts are numbers shown as they were given, so a spreadsheet sums
        // them; whole numbers show alike in General
        const auto whole = column.number && !text.contains(QLatin1Char('.')) ? Report::plainNumber(text) : std::nullopt;
        if (whole) {
            m_sheet.setNumber(row, i + 2, *whole);
        } else if (const auto number = column.number ? Report::numberOfText(text) : std::nullopt) {
            m_sheet.setNumber(row, i + 2, number->value);
            m_sheet.formatRange({row, i + 2, row, i + 2}, Report::FormatPatch().setNumberFormat(number->format));
        } else if (const auto amount = column.money || column.amount ? Report::numberShownAs(text, columnFormat(column))
                                                                   : std::nullopt)
            m_sheet.setNumber(row, i + 2, *amount);
        else
            m_sheet.setText(row, i + 2, text);
    }
    m_sheet.setNumber(row, 1, double(m_count));
    // the total adds the amounts as their cells show them; an amount or a
    // sum beyond what one holds leaves its cell empty
    for (int i = 0; i < totals.size() && i < m_sums.size(); ++i)
        m_sums[i] = m_sums[i] && totals[i] ? m_sums[i]->plus(totals[i]->shown()) : std::nullopt;
    return m_build->rowWritten();
}

bool QueryReportWriter::finish(const QString& condStr, const QDate& today)
{
    using Report::HAlign;
    using Report::VAlign;
    if (!m_build)
        begin();
    const int c = m_layout.columnCount();
    const int lastRecordRow = int(m_count) + kHeadRows;
    const QString date = DateText(today);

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
    if (m_layout.style.timeInSong)
        m_sheet.setFont(kSong, 12);

    m_sheet.setRowHeight(1, 600);
    m_sheet.setRowHeight(2, 500);
    m_sheet.setRowHeight(3, 700);

    if (m_layout.totalsLabelColumn > 0) {
        const int row = lastRecordRow + 1;
        m_sheet.setActiveCell(row, m_layout.totalsLabelColumn);
        const bool wrap = m_layout.style.totalsWrapped;
        m_sheet.setAlignment(HAlign::Right, wrap, VAlign::Center);
        m_sheet.setText(QStringLiteral("总计:"));
        for (int i = 0; i < m_layout.totals.size(); ++i) {
            const QueryReportTotal& t = m_layout.totals[i];
            m_sheet.setActiveCell(row, t.column);
            m_sheet.setAlignment(t.rightAligned ? HAlign::Right : HAlign::Center, wrap, VAlign::Center);
            const QString format = t.money ? Report::yuanFormat() : Report::wholeFormat();
            m_sheet.setNumberFormat(format);
            const std::optional<Money>& sum = m_sums[i];
            if (!sum)
                continue;
            // a number, so that a spreadsheet sums the column to it, where
            // the double nearest it gives its cents back; beyond, its text
            const QString text = t.money ? QStringLiteral("￥") + sum->toString() : QString::number(sum->units() / Money::kScale);
            if (const std::optional<double> number = Report::numberShownAs(text, format))
                m_sheet.setNumber(*number);
            else
                m_sheet.setText(text);
        }
    }
    m_sheet.setActiveCell(1, 1);
    const bool finished = m_build->finish();
    m_build.reset();
    return finished;
}

QString MoneyCell(const QVariant& v)
{
    // (a number read is never an empty text: it is not made one to see)
    const bool text = v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray;
    if (v.isNull() || (text && v.toString().isEmpty()))
        return QStringLiteral("￥");
    return QStringLiteral("￥") + MoneyText(Money::fromVariant(v));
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
    // a date stored as its text in the short date form is that text
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString();
        const auto digits = [&s](std::initializer_list<int> at) {
            return std::all_of(at.begin(), at.end(), [&s](int i) { return s[i] >= u'0' && s[i] <= u'9'; });
        };
        if (s.size() == 10 && s[4] == u'-' && s[7] == u'-' && digits({0, 1, 2, 3, 5, 6, 8, 9}) &&
            QDate::fromString(s, Qt::ISODate).isValid())
            return s;
    }
    const QDate d = Db::toDate(v);
    return d.isValid() ? DateText(d) : QString();
}

QString TextCell(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QStringList PricedQuantityCells(const QVariant& quantity, const QVariant& price, ReportTotals& totals)
{
    const qint64 number = quantity.toLongLong();
    const std::optional<Money> amount = PricedAmount(quantity, price);
    // the total adds the amounts shown; an amount beyond what one holds
    // leaves it empty
    totals << Money::fromWhole(number) << amount;
    return {TextCell(quantity), MoneyCell(price), QStringLiteral("￥") + MoneyText(amount)};
}
