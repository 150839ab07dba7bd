/*
 * Lists the records of WebRegister() and supplies frmWeb1 as their edit window.
 */
#include "frmWeb.h"

#include "WebRegister.h"
#include "frmWeb1.h"

frmWeb::frmWeb(QWidget* parent) : RegisterListWindow(WebRegister(), parent)
{
    setObjectName(QStringLiteral("frmWeb"));
}

RegisterEditWindow* frmWeb::makeEditWindow() { return new frmWeb1(this); }
