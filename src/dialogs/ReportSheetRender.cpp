#include "ReportSheetRender.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <utility>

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
constexpr double kScreenPixel = 15;         // a pixel of the view, in twips
}

// the sizes a sheet is drawn at, in pixels per twip: a twip a pixel, the
// printer's 1200 and 600 dots an inch, the view's 1/15
constexpr double kDrawnScales[] = {1.0, 1200.0 / 1440, 600.0 / 1440, kScreenScale};

double LinePitch(const CellFormat& f, double scale)
{
    CellFormat sans = f;
    sans.fontName = QStringLiteral("黑体");
    return std::max(QFontMetricsF(fontFor(f, scale)).lineSpacing(), QFontMetricsF(fontFor(sans, scale)).lineSpacing());
}

double LayOutCellLines(QTextLayout& layout, double width, bool wraps, double pitch, Qt::Alignment h)
{
    // line breaks as a cell shows them
    QString text = layout.text();
    if (text.contains(QLatin1Char('\n'))) {
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        layout.setText(text);
    }
    QTextOption option(h);
    option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::ManualWrap);
    for (;;) {
        layout.setTextOption(option);
        layout.beginLayout();
        double height = 0;
        bool tooWide = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const double own = line.height();
            const double room = std::max(pitch, own);
            line.setPosition(QPointF(0, height + (room - own) / 2));
            height += room;
            tooWide = tooWide || line.naturalTextWidth() > width + 0.01;
        }
        layout.endLayout();
        if (!wraps || !tooWide || option.wrapMode() == QTextOption::WrapAnywhere)
            return height;
        option.setWrapMode(QTextOption::WrapAnywhere);
    }
}

struct WrapMeasure::Fonts {
    // one for each of kDrawnScales
    std::vector<QFont> fonts;
    std::vector<QFontMetricsF> metrics;
    std::vector<double> pitches;   // LinePitch
    // the widest advance of a character at any of them, in twips: those of
    // the Basic Multilingual Plane in pages of 256, each page made when a
    // character of it is first wanted, the others by their code
    static constexpr double kUnknown = -1;
    std::vector<std::unique_ptr<std::array<double, 256>>> pages = std::vector<std::unique_ptr<std::array<double, 256>>>(256);
    QHash<char32_t, double> others;
    double widestDigit = -1;
    // the widest text of a number with as many digits before its point as a
    // power of ten has (by its exponent, and its sign): see numberWidth
    std::array<double, 32> numberTexts;
    explicit Fonts(const CellFormat& f)
    {
        for (double scale : kDrawnScales) {
            fonts.push_back(fontFor(f, scale));
            metrics.emplace_back(fonts.back());
            pitches.push_back(LinePitch(f, scale));
        }
        numberTexts.fill(kUnknown);
    }
    double measured(char32_t ch) const
    {
        const QString s = QString::fromUcs4(&ch, 1);
        double widest = 0;
        for (size_t i = 0; i < std::size(kDrawnScales); ++i)
            widest = std::max(widest, metrics[i].horizontalAdvance(s) / kDrawnScales[i]);
        return widest;
    }
    double advance(char32_t ch)
    {
        if (ch > 0xFFFF) {
            auto it = others.constFind(ch);
            if (it == others.constEnd())
                it = others.insert(ch, measured(ch));
            return it.value();
        }
        std::unique_ptr<std::array<double, 256>>& page = pages[ch >> 8];
        if (!page) {
            page = std::make_unique<std::array<double, 256>>();
            page->fill(kUnknown);
        }
        double& a = (*page)[ch & 0xFF];
        if (a == kUnknown)
            a = measured(ch);
        return a;
    }
    double digit()
    {
        if (widestDigit < 0)
            for (char32_t d = U'0'; d <= U'9'; ++d)
                widestDigit = std::max(widestDigit, advance(d));
        return widestDigit;
    }
};

WrapMeasure::WrapMeasure() = default;
WrapMeasure::~WrapMeasure() = default;

namespace {
// the fonts made for a format, made when first wanted
template <typename Made>
Made& madeFor(std::vector<std::unique_ptr<Made>>& made, quint32 formatId, const CellFormat& f)
{
    if (made.size() <= formatId)
        made.resize(formatId + 1);
    if (!made[formatId]) {
        InstallSheetFonts();
        made[formatId] = std::make_unique<Made>(f);
    }
    return *made[formatId];
}
} // namespace

