// ShowGridReport: any list grid as a printable report sheet.
#pragma once
#include "common/GridModel.h"
#include "dialogs/ReportSheet.h"

#include <QString>
#include <exception>
#include <functional>

class QTableView;
class QWidget;

// What the copy reads of a list grid. Rows count from 0, row 0 being the
// header row; widths are in twips (0 for a hidden column).
struct GridReportSource {
    int rows = 0;      // the header row included
    int columns = 0;
    std::function<QString(int row, int column)> text;
    std::function<int(int column)> widthTwips;
    // what a column holds; empty = text everywhere
    std::function<GridModel::Kind(int column)> kind;
};
// a list grid as the user sees it: its header, its rows, its column widths
// (and its columns' kinds when it shows a GridModel)
GridReportSource GridSourceOf(const QTableView* grid);
// a grid model with its own widths
GridReportSource GridSourceOf(const GridModel& grid);

// the most rows (the 合计 row included, the header row not) a grid report
// holds: the sheet's rows below the title lines and the header row
constexpr int kMaxGridReportRows = Report::kMaxRows - 3;
inline bool GridReportFits(const GridReportSource& grid) { return grid.rows - 1 <= kMaxGridReportRows; }

// Copies the grid into the sheet: print header = title + today's date; rows 1
// to 1000 and columns 1 to 100 cleared; the table ruled from row 3; the title
// line UnitName + " " + title in cell (1, 4), 宋体 20 bold, centred; rows 1 to
// 3 600, 500 and 700 twips high; the header row (row 3) and the body (row 4 on)
// in 宋体 12, centred and wrapped, the header bold; each sheet column three
// times as wide as its grid column (grid twips taken as the sheet's width
// units), so a hidden grid column stays hidden, and wider where its widest
// value needs it, up to twenty characters: a longer value wraps, its row
// growing, so no value is cut; a number or a code is never broken, its column
// as wide as it needs up to the page's width. The first two shown columns are the key
// columns repeated on every page a list too wide for the paper is cut across
// onto.
// Texts are copied as the grid shows them; in a column of numbers or money a
// text that is a number whole (as the 合计 row counts it) is written as that
// number in a format that shows it the same ("0.00", "0000"), so a
// spreadsheet's sum agrees with the 合计 row; a text with a unit ("3.5 km")
// stays a text. The copy is a Report::SheetBuild: the columns widen for each
// slice of rows as it is copied, and the rows' heights are then measured for
// their wrapped values, so that the sheet shows, prints and saves without
// measuring them. progress hears the rows copied and then the rows measured,
// every few hundred rows; false when it stopped the copy (the sheet is then
// half filled). A grid that does not fit (GridReportFits) throws
// std::out_of_range before anything is written.
bool BuildGridReport(ReportSheet& sheet, const GridReportSource& grid, const QString& title,
                     const Report::Progress& progress = {});

// the 生成报表 of the list windows: the copy in a report sheet window with the
// caption "数据报表", shown modally; returns when the user closes it. A grid
// too large for a sheet is refused with a message; a copy shows its progress
// once it has run a tenth of a second (ProgressDialog's soon), and 取消 there
// shows no window.
void ShowGridReport(const QTableView* grid, const QString& title);
void ShowGridReport(const GridModel& grid, const QString& title);
// the same for a grid whose rows are read as they are shown: its rows not read
// yet are read first (GridModel::readAllRows), under the progress dialog of
// the copy, shown at once for a long reading; 取消 there shows no window; a
// reading that fails is handed to `readFailed` and shows no window
void ShowGridReport(GridModel& grid, const QString& title, const std::function<void(const std::exception&)>& readFailed);
