// Reading back what a report sheet printed or saved: the pages and texts of a
// PDF (poppler's pdfinfo and pdftotext) and the cells, fonts, lines, merges
// and sizes of an .xlsx workbook (its XML parts, unpacked with unzip).
#pragma once
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <utility>

namespace ReportTest {

// Starts a command line tool, waits up to 60 seconds and returns what it wrote to standard output.
// The exit code and the error stream are not looked at, so a tool that cannot start gives empty
// bytes, which the readers below turn into -1, an empty string or an empty book.
inline QByteArray run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// Gives -1 when pdfinfo prints no "Pages:" line, for example for a file that does not exist, so a
// failed reading cannot pass for a document of 0 pages.
inline int pdfPageCount(const QString& pdf)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The Qt PDF writer names a CJK glyph by the first code point that shows it,
// so some characters come back as their look-alike radicals (文 as U+2F42, 车
// as U+2ECB). The compatibility normal form turns the Kangxi radicals back;
// the simplified forms among the supplementary radicals are mapped here.
inline QString unRadical(QString text)
{
    // Pairs of radical and ordinary character. U+2ECB, for one, has no compatibility form, so the
    // normalization alone would leave it in the text.
    static const std::pair<char16_t, char16_t> map[] = {
        {u'\u2EC5', u'见'}, {u'\u2EC6', u'角'}, {u'\u2EC9', u'贝'}, {u'\u2ECB', u'车'}, {u'\u2ED3', u'长'},
        {u'\u2ED4', u'门'}, {u'\u2EDA', u'页'}, {u'\u2EDB', u'风'}, {u'\u2EDC', u'飞'}, {u'\u2EDD', u'食'},
        {u'\u2EE2', u'马'}, {u'\u2EE5', u'鱼'}, {u'\u2EE6', u'鸟'}, {u'\u2EE8', u'麦'}, {u'\u2EEB', u'齐'},
        {u'\u2EEE', u'齿'}, {u'\u2EF3', u'龟'}};
    // This folds more than radicals: a full-width colon (U+FF1A) comes back as a plain ":".
    // Expected texts have to be written in the normalized form.
    text = text.normalized(QString::NormalizationForm_KC);
    // Each pair swaps one UTF-16 unit for another, so the text can be changed in place and keeps
    // its length. No right-hand character is also a left-hand one, so a replaced character is not
    // replaced again.
    for (QChar& ch : text)
        for (const auto& [radical, character] : map)
            if (ch.unicode() == radical)
                ch = QChar(character);
    return text;
}

// the text of one page (from 1), or of every page when page is 0
inline QString pdfText(const QString& pdf, int page = 0)
{
    QStringList args;
    // First and last page are the same number: page 2 gives "-f 2 -l 2". Without these options
    // pdftotext reads the whole document.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The "-" sends the text to standard output, where run() picks it up; otherwise pdftotext
    // would write a .txt file next to the PDF.
    args << pdf << QStringLiteral("-");
    return unRadical(QString::fromUtf8(run(QStringLiteral("pdftotext"), args)));
}

// the page size in points ("595 x 842") as pdfinfo reports it
inline QString pdfPageSize(const QString& pdf)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    // Sizes come with fractions, so both are rounded: "595.276 x 841.89" becomes "595 x 842". No
    // match gives an empty string.
    return m.hasMatch() ? QString::number(qRound(m.captured(1).toDouble())) + QStringLiteral(" x ") +
                              QString::number(qRound(m.captured(2).toDouble()))
                        : QString();
}

// The table of pdffonts as printed, not parsed; a caller searches it for a font name.
inline QString pdfFonts(const QString& pdf) { return QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdf})); }

struct XlsxFont {
    QString name;
    double size = 0;
    bool bold = false;
};
struct XlsxBorder {
    QString left, right, top, bottom;   // style names ("thin"), "" for none
};
// font and border are positions in XlsxBook::fonts and XlsxBook::borders, while numFmt is an id to
// look up in XlsxBook::numFmts.
struct XlsxXf {
    int font = 0, border = 0, numFmt = 0;
    QString hAlign, vAlign;
    bool wrap = false;
};