WrapMeasure::Fonts& WrapMeasure::fonts(quint32 formatId, const CellFormat& f) { return madeFor(m_fonts, formatId, f); }

bool BreaksAround(char32_t ch)
{
    return (ch >= 0x2E80 && ch <= 0xA4CF) || (ch >= 0xAC00 && ch <= 0xD7AF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFFEF) || (ch >= 0x20000 && ch <= 0x3FFFF);
}

namespace {
// no character is wider than the font's em, on paper or on the screen
double emTwips(const CellFormat& f)
{
    return std::max(f.fontSize * 20, std::round(f.fontSize * 20 * kScreenScale) / kScreenScale);
}

// the characters of a text, a surrogate pair as one
template <typename Each>
void forEachChar(const QString& text, Each&& each)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        char32_t code = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(ch, text[++i]);
        each(code);
    }
}

// where a line of a cell may end: at a line break, or, between words, at a
// blank or either side of a Chinese character
bool endsPiece(char32_t ch, bool words)
{
    return ch == U'\n' || (words && (QChar::isSpace(ch) || BreaksAround(ch)));
}

} // namespace

int WrapMeasure::height(quint32 formatId, const CellFormat& f, const QString& text, qint64 widthTwips, int* lines)
{
    if (lines)
        *lines = 1;
    const double inner = double(widthTwips - 2 * kCellPadX);
    if (inner <= 0 || text.isEmpty())
        return 0;
    const bool breaks = text.contains(QLatin1Char('\n'));
    if (!breaks && double(text.size()) * emTwips(f) <= inner)
        return 0;
    Fonts& fonts = this->fonts(formatId, f);
    // one line at every size, with a pixel of the screen to spare
    if (!breaks && widestPiece(formatId, f, text, false) + kScreenPixel <= inner)
        return 0;
    double needed = 0;
    bool oneLine = !breaks;
    for (size_t i = 0; i < std::size(kDrawnScales); ++i) {
        const double scale = kDrawnScales[i];
        if (!breaks && fonts.metrics[i].horizontalAdvance(text) <= inner * scale)
            continue;
        oneLine = false;
        QTextLayout layout(text, fonts.fonts[i]);
        needed = std::max(needed, LayOutCellLines(layout, inner * scale, true, fonts.pitches[i]) / scale);
        if (lines)
            *lines = std::max(*lines, layout.lineCount());
    }
    if (oneLine)
        return 0;
    // whole pixels of the screen
    return int(std::ceil((needed + 2 * kCellPadY) / 15.0)) * 15;
}

double WrapMeasure::widestPiece(quint32 formatId, const CellFormat& f, const QString& text, bool words)
{
    // a piece is as wide as its characters' advances (texts are drawn unshaped)
    Fonts& fonts = this->fonts(formatId, f);
    double widest = 0, piece = 0;
    forEachChar(text, [&](char32_t ch) {
        if (endsPiece(ch, words)) {
            widest = std::max(widest, piece);
            piece = 0;
            // a Chinese character stands alone between its ends
            if (ch != U'\n' && !QChar::isSpace(ch))
                widest = std::max(widest, fonts.advance(ch));
            return;
        }
        piece += fonts.advance(ch);
    });
    return std::max(widest, piece);
}

int WrapMeasure::pieceWidth(quint32 formatId, const CellFormat& f, const QString& text, qint64 widthTwips, bool words)
{
    const double inner = double(widthTwips - 2 * kCellPadX);
    if (text.isEmpty() || double(text.size()) * emTwips(f) <= inner)
        return 0;
    const double widest = widestPiece(formatId, f, text, words);
    if (widest <= inner)
        return 0;
    // and a pixel of the screen to spare, rounded up to whole pixels
    return int(std::ceil((widest + 2 * kCellPadX) / 15.0) + 1) * 15;
}

qsizetype WrapMeasure::charsThatFit(const CellFormat& f, qint64 widthTwips) const
{
    return qsizetype(std::max(0.0, std::floor(double(widthTwips - 2 * kCellPadX) / emTwips(f))));
}

int WrapMeasure::width(quint32 formatId, const CellFormat& f, const QString& text, qint64 widthTwips)
{
    return pieceWidth(formatId, f, text, widthTwips, false);
}

int WrapMeasure::wordWidth(quint32 formatId, const CellFormat& f, const QString& text, qint64 widthTwips)
{
    return pieceWidth(formatId, f, text, widthTwips, true);
}

