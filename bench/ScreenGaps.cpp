/*
 * Measures how long the screen stays still during work on the GUI thread. A 2 ms timer calls
 * look(), which compares progress dialogs with the previous look and picks up the paint flag left
 * by eventFilter(); any change becomes a moment(). While the thread is blocked the timer is not
 * served, so the gap simply grows until the next moment.
 */
#include "ScreenGaps.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QWidget>
#include <algorithm>
#include <string>

// Without a predicate no filter is installed, so only progress dialogs count and drawn() stays
// false.
ScreenGaps::ScreenGaps(std::function<bool(QWidget*)> watched) : m_watched(std::move(watched))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(2);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    if (m_watched)
        qApp->installEventFilter(this);
}

ScreenGaps::~ScreenGaps()
{
    if (m_watched)
        qApp->removeEventFilter(this);
}

// Sees every event of the application, hence the cheap type test first. Paints outside start() and
// stop() are ignored, and returning false lets the event through.
bool ScreenGaps::eventFilter(QObject* object, QEvent* event)
{
    // seen before it is handled: the painting is done by the next look
    if (event->type() == QEvent::Paint && m_timer.isActive() && object->isWidgetType() &&
        m_watched(static_cast<QWidget*>(object)))
        m_drawing = true;
    return false;
}

void ScreenGaps::start()
{
    // With the memory empty, a dialog already open counts as new at the first look.
    m_seen.clear();
    m_drawing = false;
    m_drawnSeen = false;
    m_largest = 0;
    m_largestAt = 0;
    m_first = -1;
    m_clock.start();
    m_last = m_clock.nsecsElapsed();
    m_timer.start();
}

void ScreenGaps::moment()
{
    const qint64 now = m_clock.nsecsElapsed();
    const double gap = double(now - m_last) / 1e6;
    // Moments at 0, 40 and 350 ms give a largest gap of 310 beginning at 40; an equal later gap
    // does not replace it.
    if (gap > m_largest) {
        m_largest = gap;
        m_largestAt = double(m_last) / 1e6;
    }
    if (m_first < 0)
        m_first = double(now) / 1e6;
    m_last = now;
}

void ScreenGaps::stop()
{
    // Closes the last gap, so stillness at the end is counted too.
    moment();
    m_timer.stop();
}

void ScreenGaps::look()
{
    bool moved = m_drawing;
    m_drawnSeen = m_drawnSeen || m_drawing;
    m_drawing = false;
    QHash<QWidget*, int> seen;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto* d = qobject_cast<QProgressDialog*>(w)) {
            seen.insert(w, d->value());
            // An unknown dialog compares as -1, so one appearing at 0 counts as movement.
            moved = moved || m_seen.value(w, -1) != d->value();
        }
    }
    m_seen = std::move(seen);
    if (moved)
        moment();
}

void ScreenGaps::report(benchmark::State& state, double largestMs)
{
    state.counters["max_gap_ms"] = largestMs;
    if (largestMs < kLimitMs)
        return;
    // an erring benchmark shows no counters: they go into its message
    std::string counters;
    for (const auto& [name, counter] : state.counters)
        counters += " " + name + "=" + std::to_string(int(counter.value));
    state.SkipWithError(("the program sat still for " + std::to_string(int(largestMs)) + " ms;" + counters).c_str());
}