// one workbook with one sheet, read back
struct XlsxBook {
    // True only when at least one cell format was read from the styles; a file that does not exist
    // leaves it false.
    bool ok = false;
    QMap<QString, QString> values;        // "A1" -> text, or the number as written
    QMap<QString, QString> types;         // "A1" -> "s", "inlineStr", "n"
    // Holds only cells that carry a style attribute; xfAt() takes index 0 for the others.
    QMap<QString, int> styles;            // "A1" -> xf index
    QList<XlsxFont> fonts;
    QList<XlsxBorder> borders;
    QList<XlsxXf> xfs;
    // Only formats the workbook declares itself. Built-in ids have no entry, so numFmtAt() gives
    // an empty string for them.
    QMap<int, QString> numFmts;
    QStringList merges;                   // "A1:D1"
    QMap<int, double> colWidths;          // column (from 1) -> width in characters
    QSet<int> hiddenCols;
    QMap<int, double> rowHeights;         // row (from 1) -> points, rows with their own height
    QString header, footer, orientation, printTitles;
    bool fitToPage = false;

    // Follows a cell to its format: with style 3 stored for "B1" the result is xfs[3]. An index
    // past the end gives the static empty format, which outlives the call, so the returned
    // reference stays valid.
    const XlsxXf& xfAt(const QString& ref) const
    {
        static const XlsxXf none;
        const int s = styles.value(ref, 0);
        return s < xfs.size() ? xfs[s] : none;
    }
    // Goes on from the cell's format to its font. If that index is past the end, the result has an
    // empty name and size 0.
    XlsxFont fontAt(const QString& ref) const
    {
        const int f = xfAt(ref).font;
        return f < fonts.size() ? fonts[f] : XlsxFont{};
    }
    XlsxBorder borderAt(const QString& ref) const
    {
        const int b = xfAt(ref).border;
        return b < borders.size() ? borders[b] : XlsxBorder{};
    }
    QString numFmtAt(const QString& ref) const { return numFmts.value(xfAt(ref).numFmt); }
};

// Row and column count from 1. Column letters have no zero digit, hence the c - 1: column 26 gives
// "Z", and column 28 gives "B", then 27 / 26 = 1 gives "A", so cellRef(3, 28) is "AB3".
inline QString cellRef(int row, int col)
{
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// With -p unzip writes the part to standard output and creates no file. A part the archive lacks
// gives empty bytes, and the XML loops then end at once.
inline QByteArray zipPart(const QString& xlsx, const QString& part)
{
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, part});
}

