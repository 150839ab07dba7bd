// Every window that the main window's menus, toolbar, tree and openers open,
// by name, read from the navigation table (NavTable.h) with its modality. The
// main window knows module windows only through this table: each module
// folder has one registration function that sets the factories of its
// entries (called by the program's start and by the tests).
#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

class QWidget;

enum class WindowShow {
    Modeless,   // a child window of the main window, shown and activated
    Modal       // a dialog shown with exec() over the main window
};

// makes the window; arg is the page of the quick-lane window (intTab), the
// record key of an edit window opened on one record (frmThing1, frmPact1)
// and 0 for every other window
using WindowFactory = std::function<QWidget*(QWidget* parent, qint64 arg)>;

struct WindowEntry {
    QString name;          // the window's name, also its object name
    WindowShow show;
    WindowFactory create;  // set by its module's registration
};

// every entry, in the table's order
const std::vector<WindowEntry>& WindowEntries();
// the entry of a window; nullptr for a name the table does not hold
const WindowEntry* FindWindow(const QString& name);
// sets the factory of an entry (a module's registration, or a test's stand-in);
// false for a name the table does not hold, which is kept as a fault
bool SetWindowFactory(const QString& name, WindowFactory create);

// the faults of the window table, one line each naming its window: the
// factories refused since the last call because no row of the navigation
// table names their window, and the windows of the table without a factory
QStringList TakeWindowTableFaults();

// the faults of the navigation table and of the window table, once the
// modules are registered: a debug build stops with every one of them named
void CheckNavigation();

// a factory that makes the window class W with its parent
template <typename W>
WindowFactory MakeWindow()
{
    return [](QWidget* parent, qint64) -> QWidget* { return new W(parent); };
}

// makes a modal window of the table over parent and shows it with exec();
// false for a name the table does not hold, or when making it failed (reported)
bool ShowTableDialog(const QString& name, QWidget* parent, qint64 arg = 0);

// the shared dialogs that the main window opens by name (frmScan)
void RegisterDialogWindows();

