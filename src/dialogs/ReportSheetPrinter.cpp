#include "ReportSheetPrinter.h"

#include "ReportSheetFile.h"
#include "ReportSheetRender.h"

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

QList<PageBand> paginate(const ReportSheet& sheet, qint64 bodyWidthTwips, qint64 bodyHeightTwips)
{
    const int rows = sheet.lastRow();
    const int cols = sheet.lastCol();
    if (rows == 0 || cols == 0)
        return {PageBand{{1, 1, 0, 0}, false}};
    const PrintSettings& ps = sheet.printSettings();
    const bool haveTitles = ps.titleFirstRow > 0 && ps.titleFirstRow <= rows;
    const int titleLast = haveTitles ? std::min(ps.titleLastRow, rows) : 0;
    const SheetLayout layout(sheet, rows, cols);
    const qint64 titleHeight = haveTitles ? layout.rowTop(titleLast + 1) - layout.rowTop(ps.titleFirstRow) : 0;

    const auto colBands = bands(cols, bodyWidthTwips, [&](int c) { return layout.colWidth(c); }, {});
    const auto rowBands = bands(rows, bodyHeightTwips, [&](int r) { return layout.rowHeight(r); },
                                [&](int start) { return bodyHeightTwips - (haveTitles && start > titleLast ? titleHeight : 0); });
    QList<PageBand> pages;
    for (const auto& [c1, c2] : colBands)
        for (const auto& [r1, r2] : rowBands)
            pages.append(PageBand{{r1, c1, r2, c2}, haveTitles && r1 > titleLast});
    return pages;
}

void preparePrinter(const ReportSheet& sheet, QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(sheet.printSettings().landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
}

Outcome paintPages(const ReportSheet& sheet, QPainter& painter, QPrinter& printer, const Progress& progress)
{
    InstallSheetFonts();
    const PrintSettings& ps = sheet.printSettings();
    const double res = printer.resolution();
    const double scale = res / 1440.0;
    // work in paper coordinates, whether or not the printer is in full-page mode
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    painter.save();
    if (!printer.fullPage())
        painter.translate(paper.topLeft() - page.topLeft());
    const QRectF body(QPointF(ps.leftMargin * res, ps.topMargin * res),
                      QPointF(paper.width() - ps.rightMargin * res, paper.height() - ps.bottomMargin * res));
    const SheetLayout layout(sheet, std::max(sheet.lastRow(), ps.titleLastRow), std::max(sheet.lastCol(), 1));
    // the cells' scale: shrunk so that the whole sheet fits one page, or its
    // columns the page width, when asked
    double cellScale = scale;
    if ((ps.fitToPage || ps.fitToWidth) && layout.width() > 0)
        cellScale *= std::min(1.0, body.width() / scale / double(layout.width()));
    if (ps.fitToPage && layout.height() > 0)
        cellScale = std::min(cellScale, body.height() / double(layout.height()));
    // rounded, not cut: a sheet shrunk to the page width must not lose its
    // last column to a fraction of a twip
    const QList<PageBand> pages = paginate(sheet, qRound64(body.width() / cellScale), qRound64(body.height() / cellScale));
    const QFont headerFont = fontFor(CellFormat{}, scale);
    Outcome outcome = Outcome::Done;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (!goOn(progress, i, pages.size())) {
            outcome = Outcome::Cancelled;
            break;
        }
        if (i > 0)
            printer.newPage();
        const PageBand& band = pages[i];
        painter.setPen(Qt::black);
        painter.setFont(headerFont);
        if (!ps.header.isEmpty())
            painter.drawText(QRectF(body.left(), ps.headerMargin * res, body.width(), body.top() - ps.headerMargin * res),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, ps.header);
        if (!ps.footer.isEmpty())
            painter.drawText(QRectF(body.left(), body.bottom(), body.width(), paper.height() - ps.footerMargin * res - body.bottom()),
                             Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, ps.footer);
        double top = body.top();
        if (band.titles) {
            const CellRange titles{ps.titleFirstRow, band.cells.firstCol, std::min(ps.titleLastRow, sheet.lastRow()), band.cells.lastCol};
            paintCells(painter, sheet, layout, titles, QPointF(body.left(), top), cellScale, false);
            top += double(layout.rowTop(titles.lastRow + 1) - layout.rowTop(titles.firstRow)) * cellScale;
        }
        paintCells(painter, sheet, layout, band.cells, QPointF(body.left(), top), cellScale, false);
    }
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
    errno = 0;
    if (!painter.end())
        return fail(target.isEmpty() ? QStringLiteral("打印未能完成") : writeFailure(target, errno));
    if (temp && outcome == Outcome::Done && !temp->commit())
        return fail(writeFailure(target, temp->errorNumber()));
    return outcome;
}

} // namespace Report
