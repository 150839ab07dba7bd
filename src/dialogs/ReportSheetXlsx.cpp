#include "ReportSheetXlsx.h"

#include "ReportSheetFile.h"
#include "ReportSheetPrinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <future>
#include <system_error>
#include <utility>
#include <vector>
#include <xlsxwriter.h>

namespace Report {

namespace {

QByteArray headerFooterText(const QString& text)
{
    // centred; "&" is the code character of Excel headers; Excel holds at most
    // 255 bytes, cut at a character boundary
    QByteArray out = "&C" + QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")).toUtf8();
    if (out.size() > LXW_HEADER_FOOTER_MAX) {
        int n = LXW_HEADER_FOOTER_MAX;
        while (n > 0 && (quint8(out[n]) & 0xC0) == 0x80)
            --n;
        out.truncate(n);
        if (out.endsWith('&') && !out.endsWith("&&"))
            out.chop(1);
    }
    return out;
}

// the width to hand libxlsxwriter for a column of the sheet's width units.
// Spreadsheet columns are whole pixels of a 7-pixel character, and the
// library adds the 5 pixels of a cell's padding to the width it is given
// (below one character it takes 12 pixels a character instead); the width
// handed over is the one that comes out as wide as the column prints.
double xlsxColumnWidth(int units)
{
    const double pixels = std::round(units * 7.0 / kWidthUnitsPerChar);
    if (pixels <= 0)
        return 0;
    return pixels >= 12 ? (pixels - 5) / 7.0 : pixels / 12.0;
}

// The height of the workbook's rows that are not marked with one, those below
// the sheet among them, in twips: an empty row's, as in the sheet; but where
// the sheet ends in a long list of rows of one height (a report's body), that
// height, which the rows below then continue, so that the list's rows need no
// mark (where it is the library's own 15 points; 100,000 marks cost the save
// a twentieth of its time).
int defaultRowHeight(const ReportSheet& sheet, int lastRow)
{
    if (lastRow <= kRowsPerStep)
        return kDefaultRowHeight;
    const int height = sheet.xlsxRowHeight(lastRow);
    for (int r = lastRow - kRowsPerStep; r < lastRow; ++r)
        if (sheet.xlsxRowHeight(r) != height)
            return kDefaultRowHeight;
    return height;
}

// The workbook's default font is the sheet's, Arial 10: the font of every
// cell the sheet names none for, of its empty cells and of what a clerk types
// into the workbook. The library makes its default format (Calibri 11) first
// and takes its font when the workbook is closed.
void useSheetDefaults(lxw_workbook* wb, lxw_worksheet* ws, int defaultRow)
{
    const CellFormat plain;
    lxw_format* normal = STAILQ_FIRST(wb->formats);
    const QByteArray name = plain.fontName.toUtf8();
    format_set_font_name(normal, name.constData());
    format_set_font_size(normal, plain.fontSize);
    format_set_font_scheme(normal, "");
    worksheet_set_default_row(ws, defaultRow / 20.0, LXW_FALSE);
}

// a row's height for the library, in points. It leaves a row of its own
// default height (15 points) unmarked, whatever the workbook's default is
// (and marks every other row, of the default height or not): such a row is
// handed over as the next double above, which it writes as 15.
double rowPoints(int twips)
{
    const double points = twips / 20.0;
    return points == LXW_DEF_ROW_HEIGHT ? std::nextafter(points, 2 * points) : points;
}

class Writer {
public:
    Writer(const ReportSheet& sheet, const Progress& progress)
        : sheet(sheet), progress(progress), formats(sheet.formats().size(), nullptr)
    {
    }

