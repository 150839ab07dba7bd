#include "ReportSheetProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QProgressDialog>
#include <algorithm>
#include <climits>

namespace Report {

namespace {
int g_showAfterMs = ProgressDialog::kShowAfterMs;

// Once its work has run its time the dialog shows itself, over whatever is
// up. A window that the work opened meanwhile (a message waiting for the
// clerk) would then stand under it, blocked by it: the dialog waits until
// that window has gone, and shows at the work's next step.
class Dialog : public QProgressDialog {
public:
    Dialog(const QString& label, const QString& cancel, int minimum, int maximum, QWidget* parent)
        : QProgressDialog(label, cancel, minimum, maximum, parent), m_under(QApplication::activeModalWidget())
    {
    }
    void showNow() { forceShow(); }
    void setVisible(bool visible) override
    {
        m_waiting = visible && windowOfTheWork();
        if (!m_waiting)
            QProgressDialog::setVisible(visible);
    }
    // shown, once it waited and the window of its work has gone
    void showIfWaited()
    {
        if (m_waiting && !windowOfTheWork())
            setVisible(true);
    }

private:
    bool windowOfTheWork() const
    {
        const QWidget* w = QApplication::activeModalWidget();
        return w && w != this && w != m_under && w->isVisible();
    }

    QPointer<QWidget> m_under;   // the modal window the work began under
    bool m_waiting = false;
};
} // namespace

void ProgressDialog::setShowAfterMs(int ms) { g_showAfterMs = ms; }

ProgressDialog::ProgressDialog(QWidget* parent, const QString& label, bool soon)
    : m_dialog(std::make_unique<Dialog>(label, QStringLiteral("取消"), 0, 1, parent))
{
    m_dialog->setWindowTitle(QStringLiteral("提示"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(soon ? std::min(g_showAfterMs, kShowSoonAfterMs) : g_showAfterMs);
    // the dialog stays until the work returns, whatever the last step says
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);   // starts the clock of minimumDuration
}

ProgressDialog::~ProgressDialog() = default;

Progress ProgressDialog::progress()
{
    return [this](qint64 done, qint64 total) {
        auto* d = static_cast<Dialog*>(m_dialog.get());
        d->showIfWaited();
        // once cancelled the bar is left alone: moving it would show the dialog
        // again; work that cannot stop at once goes on with the windows painted
        if (d->wasCanceled()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return false;
        }
        // the bar moves (and the program handles its events) a few dozen times
        // a second, however often the work tells it, and at the end
        if (m_moved.isValid() && !m_moved.hasExpired(kMoveMs) && done < total)
            return true;
        m_moved.start();
        const int max = int(std::clamp<qint64>(total, 1, INT_MAX));
        if (d->maximum() != max)
            d->setMaximum(max);
        d->setValue(int(std::clamp<qint64>(done, 0, max)));
        return !d->wasCanceled();
    };
}

bool ProgressDialog::cancelled() const { return m_dialog->wasCanceled(); }

void ProgressDialog::showNow()
{
    static_cast<Dialog*>(m_dialog.get())->showNow();
    QCoreApplication::processEvents();   // drawn before the work goes on
}

Stages::Stages(Progress whole, std::initializer_list<qint64> shares) : m_whole(std::move(whole))
{
    m_starts.push_back(0);
    for (qint64 share : shares)
        m_starts.push_back(m_total += std::max<qint64>(share, 0));
}

Progress Stages::part(int index) const
{
    if (!m_whole)
        return {};
    const qint64 start = m_starts[size_t(index)];
    const qint64 share = m_starts[size_t(index) + 1] - start;
    return [whole = m_whole, start, share, total = m_total](qint64 done, qint64 of) {
        // a part that counts nothing is done
        const double part = of > 0 ? double(std::clamp<qint64>(done, 0, of)) / double(of) : 1.0;
        return whole(start + qint64(part * double(share)), total);
    };
}

} // namespace Report
