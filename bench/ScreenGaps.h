// The pauses of long work as the user sees them. From start() the event loop
// is looked at every few milliseconds; a moment counts when it is served
// while something moves on screen: a progress dialog appears or its bar moves
// on, or a watched widget has been drawn (a report window shown, a sheet on
// the page it is shown on: its first showing, laid out and painted, is part
// of the work). The largest gap is the longest time between two such moments
// (start() and stop() count as moments), i.e. the longest the program sat
// still with nothing moving.
#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>

class QWidget;

class ScreenGaps : public QObject {
public:
    // a widget drawn counts as a moment when `watched` says so
    explicit ScreenGaps(std::function<bool(QWidget*)> watched = {});
    ~ScreenGaps() override;
    void start();
    // something moved now (a click that closes a window, the work's end)
    void moment();
    void stop();
    double largestGapMs() const { return m_largest; }
    // when the largest gap began, from start()
    double largestGapAtMs() const { return m_largestAt; }
    // the time from start() to the first moment after it
    double firstMs() const { return m_first; }
    // whether a watched widget has been drawn since start(), the painting
    // done (true from the first look after it)
    bool drawn() const { return m_drawnSeen; }

    // the longest still pause that long work may have
    static constexpr double kLimitMs = 300;
    // the largest gap of every run so far in the counter "max_gap_ms"; the
    // benchmark fails when it reaches kLimitMs
    static void report(benchmark::State& state, double largestMs);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void look();

    std::function<bool(QWidget*)> m_watched;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_largest = 0;
    double m_largestAt = 0;
    double m_first = -1;
    QHash<QWidget*, int> m_seen;   // visible progress dialogs: their bar's value
    bool m_drawing = false;        // a watched widget has had a paint event since the last look
    bool m_drawnSeen = false;
};
