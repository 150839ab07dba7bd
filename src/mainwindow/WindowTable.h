// Every window that the main window's menus, toolbar, tree and openers open,
// by name. This is the one place where a module's window is wired in: its
// entry gets a factory when the module is built. Until then an opener runs its
// right check, sets the access level, and opens nothing.
#pragma once
#include <QString>
#include <functional>

class QWidget;

enum class WindowShow {
    Modeless,   // a child window of the main window, shown and activated
    Modal       // a dialog shown with exec() over the main window
};

// makes the window; arg is the page of the quick-lane window (intTab) and 0
// for every other window
using WindowFactory = std::function<QWidget*(QWidget* parent, int arg)>;

struct WindowEntry {
    QString name;          // the window's name, also its object name
    WindowShow show;
    WindowFactory create;  // empty while the module is not built
};

// the entry of a window; nullptr for a name the table does not hold
const WindowEntry* FindWindow(const QString& name);
// sets the factory of an entry (a module that is built, or a test's stand-in);
// false for a name the table does not hold
bool SetWindowFactory(const QString& name, WindowFactory create);

// the camera component: takes a picture and writes it to the file at path;
// without a camera it does nothing. Tests put a stand-in here.
using CameraCapture = std::function<void(QWidget* parent, const QString& path)>;
CameraCapture& CameraComponent();
