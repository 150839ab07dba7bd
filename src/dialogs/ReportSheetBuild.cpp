#include "ReportSheetBuild.h"

#include "common/FreeAside.h"

#include <QtGlobal>
#include <algorithm>

namespace Report {

namespace {
// the rows freed in the time a row is read, written or measured (about
// eight of a closed report's and its list's)
constexpr qint64 kFreedPerStep = 8;
} // namespace

qint64 freeingSteps() { return RowsWaitingToBeFreed() / kFreedPerStep; }

bool freeWaiting(const Progress& progress)
{
    const qint64 waiting = RowsWaitingToBeFreed();
    while (RowsWaitingToBeFreed() > 0) {
        FreeWaiting(kFreedPerSlice);
        if (!goOn(progress, waiting - RowsWaitingToBeFreed(), waiting))
            return false;
    }
    return true;
}

SheetBuild::SheetBuild(ReportSheet& sheet, std::vector<ColumnFit> fits, int fitFrom, int bodyRow, qint64 rows,
                       const Progress& progress)
    : m_sheet(sheet), m_fits(std::move(fits)), m_bodyRow(bodyRow), m_rows(std::max<qint64>(rows, 0)),
      m_stages(progress, {freeingSteps(), m_rows, m_rows}), m_fitted(fitFrom - 1)
{
    // a stop said meanwhile stops the build at its first slice
    freeWaiting(m_stages.part(0));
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
    return goOn(m_stages.part(1), std::min(m_written, m_rows), m_rows);
}

bool SheetBuild::finish()
{
    Q_ASSERT(!m_finished);
    m_finished = true;
    sliceDone();
    return m_sheet.measureRows(1, m_sheet.lastRow(), m_stages.part(2));
}

} // namespace Report
