// The office query reports (来访登记查询, 票务信息查询, 电话费用查询, 来往信函查询,
// 报销费用查询, 通讯录查询): query-report windows over one office register
// each, newest first (the contact book oldest first). Each describes its
// conditions, statement, sheet and chart; how a field of its statement
// becomes a cell is one of a few kinds, so the record of every member is
// the same function.
#pragma once
#include "dialogs/QueryReportWindow.h"

class OfficeReport : public QueryReportWindow {
    Q_OBJECT
public:
    // how a field of the statement fills its column, in the order of the
    // select list; Quantity and Amount add to the totals in that order
    enum class Cell {
        Text,       // as stored, "" for a Null
        Date,       // "yyyy-MM-dd"
        Quantity,   // a whole number, summed (a Null counts 0)
        Price,      // "￥" and "0.00" ("￥" alone for a Null), not summed
        Amount,     // "￥" and "0.00" ("￥" alone for a Null), summed (a Null counts 0)
    };

protected:
    OfficeReport(const QString& name, const QString& caption, bool withChart, QWidget* parent);

    // the sheet's columns 2 .. C and the kind of each field
    void setSheet(const QueryReportLayout& layout, const QList<Cell>& cells);
    QStringList record(const QSqlQuery& row, QList<Money>& totals) override;

private:
    QList<Cell> m_cells;
};

// the conditions of the office reports, their texts as the window shows
// them (UTF-8), every typed text matched as typed (quotes, % and _ too):
// a text box whose column contains the text
TextCondition* ContainsText(QWidget* w, const char* box, const char* formLabel, const char* text, const char* column);
// an editable combo of the stored values of sql (field) whose column contains the text
TextCondition* ContainsCombo(QWidget* w, const char* combo, const char* formLabel, const char* text,
                             const char* column, const char* sql, const char* field);
// an editable combo whose column equals the text, offering fixed items or
// the stored values of sql (field)
TextCondition* EqualsCombo(QWidget* w, const char* combo, const char* formLabel, const char* text, const char* column,
                           const QStringList& items);
TextCondition* EqualsCombo(QWidget* w, const char* combo, const char* formLabel, const char* text, const char* column,
                           const char* sql, const char* field);
// a text box of names with the employee picker beside it
NameCondition* NamesText(QWidget* w, const NameCondition::Names& names, const char* formLabel, const char* text,
                         const char* column);

// the figures of a chart point: a sum or count written plain, or money
ChartFigure PlainFigure(const QString& aggregate, const QString& unit);
ChartFigure MoneyFigure(const QString& aggregate, const QString& unit);
// a measure of a count and an amount per group, the point's value the count
// (label "火车票 12张 3450.00元") or the amount ("火车票 3450.00元 12张")
enum class Measured { Count, Amount };
ChartMeasure CountAndAmount(const QString& caption, const QString& title, const QString& group, Measured value,
                            const QString& count, const QString& unit, const QString& amount);
