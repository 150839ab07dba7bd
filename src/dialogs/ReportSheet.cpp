/*
 * Keeps one report sheet in memory as rows of cells, where each cell holds a text or a number and
 * the id of a shared format. Setters check their 1-based coordinates, grow the rows as needed,
 * mark the touched rows for measuring again and end in touch(), which raises the revision and
 * posts a single changed() for a run of edits. Row heights and the used extent are worked out only
 * when asked for and then kept, so a setter that skipped rowsChanged() or touch() would leave
 * stale sizes behind. The free functions turn numbers into texts by a number format and find the
 * number and format behind a text.
 */
#include "ReportSheet.h"

#include "ReportSheetRender.h"
#include "common/FreeAside.h"
#include "common/Money.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace Report {

// m_formatIds finds a format by this hash, so a field hashed here must also take part in the
// comparison of formats, or equal formats could get two ids. The borders are chained in order, so
// the edge a line sits on counts too.
size_t qHash(const CellFormat& f, size_t seed)
{
    size_t h = qHashMulti(seed, f.fontName, f.fontSize, f.bold, int(f.hAlign), int(f.vAlign), f.wrap, f.numberFormat);
    for (const Border& b : f.borders)
        h = qHashMulti(h, int(b.style), b.color);
    return h;
}

// Setters return the patch, so calls can be chained. A field left unset stays empty in the patch
// and leaves the cell's own value alone in applied().
FormatPatch& FormatPatch::setFont(const QString& name, double size)
{
    m_fontName = name;
    m_fontSize = size;
    return *this;
}
FormatPatch& FormatPatch::setFontName(const QString& name)
{
    m_fontName = name;
    return *this;
}
FormatPatch& FormatPatch::setFontSize(double size)
{
    m_fontSize = size;
    return *this;
}
FormatPatch& FormatPatch::setBold(bool bold)
{
    m_bold = bold;
    return *this;
}
// Also fixes wrapping and the vertical place for every cell patched; setHAlign() is for changing
// the horizontal place alone.
FormatPatch& FormatPatch::setAlignment(HAlign h, bool wrap, VAlign v)
{
    m_hAlign = h;
    m_wrap = wrap;
    m_vAlign = v;
    return *this;
}
FormatPatch& FormatPatch::setHAlign(HAlign h)
{
    m_hAlign = h;
    return *this;
}
FormatPatch& FormatPatch::setVAlign(VAlign v)
{
    m_vAlign = v;
    return *this;
}
FormatPatch& FormatPatch::setWrap(bool wrap)
{
    m_wrap = wrap;
    return *this;
}
FormatPatch& FormatPatch::setNumberFormat(const QString& format)
{
    m_numberFormat = format;
    return *this;
}
FormatPatch& FormatPatch::setBorder(BorderKind kind, LineStyle style, QColor color)
{
    // Border kinds run from -2 to 3, so adding 2 gives the slots 0 to 5.
    m_borders[int(kind) + 2] = Border{style, color.rgba()};
    return *this;
}
FormatPatch& FormatPatch::setAllBorders(LineStyle style, QColor color)
{
    for (int k = -2; k <= 3; ++k)
        setBorder(BorderKind(k), style, color);
    return *this;
}

// Works on its own copy of the format and returns it. The flags tell where the cell lies in the
// patched range, since an outer border kind applies only at the range's edge and an inside kind
// between cells. In a range of one row and three columns, the middle cell takes InsideVertical on
// the left and right but Top and Bottom above and below.
CellFormat FormatPatch::applied(CellFormat f, bool firstRow, bool lastRow, bool firstCol, bool lastCol) const
{
    if (m_fontName)
        f.fontName = *m_fontName;
    if (m_fontSize)
        f.fontSize = *m_fontSize;
    if (m_bold)
        f.bold = *m_bold;
    if (m_hAlign)
        f.hAlign = *m_hAlign;
    if (m_vAlign)
        f.vAlign = *m_vAlign;
    if (m_wrap)
        f.wrap = *m_wrap;
    if (m_numberFormat)
        f.numberFormat = *m_numberFormat;
    auto line = [this](BorderKind k) -> const std::optional<Border>& { return m_borders[int(k) + 2]; };
    const std::optional<Border>* edges[4] = {
        &line(firstCol ? BorderKind::Left : BorderKind::InsideVertical),
        &line(lastCol ? BorderKind::Right : BorderKind::InsideVertical),
        &line(firstRow ? BorderKind::Top : BorderKind::InsideHorizontal),
        &line(lastRow ? BorderKind::Bottom : BorderKind::InsideHorizontal)};
    // The edges stand in the order of f.borders: left, right, top, bottom. A kind the patch
    // doesn't set keeps the line the cell already has.
    for (int e = 0; e < 4; ++e)
        if (*edges[e])
            f.borders[e] = **edges[e];
    return f;
}

