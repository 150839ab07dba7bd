// The report sheet: the one spreadsheet of the program, behind every report,
// voucher, label sheet and record sheet. This header is its whole interface;
// the view (ReportSheetView.h), the printer (ReportSheetPrinter.h), the Excel
// writer (ReportSheetXlsx.h) and the 打印 / 导出Excel flows
// (ReportSheetActions.h) all work from it.
//
// Rows and columns count from 1, as on every spreadsheet. A cell holds a text
// or a number and a format: font name and size, bold, horizontal and vertical
// alignment, word wrap, a line on each of its four edges and a number format
// ("0.00"). Font names stay the Windows names the reports use ("宋体", "黑体");
// they are written so into the .xlsx and mapped to installed fonts for drawing.
//
// Most operations work like the spreadsheet control the reports were written
// for: there is an active cell and a selection (a range of cells).
//   setActiveCell(r, c)            makes the cell active AND the selection
//   setSelection(r1, c1, r2, c2)   selects a range; its first cell becomes active
//   setText / setNumber            write the ACTIVE cell
//   setFont / setFontBold / setAlignment / setNumberFormat / setCellFormat
//                                  format every cell of the SELECTION
// so a report writes a header cell like this:
//   sheet.setActiveCell(3, i);
//   sheet.setFont("宋体", 12);
//   sheet.setAlignment(Report::HAlign::Center, false, Report::VAlign::Center);
//   sheet.setFontBold(true);
//   sheet.setText(caption);
// and rules a table with thin black lines like this:
//   sheet.setSelection(3, 1, lastRow, lastCol);
//   Report::FormatPatch f = sheet.getCellFormat();
//   f.setAllBorders(Report::LineStyle::Thin);
//   sheet.setCellFormat(f);
// Formatting a whole range at once is much cheaper than cell by cell: a body of
// 100,000 rows is formatted with one setSelection and three calls.
//
// Sizes: row heights are in twips (1/1440 inch; 600 = 30 points). Column
// widths are given in the sheet's width unit, 1/256 of the width of a
// character of the default font (Arial 10 points): 2560 is a column of ten
// characters, as in the reports' tables (a running-number column of 1500, a
// text column of 17000). colWidthTwips() gives the width in twips
// (kWidthUnitsPerChar units = kTwipsPerChar twips). A width of 0 hides the
// column on screen, on paper and in the .xlsx.
//
// Print settings (header, footer, orientation, margins, title rows repeated on
// every page, title columns repeated on every page a wide sheet is cut across
// onto, shrinking onto one page) belong to the sheet, so print and .xlsx
// agree. A sheet wider than the page prints on landscape paper shrunk to its
// width while its text stays readable (ReportSheetPrinter.h).
//
// Long work on a sheet (printing, saving, copying a large grid into it) tells
// a Report::Progress how far it has got and stops when that returns false.
#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Report {

class WrapMeasure;
class SpreadsheetMeasure;

// horizontal alignment codes as the reports give them (3 = centred)
enum class HAlign : int { General = 1, Left = 2, Center = 3, Right = 4 };
// vertical alignment codes (2 = centred)
enum class VAlign : int { Top = 1, Center = 2, Bottom = 3 };
// where a line of a cell format goes: the four outer edges of the selection
// and the lines between its cells
enum class BorderKind : int { InsideHorizontal = -2, InsideVertical = -1, Left = 0, Right = 1, Top = 2, Bottom = 3 };
// line styles; Thin is the thin line of ruled tables
enum class LineStyle : quint8 { None = 0, Thin = 1, Medium = 2, Dashed = 3, Dotted = 4, Thick = 5, Double = 6 };
// what clearRange() removes (All = 1: values and formats)
enum class ClearKind : int { All = 1, Formats = 2, Values = 3 };
// the four edges of one cell
enum Edge { EdgeLeft = 0, EdgeRight = 1, EdgeTop = 2, EdgeBottom = 3 };

struct Border {
    LineStyle style = LineStyle::None;
    QRgb color = 0xff000000;   // black
    bool operator==(const Border&) const = default;
};

// the complete format of one cell
struct CellFormat {
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    bool bold = false;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    std::array<Border, 4> borders{};   // indexed by Edge
    QString numberFormat;              // "" = General
    bool operator==(const CellFormat&) const = default;
};
size_t qHash(const CellFormat& f, size_t seed = 0);