int WrapMeasure::numberWidth(quint32 formatId, const CellFormat& f, double value, qint64 widthTwips)
{
    // a number of as many digits before its point as 10^k has (k + 1), or
    // fewer, shows no wider than 10^k with its sign does when each of its
    // digits is the widest digit: its other characters are the same, and
    // fewer or as many (a General number that is not whole aside)
    const double magnitude = std::fabs(value);
    const bool general = f.numberFormat.isEmpty() || f.numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
    if (std::isfinite(value) && magnitude < 1e14 && (!general || magnitude == std::floor(magnitude))) {
        const int k = magnitude < 1 ? 0 : int(std::floor(std::log10(magnitude))) + 1;
        Fonts& fonts = this->fonts(formatId, f);
        double& widest = fonts.numberTexts[size_t(2 * k + (value < 0 ? 1 : 0))];
        if (widest == Fonts::kUnknown) {
            widest = 0;
            forEachChar(formatNumber(std::copysign(std::pow(10.0, k), value), f.numberFormat), [&](char32_t ch) {
                widest += ch >= U'0' && ch <= U'9' ? fonts.digit() : fonts.advance(ch);
            });
        }
        if (widest + kScreenPixel <= double(widthTwips - 2 * kCellPadX))
            return 0;
    }
    return pieceWidth(formatId, f, formatNumber(value, f.numberFormat), widthTwips, false);
}

