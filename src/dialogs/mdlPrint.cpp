#include "mdlPrint.h"

#include "ReportSheetBuild.h"
#include "ReportSheetPrinter.h"
#include "ReportSheetProgress.h"
#include "ReportSheetView.h"
#include "common/GridModel.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "frmReport2.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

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
    if (gm)
        s.kind = [gm](int column) { return gm->columnKind(column); };
    return s;
}

GridReportSource GridSourceOf(const GridModel& grid)
{
    GridReportSource s;
    s.rows = grid.rowCount() + 1;
    s.columns = grid.columnCount();
    s.text = [&grid](int row, int column) { return row == 0 ? grid.headerText(column) : grid.text(row - 1, column); };
    s.widthTwips = [&grid](int column) { return grid.columnWidthTwips(column); };
    s.kind = [&grid](int column) { return grid.columnKind(column); };
    return s;
}

namespace {

// the number format of a column of numbers or money
QString columnFormat(GridModel::Kind kind) { return kind == GridModel::Kind::Money ? QStringLiteral("0.00") : QStringLiteral("0"); }

// the format "0" or "0." with this many zeros
QString decimalsFormat(int decimals) { return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0')); }

// the number a cell of a numbers or money column shows, with a format that
// shows it the same ("0.00", "0000"), when the text is a number whole, as the
// 合计 row counts it; any other text ("", "合计", "3 台") stays a text, which
// the 合计 row counts by its leading number
std::optional<std::pair<double, QString>> numberOf(const QString& text)
{
    int decimals = 0;
    // texts of plain digits, nearly all of them, without formatting them back
    if (const auto plain = Report::plainNumber(text, &decimals))
        return std::pair{*plain, decimalsFormat(decimals)};
    if (const auto number = Report::numberOfText(text))
        return std::pair{number->value, number->format};
    return std::nullopt;
}

// the widest a column grows to show its values on one line: twenty
// characters of 宋体 12; a longer value wraps in it, its row growing
constexpr int kMaxFittedColTwips = 20 * 240;

} // namespace

bool BuildGridReport(ReportSheet& sheet, const GridReportSource& grid, const QString& title, const Report::Progress& progress)
{
    using namespace Report;
    if (!GridReportFits(grid))
        throw std::out_of_range(QStringLiteral("列表的%1行超出报表能容纳的%2行").arg(grid.rows - 1).arg(kMaxGridReportRows).toStdString());
    const int R = grid.rows;
    const int C = grid.columns;
    const QString song = QStringLiteral("宋体");

    sheet.setPrintHeader(title + DateText(Today()));
    sheet.clearRange(1, 1, 1000, 100, ClearKind::All);
    sheet.repaint();

    // every cell of the header row and the body framed with thin lines (the
    // body's frame goes on with its font below, in one pass over its cells)
    FormatPatch frame = sheet.getCellFormat();
    frame.setAllBorders(LineStyle::Thin);
    if (C > 0) {
        sheet.setSelection(3, 1, 3, C);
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
        sheet.setAlignment(HAlign::Center, true, VAlign::Center);
        sheet.setFontBold(true);
        sheet.setText(grid.text(0, i - 1));
        sheet.setColWidth(i, 3 * grid.widthTwips(i - 1));
    }
    // the first two shown columns (the running number and the record's key)
    // are repeated on every page a list too wide for the paper is cut across onto
    sheet.setPrintTitleColumns(0, 0);
    for (int i = 1, shown = 0; i <= C && shown < 2; ++i)
        if (sheet.colWidthTwips(i) > 0 && ++shown == 2)
            sheet.setPrintTitleColumns(1, i);
    // every column as wide as its values on one line, and wider where a word
    // of theirs needs it, up to the page's width
    const std::vector<ColumnFit> fits(size_t(std::max(C, 0)), ColumnFit{kMaxFittedColTwips, widestColumnTwips(sheet)});
    SheetBuild build(sheet, fits, 3, 4, std::max(R - 1, 0), progress);
    if (R <= 1 || C <= 0)
        return build.finish();

    // the body is written a slice of rows at a time, formatted as one range
    // (a column of numbers or money with its format) before its cells are
    // written
    const FormatPatch body = frame.setFont(song, 12).setAlignment(HAlign::Center, true, VAlign::Center).setBold(false);
    std::vector<GridModel::Kind> kinds(size_t(C), GridModel::Kind::Text);
    for (int i = 1; i <= C; ++i)
        if (grid.kind)
            kinds[i - 1] = grid.kind(i - 1);
    for (int r = 1; r < R; ++r) {
        if (r == 1 || (r - 1) % kRowsPerStep == 0) {
            const int last = std::min(R - 1, r + kRowsPerStep - 1);
            sheet.formatRange({r + 3, 1, last + 3, C}, body);
            for (int i = 1; i <= C; ++i)
                if (kinds[i - 1] != GridModel::Kind::Text)
                    sheet.formatRange({r + 3, i, last + 3, i}, FormatPatch().setNumberFormat(columnFormat(kinds[i - 1])));
        }
        for (int i = 1; i <= C; ++i) {
            const QString text = grid.text(r, i - 1);
            const GridModel::Kind kind = kinds[i - 1];
            const auto number = kind == GridModel::Kind::Text ? std::nullopt : numberOf(text);
            if (!number) {
                sheet.setText(r + 3, i, text);
                continue;
            }
            if (number->second != columnFormat(kind))
                sheet.formatRange({r + 3, i, r + 3, i}, FormatPatch().setNumberFormat(number->second));
            sheet.setNumber(r + 3, i, number->first);
        }
        if (!build.rowWritten())
            return false;
    }
    return build.finish();
}

namespace {

// rows of a grid read before it is copied, on the copy's progress bar
struct RowReading {
    qint64 rows = 0;   // the steps of the reading (none: nothing to read)
    std::function<bool(const Report::Progress&)> read;   // false when stopped
    std::function<void(const std::exception&)> failed;
    // the grid's rows once read, the header row included (rows gone
    // meanwhile are left out)
    std::function<int()> rowsRead;
};
// a reading of this many rows shows its progress at once: its statement may
// run a while before the first row
constexpr qint64 kRowsShownAtOnce = 10000;

void showReport(const GridReportSource& grid, const QString& title, QWidget* parent, const RowReading& reading = {})
{
    if (!GridReportFits(grid)) {
        Ui::msg(QStringLiteral("列表共有%1行,超过报表最多能容纳的%2行,不能生成报表").arg(grid.rows - 1).arg(kMaxGridReportRows),
                Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), parent);
        return;
    }
    frmReport2 w;
    w.setWindowTitle(QStringLiteral("数据报表"));
    std::exception_ptr readError;
    try {
        // the clerk waits on the report: the bar shows once it has run a
        // tenth of a second, a second report of rows already read included
        Report::ProgressDialog progress(parent, QStringLiteral("正在生成报表..."), true);
        // one bar: what closed windows left freed before the rows are read,
        // the reading, then the copy's two steps a row
        const Report::Stages bar(progress.progress(), {Report::freeingSteps(), reading.rows, 2 * qint64(grid.rows - 1)});
        if (reading.rows >= kRowsShownAtOnce)
            progress.showNow();
        if (!Report::freeWaiting(bar.part(0)))
            return;
        if (reading.rows > 0) {
            try {
                if (!reading.read(bar.part(1)))
                    return;
            } catch (const std::exception&) {
                readError = std::current_exception();
            }
        }
        GridReportSource read = grid;
        if (reading.rowsRead)
            read.rows = reading.rowsRead();
        if (!readError && !BuildGridReport(w.F1Book1->sheet(), read, title, bar.part(2)))
            return;
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("ShowGridReport"), QString::fromLocal8Bit(e.what()), parent);
        return;
    }
    if (readError) {
        // told once the progress dialog has gone
        try {
            std::rethrow_exception(readError);
        } catch (const std::exception& e) {
            reading.failed(e);
        }
        return;
    }
    w.exec();
}

} // namespace

void ShowGridReport(const QTableView* grid, const QString& title)
{
    showReport(GridSourceOf(grid), title, grid->window());
}

void ShowGridReport(const GridModel& grid, const QString& title) { showReport(GridSourceOf(grid), title, nullptr); }

void ShowGridReport(GridModel& grid, const QString& title, const std::function<void(const std::exception&)>& readFailed)
{
    RowReading reading;
    if (grid.hasUnreadRows()) {
        reading.rows = grid.recordCount();
        reading.read = [&grid](const Report::Progress& progress) { return grid.readAllRows(progress); };
        reading.failed = readFailed;
        reading.rowsRead = [&grid] { return grid.rowCount() + 1; };
    }
    showReport(GridSourceOf(grid), title, nullptr, reading);
}