// Splits the format into a literal prefix, a run of digit placeholders and a literal suffix, then
// fits the rounded digits to the run. With "#,##0.00", 1234.5 is first written with 2 decimals as
// "1234.50", then grouped to "1,234.50".
QString formatNumber(double value, const QString& format)
{
    if (!std::isfinite(value))
        return QString::number(value);
    QString fmt = format.section(QLatin1Char(';'), 0, 0);
    if (value < 0) {
        // A section for negative numbers brings its own sign or brackets, so the value is made
        // positive to keep a second minus away: -5 under "0;(0)" shows as "(5)".
        if (const QString negative = format.section(QLatin1Char(';'), 1, 1); !negative.isEmpty()) {
            fmt = negative;
            value = -value;
        }
    }
    // the digit placeholders: those outside quoted and escaped literals
    int first = -1, last = -1;
    // A backslash skips the character after it, and quoted characters are passed over, so a 0
    // inside a literal isn't taken for a digit. The run starts at the first # or 0 and ends at the
    // last of "#0.,".
    for (int i = 0, quoted = 0; i < fmt.size(); ++i) {
        if (fmt[i] == QLatin1Char('"'))
            quoted ^= 1;
        else if (!quoted && fmt[i] == QLatin1Char('\\'))
            ++i;
        else if (!quoted && (fmt[i] == QLatin1Char('#') || fmt[i] == QLatin1Char('0')) && first < 0)
            first = last = i;
        else if (!quoted && first >= 0 && QStringLiteral("#0.,").contains(fmt[i]))
            last = i;
    }
    auto literal = [](QString s) {
        s.remove(QLatin1Char('"'));
        s.remove(QLatin1Char('\\'));
        return s;
    };
    const bool general = fmt.isEmpty() || fmt.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0;
    if (!general && first < 0)
        return (value < 0 ? QStringLiteral("-") : QString()) + literal(fmt);   // a text alone, for every number
    if (general) {
        // General: whole numbers without a point, others with up to 15 digits
        if (value == std::floor(value) && std::fabs(value) < 1e15)
            return QString::number(qint64(value));
        // Fifteen digits hide the noise of binary fractions: the sum 0.1 + 0.2 shows as 0.3.
        return QString::number(value, 'g', 15);
    }
    const QString prefix = literal(fmt.left(first));
    const QString suffix = literal(fmt.mid(last + 1));
    const QString digits = fmt.mid(first, last - first + 1);
    const int point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    const int decimals = int(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
    const int minWhole = int(whole.count(QLatin1Char('0')));
    const bool grouping = whole.contains(QLatin1Char(','));
    // Scaling comes before rounding, so the decimals count on the percentage: 0.125 under "0.0%"
    // becomes 12.5 and shows as "12.5%".
    if (fmt.contains(QLatin1Char('%')))
        value *= 100;

    // four decimals or fewer round half away from zero on the decimal value,
    // as the money texts of the program do
    const std::optional<Money> money =
        decimals <= 4 && std::fabs(value) < 9e14 ? Money::fromDouble(value) : std::nullopt;
    // Larger values and more than four decimals, or a value Money refuses, are rounded by
    // QString::number instead.
    QString text = money ? money->toString(decimals) : QString::number(value, 'f', decimals);
    // The sign is taken off so that padding and grouping count digits only; it goes back in front
    // of the prefix at the end.
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    QString intPart = text.section(QLatin1Char('.'), 0, 0);
    QString fracPart = text.section(QLatin1Char('.'), 1);
    // optional decimals (#) drop their trailing zeros
    const int required = int(fraction.count(QLatin1Char('0')));
    // Under "0.0##", 1.5 is first "1.500" and ends as "1.5", because one decimal is required.
    while (fracPart.size() > required && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    // Without a 0 before the point a lone zero isn't shown: 0.5 under "#.00" gives ".50".
    if (intPart == QLatin1String("0") && minWhole == 0)
        intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend(QLatin1Char('0'));
    // Commas go in from the right, so the places still to come don't shift: 1234567 gets one at 4,
    // then one at 1, giving "1,234,567".
    if (grouping)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));
    QString out = intPart;
    // When all optional decimals have gone the point goes as well: 5 under "0.##" is "5", not
    // "5.".
    if (!fracPart.isEmpty() || (point >= 0 && required > 0))
        out += QLatin1Char('.') + fracPart;
    // A negative value that rounds to zeros loses its minus: -0.001 under "0.00" shows "0.00".
    const bool zero = std::none_of(out.cbegin(), out.cend(), [](QChar ch) { return ch >= u'1' && ch <= u'9'; });
    return (negative && !zero ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

// Takes only a text in the form a plain number is written in: an optional minus, digits, and at
// most one point with digits on both sides. "-12.50" gives -12.5 with 2 decimals; "+5", "1,000",
// ".5", "5." and "-0" give none.
std::optional<double> plainNumber(QStringView text, int* decimals)
{
    const QChar* p = text.begin();
    const QChar* end = text.end();
    const bool negative = p != end && *p == u'-';
    if (negative)
        ++p;
    const QChar* start = p;
    int digits = 0, point = -1;
    bool nonZero = false;
    qint64 mantissa = 0;
    for (; p != end; ++p) {
        if (*p >= u'0' && *p <= u'9') {
            nonZero = nonZero || *p != u'0';
            // a longer number is refused below; its digits never overflow
            if (++digits <= kMostPlainDigits)
                mantissa = mantissa * 10 + (p->unicode() - u'0');
        } else if (*p == u'.' && point < 0) {
            // Remembers how many digits stand before the point. A second point falls to the branch
            // below and refuses the text.
            point = digits;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > kMostPlainDigits || point == 0 || point == digits || (negative && !nonZero))
        return std::nullopt;
    // Leading zeros would be lost in a number, so "007" and "00.5" are refused; "0.5" has a single
    // digit before its point and passes.
    if ((point < 0 ? digits : point) > 1 && *start == u'0')
        return std::nullopt;
    const int places = point < 0 ? 0 : digits - point;
    // Written only when the text is accepted; on a refusal the caller's value stays as it was.
    if (decimals)
        *decimals = places;
    // at most 15 digits: the digits and the power of ten are exact doubles,
    // and their quotient is the double nearest the text, as a parse gives
    // it; a double holds every number of 15 digits, so it shows the same
    // text again
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Ties the table to the digit limit, since the number of decimals is used as an index into it.
    static_assert(std::size(kPowers) == kMostPlainDigits + 1);
    const double value = double(mantissa) / kPowers[places];
    return negative ? -value : value;
}

// Gives the number behind a text only if the format shows that number as exactly this text, so
// storing the number in its place changes nothing on the sheet.
std::optional<double> numberShownAs(const QString& text, const QString& format)
{
    // money as the program writes it, without formatting it back; a longer
    // amount (a total) below, where it must show the same text again
    if (format == yuanFormat() && text.startsWith(u'￥')) {
        int decimals = 0;
        // The amount must have exactly two decimals: "￥12.50" is 12.5, while "￥12.5" is left as a
        // text. An amount plainNumber() refuses goes on to the general way below.
        if (const auto amount = plainNumber(QStringView(text).mid(1), &decimals))
            return decimals == 2 ? amount : std::nullopt;
    }
    // the digits, point and sign of the text, whatever the format puts around them
    QString digits;
    digits.reserve(text.size());
    for (QChar ch : text)
        if ((ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-')
            digits += ch;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // Collecting the digits is loose, and this comparison makes it strict. "1,234.50" reads as
    // 1234.5 and passes under "#,##0.00", but fails under "0.00", which would show no comma.
    if (!ok || !std::isfinite(value) || formatNumber(value, format) != text)
        return std::nullopt;
    return value;
}

// Pairs the number of a text with a format made to show it in the same characters. "007" becomes 7
// with the format "000", and "+5" becomes 5 with a quoted plus before a 0. A text that isn't a
// finite number gives none.
std::optional<NumberText> numberOfText(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Quotes keep blanks and signs literal in the format; an empty part needs none.
    const auto quoted = [](const QString& s) { return s.isEmpty() ? s : QLatin1Char('"') + s + QLatin1Char('"'); };
    const auto digit = [&text](qsizetype i) { return text[i] >= u'0' && text[i] <= u'9'; };
    // its parts: blanks, a sign, digits, a point with digits, blanks
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i].isSpace())
        ++i;
    const QString before = text.left(i);
    QChar sign;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        sign = text[i++];
    const qsizetype wholeStart = i;
    while (i < n && digit(i))
        ++i;
    const qsizetype whole = i - wholeStart;
    // -1 means there is no point, and 0 means a point with no digits after it, which gets no digit
    // format.
    qsizetype fraction = -1;
    if (i < n && text[i] == u'.') {
        const qsizetype start = ++i;
        while (i < n && digit(i))
            ++i;
        fraction = i - start;
    }
    const QString after = text.mid(i);
    // Left empty when the text doesn't have the plain shape. The fallback below then puts the
    // quoted text in both sections, so that a negative number such as "-1e5" isn't given a second
    // minus.
    QString format;
    if (std::all_of(after.cbegin(), after.cend(), [](QChar ch) { return ch.isSpace(); }) && fraction != 0) {
        // With no digit before the point a "#" is used, so ".5" gets "#.0" and shows without a
        // leading zero.
        QString digits = whole > 0 ? QString(whole, QLatin1Char('0')) : QStringLiteral("#");
        if (fraction > 0)
            digits += QLatin1Char('.') + QString(fraction, QLatin1Char('0'));
        // formatNumber() supplies a plain minus itself. After leading blanks, though, the minus
        // would land in front of them, so a negative text with blanks gets its own second section,
        // with the sign behind the blanks.
        if (before.isEmpty() && after.isEmpty() && sign != u'+')
            format = digits;
        else if (sign == u'-')
            format = quoted(before) + digits + quoted(after) + QLatin1Char(';') + quoted(before + sign) + digits + quoted(after);
        else
            format = quoted(sign.isNull() ? before : before + sign) + digits + quoted(after);
    }
    // a text no digits show alike ("1e5", "-0", "12.") as itself, for the number it is
    if (format.isEmpty() || formatNumber(value, format) != text)
        format = quoted(text) + QLatin1Char(';') + quoted(text);
    return NumberText{value, format};
}

} // namespace Report

using namespace Report;

ReportSheet::ReportSheet(QObject* parent) : QObject(parent)
{
    // The default format must be the first one in, because id 0 stands for it throughout: clearing
    // sets it, an absent cell reports it, and the extent and row heights treat it as no
    // formatting.
    m_formats.push_back(CellFormat{});
    m_formatIds.insert(m_formats.front(), 0);
}

// Hands the rows over to be freed, as clearRange() does, so that closing a long report needn't
// wait for them.
ReportSheet::~ReportSheet() { FreeAside(m_rows, qsizetype(m_rows.size())); }

// Every change to content, formats, sizes or print settings ends here. The revision rises at once,
// which makes the kept extent stale, while the signal waits for the event loop. If the sheet is
// destroyed first, the queued call is dropped with it.
void ReportSheet::touch()
{
    ++m_revision;
    if (m_changePosted)
        return;
    // one notification for a whole run of changes, once the caller is done
    m_changePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            // Cleared before the signal, so a change made by a connected slot posts a notification
            // of its own.
            m_changePosted = false;
            emit changed();
        },
        Qt::QueuedConnection);
}