namespace {
// the spreadsheet's screen: 96 pixels an inch, 15 twips a pixel
constexpr double kSpreadsheetTwipsPerPixel = 15;
// above and below the lines of a cell
constexpr int kSpreadsheetCellPixels = 2;
// A wrapped text's line there is its column less the margins of its text,
// four pixels and a little, and the text is laid out 3.1 % wider than the
// whole-pixel advances of its characters (as texts laid out there show):
// the room of a line in those advances, with half a pixel to spare
constexpr double kSpreadsheetMarginPixels = 4.5;
constexpr double kSpreadsheetTextScale = 1.031;
// no character there is wider than an em and a quarter
constexpr double kSpreadsheetWidestEm = 1.25;

// a font's size there, in whole pixels
int spreadsheetPixels(const CellFormat& f) { return std::max(1, int(std::lround(f.fontSize * 4 / 3))); }

// the twips of a cell's lines of these pixels
int spreadsheetTwips(int pixels) { return int((pixels + kSpreadsheetCellPixels) * kSpreadsheetTwipsPerPixel); }

// a face at a whole pixel size
QFont spreadsheetFace(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// a line of the face: its ascent and descent, each in whole pixels
int linePixels(const QFontMetricsF& m) { return int(std::lround(m.ascent()) + std::lround(m.descent())); }

// characters that never begin a line, and those that never end one
bool noLineStart(char32_t ch)
{
    switch (ch) {
    case U'，': case U'。': case U'、': case U'；': case U'：': case U'？': case U'！': case U'）': case U'］':
    case U'｝': case U'」': case U'』': case U'】': case U'》': case U'〉': case U'〕': case U'”': case U'’':
    case U'％': case U'…': case U'—': case U'·': case U',': case U'.': case U';': case U':': case U'?':
    case U'!': case U')': case U']': case U'}': case U'%':
        return true;
    default:
        return false;
    }
}
bool noLineEnd(char32_t ch)
{
    switch (ch) {
    case U'（': case U'［': case U'｛': case U'「': case U'『': case U'【': case U'《': case U'〈': case U'〔':
    case U'“': case U'‘': case U'(': case U'[': case U'{':
        return true;
    default:
        return false;
    }
}
// whether a line may break before a character that is not a blank: before a
// Chinese one, or a word after a Chinese one (`afterWide`); never before a
// closing mark, nor after an opening one (`glued`)
bool breaksBefore(char32_t ch, bool isWide, bool afterWide, bool glued)
{
    return !glued && (isWide || afterWide) && !noLineStart(ch);
}
} // namespace

struct SpreadsheetMeasure::Faces {
    int pixels = 0;       // the font's size
    int cjkLine = 0;      // the pixels of a line with Chinese in it
    int latinLine = 0;    // and of one without
    int numberLine = 0;   // of a number: Latin but for the texts of its format ("￥")
    std::vector<QFontMetricsF> latin;
    // of the characters drawn in the Latin faces: the ASCII ones at hand
    std::array<double, 128> ascii;
    QHash<char32_t, double> advances;
    std::vector<double> letters;   // of the piece lines() is gathering
    explicit Faces(const CellFormat& f)
        : pixels(spreadsheetPixels(f))
    {
        for (const char* family : {"AR PL UMing CN", "Noto Serif CJK SC", "WenQuanYi Zen Hei", "Noto Sans CJK SC"})
            cjkLine = std::max(cjkLine, linePixels(QFontMetricsF(spreadsheetFace(QString::fromUtf8(family), pixels, f.bold))));
        // the face fontconfig gives for a name it does not have, and the one
        // it usually is
        for (const QString& family : {QStringLiteral("Larkspan Missing Face"), QStringLiteral("DejaVu Sans")})
            latin.emplace_back(spreadsheetFace(family, pixels, f.bold));
        for (const QFontMetricsF& m : latin)
            latinLine = std::max(latinLine, linePixels(m));
        cjkLine = std::max(cjkLine, latinLine);
        bool chinese = false;
        forEachChar(f.numberFormat, [&chinese](char32_t ch) { chinese = chinese || BreaksAround(ch); });
        numberLine = chinese ? cjkLine : latinLine;
        for (char32_t ch = 0; ch < ascii.size(); ++ch)
            ascii[ch] = latinAdvance(ch);
    }
    // a character's advance there, in whole pixels as it places them
    double latinAdvance(char32_t ch) const
    {
        const QString s = QString::fromUcs4(&ch, 1);
        double widest = 0;
        for (const QFontMetricsF& m : latin)
            widest = std::max(widest, m.horizontalAdvance(s));
        return std::round(widest);
    }
    double advance(char32_t ch)
    {
        if (ch < ascii.size())
            return ascii[ch];
        if (BreaksAround(ch))
            return pixels;   // a Chinese character is an em wide in every face
        auto it = advances.constFind(ch);
        if (it == advances.constEnd())
            it = advances.insert(ch, latinAdvance(ch));
        return it.value();
    }
    // the lines a text takes in a line `room` pixels wide, and how many of
    // them hold a Chinese character (`chinese`)
    int lines(const QString& text, double room, int& chinese)
    {
        int lines = 1;
        chinese = 0;
        bool wideLine = false;   // the line so far holds a Chinese character
        const auto newLine = [&]() {
            ++lines;
            chinese += wideLine ? 1 : 0;
            wideLine = false;
        };
        double x = 0;        // the line so far, without the blanks at its end
        double blanks = 0;   // the blanks after it
        double piece = 0;    // the piece being gathered: nothing breaks in it
        letters.clear();     // its characters, should it not fit on a line
        bool glued = false;  // the next character joins the piece
        bool wide = false;   // the piece is a Chinese character (and its marks)
        bool wideMarks = false;   // the piece holds a Chinese character or mark
        const auto place = [&]() {
            if (letters.empty())
                return;
            if (x > 0 && x + blanks + piece > room) {
                newLine();
                x = blanks = 0;
            }
            if (piece > room) {
                // a word longer than the line is broken between its characters
                for (double a : letters) {
                    if (x > 0 && x + a > room) {
                        newLine();
                        x = 0;
                    }
                    x += a;
                }
            } else {
                x += blanks + piece;
            }
            wideLine = wideLine || wideMarks;
            blanks = piece = 0;
            wideMarks = false;
            letters.clear();
        };
        forEachChar(text, [&](char32_t ch) {
            if (ch == U'\n') {
                place();
                newLine();
                x = blanks = 0;
                glued = false;
                return;
            }
            if (QChar::isSpace(ch)) {
                place();
                blanks += advance(ch);
                glued = false;
                return;
            }
            const bool isWide = BreaksAround(ch);
            if (breaksBefore(ch, isWide, wide, glued))
                place();
            const double a = advance(ch);
            piece += a;
            letters.push_back(a);
            wide = isWide;
            wideMarks = wideMarks || isWide;
            glued = noLineEnd(ch);
        });
        place();
        chinese += wideLine ? 1 : 0;
        return lines;
    }
    // the lines a text takes in a line `room` pixels wide when it wraps,
    // and how many of them are as high as a line with Chinese in it
    int laidLines(const QString& text, bool wraps, double room, int& chineseLines)
    {
        bool chinese = false, latin = false;
        int count = 1;
        double width = 0;
        forEachChar(text, [&](char32_t ch) {
            const bool wide = BreaksAround(ch);
            chinese = chinese || wide;
            latin = latin || (!wide && !QChar::isSpace(ch));
            count += ch == U'\n' ? 1 : 0;
            width += advance(ch);
        });
        // the lines with a Chinese character in them are as high as its
        // face's line; a line of one unwrapped text of Chinese alone (a
        // title) is laid out in the cell's own face, as high as a Latin line
        chineseLines = chinese && (wraps || count > 1 || latin) ? count : 0;
        if (wraps && (count > 1 || width > room))
            count = lines(text, room, chineseLines);
        return count;
    }
    // the pixels of a text's widest line and of its widest word, each on
    // one line: the pieces and blanks lines() places, a line without the
    // blanks at its end. A Latin letter or digit, most of the characters of
    // a long text, is added at once (a column of 100,000 values is scanned).
    std::pair<double, double> widest(const QString& text)
    {
        double widestLine = 0, widestWord = 0;
        double line = 0, blanks = 0, piece = 0;
        bool inPiece = false, glued = false, wide = false;
        const auto endPiece = [&]() {
            if (!inPiece)
                return;
            widestWord = std::max(widestWord, piece);
            line += blanks + piece;
            blanks = piece = 0;
            inPiece = false;
        };
        const double* asciiAdvances = ascii.data();
        const QChar* chars = text.constData();
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size; ++i) {
            char32_t ch = chars[i].unicode();
            // a Latin letter or digit, or a Chinese character (an em wide):
            // a break before it as breaksBefore has it, but without looking
            // among the marks, which neither is
            const bool letter =
                (ch >= U'a' && ch <= U'z') || (ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'Z');
            if (letter || (ch >= 0x4E00 && ch <= 0x9FFF)) {
                if (!glued && (wide || !letter))
                    endPiece();
                piece += letter ? asciiAdvances[ch] : pixels;
                inPiece = true;
                wide = !letter;
                glued = false;
                continue;
            }
            if (chars[i].isHighSurrogate() && i + 1 < size && chars[i + 1].isLowSurrogate())
                ch = QChar::surrogateToUcs4(chars[i], chars[i + 1]), ++i;
            if (ch == U'\n') {
                endPiece();
                widestLine = std::max(widestLine, line);
                line = blanks = 0;
                glued = false;
                continue;
            }
            if (QChar::isSpace(ch)) {
                endPiece();
                blanks += advance(ch);
                glued = false;
                continue;
            }
            const bool isWide = BreaksAround(ch);
            if (breaksBefore(ch, isWide, wide, glued))
                endPiece();
            piece += advance(ch);
            inPiece = true;
            wide = isWide;
            glued = noLineEnd(ch);
        }
        endPiece();
        return {std::max(widestLine, line), widestWord};
    }
};

