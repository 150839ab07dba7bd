/*
 * Cuts a sheet into pages and paints them on a printer or any other paper. Sheet sizes are in
 * twips (1440 an inch), paper sizes in device pixels, and margins in inches. printSheet begins the
 * painter and hands it to paintPages, which fixes the scale, asks paginate for the page bands and
 * paints each band with its header, footer and repeated titles. Progress is asked before each
 * page, and its answer decides the Outcome that travels back up. For a print to a file, printSheet
 * also swaps in a temporary name and commits it at the end.
 */
#include "ReportSheetPrinter.h"

#include "ReportSheetFile.h"
#include "ReportSheetRender.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace Report {

namespace {
// consecutive runs of rows or columns that fit into `room` twips, at least one each
QList<std::pair<int, int>> bands(int count, qint64 room, const std::function<qint64(int)>& size,
                                 const std::function<qint64(int)>& roomFrom)
{
    // The runs are greedy and leave no gaps: each starts right after the one before. The first row
    // or column of a run is taken without looking at its size, so one larger than the page gets a
    // run of its own and the loop always moves on, even when the room is zero or negative.
    QList<std::pair<int, int>> out;
    for (int start = 1; start <= count;) {
        const qint64 avail = roomFrom ? roomFrom(start) : room;
        qint64 used = 0;
        int end = start;
        while (end <= count && (end == start || used + size(end) <= avail))
            used += size(end++);
        out.append({start, end - 1});
        start = end;
    }
    return out;
}
} // namespace

qint64 usedWidthTwips(const ReportSheet& sheet)
{
    qint64 width = 0;
    for (int c = 1, last = sheet.lastCol(); c <= last; ++c)
        width += sheet.colWidthTwips(c);
    return width;
}

double a4BodyWidthTwips(const PrintSettings& ps, bool landscape)
{
    const QSizeF inches = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    // The margins are inches, so the subtraction comes before the change to twips. With side
    // margins of 0.5 each, a portrait page of 8.27 inches gives 7.27 * 1440, about 10469 twips; a
    // landscape one of 11.69 gives about 15394.
    return ((landscape ? inches.height() : inches.width()) - ps.leftMargin - ps.rightMargin) * 1440;
}

int widestColumnTwips(const ReportSheet& sheet) { return int(a4BodyWidthTwips(sheet.printSettings(), true)); }

bool printsLandscape(const ReportSheet& sheet)
{
    const PrintSettings& ps = sheet.printSettings();
    // The width is measured against the portrait body. With side margins of 0.5 inch, a sheet of
    // 11000 twips turns to landscape, but stays portrait under fitToPage, where printScale shrinks
    // it instead.
    return ps.landscape || (!ps.fitToPage && double(usedWidthTwips(sheet)) > a4BodyWidthTwips(ps, false));
}

double printScale(const PrintSettings& ps, double sheetWidth, double sheetHeight, double bodyWidth, double bodyHeight)
{
    // Starting at 1 means a small sheet is never enlarged. For a body 12000 wide, a sheet of 15000
    // gives 0.8; one of 24000 gives 0.5, which is raised to 0.7 and so runs over several pages.
    // With fitToPage that lower limit does not apply, and the height may shrink the sheet further.
    double scale = 1;
    if (sheetWidth > bodyWidth && sheetWidth > 0)
        scale = bodyWidth / sheetWidth;
    if (ps.fitToPage)
        return sheetHeight > 0 ? std::min(scale, bodyHeight / sheetHeight) : scale;
    return std::max(scale, kMinPrintScale);
}

