/*
 * Shows a register's errors through the common Ui::errorMsg, or builds the message text itself
 * when the description sets an errorJoin.
 */
#include "RegisterErrors.h"

#include "common/UiSeam.h"

namespace RegisterUi {

void errorMsg(const Register::Description& d, const QString& procedure, const QString& description, QWidget* parent)
{
    if (d.errorJoin.isEmpty()) {
        Ui::errorMsg(procedure, description, parent);
        return;
    }
    Ui::msg(procedure + d.errorJoin + description, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), parent);
}

void errorMsg(const Register::Description& d, const QString& procedure, const std::exception& e, QWidget* parent)
{
    // Only a register's own join needs the exception as text here; Ui::errorMsg takes it whole.
    if (d.errorJoin.isEmpty())
        Ui::errorMsg(procedure, e, parent);
    else
        errorMsg(d, procedure, Ui::errorDescription(e), parent);
}

} // namespace RegisterUi
