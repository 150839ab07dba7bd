// Helpers over widgets that every window uses: filling list and combo boxes
// from a query, the comparison and number lists, editable combos, the item a
// clerk chooses in a list, and whether a window is open.
#pragma once
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>

class QAbstractItemView;
class QComboBox;
class QListWidget;
class QModelIndex;

// makes a combo editable, or not: what the clerk types stays as typed (no
// completion while typing, no item of another letter case put in its place
// when the box is left); choosing from the list, Up, Down, Alt+Down and F4
// work as in any combo. Every editable combo of the program is made so.
void SetComboEditable(QComboBox* box, bool editable = true);
// what besides a click chooses an item of a list: the keys selecting it
// (taking the focus, which puts the cursor on an item, chooses none), or any
// move of the current row (a grid whose row shows in boxes)
enum class ChosenBy { Selection, CurrentRow };
// runs chosen for the row of a list that a click lands on, the row already
// chosen included (a click on a group lists it again, a click on a grid's row
// shows it again), and for the row that the keys choose; a click that makes a
// row current runs it once. Call it once the list has its model.
void OnItemChosen(QAbstractItemView* list, const std::function<void(const QModelIndex&)>& chosen,
                  ChosenBy by = ChosenBy::Selection);

// one column of a query (values bound) into a box; failures are shown
void LoadListBox(const QString& sql, const QVariantList& params, QListWidget* box, const QString& field);
// (no item is current: the first Down in the box takes the first item, and Up
// does nothing)
void LoadComboBox(const QString& sql, const QVariantList& params, QComboBox* box, const QString& field);
// a text the program shows in an editable combo (a stored value, or none),
// shown whole; the item that holds exactly this text is current (Down takes
// the next item, Up the one before), and a text that none holds leaves no
// item current, as in a combo just filled. Call it once the items are in.
void ShowComboText(QComboBox* box, const QString& text);
void LoadCompareOps(QComboBox* box);
void LoadNumberCombo(QComboBox* box, qint64 first, qint64 last);
// refuses a typed text that is not one of the items (caption + "不存在,请重新选择输入")
bool CheckComboText(QComboBox* box, const QString& caption);
// true when a top-level or child window of this exact object name is open
// (the main window itself is never counted)
bool FormIsLoaded(const QString& name);
