// The save of a window where a clerk types a record, run once per record. A
// press of its button runs the save; a press that arrives while the save runs
// (under a message it shows), or after the save committed while the window
// still shows what it saved, does nothing. Two presses of Enter or two clicks
// that reach the program together store one record and one log row; a window
// that closes after its save never saves again.
//
// Escape never throws a typed entry away in such a window: it closes an open
// calendar, list or completion (an inline completion's proposal is taken
// back, what was typed stays) and otherwise does nothing; 退出 is the way
// out.
#pragma once
#include <QObject>
#include <QStringList>
#include <functional>

class QAbstractButton;

class SaveOnce final : public QObject {
    Q_OBJECT
public:
    // true once its write has committed
    using Save = std::function<bool()>;
    // what the window shows that a save would store (the record, its mode,
    // its fields)
    using Shown = std::function<QStringList()>;

    // save runs on the button's presses. Without shown the window is done
    // once a save has committed (it closes); with it, a save runs again once
    // the window shows something else than right after the last save.
    SaveOnce(QAbstractButton* button, Save save, Shown shown = {});

    // the button's window from then on keeps its typed entries on Escape
    bool eventFilter(QObject* watched, QEvent* event) override;

    // the window is used again for another record: its save runs again
    void reset();
    // a save has committed (and the window shows what it saved)
    bool done() const;

private:
    void press();

    Save m_save;
    Shown m_shown;
    bool m_running = false;
    bool m_saved = false;
    QStringList m_after;   // what the window showed right after the save
};
