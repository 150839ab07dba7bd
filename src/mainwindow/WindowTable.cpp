/*
 * Builds, on first use, one entry for each window the navigation table names, and lets the modules
 * fill in the factories that make them. Entries are neither added nor removed after that, so
 * pointers from FindWindow stay valid. A name without an entry is refused and remembered, and the
 * check after registration reports it together with the entries that still lack a factory.
 */
#include "WindowTable.h"

#include "NavTable.h"

#include "dialogs/frmScan.h"

#include "common/UiSeam.h"

#include <QDialog>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// every window that a row of the navigation table opens, once, in the
// order of their first rows; the modules set their factories
std::vector<WindowEntry> fromNavTable()
{
    std::vector<WindowEntry> t;
    for (const NavRow& r : NavTable()) {
        if (!*r.window)
            continue;
        const QString name = QString::fromLatin1(r.window);
        // The first row that names a window decides its modality; a later row with another one
        // does not change it.
        if (std::none_of(t.cbegin(), t.cend(), [&](const WindowEntry& e) { return e.name == name; }))
            t.push_back({name, r.show, {}});
    }
    return t;
}

std::vector<WindowEntry>& table()
{
    static std::vector<WindowEntry> t = fromNavTable();
    return t;
}

// the names of the factories refused since the faults were last taken
QStringList& refused()
{
    static QStringList names;
    return names;
}

} // namespace

const std::vector<WindowEntry>& WindowEntries() { return table(); }

const WindowEntry* FindWindow(const QString& name)
{
    for (const WindowEntry& e : table())
        if (e.name == name)
            return &e;
    return nullptr;
}

bool SetWindowFactory(const QString& name, WindowFactory create)
{
    for (WindowEntry& e : table())
        if (e.name == name) {
            e.create = std::move(create);
            return true;
        }
    refused() << name;
    return false;
}

QStringList TakeWindowTableFaults()
{
    QStringList faults;
    // The exchange empties the list, so a refusal is reported by one call only, while a missing
    // factory is reported by each call until it is set.
    for (const QString& name : std::exchange(refused(), {}))
        faults << name + QStringLiteral(": a factory is set for it, but no row of the navigation table opens it");
    for (const WindowEntry& e : table())
        if (!e.create)
            faults << e.name + QStringLiteral(": a row of the navigation table opens it, but no module gives it a factory");
    return faults;
}

void CheckNavigation()
{
#ifndef QT_NO_DEBUG
    // Run before the modules have registered, this would count each window still without a factory
    // and stop a debug build.
    const QStringList faults = NavTableFaults(NavTable()) + TakeWindowTableFaults();
    if (!faults.isEmpty())
        qFatal("the navigation table and its windows do not agree:\n%s", qPrintable(faults.join(QLatin1Char('\n'))));
#endif
}

bool ShowTableDialog(const QString& name, QWidget* parent, qint64 arg)
{
    const WindowEntry* e = FindWindow(name);
    if (!e)
        return false;
    std::unique_ptr<QWidget> w;
    try {
        // An entry without a factory throws std::bad_function_call here, which is caught below and
        // reported like a failed load.
        w.reset(e->create(parent, arg));
    } catch (const std::exception& ex) {
        Ui::errorMsg(name + QStringLiteral("_Load"), ex, parent);
        return false;
    }
    if (!w)
        return false;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    if (auto* d = qobject_cast<QDialog*>(w.get()))
        d->exec();
    return true;
}

void RegisterDialogWindows()
{
    SetWindowFactory(QStringLiteral("frmScan"), MakeWindow<frmScan>());
}

