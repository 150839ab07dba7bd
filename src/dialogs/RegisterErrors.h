// The error message of a register's windows: the procedure's name, the
// register's join ("的错误为:" unless it names its own) and the description,
// critical icon, title "提示".
#pragma once
#include "common/Register.h"

#include <QString>
#include <exception>

class QWidget;

namespace RegisterUi {
void errorMsg(const Register::Description& d, const QString& procedure, const QString& description,
              QWidget* parent = nullptr);
void errorMsg(const Register::Description& d, const QString& procedure, const std::exception& e,
              QWidget* parent = nullptr);
} // namespace RegisterUi
