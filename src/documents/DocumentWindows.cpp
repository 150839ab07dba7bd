#include "DocumentWindows.h"

#include "DocumentEditWindow.h"
#include "DocumentRegisters.h"
#include "RecordSheet.h"

#include "mainwindow/RegisterWindows.h"

namespace {

// the edit window of a document register: 获取最新编号 proposes numbers
// with the prefix from the LastID counter
RegisterListWindow::EditWindowFactory numbered(const Register::Description& (*d)(), const char* prefix,
                                               const char* counter)
{
    return [d, prefix, counter](QWidget* parent) -> RegisterEditWindow* {
        return new DocumentEditWindow(d(), {QLatin1String(prefix), QLatin1String(counter)}, parent);
    };
}

// 生成报表 prints the sheet of the selected record instead of the grid
RegisterCommand recordSheet(RecordSheet (*read)(qint64))
{
    return {QStringLiteral("生成报表"), QStringLiteral("cmdExcel"),
            [read](RegisterListWindow& list) { ShowRecordSheet(list.currentRecord(), read, &list); }};
}

} // namespace

void RegisterDocumentWindows()
{
    AddRegisterWindows({"frmDocument", "frmDocument1", &DocumentRegister, numbered(&DocumentRegister, "WZ-", "Document")});
    AddRegisterWindows(
        {"frmFile", "frmFile1", &FileRegister, numbered(&FileRegister, "XZ-", "Files"), {recordSheet(&FileSheet)}});
    AddRegisterWindows({"frmMeeting", "frmMeeting1", &MeetingRegister, numbered(&MeetingRegister, "HY-", "Meeting"),
                        {recordSheet(&MeetingSheet)}});
    // a contract opens on its own too (the reminder's row action), as frmPact1
    AddRegisterWindows({"frmPact", "frmPact1", &PactRegister, numbered(&PactRegister, "HT-", "Pact")});
}