    lxw_format* format(quint32 id)
    {
        if (formats[id])
            return formats[id];
        const CellFormat& f = sheet.formats()[id];
        lxw_format* x = workbook_add_format(wb);
        const QByteArray font = f.fontName.toUtf8();
        format_set_font_name(x, font.constData());
        format_set_font_size(x, f.fontSize);
        for (QChar ch : f.fontName)
            if (ch.unicode() > 0x7f) {
                format_set_font_charset(x, 134);   // GB2312, as Chinese fonts carry it
                break;
            }
        if (f.bold)
            format_set_bold(x);
        switch (f.hAlign) {
        case HAlign::Left: format_set_align(x, LXW_ALIGN_LEFT); break;
        case HAlign::Center: format_set_align(x, LXW_ALIGN_CENTER); break;
        case HAlign::Right: format_set_align(x, LXW_ALIGN_RIGHT); break;
        case HAlign::General: break;
        }
        switch (f.vAlign) {
        case VAlign::Top: format_set_align(x, LXW_ALIGN_VERTICAL_TOP); break;
        case VAlign::Center: format_set_align(x, LXW_ALIGN_VERTICAL_CENTER); break;
        case VAlign::Bottom: break;
        }
        if (f.wrap)
            format_set_text_wrap(x);
        if (!f.numberFormat.isEmpty()) {
            const QByteArray nf = f.numberFormat.toUtf8();
            format_set_num_format(x, nf.constData());
        }
        using SetStyle = void (*)(lxw_format*, uint8_t);
        using SetColor = void (*)(lxw_format*, lxw_color_t);
        const std::pair<SetStyle, SetColor> edges[4] = {{format_set_left, format_set_left_color},
                                                        {format_set_right, format_set_right_color},
                                                        {format_set_top, format_set_top_color},
                                                        {format_set_bottom, format_set_bottom_color}};
        for (int e = 0; e < 4; ++e) {
            const Border& b = f.borders[e];
            if (b.style == LineStyle::None)
                continue;
            edges[e].first(x, uint8_t(b.style));
            const lxw_color_t rgb = b.color & 0xffffff;
            if (rgb != 0)   // black is the automatic colour
                edges[e].second(x, rgb);
        }
        formats[id] = x;
        return x;
    }

    // false after the first failing call; what failed in `failure`, the
    // system's error number of the moment in `failedErrno`. The place is
    // described only once something failed: it is asked for a million cells.
    template <typename Where>
    bool check(lxw_error err, Where&& where)
    {
        if (err == LXW_NO_ERROR || failed != LXW_NO_ERROR)
            return failed == LXW_NO_ERROR;
        failedErrno = errno;
        failed = err;
        failure = where();
        return false;
    }

    bool write(const QString& tempPath)
    {
        const int lastRow = sheet.lastRow();
        const int lastCol = sheet.lastCol();
        rowsTime.start();
        lxw_workbook_options options{};
        options.constant_memory = sheet.mergedRanges().isEmpty() ? LXW_TRUE : LXW_FALSE;
        const QByteArray file = QFile::encodeName(tempPath);
        errno = 0;
        wb = workbook_new_opt(file.constData(), &options);
        lxw_worksheet* ws = wb ? workbook_add_worksheet(wb, nullptr) : nullptr;
        if (!ws) {
            failedErrno = errno;
            failed = LXW_ERROR_CREATING_TMPFILE;
            failure = QStringLiteral("工作簿:");
            if (wb)
                workbook_close(wb);
            wb = nullptr;
            return false;
        }
        const int defaultRow = defaultRowHeight(sheet, lastRow);
        useSheetDefaults(wb, ws, defaultRow);
        printSettings(ws);
        const int widths = std::max(lastCol, sheet.lastSizedCol());
        for (int c = 1; c <= widths; ++c) {
            const int units = sheet.colWidth(c);
            lxw_row_col_options hidden{};
            hidden.hidden = units == 0 ? 1 : 0;
            check(worksheet_set_column_opt(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), xlsxColumnWidth(units),
                                           nullptr, &hidden),
                  [] { return QStringLiteral("列宽:"); });
        }
        // the columns beyond as wide as the sheet shows them, where its
        // width for them is not the usual one, the workbook's own (the
        // employee record's 2336)
        if (const int beyond = sheet.colWidth(widths + 1); beyond != kDefaultColWidth && beyond > 0)
            check(worksheet_set_column(ws, lxw_col_t(widths), LXW_COL_MAX - 1, xlsxColumnWidth(beyond), nullptr),
                  [] { return QStringLiteral("列宽:"); });
        // merged ranges (never in constant-memory mode) first: the cells
        // written below then carry their own values and formats
        for (const CellRange& m : sheet.mergedRanges())
            check(worksheet_merge_range(ws, lxw_row_t(m.firstRow - 1), lxw_col_t(m.firstCol - 1), lxw_row_t(m.lastRow - 1),
                                        lxw_col_t(m.lastCol - 1), "", format(sheet.formatId(m.firstRow, m.firstCol))),
                  [] { return QStringLiteral("合并单元格:"); });
        // the rows as high as the spreadsheet needs them
        for (int r = 1; r <= lastRow && failed == LXW_NO_ERROR; ++r) {
            if (r % kRowsPerStep == 0 && !goOn(progress, r, totalSteps(lastRow))) {
                cancelled = true;
                break;
            }
            const lxw_row_t row = lxw_row_t(r - 1);
            if (const int h = sheet.xlsxRowHeight(r); h != defaultRow)
                check(worksheet_set_row(ws, row, rowPoints(h), nullptr), [] { return QStringLiteral("行高:"); });
            for (int c = 1; c <= lastCol; ++c) {
                const quint32 id = sheet.formatId(r, c);
                const lxw_col_t col = lxw_col_t(c - 1);
                lxw_error err = LXW_NO_ERROR;
                if (sheet.isNumber(r, c))
                    err = worksheet_write_number(ws, row, col, sheet.number(r, c), format(id));
                else if (!sheet.isEmpty(r, c))
                    err = worksheet_write_string(ws, row, col, utf8(sheet.text(r, c)), format(id));
                else if (id != 0)
                    err = worksheet_write_blank(ws, row, col, format(id));
                if (!check(err, [r, c] { return QStringLiteral("单元格(%1,%2):").arg(r).arg(c); }))
                    break;
            }
        }
        // closed also when stopped or failed, to free it; the caller drops the file
        const auto [closed, closeErrno] = close(lastRow);
        wb = nullptr;
        errno = closeErrno;
        check(closed, [] { return QString(); });
        return failed == LXW_NO_ERROR && !cancelled;
    }