// Reads four parts in turn. The shared strings must come before the sheet, because a cell of type
// "s" holds only an index into them. A part that cannot be read leaves its fields at their
// defaults.
inline XlsxBook readXlsx(const QString& path)
{
    XlsxBook book;
    if (!QFile::exists(path))
        return book;
    QStringList shared;
    {
        QXmlStreamReader x(zipPart(path, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                // Text with mixed formatting is split over several <t> elements, so the pieces are
                // joined.
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                // Added at the end tag even when empty, since cells refer to strings by position
                // and a skipped one would shift all that follow.
                shared << current;
                inSi = false;
            }
        }
    }
    {
        QXmlStreamReader x(zipPart(path, QStringLiteral("xl/styles.xml")));
        // The list being read. Tracking cellStyleXfs keeps its <xf> entries out of book.xfs, where
        // they would shift the indexes that cells use.
        QString section;
        XlsxBorder border;
        while (!x.atEnd()) {
            x.readNext();
            const auto a = x.attributes();
            if (x.isStartElement()) {
                const QString n = x.name().toString();
                if (n == QLatin1String("fonts") || n == QLatin1String("borders") || n == QLatin1String("cellXfs") ||
                    n == QLatin1String("cellStyleXfs") || n == QLatin1String("numFmts"))
                    section = n;
                else if (n == QLatin1String("numFmt"))
                    book.numFmts.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
                else if (n == QLatin1String("font") && section == QLatin1String("fonts"))
                    book.fonts.append(XlsxFont{});
                else if (n == QLatin1String("name") && section == QLatin1String("fonts"))
                    book.fonts.last().name = a.value(QLatin1String("val")).toString();
                else if (n == QLatin1String("sz") && section == QLatin1String("fonts"))
                    book.fonts.last().size = a.value(QLatin1String("val")).toDouble();
                else if (n == QLatin1String("b") && section == QLatin1String("fonts"))
                    book.fonts.last().bold = true;
                else if (n == QLatin1String("border") && section == QLatin1String("borders"))
                    border = {};
                else if (section == QLatin1String("borders") &&
                         (n == QLatin1String("left") || n == QLatin1String("right") || n == QLatin1String("top") ||
                          n == QLatin1String("bottom"))) {
                    const QString style = a.value(QLatin1String("style")).toString();
                    (n == QLatin1String("left") ? border.left : n == QLatin1String("right") ? border.right
                                                            : n == QLatin1String("top")   ? border.top
                                                                                          : border.bottom) = style;
                } else if (n == QLatin1String("xf") && section == QLatin1String("cellXfs")) {
                    XlsxXf xf;
                    xf.font = a.value(QLatin1String("fontId")).toInt();
                    xf.border = a.value(QLatin1String("borderId")).toInt();
                    xf.numFmt = a.value(QLatin1String("numFmtId")).toInt();
                    book.xfs.append(xf);
                } else if (n == QLatin1String("alignment") && section == QLatin1String("cellXfs")) {
                    // <alignment> is a child of its <xf>, so the entry appended last is the one it
                    // belongs to.
                    book.xfs.last().hAlign = a.value(QLatin1String("horizontal")).toString();
                    book.xfs.last().vAlign = a.value(QLatin1String("vertical")).toString();
                    book.xfs.last().wrap = a.value(QLatin1String("wrapText")) == QLatin1String("1");
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("border") && section == QLatin1String("borders")) {
                // Stored only at the end tag, when the four sides have been gathered; the position
                // in the list is what borderId refers to.
                book.borders.append(border);
            }
        }
    }
    {
        QXmlStreamReader x(zipPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        // Kept from the last <c> element, because the <v> and <t> inside it do not name their
        // cell.
        QString ref, type;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            const auto a = x.attributes();
            const QString n = x.name().toString();
            if (n == QLatin1String("c")) {
                ref = a.value(QLatin1String("r")).toString();
                type = a.value(QLatin1String("t")).toString();
                // A cell without a type attribute is a number.
                book.types.insert(ref, type.isEmpty() ? QStringLiteral("n") : type);
                if (a.hasAttribute(QLatin1String("s")))
                    book.styles.insert(ref, a.value(QLatin1String("s")).toInt());
            } else if (n == QLatin1String("v")) {
                const QString v = x.readElementText();
                // For type "s" a value of 5 means the sixth shared string; an index out of range
                // gives an empty text.
                book.values.insert(ref, type == QLatin1String("s") ? shared.value(v.toInt()) : v);
            } else if (n == QLatin1String("t") && type == QLatin1String("inlineStr")) {
                book.values[ref] += x.readElementText();
            } else if (n == QLatin1String("mergeCell")) {
                book.merges << a.value(QLatin1String("ref")).toString();
            } else if (n == QLatin1String("col")) {
                // One <col> can cover a range: min 2 and max 4 set columns 2, 3 and 4.
                for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c) {
                    book.colWidths.insert(c, a.value(QLatin1String("width")).toDouble());
                    if (a.value(QLatin1String("hidden")) == QLatin1String("1"))
                        book.hiddenCols.insert(c);
                }
            } else if (n == QLatin1String("row") && a.value(QLatin1String("customHeight")) == QLatin1String("1")) {
                book.rowHeights.insert(a.value(QLatin1String("r")).toInt(), a.value(QLatin1String("ht")).toDouble());
            } else if (n == QLatin1String("oddHeader")) {
                book.header = x.readElementText();
            } else if (n == QLatin1String("oddFooter")) {
                book.footer = x.readElementText();
            } else if (n == QLatin1String("pageSetUpPr")) {
                book.fitToPage = a.value(QLatin1String("fitToPage")) == QLatin1String("1");
            } else if (n == QLatin1String("pageSetup")) {
                book.orientation = a.value(QLatin1String("orientation")).toString();
            }
        }
    }
    {
        QXmlStreamReader x(zipPart(path, QStringLiteral("xl/workbook.xml")));
        while (!x.atEnd()) {
            x.readNext();
            // _xlnm.Print_Titles is the reserved name under which a workbook keeps the rows and
            // columns repeated on printed pages.
            if (x.isStartElement() && x.name() == QLatin1String("definedName") &&
                x.attributes().value(QLatin1String("name")) == QLatin1String("_xlnm.Print_Titles"))
                book.printTitles = x.readElementText();
        }
    }
    book.ok = !book.xfs.isEmpty();
    return book;
}

} // namespace ReportTest