SpreadsheetMeasure::SpreadsheetMeasure() = default;
SpreadsheetMeasure::~SpreadsheetMeasure() = default;

SpreadsheetMeasure::Faces& SpreadsheetMeasure::faces(quint32 formatId, const CellFormat& f)
{
    // (a column's cells, asked for one by one, are mostly of one format)
    if (!m_lastFaces || formatId != m_lastFormat) {
        m_lastFaces = &madeFor(m_faces, formatId, f);
        m_lastFormat = formatId;
    }
    return *m_lastFaces;
}

int SpreadsheetMeasure::numberHeight(quint32 formatId, const CellFormat& f)
{
    return spreadsheetTwips(faces(formatId, f).numberLine);
}

double SpreadsheetMeasure::digitPixels()
{
    if (m_digitPixels == 0) {
        // the workbook's default font, the sheet's Arial 10 (13.33 pixels),
        // in the face that stands in for Arial there: one of Arial's measures
        // where installed, else fontconfig's face for a missing name; its
        // digits as drawn, not as rounded to pixels: measured a hundred times
        // as large
        QString face = QStringLiteral("DejaVu Sans");
        for (const char* name : {"Liberation Sans", "Arimo", "Nimbus Sans"})
            if (QFontDatabase::hasFamily(QString::fromLatin1(name))) {
                face = QString::fromLatin1(name);
                break;
            }
        const QFontMetricsF digits(spreadsheetFace(face, int(std::lround(CellFormat().fontSize * 400 / 3)), false));
        for (char d = '0'; d <= '9'; ++d)
            m_digitPixels = std::max(m_digitPixels, digits.horizontalAdvance(QLatin1Char(d)) / 100);
    }
    return m_digitPixels;
}