QList<PageBand> paginate(const ReportSheet& sheet, qint64 bodyWidthTwips, qint64 bodyHeightTwips)
{
    const int rows = sheet.lastRow();
    const int cols = sheet.lastCol();
    if (rows == 0 || cols == 0)
        return {PageBand{{1, 1, 0, 0}, false}};
    const PrintSettings& ps = sheet.printSettings();
    // A first title row of 0, or one below the used rows, means no title rows; a last title row
    // beyond the sheet is cut back to its end.
    const bool haveTitles = ps.titleFirstRow > 0 && ps.titleFirstRow <= rows;
    const int titleLast = haveTitles ? std::min(ps.titleLastRow, rows) : 0;
    const SheetLayout layout(sheet, rows, cols);
    const qint64 titleHeight = haveTitles ? layout.rowTop(titleLast + 1) - layout.rowTop(ps.titleFirstRow) : 0;
    const int titleColLast = ps.titleFirstCol > 0 && ps.titleFirstCol <= cols ? std::min(ps.titleLastCol, cols) : 0;
    const qint64 titleWidth = titleColLast > 0 ? layout.colLeft(titleColLast + 1) - layout.colLeft(ps.titleFirstCol) : 0;
    // For a body of 10000 twips, title columns of 5000 are repeated and wider ones are not, so at
    // least half the width is left for the page's own columns.
    const bool haveTitleCols = titleColLast > 0 && titleWidth > 0 && 2 * titleWidth <= bodyWidthTwips;

    const auto colBands = bands(cols, bodyWidthTwips, [&](int c) { return layout.colWidth(c); },
                                [&](int start) { return bodyWidthTwips - (haveTitleCols && start > titleColLast ? titleWidth : 0); });
    // A page that starts inside or above the title rows has the full height; later ones lose the
    // title height. With rows of 300, a body of 3000 and row 1 as title, the first page takes rows
    // 1 to 10 and the second, with 2700 left, rows 11 to 19.
    const auto rowBands = bands(rows, bodyHeightTwips, [&](int r) { return layout.rowHeight(r); },
                                [&](int start) { return bodyHeightTwips - (haveTitles && start > titleLast ? titleHeight : 0); });
    QList<PageBand> pages;
    for (const auto& [c1, c2] : colBands)
        for (const auto& [r1, r2] : rowBands)
            pages.append(PageBand{{r1, c1, r2, c2}, haveTitles && r1 > titleLast, haveTitleCols && c1 > titleColLast});
    return pages;
}