// Signals at once and leaves the revision alone, so the kept extent stays valid.
void ReportSheet::repaint() { emit changed(); }

// Rows and columns count from 1. Callers check before they change anything, so a refused call
// leaves the sheet as it was.
void ReportSheet::checkCell(int row, int col) const
{
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols)
        throw std::out_of_range(QStringLiteral("单元格(%1,%2)超出工作表范围").arg(row).arg(col).toStdString());
}

void ReportSheet::checkRange(int firstRow, int firstCol, int lastRow, int lastCol) const
{
    checkCell(firstRow, firstCol);
    checkCell(lastRow, lastCol);
    if (lastRow < firstRow || lastCol < firstCol)
        throw std::out_of_range(QStringLiteral("区域(%1,%2)-(%3,%4)无效")
                                    .arg(firstRow).arg(firstCol).arg(lastRow).arg(lastCol).toStdString());
}

// Does no checking: the caller must have called checkCell() or checkRange(), as row 0 would index
// before the first row. Rows grow one by one and may differ in length. The reference holds only
// until the rows or that row grow again.
ReportSheet::Cell& ReportSheet::cellRef(int row, int col)
{
    if (size_t(row) > m_rows.size())
        m_rows.resize(row);
    std::vector<Cell>& r = m_rows[row - 1];
    if (size_t(col) > r.size())
        r.resize(col);
    return r[col - 1];
}

