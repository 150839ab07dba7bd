// The sheet of a query report, laid out alike in every report window:
//   (1,5)  company, a blank, the caption and "一览表" (宋体 20, bold, centred)
//   (2,1)  "统计条件为:" + the condition text + "【记录数:n】"
//   (2,T)  "查询报表时间:" + the date (宋体 12, or the default font)
//   row 3  "序号" (the default font, or 宋体 12) and the headers (bold,
//          centred, wrapped)
//   rows 4 .. n+3  the records, record k on row k+3 with k (宋体 12) in column 1
//   row n+4  "总计:" and the totals (windows with totals; wrapped or not)
// Every other cell keeps the sheet's default font, Arial 10; the layout's
// style says which of the fonts and wrapping a window's family takes.
// Header and record rows are ruled with thin black lines (to the last
// column, or to the layout's last ruled column), the other rows not. A
// column is as wide as the layout says, wider where a number, an amount with
// its ￥ (a total's too) or a code in it (a vehicle or identity number) would
// otherwise be broken, up to the page's width. Every build first clears the whole sheet, so a shorter report keeps
// nothing of a longer one. Columns 1 and 2 (序号 and the record's key) are the
// sheet's title columns, repeated on every page a report too wide for the
// paper is cut across onto.
#pragma once
#include "ReportSheet.h"

#include "common/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace Report {
class SheetBuild;
}

struct QueryReportColumn {
    QString header;
    int width = 3000;           // the sheet's width units
    bool money = false;         // "￥" and "0.00", right-aligned: a number in that format
    bool number = false;        // a whole number, written as a number
    bool left = false;          // a long text, aligned left (otherwise centred)
    bool amount = false;        // a plain amount "0.00", written as a number in that format
};

struct QueryReportTotal {
    int column = 0;
    bool money = false;         // "￥" and "0.00"; otherwise a whole number (numbers both)
    bool rightAligned = false;
};

// where the families of reports differ in their sheet: the asset, office
// and archive reports keep "序号" in the header row's font and give the
// report's time 宋体 12; the vehicle reports give "序号" 宋体 12, keep the
// time in the default font and wrap their totals row
struct QueryReportStyle {
    bool numberHeaderInSong = false;   // "序号" in 宋体 12
    bool timeInSong = true;            // "查询报表时间:" and the date in 宋体 12
    bool totalsWrapped = false;        // "总计:" and the totals wrapped
};

struct QueryReportLayout {
    QString caption;                   // "资产资料查询"
    QList<QueryReportColumn> columns;  // columns 2 .. C (序号 comes first by itself)
    int timeColumn = 0;                // T
    int totalsLabelColumn = 0;         // where "总计:" goes; 0 = no totals row
    QList<QueryReportTotal> totals;    // in the order records give their values
    int ruledColumns = 0;              // header and records ruled to this column; 0 = C
    QueryReportStyle style = {};
    int columnCount() const { return int(columns.size()) + 1; }
    int ruledCount() const { return ruledColumns > 0 ? ruledColumns : columnCount(); }
};

// the values a record adds to the report's totals, in the layout's order:
// none for an amount beyond what one holds (its cell shows it empty), which
// leaves its total empty
using ReportTotals = QList<std::optional<Money>>;

// writes one report into a sheet on one progress bar (Report::SheetBuild):
// begin() clears it and writes the header row, addRecord() writes each
// record, the columns widening for the words and numbers of each slice of
// records as it is written; finish() writes the head and the totals, and
// measures the rows. progress hears the records written and the rows
// measured, as two steps for each of the records expected; addRecord() and
// finish() answer false when it stopped the build.
class QueryReportWriter {
public:
    QueryReportWriter(ReportSheet& sheet, const QueryReportLayout& layout);
    ~QueryReportWriter();
    void begin(qint64 expected = 0, const Report::Progress& progress = {});
    // the cells of columns 2 .. C and the values of the totals, in order
    // (each added as its cell shows it, Money::shown; none empties its total)
    bool addRecord(const QStringList& cells, const ReportTotals& totals = {});
    bool finish(const QString& condStr, const QDate& today);
    qint64 count() const { return m_count; }

private:
    // the formats of the records of rows firstRow to lastRow
    void formatRecords(int firstRow, int lastRow);

    ReportSheet& m_sheet;
    const QueryReportLayout& m_layout;
    qint64 m_count = 0;
    QList<std::optional<Money>> m_sums;   // none: beyond what an amount holds
    std::unique_ptr<Report::SheetBuild> m_build;
};

// "￥" and the amount with two decimals ("￥" alone for a Null)
QString MoneyCell(const QVariant& v);
// the text of a code by its position in a list; "" for Null or outside it
QString CodeText(const QVariant& v, const QStringList& texts);
// a date in the short date form, "" for a Null
QString DateCell(const QVariant& v);
// a field as text, "" for a Null
QString TextCell(const QVariant& v);
// a quantity as read, its unit price as money and their product, the amount
// ("12", "￥3.50", "￥42.00"); adds the quantity and the amount to the totals
QStringList PricedQuantityCells(const QVariant& quantity, const QVariant& price, ReportTotals& totals);

// the chart of a report: one point per group, its value and its label
struct ReportChartPoint {
    QString label;
    double value = 0;
    bool operator==(const ReportChartPoint&) const = default;
};
struct ReportChart {
    QString title;
    QList<ReportChartPoint> points;
};
