// The memo of the log row of a department or employee save: a tag that
// tells an addition from a change, then every logged field as its label's
// caption (blanks removed) ":" and the field's text as shown.
#pragma once
#include <QList>
#include <QString>
#include <utility>


// (label caption, field text) in the order the memo lists them
using LogPairs = QList<std::pair<QString, QString>>;

// "【增加】" or "【修改】", then " " caption ":" text for every pair
QString PeopleLogText(bool add, const LogPairs& pairs);

// the module of the department and employee log rows
inline const QString kPeopleLogModule = QStringLiteral("员工管理");
