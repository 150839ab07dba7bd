// A register's windows as data: the list window that the window table opens
// by its name, the edit window that its 增加 and 修改 open (named apart),
// the description both are laid out from, and what the register has of its
// own: an edit window with behaviour of its own, commands on its list
// window. A module registers each of its registers with one line:
//
//     AddRegisterWindows({"frmAttendance", "frmAttendance1", &AttendanceRegister});
#pragma once
#include "dialogs/RegisterListWindow.h"

#include <QList>
#include <QString>
#include <vector>

struct RegisterWindows {
    const char* list;   // the list window's name in the window table ("frmAttendance")
    const char* edit;   // its edit windows' name ("frmAttendance1")
    const Register::Description& (*description)();
    // the edit window with behaviour of its own, made over its parent;
    // empty: the description's own
    RegisterListWindow::EditWindowFactory editWindow = {};
    // the register's own commands on its list window
    QList<RegisterCommand> commands = {};
};

// the edit window class W of a register's own, made over its parent
template <typename W>
RegisterListWindow::EditWindowFactory EditWindowClass()
{
    return [](QWidget* parent) -> RegisterEditWindow* { return new W(parent); };
}

// puts the register's list window into the window table under its name,
// and its edit window too where the table holds that name (an edit window
// that another window opens on one record at the opener's level)
void AddRegisterWindows(RegisterWindows windows);

// every register added, in the order of their adding
const std::vector<RegisterWindows>& RegisteredWindows();
// the register whose list or edit window has this name; nullptr for none
const RegisterWindows* FindRegisterWindows(const QString& name);

// the register's list window over parent, loaded at PopedomLevel
RegisterListWindow* MakeRegisterList(const RegisterWindows& windows, QWidget* parent = nullptr);
// the register's edit window over parent, named, not yet loaded
RegisterEditWindow* MakeRegisterEdit(const RegisterWindows& windows, QWidget* parent = nullptr);
// the register's edit window on one record at a level, loaded
RegisterEditWindow* OpenRegisterRecord(const RegisterWindows& windows, qint64 id, int level, QWidget* parent = nullptr);
