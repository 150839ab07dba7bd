// The start-up windows report every failure of their handlers in the trapped
// error form ("cmdOk_Click的错误为:..."), a database error with its own text.
#pragma once
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"

#include <exception>

inline void ReportException(const QString& procedure, const std::exception& e, QWidget* parent = nullptr)
{
    const auto* db = dynamic_cast<const DbError*>(&e);
    Ui::errorMsg(procedure, db ? db->text : QString::fromUtf8(e.what()), parent);
}
