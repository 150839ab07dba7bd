#include "mdlPrint.h"

#include "ReportSheetView.h"
#include "common/GridModel.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "frmReport2.h"

#include <QHeaderView>
#include <QTableView>

GridReportSource GridSourceOf(const QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    GridReportSource s;
    s.rows = model ? model->rowCount() + 1 : 1;
    s.columns = model ? model->columnCount() : 0;
    const auto* gm = qobject_cast<const GridModel*>(model);
    s.text = [model, gm](int row, int column) {
        if (row == 0)
            return model->headerData(column, Qt::Horizontal).toString();
        if (gm)
            return gm->text(row - 1, column);
        return model->index(row - 1, column).data().toString();
    };
    s.widthTwips = [grid, gm](int column) {
        if (grid->isColumnHidden(column))
            return 0;
        // the grid's own width in twips while the column shows it
        const int pixels = grid->columnWidth(column);
        if (gm && TwipsToPixels(gm->columnWidthTwips(column)) == pixels)
            return gm->columnWidthTwips(column);
        return PixelsToTwips(pixels);
    };
    return s;
}

GridReportSource GridSourceOf(const GridModel& grid)
{
    GridReportSource s;
    s.rows = grid.rowCount() + 1;
    s.columns = grid.columnCount();
    s.text = [&grid](int row, int column) { return row == 0 ? grid.headerText(column) : grid.text(row - 1, column); };
    s.widthTwips = [&grid](int column) { return grid.columnWidthTwips(column); };
    return s;
}

void BuildGridReport(ReportSheet& sheet, const GridReportSource& grid, const QString& title)
{
    using namespace Report;
    const int R = grid.rows;
    const int C = grid.columns;
    const QString song = QStringLiteral("宋体");

    sheet.setPrintHeader(title + DateText(Today()));
    sheet.clearRange(1, 1, 1000, 100, ClearKind::All);
    sheet.repaint();

    // every cell of the header row and the body framed with thin lines
    if (C > 0) {
        sheet.setSelection(3, 1, R + 2, C);
        FormatPatch frame = sheet.getCellFormat();
        frame.setAllBorders(LineStyle::Thin);
        sheet.setCellFormat(frame);
    }

    sheet.setActiveCell(1, 4);
    sheet.setAlignment(HAlign::Center, false, VAlign::Center);
    sheet.setFont(song, 20);
    sheet.setFontBold(true);
    sheet.setText(UnitName + QLatin1Char(' ') + title);

    sheet.setRowHeight(1, 600);
    sheet.setRowHeight(2, 500);
    sheet.setRowHeight(3, 700);

    for (int i = 1; i <= C; ++i) {
        sheet.setActiveCell(3, i);
        sheet.setFont(song, 12);
        sheet.setAlignment(HAlign::Center, false, VAlign::Center);
        sheet.setFontBold(true);
        sheet.setText(grid.text(0, i - 1));
        sheet.setColWidth(i, 3 * grid.widthTwips(i - 1));
    }

    // the body is formatted as one range and then written cell by cell
    if (R > 1 && C > 0) {
        sheet.setSelection(4, 1, R + 2, C);
        sheet.setFont(song, 12);
        sheet.setAlignment(HAlign::Center, false, VAlign::Center);
        sheet.setFontBold(false);
        for (int r = 1; r < R; ++r)
            for (int i = 1; i <= C; ++i)
                sheet.setText(r + 3, i, grid.text(r, i - 1));
    }
}

static void showReport(const GridReportSource& grid, const QString& title)
{
    frmReport2 w;
    w.setWindowTitle(QStringLiteral("数据报表"));
    BuildGridReport(w.F1Book1->sheet(), grid, title);
    w.exec();
}

void ShowGridReport(const QTableView* grid, const QString& title) { showReport(GridSourceOf(grid), title); }

void ShowGridReport(const GridModel& grid, const QString& title) { showReport(GridSourceOf(grid), title); }