double SpreadsheetMeasure::lineRoom(int widthUnits)
{
    // the column as wide in the workbook's digits as it is drawn in 7-pixel
    // ones, less the margins of its text
    const double column = std::round(widthUnits * 7.0 / kWidthUnitsPerChar) * digitPixels() / 7;
    return (column - kSpreadsheetMarginPixels) / kSpreadsheetTextScale;
}

int SpreadsheetMeasure::columnTwips(double pixels)
{
    // whole pixels of the sheet's screen, the least whose line there is
    // as wide (its rounding checked by reading the width back)
    const double column = pixels * kSpreadsheetTextScale + kSpreadsheetMarginPixels;
    int screen = std::max(1, int(std::ceil(column * 7 / digitPixels())));
    while (lineRoom(twipsToWidthUnits(int(screen * kScreenPixel))) < pixels)
        ++screen;
    return int(screen * kScreenPixel);
}

SpreadsheetMeasure::Widths SpreadsheetMeasure::widths(quint32 formatId, const CellFormat& f, const QString& text,
                                                      int widthTwips)
{
    const auto [line, word] = faces(formatId, f).widest(text);
    const double room = lineRoom(twipsToWidthUnits(widthTwips));
    return {line > room ? columnTwips(line) : 0, word > room ? columnTwips(word) : 0};
}

qsizetype SpreadsheetMeasure::charsThatFit(const CellFormat& f, int widthTwips)
{
    const double room = lineRoom(twipsToWidthUnits(widthTwips));
    return qsizetype(std::max(0.0, std::floor(room / (spreadsheetPixels(f) * kSpreadsheetWidestEm))));
}

int SpreadsheetMeasure::height(quint32 formatId, const CellFormat& f, const QString& text, bool wraps, int widthUnits,
                               int atLeast)
{
    Faces& faces = this->faces(formatId, f);
    const double room = wraps ? lineRoom(widthUnits) : 0;
    if (!(wraps && double(text.size()) * faces.pixels * kSpreadsheetWidestEm > room) &&
        spreadsheetTwips(faces.cjkLine) <= atLeast && !text.contains(QLatin1Char('\n')))
        return atLeast;   // one line, whatever its characters, is no higher than the row already is
    int chineseLines = 0;
    const int lines = faces.laidLines(text, wraps, room, chineseLines);
    return std::max(atLeast, spreadsheetTwips(chineseLines * faces.cjkLine + (lines - chineseLines) * faces.latinLine));
}

int SpreadsheetMeasure::linesHeight(quint32 formatId, const CellFormat& f, const QString& text, int widthUnits, int lines)
{
    Faces& faces = this->faces(formatId, f);
    int chineseLines = 0;
    const int own = faces.laidLines(text, true, lineRoom(widthUnits), chineseLines);
    // the lines it is estimated to take fewer than here, as high as those
    // with Chinese in them where it has any
    const int more = std::max(0, lines - own);
    const int moreLine = chineseLines > 0 ? faces.cjkLine : faces.latinLine;
    return spreadsheetTwips(chineseLines * faces.cjkLine + (own - chineseLines) * faces.latinLine + more * moreLine);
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
          roomRight(std::max(roomRight, x(area.lastCol + 1))), fonts(sheet.formats().size()),
          pitches(sheet.formats().size()), haveFont(sheet.formats().size(), false)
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
            pitches[id] = LinePitch(sheet.formats()[id], scale);
            haveFont[id] = true;
        }
        return fonts[id];
    }
    double pitch(quint32 id)
    {
        font(id);
        return pitches[id];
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
            const bool lines = s.contains(QLatin1Char('\n'));
            if (!lines && QFontMetricsF(p.font(), p.device()).horizontalAdvance(s) <= inner.width()) {
                p.drawText(inner, hFlag | vFlag, s);
                return;
            }
            // lines apart from each other, as the sheet measures them
            QTextLayout layout(s, p.font(), p.device());
            const double height = LayOutCellLines(layout, inner.width(), true, pitch(id), Qt::Alignment(hFlag));
            const double top = vFlag == Qt::AlignTop      ? inner.top()
                               : vFlag == Qt::AlignBottom ? inner.bottom() - height
                                                          : inner.center().y() - height / 2;
            p.save();
            p.setClipRect(inner, Qt::IntersectClip);
            layout.draw(&p, QPointF(inner.left(), top));
            p.restore();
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
    std::vector<double> pitches;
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
