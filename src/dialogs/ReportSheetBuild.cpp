#include "ReportSheetBuild.h"

#include <QtGlobal>
#include <algorithm>

namespace Report {

namespace {
// the rows of a report cleared for the next that are freed between two
// words to the bar (a few milliseconds' work)
constexpr qsizetype kFreedPerWord = 4096;
} // namespace

SheetBuild::SheetBuild(ReportSheet& sheet, std::vector<ColumnFit> fits, int fitFrom, int bodyRow, qint64 rows,
                       const Progress& progress)
    : m_sheet(sheet), m_fits(std::move(fits)), m_bodyRow(bodyRow), m_rows(std::max<qint64>(rows, 0)),
      m_progress(progress), m_fitted(fitFrom - 1)
{
    // the report the sheet held before is freed first, on this thread and a
    // few thousand rows between two words to the bar: the new rows then take
    // the memory it leaves in one piece, and no thread frees beside the
    // build while it allocates
    while (m_sheet.clearedRows() > 0) {
        m_sheet.freeClearedRows(kFreedPerWord);
        goOn(m_progress, 0, 2 * m_rows);
    }
    m_sheet.reserveRows(int(std::min<qint64>(bodyRow + m_rows, kMaxRows)));
}

void SheetBuild::sliceDone()
{
    const int last = m_bodyRow + int(m_written) - 1;
    if (m_sliceWritten && last >= std::max(m_fitted + 1, m_bodyRow))
        m_sliceWritten(std::max(m_fitted + 1, m_bodyRow), last);
    const int first = m_fitted + 1;
    // the rows below the body once it is all written, only the body's before
    const int to = m_finished ? std::max(last, m_sheet.lastRow()) : last;
    if (to < first)
        return;
    for (size_t i = 0; i < m_fits.size(); ++i)
        m_sheet.fitColumn(int(i) + 1, first, to, m_fits[i]);
    m_fitted = to;
}

bool SheetBuild::rowWritten()
{
    Q_ASSERT(!m_finished);
    ++m_written;
    if (m_written % kRowsPerStep != 0)
        return true;
    sliceDone();
    return goOn(m_progress, std::min(m_written, m_rows), 2 * m_rows);
}

bool SheetBuild::finish()
{
    Q_ASSERT(!m_finished);
    m_finished = true;
    sliceDone();
    const qint64 rows = m_rows;
    const Progress measuring = [this, rows](qint64 done, qint64 total) {
        return goOn(m_progress, rows + (total > 0 ? done * rows / total : rows), 2 * rows);
    };
    return m_sheet.measureRows(1, m_sheet.lastRow(), measuring);
}

} // namespace Report
