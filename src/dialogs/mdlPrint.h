// ShowGridReport: any list grid as a printable report sheet.
#pragma once
#include <QString>
#include <functional>

class GridModel;
class QTableView;
class ReportSheet;

// What the copy reads of a list grid. Rows count from 0, row 0 being the
// header row; widths are in twips (0 for a hidden column).
struct GridReportSource {
    int rows = 0;      // the header row included
    int columns = 0;
    std::function<QString(int row, int column)> text;
    std::function<int(int column)> widthTwips;
};
// a list grid as the user sees it: its header, its rows, its column widths
GridReportSource GridSourceOf(const QTableView* grid);
// a grid model with its own widths
GridReportSource GridSourceOf(const GridModel& grid);

// Copies the grid into the sheet: print header = title + today's date; rows 1
// to 1000 and columns 1 to 100 cleared; the table ruled from row 3; the title
// line UnitName + " " + title in cell (1, 4), 宋体 20 bold, centred; rows 1 to
// 3 600, 500 and 700 twips high; the header row (row 3) and the body (row 4 on)
// in 宋体 12, centred, the header bold; each sheet column three times as wide
// as its grid column (grid twips taken as the sheet's width units), so a
// hidden grid column stays hidden. Texts are copied as the grid shows them.
void BuildGridReport(ReportSheet& sheet, const GridReportSource& grid, const QString& title);

// the 生成报表 of the list windows: the copy in a report sheet window with the
// caption "数据报表", shown modally; returns when the user closes it
void ShowGridReport(const QTableView* grid, const QString& title);
void ShowGridReport(const GridModel& grid, const QString& title);