// The reading counterpart of cellRef(): it creates nothing and gives null for a cell that has no
// storage yet.
const ReportSheet::Cell* ReportSheet::cellAt(int row, int col) const
{
    if (row < 1 || size_t(row) > m_rows.size())
        return nullptr;
    const std::vector<Cell>& r = m_rows[row - 1];
    return col >= 1 && size_t(col) <= r.size() ? &r[col - 1] : nullptr;
}

// Gives equal formats one id, which is the format's index in m_formats. New formats are appended,
// so ids already held by cells keep their meaning.
quint32 ReportSheet::intern(const CellFormat& f)
{
    auto it = m_formatIds.constFind(f);
    if (it != m_formatIds.constEnd())
        return it.value();
    const quint32 id = quint32(m_formats.size());
    m_formats.push_back(f);
    m_formatIds.insert(f, id);
    return id;
}

// ---- print settings ----

void ReportSheet::setPrintHeader(const QString& text)
{
    m_print.header = text;
    touch();
}

void ReportSheet::setPrintFooter(const QString& text)
{
    m_print.footer = text;
    touch();
}

void ReportSheet::setPrintLandscape(bool landscape)
{
    m_print.landscape = landscape;
    touch();
}

void ReportSheet::setPrintMargins(double left, double right, double top, double bottom, double header, double footer)
{
    m_print.leftMargin = left;
    m_print.rightMargin = right;
    m_print.topMargin = top;
    m_print.bottomMargin = bottom;
    m_print.headerMargin = header;
    m_print.footerMargin = footer;
    touch();
}

void ReportSheet::setPrintTitleRows(int firstRow, int lastRow)
{
    // A first row of 0 or less, or a reversed pair, turns the title rows off and stores 0 for
    // both; (0, 0) is the plain way to do it.
    if (firstRow <= 0 || lastRow < firstRow) {
        firstRow = lastRow = 0;
    } else {
        checkCell(firstRow, 1);
        checkCell(lastRow, 1);
    }
    m_print.titleFirstRow = firstRow;
    m_print.titleLastRow = lastRow;
    touch();
}

void ReportSheet::setPrintFitToPage(bool fit)
{
    m_print.fitToPage = fit;
    touch();
}

void ReportSheet::setPrintTitleColumns(int firstCol, int lastCol)
{
    // Columns follow the same rule as the title rows: an unusable pair means none.
    if (firstCol <= 0 || lastCol < firstCol) {
        firstCol = lastCol = 0;
    } else {
        checkCell(1, firstCol);
        checkCell(1, lastCol);
    }
    m_print.titleFirstCol = firstCol;
    m_print.titleLastCol = lastCol;
    touch();
}

// ---- active cell, selection, values ----

void ReportSheet::setActiveCell(int row, int col)
{
    // Collapses the selection to this one cell. Neither the active cell nor the selection is
    // content, so no touch() follows and no changed() is posted.
    checkCell(row, col);
    m_activeRow = row;
    m_activeCol = col;
    m_selection = {row, col, row, col};
}

void ReportSheet::setSelection(int firstRow, int firstCol, int lastRow, int lastCol)
{
    checkRange(firstRow, firstCol, lastRow, lastCol);
    m_selection = {firstRow, firstCol, lastRow, lastCol};
    // The top left cell of the selection becomes the active one, so a following setText() or
    // setNumber() without coordinates writes there, while the format setters cover the whole
    // selection.
    m_activeRow = firstRow;
    m_activeCol = firstCol;
}

