// Helpers over widgets that every window uses: filling list and combo boxes
// from a query, the comparison and number lists, and whether a window is open.
#pragma once
#include <QString>
#include <QVariantList>
#include <cstdint>

class QComboBox;
class QListWidget;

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
