#include "ReportSheetProgress.h"

#include <QProgressDialog>
#include <algorithm>
#include <climits>

namespace Report {

namespace {
int g_showAfterMs = ProgressDialog::kShowAfterMs;
}

void ProgressDialog::setShowAfterMs(int ms) { g_showAfterMs = ms; }

ProgressDialog::ProgressDialog(QWidget* parent, const QString& label)
    : m_dialog(std::make_unique<QProgressDialog>(label, QStringLiteral("取消"), 0, 1, parent))
{
    m_dialog->setWindowTitle(QStringLiteral("提示"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(g_showAfterMs);
    // the dialog stays until the work returns, whatever the last step says
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);   // starts the clock of minimumDuration
}

ProgressDialog::~ProgressDialog() = default;

Progress ProgressDialog::progress()
{
    QProgressDialog* d = m_dialog.get();
    return [d](qint64 done, qint64 total) {
        // once cancelled the bar is left alone: moving it would show the dialog again
        if (d->wasCanceled())
            return false;
        const int max = int(std::clamp<qint64>(total, 1, INT_MAX));
        if (d->maximum() != max)
            d->setMaximum(max);
        d->setValue(int(std::clamp<qint64>(done, 0, max)));
        return !d->wasCanceled();
    };
}

bool ProgressDialog::cancelled() const { return m_dialog->wasCanceled(); }

} // namespace Report
