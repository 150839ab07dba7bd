/*
 * Turns the rows of a report's statement into the texts of its sheet, and makes the conditions and
 * chart figures that the office reports are put together from. A report first hands its columns
 * and cell kinds to setSheet; record then goes through those kinds for a row, formatting each
 * field and collecting the values to be summed. The free functions keep no state: each builds one
 * object from its arguments.
 */
#include "OfficeReport.h"

OfficeReport::OfficeReport(const QString& name, const QString& caption, bool withChart, QWidget* parent)
    : QueryReportWindow(name, caption, withChart, parent)
{
}

// record relies on one kind for each column. The assertion checks this in debug builds only; a
// release build goes on with lists of different length.
void OfficeReport::setSheet(const QueryReportLayout& layout, const QList<Cell>& cells)
{
    Q_ASSERT(layout.columns.size() == cells.size());
    setReportLayout(layout);
    m_cells = cells;
}

// Totals are appended, never cleared, so their order follows the summed cells alone. With the
// kinds Text, Quantity, Price, Amount and the fields A, 3, 12.50, 37.50, four texts come back and
// totals gains 3 and 37.50.
QStringList OfficeReport::record(const QSqlQuery& row, QList<Money>& totals)
{
    QStringList texts;
    texts.reserve(m_cells.size());
    for (int i = 0; i < m_cells.size(); ++i) {
        // Fields are read by position, so the select list must stand in the order of the cells.
        const QVariant v = row.value(i);
        switch (m_cells[i]) {
        case Cell::Text:
            texts << TextCell(v);
            break;
        case Cell::Date:
            texts << DateCell(v);
            break;
        case Cell::Quantity:
            texts << TextCell(v);
            // The quantity is carried as Money so that one list can hold both counts and amounts.
            totals << Money::fromInt(v.toLongLong());
            break;
        case Cell::Price:
            texts << MoneyCell(v);
            break;
        case Cell::Amount:
            texts << MoneyCell(v);
            totals << Money::fromVariant(v);
            break;
        }
    }
    return texts;
}

ChartFigure PlainFigure(const QString& aggregate, const QString& unit)
{
    return {aggregate, unit, ChartFigure::Form::Plain};
}

ChartFigure MoneyFigure(const QString& aggregate, const QString& unit)
{
    return {aggregate, unit, ChartFigure::Form::Money};
}

ChartMeasure CountAndAmount(const QString& caption, const QString& title, const QString& group, Measured value,
                            const QString& count, const QString& unit, const QString& amount)
{
    const QString yuan = QStringLiteral("元");
    // The first figure is the point's value. Its unit gets a trailing blank to part it from the
    // second figure in the label, so the blank moves when the order changes.
    if (value == Measured::Count)
        return {caption, title, group, {PlainFigure(count, unit + QLatin1Char(' ')), MoneyFigure(amount, yuan)}};
    return {caption, title, group, {MoneyFigure(amount, yuan + QLatin1Char(' ')), PlainFigure(count, unit)}};
}

namespace {
QString utf8(const char* text) { return QString::fromUtf8(text); }
} // namespace

TextCondition* ContainsText(QWidget* w, const char* box, const char* formLabel, const char* text, const char* column)
{
    return (new TextCondition(w, box, utf8(formLabel), utf8(text), utf8(column), TextCondition::Match::Contains))
        ->literal();
}

TextCondition* ContainsCombo(QWidget* w, const char* combo, const char* formLabel, const char* text,
                             const char* column, const char* sql, const char* field)
{
    return (new TextCondition(w, combo, utf8(formLabel), utf8(text), utf8(column), TextCondition::Match::Contains,
                              {{}, utf8(sql), utf8(field)}))
        ->literal();
}

TextCondition* EqualsCombo(QWidget* w, const char* combo, const char* formLabel, const char* text, const char* column,
                           const QStringList& items)
{
    // Only the items are filled in; the overload below leaves them empty and gives a statement and
    // its field instead.
    return new TextCondition(w, combo, utf8(formLabel), utf8(text), utf8(column), TextCondition::Match::Equals,
                             {items, {}, {}});
}

TextCondition* EqualsCombo(QWidget* w, const char* combo, const char* formLabel, const char* text, const char* column,
                           const char* sql, const char* field)
{
    return new TextCondition(w, combo, utf8(formLabel), utf8(text), utf8(column), TextCondition::Match::Equals,
                             {{}, utf8(sql), utf8(field)});
}

NameCondition* NamesText(QWidget* w, const NameCondition::Names& names, const char* formLabel, const char* text,
                         const char* column)
{
    // The result of literal() is not used, so the pointer keeps its own type, NameCondition.
    auto* c = new NameCondition(w, names, utf8(formLabel), utf8(text), utf8(column), NameCondition::Picker::Names);
    c->literal();
    return c;
}
