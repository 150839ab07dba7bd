#include "FreeAside.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <deque>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// the time the rows kept aside are freed for between two events
constexpr qint64 kSliceNs = 4'000'000;
// the rows freed at a time within that slice
constexpr qsizetype kFreedPerPiece = 256;

// glibc keeps the small blocks freed (a short text, a list of a row's cells)
// in its fast bins as they are, and coalesces the lot at the next request of
// a kilobyte or more, whoever makes it (a painter opened for the status bar's
// text). A long collection freed in slices would so leave the slices cheap
// and millions of blocks for that one request, the program still for a tenth
// of a second or more at an event that has nothing to do with them. While
// collections wait the fast bins are off: each block freed is coalesced at
// once, within its slice; once nothing waits they are on again, at glibc's
// default limit (M_MXFAST, 64 * sizeof(size_t) / 4).
void keepFastBins(bool on)
{
#ifdef __GLIBC__
    mallopt(M_MXFAST, on ? 64 * int(sizeof(size_t)) / 4 : 0);
#else
    Q_UNUSED(on)
#endif
}

// what waits, oldest first, freed by a timer that runs while anything waits
class Aside : public QObject {
public:
    explicit Aside(QObject* parent) : QObject(parent)
    {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // a piece at a time until the slice's time is spent: a slice of a
            // wide list's rows (each a dozen texts or more) lasts no longer
            // than one of narrow rows
            QElapsedTimer spent;
            spent.start();
            do
                free(kFreedPerPiece);
            while (!m_waiting.empty() && spent.nsecsElapsed() < kSliceNs);
        });
    }

    void keep(qsizetype items, qsizetype rowsPerItem, std::function<void(qsizetype)> dropLast)
    {
        if (m_waiting.empty())
            keepFastBins(false);
        m_waiting.push_back({std::move(dropLast), items, rowsPerItem});
        m_rows += items * rowsPerItem;
        if (!m_timer.isActive())
            m_timer.start();
    }

    // each collection waiting gives its share of the rows, from its end:
    // the rows of a closed report and of the list it was copied from hold
    // the same texts, which are then still at hand when the second lets go
    void free(qsizetype rows)
    {
        if (m_waiting.empty())
            return;
        while (rows > 0 && !m_waiting.empty()) {
            const qsizetype share = std::max<qsizetype>(1, rows / qsizetype(m_waiting.size()));
            for (auto w = m_waiting.begin(); w != m_waiting.end();) {
                const qsizetype n = std::min(w->items, std::max<qsizetype>(1, share / w->rowsPerItem));
                w->dropLast(n);
                w->items -= n;
                m_rows -= n * w->rowsPerItem;
                rows -= n * w->rowsPerItem;
                w = w->items == 0 ? m_waiting.erase(w) : std::next(w);
            }
        }
        // the last collection freed
        if (m_waiting.empty()) {
            m_timer.stop();
            keepFastBins(true);
        }
    }

    qsizetype rows() const { return m_rows; }

private:
    struct Waiting {
        std::function<void(qsizetype)> dropLast;
        qsizetype items;
        qsizetype rowsPerItem;
    };
    std::deque<Waiting> m_waiting;
    qsizetype m_rows = 0;
    QTimer m_timer;
};

QPointer<Aside> g_aside;

} // namespace

qsizetype RowsWaitingToBeFreed() { return g_aside ? g_aside->rows() : 0; }

void FreeWaiting(qsizetype rows)
{
    if (g_aside && FreeAsideDetail::canKeep())
        g_aside->free(rows);
}

namespace FreeAsideDetail {

bool canKeep()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() && !QCoreApplication::closingDown();
}

void keep(qsizetype items, qsizetype rowsPerItem, std::function<void(qsizetype)> dropLast)
{
    // (the program's own thread: canKeep); what still waits when the program
    // ends goes with it
    if (!g_aside)
        g_aside = new Aside(QCoreApplication::instance());
    g_aside->keep(items, rowsPerItem, std::move(dropLast));
}

} // namespace FreeAsideDetail
