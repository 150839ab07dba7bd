// Drawing a report sheet: one routine for the screen and the printer.
#pragma once
#include "ReportSheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace Report {

// Maps the Windows font names the sheets and windows keep (宋体, 黑体, 楷体,
// Arial ...) to the fonts of the machine: 宋体 and the other serif faces to AR
// PL UMing CN, 黑体 and the rest to WenQuanYi Zen Hei, with Noto CJK after
// each for what they lack. Runs once per process: the program calls it at
// start-up, and the view and the printer before they draw.
void InstallSheetFonts();

// the font of a cell format, sized for a device with `scale` pixels per twip
QFont fontFor(const CellFormat& format, double scale);
// the height of each line of a text of several lines in a cell of format f
// drawn at `scale` device pixels per twip: a line of the sheets' sans face
// (黑体, Arial) at the font's size, or of the font itself when that is
// higher, so that the lines stand apart as the sans face's do (those of 宋体
// touch each other)
double LinePitch(const CellFormat& f, double scale);
// lays a text out (its layout's font set) in the lines a cell shows it in,
// `width` wide: wrapped at word boundaries when wraps, and anywhere when a
// word is wider than the cell (a long number or address would otherwise run
// out of its cell), else at its line breaks only; each line `pitch` high (or
// its own height when higher) with its text centred in that height, aligned
// by h. Returns the height of the lines.
double LayOutCellLines(QTextLayout& layout, double width, bool wraps, double pitch, Qt::Alignment h = Qt::AlignLeft);

// the characters a line may end before or after, wherever they stand: the
// Chinese, Japanese and Korean characters and the full-width forms
bool BreaksAround(char32_t ch);

// the room between a cell's edges and its text, in twips
constexpr int kCellPadX = 30;
constexpr int kCellPadY = 15;

// Measures wrapped texts, so that a row can grow to show every line of them.
// A text is measured at the size it prints and at the size it shows on the
// screen, and the row is made as high as the taller needs. Only a text that
// may not fit on one line is laid out: one whose characters' widest advances
// (kept per format once measured) add up to less than its cell's room
// surely shows on one line, at every size.
class WrapMeasure {
public:
    WrapMeasure();
    ~WrapMeasure();
    // the height in twips (padding included) that a wrapping cell of format f
    // needs to show all of `text` in a column `widthTwips` wide; 0 when the
    // text fits on one line. formatId keys the fonts made for the format.
    // `lines`, when given, hears the most lines the text takes at any size
    // (1 when it fits on one line).
    int height(quint32 formatId, const CellFormat& f, const QString& text, qint64 widthTwips, int* lines = nullptr);
    // the width in twips (padding included) that a cell of format f needs to
    // show every line of `text` unwrapped, on paper and on the screen; 0 when
    // it does so in a column `widthTwips` wide
    int width(quint32 formatId, const CellFormat& f, const QString& text, qint64 widthTwips);
    // the same for the widest word of `text`: the longest run of characters
    // without a blank or a Chinese character, which a cell never breaks
    int wordWidth(quint32 formatId, const CellFormat& f, const QString& text, qint64 widthTwips);
    // the most characters of any text that surely show on one line in a cell
    // of format f `widthTwips` wide (no character is wider than an em)
    qsizetype charsThatFit(const CellFormat& f, qint64 widthTwips) const;
    // the same for a number in the format's number format, shown whole on one
    // line; most numbers are told to fit without being formatted, by the
    // widest text a number of one digit more could have
    int numberWidth(quint32 formatId, const CellFormat& f, double value, qint64 widthTwips);

private:
    struct Fonts;
    Fonts& fonts(quint32 formatId, const CellFormat& f);
    // the widest line (words false) or word (true) of a text, in twips
    double widestPiece(quint32 formatId, const CellFormat& f, const QString& text, bool words);
    int pieceWidth(quint32 formatId, const CellFormat& f, const QString& text, qint64 widthTwips, bool words);
    std::vector<std::unique_ptr<Fonts>> m_fonts;
};

