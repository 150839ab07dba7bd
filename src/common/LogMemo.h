// The memo of a log row that records a saved or deleted record: its tag
// ("【增加】", "【修改】", "【删除】") and then, for every logged field, a blank,
// the field's label without blanks, ":" and the field's text as shown:
//
//     LogMemo(kLogAdd, {{"姓    名", "张三"}, {"部门", "销售部"}})
//         == "【增加】 姓名:张三 部门:销售部"
#pragma once
#include <QList>
#include <QString>
#include <utility>

inline const QString kLogAdd = QStringLiteral("【增加】");
inline const QString kLogChange = QStringLiteral("【修改】");
inline const QString kLogDelete = QStringLiteral("【删除】");

// (label, text) in the order the memo lists them
using LogPairs = QList<std::pair<QString, QString>>;

QString LogMemo(const QString& tag, const LogPairs& pairs);
