#include "FreeAside.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <deque>

namespace {

// the time the rows kept aside are freed for between two events
constexpr qint64 kSliceNs = 4'000'000;
// the rows freed at a time within that slice
constexpr qsizetype kFreedPerPiece = 256;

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
        if (m_waiting.empty())
            m_timer.stop();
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
