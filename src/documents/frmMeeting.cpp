/*
 * Ties the meeting list window to its edit window, both set up from MeetingRegister(), and passes
 * the list's current record with MeetingSheet to ShowRecordSheet when cmdExcel_Click runs.
 */
#include "frmMeeting.h"

#include "DocumentRegisters.h"
#include "RecordSheet.h"

frmMeeting::frmMeeting(QWidget* parent) : RegisterListWindow(MeetingRegister(), parent)
{
    setObjectName(QStringLiteral("frmMeeting"));
}

RegisterEditWindow* frmMeeting::makeEditWindow() { return new frmMeeting1(this); }

void frmMeeting::cmdExcel_Click() { ShowRecordSheet(currentRecord(), &MeetingSheet, this); }

frmMeeting1::frmMeeting1(QWidget* parent)
    : DocumentEditWindow(MeetingRegister(), {QStringLiteral("HY-"), QStringLiteral("Meeting")}, parent)
{
    setObjectName(QStringLiteral("frmMeeting1"));
}
