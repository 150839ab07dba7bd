// Printing a report sheet through QPrinter: the sheet's used range is cut
// into pages (down, then across), the print header heads and the print footer
// ends every page, and the sheet's title rows are repeated at the top of
// every page that does not begin with them. A sheet set to fit the page (or
// the page width) is shrunk first.
#pragma once
#include "ReportSheet.h"

#include <QList>
#include <functional>

class QPainter;
class QPrinter;

namespace Report {

// the cells one page shows; titles = the sheet's title rows go on top of it
struct PageBand {
    CellRange cells;
    bool titles = false;
    bool operator==(const PageBand&) const = default;
};

// the pages of the sheet for a page body of the given size in twips (an
// empty sheet still gives one page, for its header)
QList<PageBand> paginate(const ReportSheet& sheet, qint64 bodyWidthTwips, qint64 bodyHeightTwips);

// sets the printer's orientation (and A4 paper) from the sheet; call it
// before the print dialog so the dialog shows them
void preparePrinter(const ReportSheet& sheet, QPrinter& printer);

// paints every page on a painter already begun on the printer; more pages (a
// chart) may follow with printer.newPage(). progress hears (pages done,
// pages) before each page; when it says stop, no further page is painted and
// the outcome is Cancelled.
Outcome paintPages(const ReportSheet& sheet, QPainter& painter, QPrinter& printer, const Progress& progress = {});

// what a report window prints after its sheet (a chart): it starts each of
// its pages with printer.newPage()
using MorePages = std::function<void(QPainter&, QPrinter&)>;

// prints the whole sheet, and then morePages, on the printer: Failed with the
// reason when the printer cannot start; Cancelled when progress stopped it
// (on a printer the pages painted until then are printed, morePages are not).
// A print to a file is written beside it and takes its place when complete:
// a cancelled or failed one leaves no file and any older one as it was.
Outcome printSheet(const ReportSheet& sheet, QPrinter& printer, QString* error = nullptr, const MorePages& morePages = {},
                   const Progress& progress = {});

} // namespace Report
