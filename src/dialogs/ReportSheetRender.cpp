#include "ReportSheetRender.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace Report {

void InstallSheetFonts()
{
    static std::once_flag once;
    std::call_once(once, []() {
        // fonts whose glyphs are their own: Qt's PDF writer names each glyph by
        // the lowest code point drawn with it, so a font that shares glyphs
        // between radicals and ideographs (Noto CJK) prints 门 as ⻔. Noto
        // only draws what these two lack.
        const QStringList serif{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
        const QStringList sans{QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")};
        for (const char* name : {"宋体", "新宋体", "仿宋", "仿宋_GB2312", "楷体", "楷体_GB2312", "SimSun", "NSimSun",
                                 "FangSong", "KaiTi", "Times New Roman", "serif"})
            QFont::insertSubstitutions(QString::fromUtf8(name), serif);
        for (const char* name : {"黑体", "微软雅黑", "幼圆", "隶书", "华文细黑", "SimHei", "Microsoft YaHei", "Arial",
                                 "Tahoma", "Verdana", "MS Sans Serif", "sans-serif"})
            QFont::insertSubstitutions(QString::fromUtf8(name), sans);
    });
}

QFont fontFor(const CellFormat& format, double scale)
{
    QFont font(format.fontName);
    font.setPixelSize(std::max(1, qRound(format.fontSize * 20 * scale)));
    font.setBold(format.bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

namespace {
constexpr double kScreenScale = 1.0 / 15;   // the view's pixels per twip
}

// the sizes a sheet is drawn at, in pixels per twip: a twip a pixel, the
// printer's 1200 and 600 dots an inch, the view's 1/15
constexpr double kDrawnScales[] = {1.0, 1200.0 / 1440, 600.0 / 1440, kScreenScale};

namespace {

// the box of wrapped text, and the flags that gave it
std::pair<QRectF, int> wrappedBox(const QFontMetricsF& metrics, double width, const QString& text)
{
    const QRectF room(0, 0, width, 1e9);
    const QRectF words = metrics.boundingRect(room, Qt::TextWordWrap, text);
    if (words.width() <= width + 0.01)
        return {words, Qt::TextWordWrap};
    constexpr int anywhere = Qt::TextWordWrap | Qt::TextWrapAnywhere;
    return {metrics.boundingRect(room, anywhere, text), anywhere};
}

} // namespace

int WrapFlags(const QFontMetricsF& metrics, double width, const QString& text)
{
    return wrappedBox(metrics, width, text).second;
}

struct WrapMeasure::Fonts {
    std::vector<QFontMetricsF> metrics;   // one for each of kDrawnScales
    // the widest advance of a character at any of them, in twips
    QHash<char32_t, double> advances;
    explicit Fonts(const CellFormat& f)
    {
        for (double scale : kDrawnScales)
            metrics.emplace_back(fontFor(f, scale));
    }
    double advance(char32_t ch)
    {
        auto it = advances.constFind(ch);
        if (it != advances.constEnd())
            return it.value();
        const QString s = QString::fromUcs4(&ch, 1);
        double widest = 0;
        for (size_t i = 0; i < std::size(kDrawnScales); ++i)
            widest = std::max(widest, metrics[i].horizontalAdvance(s) / kDrawnScales[i]);
        advances.insert(ch, widest);
        return widest;
    }
};

WrapMeasure::WrapMeasure() = default;
WrapMeasure::~WrapMeasure() = default;

WrapMeasure::Fonts& WrapMeasure::fonts(quint32 formatId, const CellFormat& f)
{
    if (m_fonts.size() <= formatId)
        m_fonts.resize(formatId + 1);
    if (!m_fonts[formatId]) {
        InstallSheetFonts();
        m_fonts[formatId] = std::make_unique<Fonts>(f);
    }
    return *m_fonts[formatId];
}

namespace {
// no character is wider than the font's em, on paper or on the screen
double emTwips(const CellFormat& f)
{
    return std::max(f.fontSize * 20, std::round(f.fontSize * 20 * kScreenScale) / kScreenScale);
}
} // namespace

int WrapMeasure::height(quint32 formatId, const CellFormat& f, const QString& text, qint64 widthTwips)
{
    const double inner = double(widthTwips - 2 * kCellPadX);
    if (inner <= 0 || text.isEmpty())
        return 0;
    const bool lines = text.contains(QLatin1Char('\n'));
    if (!lines && double(text.size()) * emTwips(f) <= inner)
        return 0;
    const Fonts& fonts = this->fonts(formatId, f);
    double needed = 0;
    bool oneLine = !lines;
    for (size_t i = 0; i < std::size(kDrawnScales); ++i) {
        const double scale = kDrawnScales[i];
        const QFontMetricsF& m = fonts.metrics[i];
        if (!lines && m.horizontalAdvance(text) <= inner * scale)
            continue;
        oneLine = false;
        needed = std::max(needed, wrappedBox(m, inner * scale, text).first.height() / scale);
    }
    if (oneLine)
        return 0;
    // whole pixels of the screen
    return int(std::ceil((needed + 2 * kCellPadY) / 15.0)) * 15;
}

int WrapMeasure::width(quint32 formatId, const CellFormat& f, const QString& text, qint64 widthTwips)
{
    const double inner = double(widthTwips - 2 * kCellPadX);
    if (text.isEmpty() || double(text.size()) * emTwips(f) <= inner)
        return 0;
    // a line is as wide as its characters' advances (texts are drawn unshaped)
    Fonts& fonts = this->fonts(formatId, f);
    double widest = 0, line = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('\n')) {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        char32_t code = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(ch, text[++i]);
        line += fonts.advance(code);
    }
    widest = std::max(widest, line);
    if (widest <= inner)
        return 0;
    // and a pixel of the screen to spare, rounded up to whole pixels
    return int(std::ceil((widest + 2 * kCellPadX) / 15.0) + 1) * 15;
}

SheetLayout::SheetLayout(const ReportSheet& sheet, int rows, int cols, Heights heights)
{
    m_rowTop.resize(size_t(std::max(0, rows)) + 1);
    m_colLeft.resize(size_t(std::max(0, cols)) + 1);
    m_rowTop[0] = 0;
    for (int r = 1; r <= rows; ++r)
        m_rowTop[r] = m_rowTop[r - 1] + (heights == Heights::Measured ? sheet.rowHeight(r) : sheet.knownRowHeight(r));
    m_colLeft[0] = 0;
    for (int c = 1; c <= cols; ++c)
        m_colLeft[c] = m_colLeft[c - 1] + sheet.colWidthTwips(c);
}

bool SheetLayout::measureRows(const ReportSheet& sheet, int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, rows());
    qint64 shift = 0;   // how far the bottom of the row before has moved
    bool changed = false;
    for (int r = first; r <= last; ++r) {
        const qint64 height = sheet.rowHeight(r);
        changed = changed || height != m_rowTop[r] - (m_rowTop[r - 1] - shift);
        const qint64 bottom = m_rowTop[r - 1] + height;
        shift = bottom - m_rowTop[r];
        m_rowTop[r] = bottom;
    }
    if (shift != 0)
        for (size_t i = size_t(std::max(last, 0)) + 1; i < m_rowTop.size(); ++i)
            m_rowTop[i] += shift;
    return changed;
}

static int indexAt(const std::vector<qint64>& starts, qint64 v)
{
    // the last start at or before v, skipping rows and columns of size 0
    const auto it = std::upper_bound(starts.begin(), starts.end() - 1, v);
    const int i = int(it - starts.begin());
    return std::clamp(i, 1, std::max(1, int(starts.size()) - 1));
}

int SheetLayout::rowAt(qint64 y) const { return indexAt(m_rowTop, y); }
int SheetLayout::colAt(qint64 x) const { return indexAt(m_colLeft, x); }

namespace {

constexpr double kPadX = kCellPadX;
constexpr double kPadY = kCellPadY;

class CellPainter {
public:
    CellPainter(QPainter& p, const ReportSheet& sheet, const SheetLayout& layout, const CellRange& area, QPointF origin,
                double scale, Overflow overflow, double roomRight)
        : p(p), sheet(sheet), layout(layout), area(area), origin(origin), scale(scale), overflow(overflow),
          roomRight(std::max(roomRight, x(area.lastCol + 1))), fonts(sheet.formats().size()), haveFont(sheet.formats().size(), false)
    {
        for (const CellRange& m : sheet.mergedRanges())
            if (m.intersects(area))
                merges.append(m);
    }

    double x(int c) const { return origin.x() + double(layout.colLeft(c) - layout.colLeft(area.firstCol)) * scale; }
    double y(int r) const { return origin.y() + double(layout.rowTop(r) - layout.rowTop(area.firstRow)) * scale; }
    QRectF cellRect(int r1, int c1, int r2, int c2) const { return QRectF(QPointF(x(c1), y(r1)), QPointF(x(c2 + 1), y(r2 + 1))); }

    const CellRange* mergeOf(int r, int c) const
    {
        for (const CellRange& m : merges)
            if (m.contains(r, c))
                return &m;
        return nullptr;
    }

    const QFont& font(quint32 id)
    {
        if (!haveFont[id]) {
            fonts[id] = fontFor(sheet.formats()[id], scale);
            haveFont[id] = true;
        }
        return fonts[id];
    }

    void gridLines()
    {
        p.save();
        p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 0));
        const double left = x(area.firstCol), right = x(area.lastCol + 1);
        const double top = y(area.firstRow), bottom = y(area.lastRow + 1);
        for (int r = area.firstRow; r <= area.lastRow + 1; ++r)
            p.drawLine(QPointF(left, y(r)), QPointF(right, y(r)));
        for (int c = area.firstCol; c <= area.lastCol + 1; ++c)
            p.drawLine(QPointF(x(c), top), QPointF(x(c), bottom));
        p.restore();
    }

    void texts()
    {
        for (const CellRange& m : merges)
            if (!sheet.isEmpty(m.firstRow, m.firstCol))
                text(m.firstRow, m.firstCol, cellRect(m.firstRow, m.firstCol, m.lastRow, m.lastCol), false);
        for (int r = area.firstRow; r <= area.lastRow; ++r) {
            if (layout.rowHeight(r) == 0)
                continue;
            for (int c = area.firstCol; c <= area.lastCol; ++c)
                if (layout.colWidth(c) > 0 && !sheet.isEmpty(r, c) && !mergeOf(r, c))
                    text(r, c, cellRect(r, c, r, c), true);
        }
    }

    // a neighbour that text may run over: inside the area, empty, not merged
    bool free(int r, int c) const { return c >= area.firstCol && c <= area.lastCol && sheet.isEmpty(r, c) && !mergeOf(r, c); }

    void text(int r, int c, const QRectF& rect, bool mayOverflow)
    {
        const quint32 id = sheet.formatId(r, c);
        const CellFormat& f = sheet.formats()[id];
        const bool number = sheet.isNumber(r, c);
        const QString s = sheet.displayText(r, c);
        HAlign h = f.hAlign;
        if (h == HAlign::General)
            h = number ? HAlign::Right : HAlign::Left;
        const int hFlag = h == HAlign::Center ? Qt::AlignHCenter : h == HAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
        const int vFlag = f.vAlign == VAlign::Top ? Qt::AlignTop : f.vAlign == VAlign::Center ? Qt::AlignVCenter : Qt::AlignBottom;
        const QRectF inner = rect.adjusted(kPadX * scale, kPadY * scale, -kPadX * scale, -kPadY * scale);
        p.setFont(font(id));
        if (f.wrap) {
            p.drawText(inner, hFlag | vFlag | WrapFlags(QFontMetricsF(p.font(), p.device()), inner.width(), s), s);
            return;
        }
        const double width = QFontMetricsF(p.font(), p.device()).horizontalAdvance(s);
        if (!mayOverflow || number || s.contains(QLatin1Char('\n')) || width <= inner.width()) {
            p.drawText(inner, hFlag | vFlag, s);
            return;
        }
        QRectF textRect(inner.left(), inner.top(), width + 1, inner.height());
        if (h == HAlign::Right)
            textRect.moveRight(inner.right());
        else if (h == HAlign::Center)
            textRect.moveLeft(rect.center().x() - textRect.width() / 2);
        // a text wider than its cell runs over the empty cells beside it, the
        // way its alignment points, and stops at the first cell with a value
        double leftBound = rect.left(), rightBound = rect.right();
        const double pad = kPadX * scale;
        if (overflow != Overflow::Clip) {
            // every empty cell beside it, and the paper right of the area
            int n = c + 1;
            for (; free(r, n); ++n)
                rightBound = x(n + 1);
            for (int m = c - 1; free(r, m); --m)
                leftBound = x(m);
            if (overflow == Overflow::Omit) {
                if (textRect.left() < leftBound || textRect.right() > rightBound)
                    return;
            } else {
                if (n > area.lastCol)
                    rightBound = roomRight;
                // moved to where it shows whole, as far as there is room
                if (textRect.right() > rightBound - pad)
                    textRect.moveRight(rightBound - pad);
                if (textRect.left() < leftBound + pad)
                    textRect.moveLeft(leftBound + pad);
            }
        } else if (h == HAlign::Left) {
            for (int n = c + 1; inner.left() + width > rightBound - pad && free(r, n); ++n)
                rightBound = x(n + 1);
        } else if (h == HAlign::Right) {
            for (int n = c - 1; inner.right() - width < leftBound + pad && free(r, n); --n)
                leftBound = x(n);
        } else {
            const double centre = rect.center().x();
            for (int n = c + 1; centre + width / 2 > rightBound - pad && free(r, n); ++n)
                rightBound = x(n + 1);
            for (int n = c - 1; centre - width / 2 < leftBound + pad && free(r, n); --n)
                leftBound = x(n);
        }
        p.save();
        p.setClipRect(QRectF(leftBound, rect.top(), rightBound - leftBound, rect.height()), Qt::IntersectClip);
        p.drawText(textRect, hFlag | vFlag | Qt::TextDontClip, s);
        p.restore();
    }

    Border edge(int r, int c, Edge e) const
    {
        if (r < 1 || c < 1)
            return {};
        return sheet.format(r, c).borders[e];
    }

    void line(QPointF a, QPointF b, const Border& border)
    {
        if (border.style == LineStyle::None || a == b)
            return;
        double twips = 15;
        Qt::PenStyle style = Qt::SolidLine;
        switch (border.style) {
        case LineStyle::Medium: twips = 30; break;
        case LineStyle::Thick: twips = 45; break;
        case LineStyle::Dashed: style = Qt::DashLine; break;
        case LineStyle::Dotted: style = Qt::DotLine; break;
        default: break;
        }
        QPen pen(QColor::fromRgba(border.color), std::max(1.0, twips * scale), style,
                 style == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap);
        p.setPen(pen);
        if (border.style != LineStyle::Double) {
            p.drawLine(a, b);
            return;
        }
        const double gap = 20 * scale;
        const QPointF shift = a.x() == b.x() ? QPointF(gap, 0) : QPointF(0, gap);
        p.drawLine(a - shift, b - shift);
        p.drawLine(a + shift, b + shift);
    }

    void borders()
    {
        p.save();
        for (int r = area.firstRow; r <= area.lastRow; ++r) {
            if (layout.rowHeight(r) == 0)
                continue;
            for (int c = area.firstCol; c <= area.lastCol; ++c) {
                const Border* own = sheet.format(r, c).borders.data();
                const CellRange* m = merges.isEmpty() ? nullptr : mergeOf(r, c);
                const double x0 = x(c), x1 = x(c + 1), y0 = y(r), y1 = y(r + 1);
                auto pick = [](const Border& a, const Border& b) { return a.style != LineStyle::None ? a : b; };
                if (!m || c == m->firstCol)
                    line({x0, y0}, {x0, y1}, pick(own[EdgeLeft], edge(r, c - 1, EdgeRight)));
                if (!m || r == m->firstRow)
                    line({x0, y0}, {x1, y0}, pick(own[EdgeTop], edge(r - 1, c, EdgeBottom)));
                if (c == area.lastCol && (!m || c == m->lastCol))
                    line({x1, y0}, {x1, y1}, pick(own[EdgeRight], edge(r, c + 1, EdgeLeft)));
                if (r == area.lastRow && (!m || r == m->lastRow))
                    line({x0, y1}, {x1, y1}, pick(own[EdgeBottom], edge(r + 1, c, EdgeTop)));
            }
        }
        p.restore();
    }

    QPainter& p;
    const ReportSheet& sheet;
    const SheetLayout& layout;
    const CellRange area;
    const QPointF origin;
    const double scale;
    const Overflow overflow;
    const double roomRight;
    QList<CellRange> merges;
    std::vector<QFont> fonts;
    std::vector<bool> haveFont;
};

} // namespace

void paintCells(QPainter& painter, const ReportSheet& sheet, const SheetLayout& layout, const CellRange& area,
                QPointF origin, double scale, bool gridLines, Overflow overflow, double roomRight)
{
    if (area.lastRow < area.firstRow || area.lastCol < area.firstCol || area.lastRow > layout.rows() ||
        area.lastCol > layout.cols())
        return;
    InstallSheetFonts();
    CellPainter cp(painter, sheet, layout, area, origin, scale, overflow, roomRight);
    painter.save();
    QRectF clip = cp.cellRect(area.firstRow, area.firstCol, area.lastRow, area.lastCol);
    if (overflow == Overflow::Whole)
        clip.setRight(cp.roomRight);
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setPen(Qt::black);
    if (gridLines)
        cp.gridLines();
    painter.setPen(Qt::black);
    cp.texts();
    cp.borders();
    painter.restore();
}

} // namespace Report
