/*
 * Ties the company files' list and edit windows to DocumentRegister, numbering with the prefix
 * "WZ-" from the LastID column Document.
 */
#include "frmDocument.h"

#include "DocumentRegisters.h"

frmDocument::frmDocument(QWidget* parent) : RegisterListWindow(DocumentRegister(), parent)
{
    setObjectName(QStringLiteral("frmDocument"));
}

RegisterEditWindow* frmDocument::makeEditWindow() { return new frmDocument1(this); }

frmDocument1::frmDocument1(QWidget* parent)
    : DocumentEditWindow(DocumentRegister(), {QStringLiteral("WZ-"), QStringLiteral("Document")}, parent)
{
    setObjectName(QStringLiteral("frmDocument1"));
}