    // the share of the compressing done `x` expected durations into it: as
    // expected up to three quarters, then ever slower, never the whole
    static double compressShare(double x)
    {
        constexpr double k = 0.75;
        return x <= k ? x : 1.0 - (1 - k) * (1 - k) / (x + 1 - 2 * k);
    }

    // workbook_close, which compresses the whole file and tells nothing of
    // how far it has got: with progress it runs in a thread of its own while
    // progress hears the compressing every few hundredths of a second, by the
    // time it is expected to take (kCompressSteps times as long as writing a
    // row), on to its end also once it has said stop; and the last step once
    // the file is complete. The library's result and the system's error
    // number of its end.
    std::pair<lxw_error, int> close(qint64 lastRow)
    {
        const auto closeHere = [wb = wb] {
            errno = 0;
            const lxw_error err = workbook_close(wb);
            return std::pair{err, errno};
        };
        if (!progress || lastRow == 0)
            return closeHere();
        std::future<std::pair<lxw_error, int>> closing;
        try {
            closing = std::async(std::launch::async, closeHere);
        } catch (const std::system_error&) {   // no thread to be had
            return closeHere();
        }
        const qint64 total = totalSteps(lastRow);
        const double expected = double(std::max<qint64>(kCompressSteps * rowsTime.elapsed(), kCompressTickMs));
        QElapsedTimer compressing;
        compressing.start();
        qint64 step = lastRow;
        while (closing.wait_for(std::chrono::milliseconds(kCompressTickMs)) != std::future_status::ready) {
            const qint64 estimate = lastRow + qint64(compressShare(double(compressing.elapsed()) / expected) * double(total - lastRow));
            // on by a step at least while there is room
            step = std::clamp(estimate, std::min(step + 1, total - 1), total - 1);
            if (!progress(step, total))
                cancelled = true;
        }
        const std::pair<lxw_error, int> closed = closing.get();
        if (!cancelled && failed == LXW_NO_ERROR && closed.first == LXW_NO_ERROR && !progress(total, total))
            cancelled = true;
        return closed;
    }

    // the steps of the progress: one a row written, and kCompressSteps a row
    // for the compressing of the file
    static qint64 totalSteps(qint64 lastRow) { return (1 + kCompressSteps) * lastRow; }

    // a cell's text in UTF-8, ended by a 0, in the one buffer of every cell
    // (valid until the next call)
    const char* utf8(const QString& text)
    {
        const qsizetype need = toUtf8.requiredSpace(text.size()) + 1;
        if (utf8Buffer.size() < need)
            utf8Buffer.resize(std::max(need, 2 * utf8Buffer.size()));
        char* end = toUtf8.appendToBuffer(utf8Buffer.data(), text);
        *end = '\0';
        return utf8Buffer.constData();
    }

