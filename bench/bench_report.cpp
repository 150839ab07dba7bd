// The report sheet on a large list: copying a 100,000-row, 10-column grid
// into a sheet (ShowGridReport without the window) beside the bare cost of
// filling the sheet model with the same cells, and saving that sheet as .xlsx
// beside the bare cost of writing the same cells (texts as texts, numbers as
// numbers in their formats) with libxlsxwriter alone. Each reports the
// process's peak memory so far.
#include "ScreenGaps.h"

#include "common/GridModel.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheet.h"
#include "dialogs/ReportSheetProgress.h"
#include "dialogs/ReportSheetXlsx.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"
#include "dialogs/mdlPrint.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>
#include <xlsxwriter.h>

namespace {

constexpr int kRows = 100000;
const QString kTitle = QStringLiteral("资产登记");

double peakMegabytes()
{
    // The kernel keeps this as a high-water mark that never falls, so a benchmark's peak_MB also
    // covers whatever ran before it in the same process. Two benchmarks' peaks compare fairly only
    // when each runs in a process of its own.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

// a register grid: running number, eight data columns, hidden record ID
const GridModel& bigGrid()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. The benchmarks fetch the grid ahead of their loops, which keeps the cost of making it
    // out of the timings.
    static std::unique_ptr<GridModel> grid;
    if (!grid) {
        grid = std::make_unique<GridModel>();
        grid->setColumns({{QStringLiteral("资产编号"), 1500}, {QStringLiteral("资产名称"), 2000},
                          {QStringLiteral("规格型号"), 1500}, {QStringLiteral("购买时间"), 1200},
                          {QStringLiteral("购买数量"), 1000, GridModel::Kind::Number},
                          {QStringLiteral("购买单价"), 1000, GridModel::Kind::Money},
                          {QStringLiteral("购买金额"), 1200, GridModel::Kind::Money}, {QStringLiteral("备注"), 3000}});
        QList<GridModel::Row> rows;
        rows.reserve(kRows);
        // Each cell follows from i alone, so every process measures the same data. Row i = 12345
        // reads ZC0012345, 办公电脑26, 型号-8, 2024-10-26, quantity 7, price 2345.00, amount 7 * 2345 =
        // 16415.00, 第7批, with record ID 100000 - 12345 = 87655. Days stop at 28, so each date
        // exists in its month, and the largest possible amount, 9 * 4999, is far from overflowing
        // an int.
        for (int i = 0; i < kRows; ++i)
            rows.append({{QStringLiteral("ZC%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("办公电脑%1").arg(i % 97),
                          QStringLiteral("型号-%1").arg(i % 13), QStringLiteral("2024-%1-%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                          QString::number(i % 9 + 1), QStringLiteral("%1.00").arg(i % 5000),
                          QStringLiteral("%1.00").arg((i % 9 + 1) * (i % 5000)), QStringLiteral("第%1批").arg(i % 31)},
                         QString::number(kRows - i)});
        grid->load(std::move(rows));
    }
    return *grid;
}

const ReportSheet& bigSheet()
{
    // Made once from bigGrid() and shared by the two export benchmarks, which only read it. Both
    // set UnitName before they call this, since a sheet built once would not follow a later change
    // of the name.
    static std::unique_ptr<ReportSheet> sheet;
    if (!sheet) {
        sheet = std::make_unique<ReportSheet>();
        BuildGridReport(*sheet, GridSourceOf(bigGrid()), kTitle);
    }
    return *sheet;
}

void BM_GridReportBuild(benchmark::State& state)
{
    // Set in each benchmark rather than once, because a filter can select any one of them to run
    // alone.
    UnitName = QStringLiteral("某某科技有限公司");
    const GridReportSource source = GridSourceOf(bigGrid());
    for (auto _ : state) {
        auto sheet = std::make_unique<ReportSheet>();
        BuildGridReport(*sheet, source, kTitle);
        benchmark::DoNotOptimize(sheet->lastRow());
        // Freeing the sheet's cells is kept out of the build time; the pause has to come before
        // the reset, or the destructor would be timed too.
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_GridReportBuild)->Unit(benchmark::kMillisecond);

// the report window of the 100,000-row copy closed with 退出 after it was
// shown and saved: the time until the program is awake again (close_ms)
void BM_GridReportClose(benchmark::State& state)
{
    UnitName = QStringLiteral("某某科技有限公司");
    const GridReportSource source = GridSourceOf(bigGrid());
    // The directory outlives the loop, so each run writes over the same close.xlsx; the destructor
    // removes it with its contents.
    QTemporaryDir dir;
    double closing = 0;
    for (auto _ : state) {
        // Building, showing and saving the report are only preparation here and are left out of
        // the timed part.
        state.PauseTiming();
        auto* w = new frmReport2;
        BuildGridReport(w->F1Book1->sheet(), source, kTitle);
        w->show();
        QApplication::processEvents();
        Report::writeXlsx(w->F1Book1->sheet(), dir.filePath(QStringLiteral("close.xlsx")));
        state.ResumeTiming();
        // A clock of its own, because close_ms is the slowest of the runs while the benchmark's
        // own time is their mean.
        QElapsedTimer clock;
        clock.start();
        w->cmdExit->click();
        // Destroying the window with its sheet belongs to what is measured, and so do the events
        // still waiting afterwards: the program is awake again only once processEvents() returns.
        delete w;
        QApplication::processEvents();
        closing = std::max(closing, double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["close_ms"] = closing;
}
BENCHMARK(BM_GridReportClose)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// the cells of the grid as the report writes them: a number (with its format)
// where a numbers or money column shows one, else the text
struct BodyCell {
    QString text;
    double number = 0;
    // Null marks a text, and the writers choose between number and text by this pointer alone. It
    // points at a string literal, so copying a cell raises no question of ownership.
    const char* format = nullptr;   // "0" or "0.00" for a number
};
// Returns the cells row by row, so cell (r, c) has the index r * columns + c. Both bare benchmarks
// work out row and column from that index, so the order of the two loops here must not change.
std::vector<BodyCell> bodyCells(const GridModel& grid)
{
    std::vector<BodyCell> cells;
    cells.reserve(size_t(grid.rowCount()) * grid.columnCount());
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            BodyCell cell{grid.text(r, c)};
            if (grid.columnKind(c) != GridModel::Kind::Text) {
                cell.number = cell.text.toDouble();
                cell.format = grid.columnKind(c) == GridModel::Kind::Money ? "0.00" : "0";
            }
            cells.push_back(std::move(cell));
        }
    return cells;
}

// the floor of the build: the same title, header and body formats and the
// same cells, already parsed, written straight into a sheet
void BM_GridReportBareFill(benchmark::State& state)
{
    UnitName = QStringLiteral("某某科技有限公司");
    const GridModel& grid = bigGrid();
    const int cols = grid.columnCount();
    const std::vector<BodyCell> cells = bodyCells(grid);
    const QString song = QStringLiteral("宋体");
    using namespace Report;
    for (auto _ : state) {
        auto sheet = std::make_unique<ReportSheet>();
        // The title stands in row 1, the header in row 3 and the body starts in row 4, so 100,000
        // grid rows end at sheet row 100,003.
        const int last = grid.rowCount() + 3;
        // The wide range comes first: the header's patch below sets nothing but bold and relies on
        // this one for its border, font and alignment.
        sheet->formatRange({3, 1, last, cols}, FormatPatch().setAllBorders(LineStyle::Thin).setFont(song, 12).setAlignment(HAlign::Center, false, VAlign::Center));
        sheet->formatRange({1, 4, 1, 4}, FormatPatch().setFont(song, 20).setBold(true).setAlignment(HAlign::Center, false, VAlign::Center));
        sheet->formatRange({3, 1, 3, cols}, FormatPatch().setBold(true));
        sheet->setText(1, 4, UnitName + QLatin1Char(' ') + kTitle);
        for (int c = 0; c < cols; ++c) {
            sheet->setText(3, c + 1, grid.headerText(c));
            sheet->setColWidth(c + 1, 3 * grid.columnWidthTwips(c));
            // The first cols cells are the first grid row, so cells[c] gives the number format of
            // the whole column; bodyCells() picks the format by column kind only. This needs at
            // least one row in the grid.
            if (grid.columnKind(c) != GridModel::Kind::Text)
                sheet->formatRange({4, c + 1, last, c + 1}, FormatPatch().setNumberFormat(QString::fromLatin1(cells[size_t(c)].format)));
        }
        // Turns the flat index back into a sheet position counted from 1. With 10 columns, cell 25
        // is grid row 2, column 5, and lands in sheet row 4 + 2 = 6, column 1 + 5 = 6.
        for (size_t i = 0; i < cells.size(); ++i) {
            const int row = int(4 + i / size_t(cols));
            const int col = int(1 + i % size_t(cols));
            if (cells[i].format)
                sheet->setNumber(row, col, cells[i].number);
            else
                sheet->setText(row, col, cells[i].text);
        }
        benchmark::DoNotOptimize(sheet->lastRow());
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_GridReportBareFill)->Unit(benchmark::kMillisecond);

void BM_ReportSheetXlsx(benchmark::State& state)
{
    UnitName = QStringLiteral("某某科技有限公司");
    const ReportSheet& sheet = bigSheet();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    for (auto _ : state) {
        QString error;
        // A failed export marks the run as an error and must leave the loop at once, as the
        // benchmark library requires after SkipWithError.
        if (Report::writeXlsx(sheet, path, &error) != Report::Outcome::Done) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
    }
    // Each run overwrites the same path, so this is the size of the last file written.
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ReportSheetXlsx)->Unit(benchmark::kMillisecond);

// the same export as 导出Excel runs it, under its progress dialog: the time
// until the dialog shows (first_ms) and the longest the program sat still
// with nothing moving on screen (max_gap_ms; the benchmark fails at half a
// second)
void BM_ReportSheetXlsxShown(benchmark::State& state)
{
    UnitName = QStringLiteral("某某科技有限公司");
    const ReportSheet& sheet = bigSheet();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    ScreenGaps gaps;
    double largest = 0, first = 0;
    for (auto _ : state) {
        QString error;
        // Declared outside the inner block because it is read after the dialog is gone. The block
        // ends before gaps.stop(), so taking the dialog down is still watched for gaps.
        Report::Outcome outcome;
        gaps.start();
        {
            Report::ProgressDialog progress(nullptr, QStringLiteral("正在导出Excel文件..."));
            outcome = Report::writeXlsx(sheet, path, &error, progress.progress());
        }
        gaps.stop();
        if (outcome != Report::Outcome::Done) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        // Both figures keep the worst of the runs, so one long standstill is not averaged away.
        largest = std::max(largest, gaps.largestGapMs());
        first = std::max(first, gaps.firstMs());
    }
    state.counters["first_ms"] = first;
    ScreenGaps::report(state, largest);
}
BENCHMARK(BM_ReportSheetXlsxShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// the same cells, formats, widths and heights through libxlsxwriter directly
void BM_BareXlsx(benchmark::State& state)
{
    UnitName = QStringLiteral("某某科技有限公司");
    const GridModel& grid = bigGrid();
    const int cols = grid.columnCount();
    std::vector<std::string> header;
    std::vector<double> widths;
    for (int c = 0; c < cols; ++c) {
        header.push_back(grid.headerText(c).toStdString());
        // libxlsxwriter takes widths in characters, 256 of the sheet's units each: a grid column
        // of 1500 gives 4500 / 256, about 17.6 characters.
        widths.push_back(3.0 * grid.columnWidthTwips(c) / 256.0);
    }
    // the cells as the program writes them: numbers as numbers
    struct Cell {
        // UTF-8, as libxlsxwriter expects; converting here, ahead of the loop, leaves the
        // library's own work as the timed part.
        std::string text;
        double number = 0;
        int numberFormat = -1;   // 0: "0", 1: "0.00"; -1 = a text
    };
    std::vector<Cell> cells;
    // The second character tells the two formats apart: "0" ends there and gives 0, "0.00" has a
    // point there and gives 1. The result is the index into numberFormats below.
    for (const BodyCell& b : bodyCells(grid))
        cells.push_back({b.text.toStdString(), b.number, b.format ? (b.format[1] ? 1 : 0) : -1});
    const std::string title = (UnitName + QLatin1Char(' ') + kTitle).toStdString();
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath(QStringLiteral("bare.xlsx")).toStdString();

    for (auto _ : state) {
        lxw_workbook_options options{};
        // In this mode the library holds only the current row and flushes it when a later one
        // begins, so rows must be written in ascending order: title, header, then body.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        // Formats belong to their workbook and are freed with it, so they are made anew in each
        // run.
        auto songFormat = [wb](double size, bool bold, bool framed) {
            lxw_format* f = workbook_add_format(wb);
            format_set_font_name(f, "宋体");
            format_set_font_size(f, size);
            if (bold)
                format_set_bold(f);
            format_set_align(f, LXW_ALIGN_CENTER);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            if (framed)
                format_set_border(f, LXW_BORDER_THIN);
            return f;
        };
        lxw_format* titleFormat = songFormat(20, true, false);
        lxw_format* headerFormat = songFormat(12, true, true);
        lxw_format* bodyFormat = songFormat(12, false, true);
        // Cells refer to a shared format object, so each number format needs its own; setting it
        // on bodyFormat would change the text cells too.
        lxw_format* numberFormats[2] = {songFormat(12, false, true), songFormat(12, false, true)};
        format_set_num_format(numberFormats[0], "0");
        format_set_num_format(numberFormats[1], "0.00");
        worksheet_set_header(ws, "&C资产登记2024-05-06");
        for (int c = 0; c < cols; ++c) {
            lxw_row_col_options hidden{};
            hidden.hidden = widths[c] == 0 ? 1 : 0;
            worksheet_set_column_opt(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr, &hidden);
        }
        // Rows and columns count from 0 here: rows 0, 1 and 2 are the sheet's rows 1 to 3, and the
        // title's column 3 is the sheet's column 4.
        worksheet_set_row(ws, 0, 30, nullptr);
        worksheet_write_string(ws, 0, 3, title.c_str(), titleFormat);
        worksheet_set_row(ws, 1, 25, nullptr);
        worksheet_set_row(ws, 2, 35, nullptr);
        for (int c = 0; c < cols; ++c)
            worksheet_write_string(ws, 2, lxw_col_t(c), header[c].c_str(), headerFormat);
        for (size_t i = 0; i < cells.size(); ++i) {
            const lxw_row_t row = lxw_row_t(3 + i / size_t(cols));
            const lxw_col_t col = lxw_col_t(i % size_t(cols));
            // An empty text becomes a blank cell that carries only the format, so its frame is
            // still drawn.
            if (cells[i].numberFormat >= 0)
                worksheet_write_number(ws, row, col, cells[i].number, numberFormats[cells[i].numberFormat]);
            else if (cells[i].text.empty())
                worksheet_write_blank(ws, row, col, bodyFormat);
            else
                worksheet_write_string(ws, row, col, cells[i].text.c_str(), bodyFormat);
        }
        // Closing assembles and packs the .xlsx file, so it has to stay inside the timed loop. It
        // also frees the workbook, after which wb, ws and the formats must not be used.
        if (workbook_close(wb) != LXW_NO_ERROR) {
            state.SkipWithError("workbook_close failed");
            break;
        }
    }
    state.counters["file_MB"] = double(QFileInfo(QString::fromStdString(path)).size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_BareXlsx)->Unit(benchmark::kMillisecond);

} // namespace
