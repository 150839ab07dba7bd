#include "WindowTable.h"

#include "NavTable.h"

#include "dialogs/frmScan.h"

#include "common/UiSeam.h"

#include <QDialog>
#include <QWidget>
#include <algorithm>
#include <memory>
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
    return false;
}

bool ShowTableDialog(const QString& name, QWidget* parent, qint64 arg)
{
    const WindowEntry* e = FindWindow(name);
    if (!e)
        return false;
    std::unique_ptr<QWidget> w;
    try {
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