// a change of format applied to a selection: the attributes set on it change,
// the others stay as each cell has them
class FormatPatch {
public:
    FormatPatch& setFont(const QString& name, double size);
    FormatPatch& setFontName(const QString& name);
    FormatPatch& setFontSize(double size);
    FormatPatch& setBold(bool bold);
    FormatPatch& setAlignment(HAlign h, bool wrap, VAlign v);
    FormatPatch& setHAlign(HAlign h);
    FormatPatch& setVAlign(VAlign v);
    FormatPatch& setWrap(bool wrap);
    FormatPatch& setNumberFormat(const QString& format);
    // a line at one border position: the spreadsheet control's (style 1,
    // colour 0, on) is setBorder(kind, LineStyle::Thin)
    FormatPatch& setBorder(BorderKind kind, LineStyle style, QColor color = Qt::black);
    // the same line at all six positions (a fully ruled table)
    FormatPatch& setAllBorders(LineStyle style, QColor color = Qt::black);

    // what applying the patch makes of one cell's format; the cell's place in
    // the selection decides which border positions reach which edge
    CellFormat applied(CellFormat f, bool firstRow, bool lastRow, bool firstCol, bool lastCol) const;
    bool operator==(const FormatPatch&) const = default;

private:
    std::optional<QString> m_fontName;
    std::optional<double> m_fontSize;
    std::optional<bool> m_bold;
    std::optional<HAlign> m_hAlign;
    std::optional<VAlign> m_vAlign;
    std::optional<bool> m_wrap;
    std::optional<QString> m_numberFormat;
    std::array<std::optional<Border>, 6> m_borders;   // BorderKind + 2
};

// a rectangle of cells, both corners included
struct CellRange {
    int firstRow = 1, firstCol = 1, lastRow = 1, lastCol = 1;
    bool contains(int r, int c) const { return r >= firstRow && r <= lastRow && c >= firstCol && c <= lastCol; }
    bool intersects(const CellRange& o) const
    {
        return o.firstRow <= lastRow && o.lastRow >= firstRow && o.firstCol <= lastCol && o.lastCol >= firstCol;
    }
    bool operator==(const CellRange&) const = default;
};

struct PrintSettings {
    QString header;           // printed centred at the head of every page
    QString footer;           // printed centred at the foot of every page
    bool landscape = false;
    // margins in inches, as spreadsheets give them; header and footer stand
    // their own distance from the paper's edge
    double leftMargin = 0.75, rightMargin = 0.75, topMargin = 1.0, bottomMargin = 1.0;
    double headerMargin = 0.5, footerMargin = 0.5;
    int titleFirstRow = 0, titleLastRow = 0;   // rows repeated on every page; 0 = none
    // the key columns, repeated at the left of every page a sheet too wide
    // for the page is cut across onto; 0 = none
    int titleFirstCol = 0, titleLastCol = 0;
    bool fitToPage = false;                    // shrink the sheet to one page
};

// told how far a long piece of work has got (done of total steps: rows or
// pages); returns false to stop the work there. An empty one never stops it.
using Progress = std::function<bool(qint64 done, qint64 total)>;
inline bool goOn(const Progress& progress, qint64 done, qint64 total) { return !progress || progress(done, total); }
// the rows of a sheet that a long piece of work goes through between two
// words to its progress
inline constexpr int kRowsPerStep = 256;

// how a column widens for its values (ReportSheet::fitColumn), in twips
struct ColumnFit {
    int lineTwips = 0;   // a text on one line up to this width (0: texts wrap)
    int wordTwips = 0;   // a number, or a word of a text, whole up to this width
};

// how a long piece of work ended
enum class Outcome { Done, Cancelled, Failed };

// texts of a number in a number format such as "0", "0.00", "#,##0.00", "0%",
// "0.00元", "\"￥\"0.00"; "" or "General" gives the plain number. A second
// section after ";" shows the negative numbers, without their minus sign.
QString formatNumber(double value, const QString& format);
// the number of plain digits a text shows ("12", "-3.50", "0.5") and its
// decimals, when the format "0" or "0." with as many zeros gives the text
// back: a minus only before a number that is not zero, no zero before
// another digit, a point only between digits, at most kMostPlainDigits
// digits (every amount the program writes: 9999999999999.99)
constexpr int kMostPlainDigits = 15;
std::optional<double> plainNumber(QStringView text, int* decimals = nullptr);
// the number that `text` shows in `format` (formatNumber gives that text
// back), or nothing when the text is not such a number
std::optional<double> numberShownAs(const QString& text, const QString& format);
// a text that is a number whole, as QString::toDouble reads it (blanks
// around it, a sign, leading zeros, an exponent), as that number with a
// number format that shows it as the same text: "0012" is 12 in "0000",
// " +3.50" 3.5 in "\" +\"0.00", "1e5" 100000 in a format of that text alone.
// Nothing for any other text ("3.5 km", "", "合计").
struct NumberText {
    double value = 0;
    QString format;
};
std::optional<NumberText> numberOfText(const QString& text);
// amounts of money as the program writes them: "￥400.50", "￥-3.00"
inline QString yuanFormat() { return QStringLiteral("\"￥\"0.00;\"￥\"-0.00"); }
// plain amounts, quantities of many decimals ("3000.13") and whole ones
inline QString amountFormat() { return QStringLiteral("0.00"); }
inline QString wholeFormat() { return QStringLiteral("0"); }