void ReportSheet::setText(const QString& text) { setText(m_activeRow, m_activeCol, text); }

void ReportSheet::setNumber(double value) { setNumber(m_activeRow, m_activeCol, value); }

void ReportSheet::setText(int row, int col, const QString& text)
{
    checkCell(row, col);
    // Emptying a cell that was never stored must not create it.
    if (text.isEmpty() && !cellAt(row, col))
        return;
    Cell& c = cellRef(row, col);
    // Only texts can wrap, so the row is measured again when a text goes or a text comes. The test
    // must run before the kind is overwritten.
    if (c.kind == Cell::Text || !text.isEmpty())
        rowsChanged(row, row);
    c.text = text;
    c.number = 0;
    c.kind = text.isEmpty() ? Cell::Empty : Cell::Text;
    touch();
}

void ReportSheet::setNumber(int row, int col, double value)
{
    checkCell(row, col);
    Cell& c = cellRef(row, col);
    // Numbers add nothing to the wrapped height, so only the loss of a text makes the row's
    // measure stale.
    if (c.kind == Cell::Text)
        rowsChanged(row, row);
    c.text.clear();
    c.number = value;
    c.kind = Cell::Number;
    touch();
}

// ---- formats ----

void ReportSheet::formatRange(const CellRange& range, const FormatPatch& patch)
{
    checkRange(range.firstRow, range.firstCol, range.lastRow, range.lastCol);
    // a cell's new format depends only on its old one and on its place at the
    // edges of the range: each pair is worked out once
    std::vector<quint32> memo;
    constexpr quint32 kUnknown = ~quint32(0);
    // Makes room for the last row first, so m_rows doesn't move while the loop holds a reference
    // to one of its rows. Cells without content are created too, and with a format other than the
    // default they count towards lastRow() and lastCol().
    cellRef(range.lastRow, range.lastCol);
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        std::vector<Cell>& row = m_rows[r - 1];
        if (row.size() < size_t(range.lastCol))
            row.resize(range.lastCol);
        const unsigned rowPlace = (r == range.firstRow ? 1u : 0u) | (r == range.lastRow ? 2u : 0u);
        for (int c = range.firstCol; c <= range.lastCol; ++c) {
            Cell& cell = row[c - 1];
            const unsigned place = rowPlace | (c == range.firstCol ? 4u : 0u) | (c == range.lastCol ? 8u : 0u);
            // The place uses four bits: first row 1, last row 2, first column 4, last column 8. A
            // cell of format 3 in the top left corner of a larger range has place 5 and key 53.
            const size_t key = size_t(cell.format) * 16 + place;
            if (key >= memo.size())
                memo.resize(std::max(key + 1, m_formats.size() * 16), kUnknown);
            // applied() takes the old format by value, so intern() may add to m_formats without
            // disturbing it.
            if (memo[key] == kUnknown)
                memo[key] = intern(patch.applied(m_formats[cell.format], place & 1u, place & 2u, place & 4u, place & 8u));
            cell.format = memo[key];
        }
    }
    rowsChanged(range.firstRow, range.lastRow);
    touch();
}

void ReportSheet::setCellFormat(const FormatPatch& patch) { formatRange(m_selection, patch); }

void ReportSheet::setFont(const QString& name, double size) { formatRange(m_selection, FormatPatch().setFont(name, size)); }

void ReportSheet::setFontBold(bool bold) { formatRange(m_selection, FormatPatch().setBold(bold)); }

void ReportSheet::setAlignment(HAlign h, bool wrap, VAlign v)
{
    formatRange(m_selection, FormatPatch().setAlignment(h, wrap, v));
}

void ReportSheet::setNumberFormat(const QString& format)
{
    formatRange(m_selection, FormatPatch().setNumberFormat(format));
}

// ---- ranges ----

void ReportSheet::dropMergesIn(const CellRange& range)
{
    // A merge that so much as touches the range goes whole, and it may reach rows outside the
    // range. Texts in merges are left out of the row heights, so all rows are measured again once
    // one is gone.
    if (m_merges.removeIf([&range](const CellRange& m) { return m.intersects(range); }) > 0)
        allRowsChanged();
}

// Values and Formats clear one side each, and the remaining kind clears both. Row heights and
// column widths are kept.
void ReportSheet::clearRange(int firstRow, int firstCol, int lastRow, int lastCol, ClearKind kind)
{
    checkRange(firstRow, firstCol, lastRow, lastCol);
    const bool values = kind != ClearKind::Formats;
    const bool formats = kind != ClearKind::Values;
    // Clearing stops at the stored rows, so it creates no cells.
    const int rows = std::min(lastRow, int(m_rows.size()));
    // every cell from a row on emptied of everything (a report cleared for the
    // next): the rows are dropped whole rather than emptied cell by cell
    const bool dropRows = values && formats && firstCol == 1 && lastRow >= int(m_rows.size()) &&
                          firstRow <= int(m_rows.size()) && lastCol >= this->lastCol();
    // The test compares with lastCol(), which counts formatted cells and merges as well, so
    // dropping whole rows loses nothing to the right of the range.
    if (dropRows) {
        // a long report's rows are freed beside the program (a short one's now)
        const auto from = m_rows.begin() + (firstRow - 1);
        std::vector<std::vector<Cell>> cleared(std::make_move_iterator(from), std::make_move_iterator(m_rows.end()));
        m_rows.resize(size_t(firstRow - 1));
        FreeAside(cleared, qsizetype(cleared.size()));
    }
    // The row count was taken before any rows were dropped, so this loop must not run after that:
    // it would index rows that are gone.
    for (int r = firstRow; r <= rows && !dropRows; ++r) {
        std::vector<Cell>& row = m_rows[r - 1];
        const int cols = std::min(lastCol, int(row.size()));
        for (int c = firstCol; c <= cols; ++c) {
            Cell& cell = row[c - 1];
            if (values) {
                cell.text.clear();
                cell.number = 0;
                cell.kind = Cell::Empty;
            }
            if (formats)
                cell.format = 0;
        }
    }
    // Merges belong to the formats; clearing values alone leaves them in place.
    if (formats)
        dropMergesIn({firstRow, firstCol, lastRow, lastCol});
    rowsChanged(firstRow, lastRow);
    touch();
}

