// Printing a report sheet through QPrinter: the sheet's used range is cut
// into pages (down, then across), the print header heads and the print footer
// ends every page, the sheet's title rows are repeated at the top of every
// page that does not begin with them and its title columns at the left of
// every page that does not begin with them. A sheet set to fit the page is
// shrunk onto it. A sheet wider than a portrait page prints on landscape
// paper, shrunk to the page width as far as its text stays readable
// (kMinPrintScale); wider still, it is cut across pages at that scale.
#pragma once
#include "ReportSheet.h"

#include <QList>
#include <QSizeF>
#include <functional>

class QPainter;
class QPrinter;

namespace Report {

// the least scale a sheet wider than its page prints at: smaller, the texts
// of the reports (宋体 12, Arial 10) would print under 7 points
constexpr double kMinPrintScale = 0.7;

// the cells one page shows; titles = the sheet's title rows go on top of it,
// titleCols = its title columns go left of it
struct PageBand {
    CellRange cells;
    bool titles = false;
    bool titleCols = false;
    bool operator==(const PageBand&) const = default;
};

// the width in twips of the sheet's used columns
qint64 usedWidthTwips(const ReportSheet& sheet);
// the width in twips between the side margins of an A4 page
double a4BodyWidthTwips(const PrintSettings& ps, bool landscape);
// the widest a column is made to show a value whole: the body of a
// landscape A4 page between the sheet's margins
int widestColumnTwips(const ReportSheet& sheet);
// whether the sheet prints on landscape paper: when it says so, or when it is
// wider than a portrait page and not shrunk onto one page
bool printsLandscape(const ReportSheet& sheet);
// the scale (at most 1) at which a sheet of this size in twips prints on a
// page body of this size: shrunk onto one page when set so, else a sheet
// wider than the body shrunk to its width, but not below kMinPrintScale
double printScale(const PrintSettings& ps, double sheetWidth, double sheetHeight, double bodyWidth, double bodyHeight);

// the pages of the sheet for a page body of the given size in twips (an
// empty sheet still gives one page, for its header); title columns are
// repeated while they take at most half the body's width
QList<PageBand> paginate(const ReportSheet& sheet, qint64 bodyWidthTwips, qint64 bodyHeightTwips);

// sets the printer's orientation (printsLandscape) and A4 paper; call it
// before the print dialog so the dialog shows them
void preparePrinter(const ReportSheet& sheet, QPrinter& printer);

// the paper the pages are painted on: its size in device pixels, the
// device's pixels an inch, and what begins the next page
struct Paper {
    QSizeF size;
    double resolution = 1200;
    std::function<void()> newPage;
};

// paints every page on a painter already begun on the printer; more pages (a
// chart) may follow with printer.newPage(). progress hears (pages done,
// pages) before each page, and (pages, pages) after the last; when it says
// stop before a page, no further page is painted and the outcome is Cancelled.
Outcome paintPages(const ReportSheet& sheet, QPainter& painter, QPrinter& printer, const Progress& progress = {});
// the same on any paper, the painter in its coordinates
Outcome paintPages(const ReportSheet& sheet, QPainter& painter, const Paper& paper, const Progress& progress = {});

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