// the default sizes of a sheet
constexpr int kWidthUnitsPerChar = 256;
constexpr int kTwipsPerChar = 105;             // a character of Arial 10 points: 7 pixels
constexpr int kDefaultColWidth = 2340;         // about nine characters
constexpr int kDefaultRowHeight = 255;         // 12.75 points
constexpr int kMaxRows = 1048576;              // the limits of an .xlsx sheet
constexpr int kMaxCols = 16384;

inline int widthUnitsToTwips(int units) { return int((qint64(units) * kTwipsPerChar + kWidthUnitsPerChar / 2) / kWidthUnitsPerChar); }
inline int twipsToWidthUnits(int twips) { return int((qint64(twips) * kWidthUnitsPerChar + kTwipsPerChar / 2) / kTwipsPerChar); }

} // namespace Report

class ReportSheet : public QObject {
    Q_OBJECT
public:
    explicit ReportSheet(QObject* parent = nullptr);
    ~ReportSheet() override;

    // ---- print settings ----
    void setPrintHeader(const QString& text);
    QString printHeader() const { return m_print.header; }
    void setPrintFooter(const QString& text);
    void setPrintLandscape(bool landscape);
    // margins in inches
    void setPrintMargins(double left, double right, double top, double bottom, double header = 0.5, double footer = 0.5);
    // rows firstRow..lastRow print at the top of every page; (0, 0) = none
    void setPrintTitleRows(int firstRow, int lastRow);
    // columns firstCol..lastCol print at the left of every page that a sheet
    // too wide for the page is cut across onto; (0, 0) = none
    void setPrintTitleColumns(int firstCol, int lastCol);
    // prints the whole sheet shrunk onto one page (never enlarged)
    void setPrintFitToPage(bool fit);
    const Report::PrintSettings& printSettings() const { return m_print; }

    // ---- the active cell and the selection ----
    void setActiveCell(int row, int col);
    int activeRow() const { return m_activeRow; }
    int activeCol() const { return m_activeCol; }
    void setSelection(int firstRow, int firstCol, int lastRow, int lastCol);
    Report::CellRange selection() const { return m_selection; }