void ReportSheet::mergeRange(int firstRow, int firstCol, int lastRow, int lastCol)
{
    checkRange(firstRow, firstCol, lastRow, lastCol);
    const CellRange range{firstRow, firstCol, lastRow, lastCol};
    // Older merges that overlap go first, so a cell lies in at most one merge and mergedRangeAt()
    // can stop at its first match. A range of one cell only removes merges and adds none.
    dropMergesIn(range);
    if (firstRow != lastRow || firstCol != lastCol)
        m_merges.append(range);
    rowsChanged(firstRow, lastRow);
    touch();
}

void ReportSheet::unmergeRange(int firstRow, int firstCol, int lastRow, int lastCol)
{
    checkRange(firstRow, firstCol, lastRow, lastCol);
    // Removes every merge that intersects the range, not just one with the same corners, and has
    // the rows measured again if there was any.
    dropMergesIn({firstRow, firstCol, lastRow, lastCol});
    touch();
}

std::optional<CellRange> ReportSheet::mergedRangeAt(int row, int col) const
{
    for (const CellRange& m : m_merges)
        if (m.contains(row, col))
            return m;
    return std::nullopt;
}

// ---- sizes ----

void ReportSheet::reserveRows(int rows) { m_rows.reserve(size_t(std::clamp(rows, 0, kMaxRows))); }

void ReportSheet::setRowHeight(int row, int twips)
{
    checkCell(row, 1);
    if (size_t(row) > m_rowHeights.size())
        m_rowHeights.resize(row, 0);
    // A height of 0 means that the row has none of its own: setting 0 or less gives the row back
    // to its fonts.
    m_rowHeights[row - 1] = std::max(0, twips);
    touch();
}

int ReportSheet::customRowHeight(int row) const
{
    return row >= 1 && size_t(row) <= m_rowHeights.size() ? m_rowHeights[row - 1] : 0;
}

// A height set by hand wins over the fonts here, but rowHeight() still takes the larger of this
// and the wrapped texts, so a set height acts as a minimum.
int ReportSheet::plainRowHeight(int row) const
{
    const int height = customRowHeight(row);
    if (height != 0)
        return height;
    // like a spreadsheet, a row grows to the largest font in it
    double points = 0;
    if (row >= 1 && size_t(row) <= m_rows.size())
        for (const Cell& c : m_rows[row - 1])
            if (c.format != 0)
                points = std::max(points, m_formats[c.format].fontSize);
    // Points become pixels at 4/3, grow by a quarter for the line spacing and are rounded up to
    // whole pixels of 15 twips. 18 points give 30 pixels, which is 450 twips. With only default
    // formats the points stay 0 and kDefaultRowHeight decides.
    const int twips = int(std::ceil(points * 4.0 / 3.0 * 1.25)) * 15;
    return std::max(kDefaultRowHeight, twips);
}

int ReportSheet::rowHeight(int row) const { return std::max(plainRowHeight(row), wrappedHeight(row)); }

int ReportSheet::knownRowHeight(int row) const
{
    const int plain = plainRowHeight(row);
    // Uses a measure only if there is one and starts none, so the answer is quick but may be lower
    // than what rowHeight() gives later.
    const bool measured = row >= 1 && size_t(row) <= m_measured.size() && m_measured[row - 1].wrap >= 0;
    return measured ? std::max(plain, m_measured[row - 1].wrap) : plain;
}

bool ReportSheet::measureRows(int firstRow, int lastRow, const Progress& progress) const
{
    const int total = std::max(0, lastRow - firstRow + 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        const int done = r - firstRow;
        // Progress is asked between steps of kRowsPerStep rows, not before the first one. After a
        // stop the rows already measured stay kept, so a later run passes over them quickly.
        if (done > 0 && done % kRowsPerStep == 0 && !goOn(progress, done, total))
            return false;
        wrappedHeight(r);
    }
    return goOn(progress, total, total);
}

void ReportSheet::rowsChanged(int firstRow, int lastRow)
{
    // m_measured grows only when a row is measured and may be shorter than the range; the rows
    // beyond it have nothing to reset.
    const int last = std::min(lastRow, int(m_measured.size()));
    if (firstRow <= last)
        std::fill(m_measured.begin() + (firstRow - 1), m_measured.begin() + last, MeasuredRow());
}

