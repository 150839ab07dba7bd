// The memo of the log row of a save in the master-data editor: a tag that
// tells an addition from a change, then every logged field as its label's
// caption (blanks removed) ":" and the field's text as shown, and the pairs
// read from a page's labels and fields.
#pragma once
#include "common/LogMemo.h"

#include <QString>
#include <utility>

class QLabel;
class QWidget;

// "【增加】" or "【修改】", then " " caption ":" text for every pair
QString EditorLogText(bool add, const LogPairs& pairs);

// the text a field shows: a line or text box's text, a combo box's shown
// text, a date box's date in the short date form ("" for other widgets)
QString LogFieldText(const QWidget* field);
// (caption, text) of a label and its field, as EditorLogText takes them
std::pair<QString, QString> LogPairOf(const QLabel* label, const QWidget* field);

// the module of the department and employee log rows
inline const QString kPeopleLogModule = QStringLiteral("员工管理");
