// The build of a long report's sheet, one sequence for every report that
// writes many rows (the grid copy of 生成报表, the query reports), on one
// progress bar: the rows are written a slice of kRowsPerStep rows at a time,
// the columns widened for each slice's values as soon as it is written; once
// the last row and what comes below it (a totals row) are written, the
// columns are widened for those, and then every row of the sheet has its
// wrapped texts measured, so that the sheet shows, prints and saves without
// measuring them. Measuring is the build's last step: nothing widens a
// column after it, which would throw the rows' measured heights away.
//
//   Report::SheetBuild build(sheet, fits, 3, 4, rows, progress);
//   for (each record) { write row r; if (!build.rowWritten()) return false; }
//   write the totals row;
//   return build.finish();
//
// The bar has two steps for each row the report expects: one as it is
// written and widened for, one as it is measured. What closed sheets and
// lists and the report the sheet held before left to free is freed first, on
// the bar (freeWaiting).
#pragma once
#include "ReportSheet.h"
#include "ReportSheetProgress.h"

#include <functional>
#include <vector>

namespace Report {

// what closed sheets and lists left to free (FreeAside), freed before a build
// allocates its own, so that its rows take the memory in one piece and
// nothing is freed while it allocates: the steps it takes on a build's bar
// (a row freed is a small part of a row built), and the freeing, a slice at a
// time between two words to the bar; false when the bar said stop
qint64 freeingSteps();
bool freeWaiting(const Progress& progress);

class SheetBuild {
public:
    // fits: how columns 1, 2, ... widen (a column beyond them keeps its
    // width); the columns are widened for rows fitFrom on (a header row)
    // down to the sheet's last row; the body's rows start at bodyRow, and
    // `rows` of them are expected
    SheetBuild(ReportSheet& sheet, std::vector<ColumnFit> fits, int fitFrom, int bodyRow, qint64 rows,
               const Progress& progress);
    // what is done to each slice of rows once they are written, before the
    // columns are widened for them (their formats)
    void onSliceWritten(std::function<void(int firstRow, int lastRow)> written) { m_sliceWritten = std::move(written); }
    // one row more of the body is written; at the end of a slice the slice
    // is done and the bar moves. False when the bar says stop.
    bool rowWritten();
    qint64 rowsWritten() const { return m_written; }
    // the last slice done, the columns widened for the rows below the body,
    // then every row measured. False when the bar said stop.
    bool finish();

private:
    void sliceDone();

    ReportSheet& m_sheet;
    const std::vector<ColumnFit> m_fits;
    const int m_bodyRow;
    const qint64 m_rows;
    const Stages m_stages;   // freeing, writing, measuring
    std::function<void(int, int)> m_sliceWritten;
    qint64 m_written = 0;
    int m_fitted;   // the last row the columns are widened for
    bool m_finished = false;
};

} // namespace Report