void ReportSheet::allRowsChanged() { std::fill(m_measured.begin(), m_measured.end(), MeasuredRow()); }

// Measures a row once and keeps the result until rowsChanged() or allRowsChanged() resets it. A
// row without wrapped text gets 0, which also counts as measured, so it isn't looked through
// again.
int ReportSheet::wrappedHeight(int row) const
{
    if (row < 1 || size_t(row) > m_rows.size())
        return 0;
    if (m_measured.size() < m_rows.size())
        m_measured.resize(m_rows.size());
    if (m_measured[row - 1].wrap >= 0)
        return m_measured[row - 1].wrap;
    ++m_rowMeasures;
    int height = 0, workbook = 0;
    const std::vector<Cell>& cells = m_rows[row - 1];
    for (size_t c = 0; c < cells.size(); ++c) {
        const Cell& cell = cells[c];
        const CellFormat& f = m_formats[cell.format];
        if (cell.kind != Cell::Text || !f.wrap)
            continue;
        if (!m_measure)
            m_measure = std::make_unique<WrapMeasure>();
        const int col = int(c) + 1;
        int lines = 1;
        // A text of one line that is no taller than the height found so far can change neither
        // result, so it is passed over before mergedRangeAt() has to walk the merges.
        const int need = m_measure->height(cell.format, f, cell.text, colWidthTwips(col), &lines);
        // a merged range keeps the height of its rows, as in a spreadsheet
        if ((need <= height && lines == 1) || mergedRangeAt(row, col))
            continue;
        height = std::max(height, need);
        // the workbook's row shows at least as many lines, in the
        // spreadsheet's own line height, whatever it is estimated to wrap to
        if (lines > 1)
            workbook = std::max(workbook, spreadsheetMeasure().linesHeight(cell.format, f, cell.text, colWidth(col), lines));
    }
    // Both heights are kept together: the first is for this program's own display, the second for
    // xlsxRowHeight().
    m_measured[row - 1] = {height, workbook};
    return height;
}

Report::SpreadsheetMeasure& ReportSheet::spreadsheetMeasure() const
{
    if (!m_spreadsheetMeasure)
        m_spreadsheetMeasure = std::make_unique<SpreadsheetMeasure>();
    return *m_spreadsheetMeasure;
}

int ReportSheet::xlsxRowHeight(int row) const
{
    // Must come before m_measured is read below, because this call makes the row's entry and fills
    // it.
    int height = rowHeight(row);
    if (row < 1 || size_t(row) > m_rows.size())
        return height;
    // (rowHeight has measured the row's wrapped texts)
    height = std::max(height, m_measured[row - 1].workbook);
    const std::vector<Cell>& cells = m_rows[row - 1];
    for (size_t c = 0; c < cells.size(); ++c) {
        const Cell& cell = cells[c];
        const int col = int(c) + 1;
        // merged ranges keep the height of their rows there too
        if (cell.kind == Cell::Empty || (!m_merges.isEmpty() && mergedRangeAt(row, col)))
            continue;
        const int units = colWidth(col);
        // Texts in a column of width 0 don't raise the row.
        if (units == 0)
            continue;
        SpreadsheetMeasure& measure = spreadsheetMeasure();
        const CellFormat& f = m_formats[cell.format];
        height = cell.kind == Cell::Number ? std::max(height, measure.numberHeight(cell.format, f))
                                           : measure.height(cell.format, f, cell.text, f.wrap, units, height);
    }
    return height;
}

void ReportSheet::setColWidth(int col, int widthUnits)
{
    checkCell(1, col);
    // The filler -1 means no width of its own, while 0 is a real width. Setting column 5 first
    // leaves columns 1 to 4 at -1, and colWidth() gives them the default.
    if (size_t(col) > m_colWidths.size())
        m_colWidths.resize(col, -1);
    m_colWidths[col - 1] = std::max(0, widthUnits);
    // Where texts wrap depends on the column width, so no row's measure can be kept.
    allRowsChanged();
    touch();
}

int ReportSheet::colWidth(int col) const
{
    if (col >= 1 && size_t(col) <= m_colWidths.size() && m_colWidths[col - 1] >= 0)
        return m_colWidths[col - 1];
    return m_defaultColWidth;
}

int ReportSheet::colWidthTwips(int col) const { return widthUnitsToTwips(colWidth(col)); }

void ReportSheet::setColWidthTwips(int col, int twips)
{
    setColWidth(col, twipsToWidthUnits(std::max(0, twips)));
}

void ReportSheet::setDefaultColWidth(int widthUnits)
{
    m_defaultColWidth = std::max(0, widthUnits);
    allRowsChanged();
    touch();
}