    // why the workbook could not be written: nothing when the library failed
    // on the file and the system's reason says why, else the library's, at
    // its place
    QString reason() const
    {
        const bool onFile = failed == LXW_ERROR_CREATING_XLSX_FILE || failed == LXW_ERROR_CREATING_TMPFILE ||
                            failed == LXW_ERROR_READING_TMPFILE ||
                            (failed >= LXW_ERROR_ZIP_FILE_OPERATION && failed <= LXW_ERROR_ZIP_CLOSE);
        if (onFile && failedErrno != 0)
            return QString();
        switch (failed) {
        case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
            return failure + QStringLiteral("文字超过一个单元格最多能容纳的32767个字符");
        case LXW_ERROR_MEMORY_MALLOC_FAILED: return failure + QStringLiteral("内存不足");
        default: return failure + QString::fromUtf8(lxw_strerror(failed));
        }
    }

    void printSettings(lxw_worksheet* ws)
    {
        const PrintSettings& ps = sheet.printSettings();
        worksheet_set_paper(ws, 9);   // A4
        const bool landscape = printsLandscape(sheet);
        if (landscape)
            worksheet_set_landscape(ws);
        else
            worksheet_set_portrait(ws);
        worksheet_set_margins(ws, ps.leftMargin, ps.rightMargin, ps.topMargin, ps.bottomMargin);
        if (!ps.header.isEmpty()) {
            lxw_header_footer_options o{};
            o.margin = ps.headerMargin;
            check(worksheet_set_header_opt(ws, headerFooterText(ps.header).constData(), &o), [] { return QStringLiteral("页眉:"); });
        }
        if (!ps.footer.isEmpty()) {
            lxw_header_footer_options o{};
            o.margin = ps.footerMargin;
            check(worksheet_set_footer_opt(ws, headerFooterText(ps.footer).constData(), &o), [] { return QStringLiteral("页脚:"); });
        }
        // as it prints: one page, or a wide sheet the page width wide as far
        // as it stays readable, at the least readable scale beyond that
        const double width = double(usedWidthTwips(sheet));
        const double bodyWidth = a4BodyWidthTwips(ps, landscape);
        if (ps.fitToPage)
            worksheet_fit_to_pages(ws, 1, 1);
        else if (width * kMinPrintScale <= bodyWidth && width > bodyWidth)
            worksheet_fit_to_pages(ws, 1, 0);
        else if (width > bodyWidth)
            worksheet_set_print_scale(ws, quint16(std::lround(kMinPrintScale * 100)));
        if (ps.titleFirstRow > 0)
            check(worksheet_repeat_rows(ws, lxw_row_t(ps.titleFirstRow - 1), lxw_row_t(ps.titleLastRow - 1)),
                  [] { return QStringLiteral("标题行:"); });
        if (ps.titleFirstCol > 0)
            check(worksheet_repeat_columns(ws, lxw_col_t(ps.titleFirstCol - 1), lxw_col_t(ps.titleLastCol - 1)),
                  [] { return QStringLiteral("标题列:"); });
    }

    static constexpr int kCompressTickMs = 40;
    // compressing takes about twice as long as writing the rows
    static constexpr int kCompressSteps = 2;
    const ReportSheet& sheet;
    const Progress& progress;
    std::vector<lxw_format*> formats;
    lxw_workbook* wb = nullptr;
    QStringEncoder toUtf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QByteArray utf8Buffer;
    QString failure;
    lxw_error failed = LXW_NO_ERROR;
    int failedErrno = 0;
    bool cancelled = false;
    QElapsedTimer rowsTime;
};

} // namespace

Outcome writeXlsx(const ReportSheet& sheet, const QString& path, QString* error, const Progress& progress)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return Outcome::Failed;
    };
    const QFileInfo target(path);
    if (target.isDir())
        return fail(QStringLiteral("无法保存到文件夹") + QDir::toNativeSeparators(path));
    SiblingTempFile temp(path);
    if (!temp.create())
        return fail(writeFailure(path, temp.errorNumber()));
    Writer w(sheet, progress);
    if (!w.write(temp.path()))
        return w.cancelled && w.failed == LXW_NO_ERROR ? Outcome::Cancelled : fail(writeFailure(path, w.failedErrno, w.reason()));
    // the finished file replaces the target in one step
    if (!temp.commit())
        return fail(writeFailure(path, temp.errorNumber()));
    return Outcome::Done;
}

} // namespace Report