// How LibreOffice, the spreadsheet of this machine, lays a cell's text out
// in a saved workbook, and so how high its row must be there, and how wide
// a column that widens for its values must be to show them as the screen
// does. The sheets' Windows font names are not installed, so it draws a
// Latin text in the face fontconfig gives for them (DejaVu Sans, a quarter
// wider than this program's 宋体) and Chinese in a CJK face (Noto CJK), whose
// line is taller than this program's 宋体 (1.45 em against 1.0);
// it sizes fonts in whole pixels of a 96-dpi screen, each line as high as
// its tallest face's rounded ascent and descent (a line with Chinese in it
// the CJK face's, one without the Latin face's; an unwrapped text of Chinese
// alone, a title, is laid out in the cell's own face), and a cell two pixels
// above its lines. Its columns are the workbook's widths in digits of the
// default font (the sheet's Arial 10, in a face of Arial's measures, its
// digits unrounded), its characters placed at whole-pixel advances and laid
// out a little wider than those, its wrapping between words and Chinese
// characters, a closing mark kept with the character before it. The
// faces are measured on this machine: the CJK faces that the program knows
// and the face fontconfig gives for a missing name, the tallest line and the
// widest advance of them.
class SpreadsheetMeasure {
public:
    SpreadsheetMeasure();
    ~SpreadsheetMeasure();
    // the height in twips that a row needs to show a cell of format f whole,
    // or atLeast when that is higher: its text on as many lines as it takes
    // in a column of widthUnits (the sheet's width units) when wraps, else
    // on its own lines. A text that surely fits in atLeast is not looked into.
    int height(quint32 formatId, const CellFormat& f, const QString& text, bool wraps, int widthUnits, int atLeast = 0);
    // the height in twips of at least `lines` lines of wrapped `text` in a
    // cell of format f and a column of widthUnits: the least a row needs
    // there to show a text that this program shows on as many lines,
    // whatever the lines it is estimated to take there (those it is
    // estimated to take fewer, as high as lines with Chinese where it has any)
    int linesHeight(quint32 formatId, const CellFormat& f, const QString& text, int widthUnits, int lines);
    // the same for a number in the format
    int numberHeight(quint32 formatId, const CellFormat& f);
    // the widths in twips of the sheet's columns whose lines there show
    // `text` in a cell of format f with every line of it unbroken (`line`),
    // and with its widest word unbroken (`word`: a run of characters that
    // the spreadsheet breaks nowhere); each 0 where a column widthTwips wide
    // does so already
    struct Widths {
        int line = 0;
        int word = 0;
    };
    Widths widths(quint32 formatId, const CellFormat& f, const QString& text, int widthTwips);
    // the most characters of any text that surely show on one line there in
    // a cell of format f and a column widthTwips wide
    qsizetype charsThatFit(const CellFormat& f, int widthTwips);

private:
    struct Faces;
    Faces& faces(quint32 formatId, const CellFormat& f);
    // the room of a wrapped text's line there in a column of widthUnits,
    // in the pixels of its characters' advances
    double lineRoom(int widthUnits);
    // the width in twips of the narrowest column of the sheet whose line
    // there holds `pixels` of its characters' advances
    int columnTwips(double pixels);
    // a digit of the workbook's default font there, in its pixels
    double digitPixels();
    std::vector<std::unique_ptr<Faces>> m_faces;
    Faces* m_lastFaces = nullptr;   // those asked for last, of m_lastFormat
    quint32 m_lastFormat = 0;
    double m_digitPixels = 0;   // a digit of the workbook's default font
};

// where rows and columns lie, in twips from the sheet's top left corner
class SheetLayout {
public:
    SheetLayout() = default;
    // how the rows are laid out: every row at its height, its wrapped texts
    // measured (paper, the workbook), or at the heights known without
    // measuring (a view, which measures the rows it shows with measureRows)
    enum class Heights { Measured, Known };
    // rows 1..rows and columns 1..cols (beyond the sheet's cells they take the
    // default sizes)
    SheetLayout(const ReportSheet& sheet, int rows, int cols, Heights heights = Heights::Measured);
    // measures rows first..last (clamped to the layout's rows) and moves the
    // rows below them by what they grew or shrank; true when a row changed
    bool measureRows(const ReportSheet& sheet, int first, int last);
    int rows() const { return int(m_rowTop.size()) - 1; }
    int cols() const { return int(m_colLeft.size()) - 1; }
    // the top of row r (r = rows() + 1 gives the bottom of the last row)
    qint64 rowTop(int r) const { return m_rowTop[r - 1]; }
    qint64 colLeft(int c) const { return m_colLeft[c - 1]; }
    qint64 rowHeight(int r) const { return rowTop(r + 1) - rowTop(r); }
    qint64 colWidth(int c) const { return colLeft(c + 1) - colLeft(c); }
    qint64 height() const { return m_rowTop.back(); }
    qint64 width() const { return m_colLeft.back(); }
    // the row or column at a distance (clamped to 1..rows or 1..cols)
    int rowAt(qint64 y) const;
    int colAt(qint64 x) const;

private:
    std::vector<qint64> m_rowTop{0};
    std::vector<qint64> m_colLeft{0};
};

// What becomes of a text that runs over the empty cells beside it further
// than the area drawn (a title wider than the columns of its page):
enum class Overflow {
    Clip,    // cut at the area's edges (the screen, where the area is every column)
    Whole,   // shown whole: on to the right of the area as far as `roomRight`,
             // moved into the area where it would begin left of it
    Omit,    // left out (columns repeated on a page: it shows whole on its own page)
};

// Draws the cells of `area` with its top left corner at `origin` (device
// pixels), at `scale` device pixels per twip: texts in their fonts and
// alignments, merged ranges as one cell, texts running over empty neighbours,
// then the cell lines. `gridLines` adds the light lines of the screen.
// Nothing is drawn outside the area, but for texts shown whole to roomRight
// (a device x).
void paintCells(QPainter& painter, const ReportSheet& sheet, const SheetLayout& layout, const CellRange& area,
                QPointF origin, double scale, bool gridLines, Overflow overflow = Overflow::Clip, double roomRight = 0);

} // namespace Report
