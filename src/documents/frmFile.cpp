/*
 * Ties the dispatches' windows to FileRegister, numbering with "XZ-" from the LastID column Files,
 * and prints the current record through FileSheet instead of the grid.
 */
#include "frmFile.h"

#include "DocumentRegisters.h"
#include "RecordSheet.h"

frmFile::frmFile(QWidget* parent) : RegisterListWindow(FileRegister(), parent)
{
    setObjectName(QStringLiteral("frmFile"));
}

RegisterEditWindow* frmFile::makeEditWindow() { return new frmFile1(this); }

void frmFile::cmdExcel_Click() { ShowRecordSheet(currentRecord(), &FileSheet, this); }

frmFile1::frmFile1(QWidget* parent)
    : DocumentEditWindow(FileRegister(), {QStringLiteral("XZ-"), QStringLiteral("Files")}, parent)
{
    setObjectName(QStringLiteral("frmFile1"));
}