// Widens a column for its contents and does not narrow it. A text may widen it up to lineTwips to
// stand on one line, and a word or a number up to wordTwips to stay whole. With limits of 3000 and
// 4000, a text 5000 wide whose longest word takes 3500 brings a column of 1000 first to 3000, then
// to 3500.
void ReportSheet::fitColumn(int col, int firstRow, int lastRow, const ColumnFit& fit)
{
    checkRange(firstRow, col, lastRow, col);
    const int current = colWidthTwips(col);
    const int most = std::max(fit.lineTwips, fit.wordTwips);
    // A column of width 0 stays that way, and one already at the larger limit has nothing to gain.
    if (current == 0 || current >= most)
        return;
    if (!m_measure)
        m_measure = std::make_unique<WrapMeasure>();
    // the saved workbook's column is as wide: a text shows on one line, and
    // a word whole, there too, where the spreadsheet draws it in fonts of its
    // own
    SpreadsheetMeasure& there = spreadsheetMeasure();
    int widest = current;
    // a text of as many characters as surely fit on one line, here and
    // there, needs no look
    quint32 fitsFormat = ~quint32(0);
    int fitsWidth = 0;
    qsizetype fits = 0, fitsThere = 0;
    const int rows = std::min(lastRow, int(m_rows.size()));
    // Stops as soon as the larger limit is reached, since no further row could widen the column.
    for (int r = firstRow; r <= rows && widest < most; ++r) {
        const Cell* cell = cellAt(r, col);
        if (!cell || cell->kind == Cell::Empty || (!m_merges.isEmpty() && mergedRangeAt(r, col)))
            continue;
        const CellFormat& f = m_formats[cell->format];
        if (cell->kind == Cell::Number) {
            if (widest < fit.wordTwips)
                widest = std::max(widest, std::min(fit.wordTwips, m_measure->numberWidth(cell->format, f, cell->number, widest)));
            continue;
        }
        // The character counts hold for one format at one width, so they are taken again when
        // either changes. The starting id matches no format, which makes the first text take them.
        if (cell->format != fitsFormat || widest != fitsWidth) {
            fitsFormat = cell->format;
            fitsWidth = widest;
            fits = m_measure->charsThatFit(f, widest);
            fitsThere = there.charsThatFit(f, widest);
        }
        const QString& text = cell->text;
        if (text.size() > fits) {
            if (widest < fit.lineTwips)
                widest = std::max(widest, std::min(fit.lineTwips, m_measure->width(cell->format, f, text, widest)));
            if (widest < fit.wordTwips)
                widest = std::max(widest, std::min(fit.wordTwips, m_measure->wordWidth(cell->format, f, text, widest)));
        }
        // The spreadsheet's fonts are looked at after the program's own, starting from the width
        // those have already reached.
        if (text.size() > fitsThere && widest < most) {
            const SpreadsheetMeasure::Widths needs = there.widths(cell->format, f, text, widest);
            if (widest < fit.lineTwips)
                widest = std::max(widest, std::min(fit.lineTwips, needs.line));
            if (widest < fit.wordTwips)
                widest = std::max(widest, std::min(fit.wordTwips, needs.word));
        }
    }
    // Set once at the end, because each new width throws away the measures of all rows.
    if (widest > current)
        setColWidthTwips(col, widest);
}

// ---- reading ----

bool ReportSheet::isEmpty(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    return !c || c->kind == Cell::Empty;
}

bool ReportSheet::isNumber(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    return c && c->kind == Cell::Number;
}

QString ReportSheet::text(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    // A number cell has an empty text, because setNumber() clears it; displayText() gives what the
    // cell shows.
    return c ? c->text : QString();
}

double ReportSheet::number(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    // Gives 0 for a text or an absent cell, so isNumber() is needed to tell a real 0 apart.
    return c ? c->number : 0;
}

QString ReportSheet::displayText(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    if (!c)
        return {};
    if (c->kind == Cell::Number)
        return formatNumber(c->number, m_formats[c->format].numberFormat);
    return c->text;
}

const CellFormat& ReportSheet::format(int row, int col) const { return m_formats[formatId(row, col)]; }

quint32 ReportSheet::formatId(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    return c ? c->format : 0;
}

void ReportSheet::computeExtent() const
{
    // The extent is kept for one revision, so lastRow() and lastCol() can be called often between
    // changes. It relies on each change to cells or merges calling touch().
    if (m_extentRevision == m_revision)
        return;
    int lastRow = 0, lastCol = 0;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const std::vector<Cell>& row = m_rows[r];
        // Runs from the right and stops at the row's last used cell. An empty cell with a format
        // other than the default counts as used.
        for (size_t c = row.size(); c > 0; --c) {
            const Cell& cell = row[c - 1];
            if (cell.kind != Cell::Empty || cell.format != 0) {
                lastRow = int(r) + 1;
                lastCol = std::max(lastCol, int(c));
                break;
            }
        }
    }
    // mergeRange() creates no cells, so a merge can reach past the stored rows and columns. A
    // sheet with nothing in it ends with 0 for both.
    for (const CellRange& m : m_merges) {
        lastRow = std::max(lastRow, m.lastRow);
        lastCol = std::max(lastCol, m.lastCol);
    }
    m_lastRow = lastRow;
    m_lastCol = lastCol;
    m_extentRevision = m_revision;
}

int ReportSheet::lastRow() const
{
    computeExtent();
    return m_lastRow;
}

int ReportSheet::lastCol() const
{
    computeExtent();
    return m_lastCol;
}

int ReportSheet::lastSizedCol() const
{
    // Searching from the back finds the last column with a width of its own, and the distance to
    // the far end is its number: widths of -1, 50, -1 give 2. Without any such column the result
    // is 0.
    const auto sized = std::find_if(m_colWidths.rbegin(), m_colWidths.rend(), [](int units) { return units >= 0; });
    return int(m_colWidths.rend() - sized);
}
