/*
 * Sets up the contract list window and its edit window from the same PactRegister().
 */
#include "frmPact.h"

#include "DocumentRegisters.h"

frmPact::frmPact(QWidget* parent) : RegisterListWindow(PactRegister(), parent)
{
    setObjectName(QStringLiteral("frmPact"));
}

RegisterEditWindow* frmPact::makeEditWindow() { return new frmPact1(this); }

frmPact1::frmPact1(QWidget* parent)
    : DocumentEditWindow(PactRegister(), {QStringLiteral("HT-"), QStringLiteral("Pact")}, parent)
{
    setObjectName(QStringLiteral("frmPact1"));
}

frmPact1* frmPact1::OpenRecord(qint64 id, int level, QWidget* parent)
{
    auto* w = new frmPact1(parent);
    w->ID = id;
    w->bAddMode = false;
    w->Level = level;
    // Runs last: ID, bAddMode and Level must already hold the given record and level when the form
    // loads.
    w->Form_Load();
    return w;
}
