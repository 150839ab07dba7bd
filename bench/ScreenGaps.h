// The pauses of long work as the user sees them. From start() the event loop
// is looked at every few milliseconds; a moment counts when it is served
// while something moves on screen: a progress dialog appears or its bar moves
// on, or a watched window appears. The largest gap is the longest time
// between two such moments (start() and stop() count as moments), i.e. the
// longest the program sat still with nothing moving.
#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>

class QWidget;

class ScreenGaps {
public:
    // a window appearing counts as a moment when `watched` says so
    explicit ScreenGaps(std::function<bool(QWidget*)> watched = {});
    void start();
    // something moved now (a click that closes a window, the work's end)
    void moment();
    void stop();
    double largestGapMs() const { return m_largest; }
    // when the largest gap began, from start()
    double largestGapAtMs() const { return m_largestAt; }
    // the time from start() to the first moment after it
    double firstMs() const { return m_first; }

    // the longest still pause that long work may have
    static constexpr double kLimitMs = 500;
    // the largest gap of every run so far in the counter "max_gap_ms"; the
    // benchmark fails when it reaches kLimitMs
    static void report(benchmark::State& state, double largestMs);

private:
    void look();

    std::function<bool(QWidget*)> m_watched;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_largest = 0;
    double m_largestAt = 0;
    double m_first = -1;
    QHash<QWidget*, int> m_seen;   // visible dialogs and windows: their bar's value (0 for a window)
};