void preparePrinter(const ReportSheet& sheet, QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(printsLandscape(sheet) ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
}

Outcome paintPages(const ReportSheet& sheet, QPainter& painter, QPrinter& printer, const Progress& progress)
{
    // work in paper coordinates, whether or not the printer is in full-page mode
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    painter.save();
    // Without full-page mode the painter's origin is the corner of the printable area. The shift
    // moves it to the paper's corner, from which the margins are measured.
    if (!printer.fullPage())
        painter.translate(paper.topLeft() - page.topLeft());
    const Outcome outcome =
        paintPages(sheet, painter, Paper{paper.size(), double(printer.resolution()), [&printer]() { printer.newPage(); }},
                   progress);
    painter.restore();
    return outcome;
}

Outcome paintPages(const ReportSheet& sheet, QPainter& painter, const Paper& paper, const Progress& progress)
{
    InstallSheetFonts();
    const PrintSettings& ps = sheet.printSettings();
    const double res = paper.resolution;
    const double scale = res / 1440.0;
    painter.save();
    const QRectF body(QPointF(ps.leftMargin * res, ps.topMargin * res),
                      QPointF(paper.size.width() - ps.rightMargin * res, paper.size.height() - ps.bottomMargin * res));
    // The layout also covers title rows and columns that lie beyond the used cells, and has at
    // least one column.
    const SheetLayout layout(sheet, std::max(sheet.lastRow(), ps.titleLastRow),
                             std::max({sheet.lastCol(), ps.titleLastCol, 1}));
    // Dividing by scale turns the body's pixels into twips for printScale; cellScale is then
    // pixels per sheet twip. At 600 pixels an inch scale is 0.4167, so a body 4200 pixels wide is
    // 10080 twips; with a print scale of 0.7 it holds 14400 twips of the sheet.
    const double cellScale = scale * printScale(ps, double(layout.width()), double(layout.height()), body.width() / scale,
                                                body.height() / scale);
    // rounded, not cut: a sheet shrunk to the page width must not lose its
    // last column to a fraction of a twip
    const QList<PageBand> pages = paginate(sheet, qRound64(body.width() / cellScale), qRound64(body.height() / cellScale));
    // Made with scale, not cellScale, so the header and footer keep their size when the cells
    // shrink.
    const QFont headerFont = fontFor(CellFormat{}, scale);
    Outcome outcome = Outcome::Done;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Asked before the new page is begun, so a stop does not leave a blank page behind.
        if (!goOn(progress, i, pages.size())) {
            outcome = Outcome::Cancelled;
            break;
        }
        // The first page is already open when the painter has begun; a new one is needed only from
        // the second on.
        if (i > 0 && paper.newPage)
            paper.newPage();
        const PageBand& band = pages[i];
        painter.setPen(Qt::black);
        painter.setFont(headerFont);
        if (!ps.header.isEmpty())
            painter.drawText(QRectF(body.left(), ps.headerMargin * res, body.width(), body.top() - ps.headerMargin * res),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, ps.header);
        if (!ps.footer.isEmpty())
            painter.drawText(QRectF(body.left(), body.bottom(), body.width(), paper.size.height() - ps.footerMargin * res - body.bottom()),
                             Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, ps.footer);
        // the title columns at the left, the page's own columns beside them
        double left = body.left();
        const int titleColLast = std::min(ps.titleLastCol, sheet.lastCol());
        if (band.titleCols)
            left += double(layout.colLeft(titleColLast + 1) - layout.colLeft(ps.titleFirstCol)) * cellScale;
        // Paints the rows across both column groups and returns the y just below them, which is
        // where the body rows start after the title rows.
        auto paintRows = [&](int firstRow, int lastRow, double top) {
            // a text running out of the title columns shows whole on the page of its own columns
            if (band.titleCols)
                paintCells(painter, sheet, layout, {firstRow, ps.titleFirstCol, lastRow, titleColLast}, QPointF(body.left(), top),
                           cellScale, false, Overflow::Omit);
            paintCells(painter, sheet, layout, {firstRow, band.cells.firstCol, lastRow, band.cells.lastCol}, QPointF(left, top),
                       cellScale, false, Overflow::Whole, body.right());
            return top + double(layout.rowTop(lastRow + 1) - layout.rowTop(firstRow)) * cellScale;
        };
        double top = body.top();
        if (band.titles)
            top = paintRows(ps.titleFirstRow, std::min(ps.titleLastRow, sheet.lastRow()), top);
        paintRows(band.cells.firstRow, band.cells.lastRow, top);
    }
    // the bar full once every page is painted (a stop said now comes too late)
    if (outcome == Outcome::Done)
        goOn(progress, pages.size(), pages.size());
    painter.restore();
    return outcome;
}

Outcome printSheet(const ReportSheet& sheet, QPrinter& printer, QString* error, const MorePages& morePages,
                   const Progress& progress)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return Outcome::Failed;
    };
    // a print to a file goes to a temporary file beside it, which takes the
    // file's place only when the print is complete
    const QString target = printer.outputFileName();
    std::optional<SiblingTempFile> temp;
    if (!target.isEmpty()) {
        temp.emplace(target);
        if (!temp->create())
            return fail(writeFailure(target, temp->errorNumber()));
        printer.setOutputFileName(temp->path());
    }
    // Declared after temp and before painter, so on every return the painter goes first, then the
    // printer gets its target name back, and last the uncommitted temporary file is removed.
    struct RestoreName {
        QPrinter& printer;
        const QString& target;
        ~RestoreName()
        {
            if (!target.isEmpty())
                printer.setOutputFileName(target);
        }
    } restore{printer, target};

    QPainter painter;
    if (!painter.begin(&printer))
        return fail(target.isEmpty() ? QStringLiteral("打印机无法开始打印") : writeFailure(target, errno));
    Outcome outcome = paintPages(sheet, painter, printer, progress);
    if (outcome == Outcome::Done && morePages)
        morePages(painter, printer);
    // Cleared so that an error number left by earlier calls is not given as the reason when end()
    // fails.
    errno = 0;
    if (!painter.end())
        return fail(target.isEmpty() ? QStringLiteral("打印未能完成") : writeFailure(target, errno));
    // The commit waits for painter.end(), which completes the file. A cancelled print skips it,
    // and temp deletes the partial file on return.
    if (temp && outcome == Outcome::Done && !temp->commit())
        return fail(writeFailure(target, temp->errorNumber()));
    return outcome;
}

} // namespace Report