    // ---- writing the active cell ----
    void setText(const QString& text);     // "" empties the cell
    void setNumber(double value);
    // the same without moving the active cell
    void setText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);

    // ---- formatting the selection ----
    // an empty patch for the selection: set attributes on it and hand it to
    // setCellFormat()
    Report::FormatPatch getCellFormat() const { return {}; }
    void setCellFormat(const Report::FormatPatch& patch);
    void setFont(const QString& name, double size);
    void setFontBold(bool bold);
    void setAlignment(Report::HAlign h, bool wrap, Report::VAlign v);
    void setNumberFormat(const QString& format);
    // formats one range without touching the active cell or the selection
    void formatRange(const Report::CellRange& range, const Report::FormatPatch& patch);

    // ---- ranges ----
    // empties a range: All removes values, formats and merged ranges in it,
    // Formats formats and merged ranges, Values values
    void clearRange(int firstRow, int firstCol, int lastRow, int lastCol, Report::ClearKind kind = Report::ClearKind::All);
    // joins a range into one cell showing the first cell's value; overlapping
    // merged ranges are dropped first
    void mergeRange(int firstRow, int firstCol, int lastRow, int lastCol);
    void unmergeRange(int firstRow, int firstCol, int lastRow, int lastCol);
    const QList<Report::CellRange>& mergedRanges() const { return m_merges; }
    // the merged range holding the cell, if any
    std::optional<Report::CellRange> mergedRangeAt(int row, int col) const;

    // ---- sizes ----
    // room for rows 1 to `rows`, made ahead of a long report's writing
    void reserveRows(int rows);
    void setRowHeight(int row, int twips);
    // the height set for the row, or 0 when it has none
    int customRowHeight(int row) const;
    // the row's height in twips: its own, else the default height grown to
    // the largest font in the row; and, like a spreadsheet's, grown further
    // to show every line of the texts that wrap in it (merged cells aside)
    int rowHeight(int row) const;
    // the row's height as far as it is known without measuring: rowHeight()
    // once the row's wrapped texts are measured (and unchanged since), else
    // the height before its texts wrap. A view shows the rows it draws at
    // their measured heights and the rest at these.
    int knownRowHeight(int row) const;
    // measures the wrapped texts of the rows firstRow to lastRow not measured
    // yet, so that rowHeight() of each then costs nothing: the work of a large
    // sheet's heights done where it has a progress bar (the build of a report)
    // rather than when the sheet is printed, saved or first shown. progress
    // hears the rows done every few hundred rows; false when it stopped there.
    bool measureRows(int firstRow, int lastRow, const Report::Progress& progress = {}) const;
    // how many times a row's wrapped texts have been measured so far
    qint64 rowMeasures() const { return m_rowMeasures; }
    // the row's height in a saved workbook: its height here, or more where
    // the spreadsheet of this machine needs more for its texts, which it
    // draws in fonts of its own (Report::SpreadsheetMeasure): a text on at
    // least as many lines as here, in its lines' height there
    int xlsxRowHeight(int row) const;
    void setColWidth(int col, int widthUnits);
    int colWidth(int col) const;              // width units
    int colWidthTwips(int col) const;
    void setColWidthTwips(int col, int twips);   // stored in width units
    void setDefaultColWidth(int widthUnits);
    // widens a shown column for the values of rows firstRow to lastRow, on
    // paper and on the screen, and never narrows it: a number shows whole on
    // one line, and so does every word of a text (the longest run of
    // characters without a blank or a Chinese character: a code, a vehicle or
    // identity number), up to fit.wordTwips (the page's width), a cell
    // wrapping only between words and Chinese characters; a text shows on one
    // line up to fit.lineTwips (a longer one wraps there when its cell wraps).
    // The same holds in a saved workbook, the column as wide there, where the
    // spreadsheet of this machine draws the texts in fonts of its own
    // (Report::SpreadsheetMeasure): the column is as wide as either needs.
    void fitColumn(int col, int firstRow, int lastRow, const Report::ColumnFit& fit);

    // ---- reading ----
    bool isEmpty(int row, int col) const;
    bool isNumber(int row, int col) const;
    QString text(int row, int col) const;       // the stored text ("" for a number)
    double number(int row, int col) const;      // the stored number (0 for a text)
    // what the cell shows: its text, or its number in its number format
    QString displayText(int row, int col) const;
    const Report::CellFormat& format(int row, int col) const;
    // the last row and column holding a value, a format or a merged range
    // (0 on an empty sheet): the range that prints and is saved
    int lastRow() const;
    int lastCol() const;
    // the last column given a width of its own (0 when none): an empty
    // sheet's columns keep their widths in a saved workbook too
    int lastSizedCol() const;

    // ---- for the view, the printer and the writer ----
    // the distinct formats of the sheet; formatId(r, c) indexes them (0 = default)
    const std::vector<Report::CellFormat>& formats() const { return m_formats; }
    quint32 formatId(int row, int col) const;
    // changes since creation; every change raises it
    quint64 revision() const { return m_revision; }
    // draws the sheet's views again at once (they also redraw by themselves
    // once control returns to the event loop)
    void repaint();

signals:
    void changed();

private:
    struct Cell {
        QString text;
        double number = 0;
        quint32 format = 0;
        enum Kind : quint8 { Empty, Text, Number } kind = Empty;
    };
    Cell& cellRef(int row, int col);
    const Cell* cellAt(int row, int col) const;
    quint32 intern(const Report::CellFormat& f);
    void touch();
    void checkCell(int row, int col) const;
    void checkRange(int firstRow, int firstCol, int lastRow, int lastCol) const;
    void dropMergesIn(const Report::CellRange& range);
    void computeExtent() const;
    // the wrapped texts of rows have changed: their heights are measured again
    void rowsChanged(int firstRow, int lastRow);
    void allRowsChanged();
    int wrappedHeight(int row) const;
    Report::SpreadsheetMeasure& spreadsheetMeasure() const;
    // the height of a row before its texts wrap: its own, or the default
    // grown to its largest font
    int plainRowHeight(int row) const;

    std::vector<std::vector<Cell>> m_rows;
    std::vector<Report::CellFormat> m_formats;
    QHash<Report::CellFormat, quint32> m_formatIds;
    QList<Report::CellRange> m_merges;
    std::vector<int> m_rowHeights;   // twips, 0 = default
    std::vector<int> m_colWidths;    // width units, -1 = default
    int m_defaultColWidth = Report::kDefaultColWidth;
    Report::PrintSettings m_print;
    int m_activeRow = 1, m_activeCol = 1;
    Report::CellRange m_selection;
    quint64 m_revision = 0;
    bool m_changePosted = false;
    mutable quint64 m_extentRevision = ~quint64(0);
    mutable int m_lastRow = 0, m_lastCol = 0;
    // each row's wrapped texts measured: the height they need here (-1 = not
    // measured yet), and in a saved workbook for as many lines as they take
    // here (0 when none takes more than one)
    struct MeasuredRow {
        int wrap = -1;
        int workbook = 0;
    };
    mutable std::vector<MeasuredRow> m_measured;
    mutable qint64 m_rowMeasures = 0;
    mutable std::unique_ptr<Report::WrapMeasure> m_measure;
    mutable std::unique_ptr<Report::SpreadsheetMeasure> m_spreadsheetMeasure;
};
