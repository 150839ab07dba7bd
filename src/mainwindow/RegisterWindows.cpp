/*
 * Keeps the registers in one static list and builds their list and edit windows from it. Adding a
 * register stores it and sets factories in the window table; when the table later opens a window,
 * the factory finds the register again by name and hands it to the maker functions. Pointers and
 * references into the list hold only until the next add, which may erase or move entries.
 */
#include "RegisterWindows.h"

#include "WindowTable.h"

#include "common/mdlVariable.h"
#include "dialogs/RegisterEditWindow.h"

namespace {

std::vector<RegisterWindows>& registered()
{
    static std::vector<RegisterWindows> all;
    return all;
}

} // namespace

const std::vector<RegisterWindows>& RegisteredWindows() { return registered(); }

const RegisterWindows* FindRegisterWindows(const QString& name)
{
    for (const RegisterWindows& r : registered())
        if (name == QLatin1String(r.list) || name == QLatin1String(r.edit))
            return &r;
    return nullptr;
}

RegisterListWindow* MakeRegisterList(const RegisterWindows& windows, QWidget* parent)
{
    auto* w = new RegisterListWindow(windows.description(), QLatin1String(windows.list), QLatin1String(windows.edit),
                                     parent);
    w->setEditWindowFactory(windows.editWindow);
    for (const RegisterCommand& c : windows.commands)
        w->addOwnCommand(c);
    return w;
}

RegisterEditWindow* MakeRegisterEdit(const RegisterWindows& windows, QWidget* parent)
{
    RegisterEditWindow* w =
        windows.editWindow ? windows.editWindow(parent) : new RegisterEditWindow(windows.description(), parent);
    w->setObjectName(QLatin1String(windows.edit));
    return w;
}

RegisterEditWindow* OpenRegisterRecord(const RegisterWindows& windows, qint64 id, int level, QWidget* parent)
{
    RegisterEditWindow* w = MakeRegisterEdit(windows, parent);
    // ID, mode and level go in before Form_Load, so that the load finds them set.
    w->ID = id;
    w->bAddMode = false;
    w->Level = level;
    w->Form_Load();
    return w;
}

void AddRegisterWindows(RegisterWindows windows)
{
    // a register added again (a second start of the modules) replaces itself
    std::vector<RegisterWindows>& all = registered();
    // Names are compared as text, not as pointers, and the list name alone decides: a register
    // with the same edit name but another list name stays.
    std::erase_if(all, [&](const RegisterWindows& r) { return QLatin1String(r.list) == QLatin1String(windows.list); });
    all.push_back(std::move(windows));
    const RegisterWindows* r = &all.back();
    const QString list = QLatin1String(r->list);
    const QString edit = QLatin1String(r->edit);
    // The factory captures the name and not r, since a later add can move the entries.
    SetWindowFactory(list, [list](QWidget* parent, qint64) -> QWidget* {
        return MakeRegisterList(*FindRegisterWindows(list), parent);
    });
    if (FindWindow(edit))
        SetWindowFactory(edit, [edit](QWidget* parent, qint64 id) -> QWidget* {
            return OpenRegisterRecord(*FindRegisterWindows(edit), id, PopedomLevel, parent);
        });
}
