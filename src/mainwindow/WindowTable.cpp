#include "WindowTable.h"

#include "dialogs/frmScan.h"

#include "common/UiSeam.h"

#include <QDialog>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

std::vector<WindowEntry>& table()
{
    const auto modeless = WindowShow::Modeless;
    const auto modal = WindowShow::Modal;
    static std::vector<WindowEntry> t = {
        // administration and the start-up subsystem
        {QStringLiteral("frmPassword"), modal, {}},
        {QStringLiteral("frmUser"), modal, {}},
        {QStringLiteral("frmIncEnrol"), modal, {}},
        {QStringLiteral("frmBachup"), modal, {}},
        {QStringLiteral("frmInitialize"), modal, {}},
        {QStringLiteral("frmUpdata"), modal, {}},
        {QStringLiteral("frmAbout"), modal, {}},
        {QStringLiteral("frmQuestion"), modeless, {}},
        {QStringLiteral("frmRemind"), modeless, {}},
        {QStringLiteral("frmLog"), modeless, {}},
        {QStringLiteral("frmPostPhone"), modeless, {}},
        {QStringLiteral("frmWeb"), modeless, {}},
        {QStringLiteral("frmMoneySwitch"), modal, {}},
        {QStringLiteral("frmManEnrol"), modal, {}},
        // shared dialogs
        {QStringLiteral("frmScan"), modal, {}},
        // master data, circulation and asset reports
        {QStringLiteral("frmAssetsUpdata"), modeless, {}},
        {QStringLiteral("frmAssetsBorrow1"), modeless, {}},
        {QStringLiteral("frmPurvey"), modeless, {}},
        {QStringLiteral("frmAssetsQuick"), modeless, {}},
        {QStringLiteral("frmReport5"), modeless, {}},
        {QStringLiteral("frmReport6"), modeless, {}},
        {QStringLiteral("frmReport13"), modeless, {}},
        {QStringLiteral("frmReport15"), modeless, {}},
        {QStringLiteral("frmReport16"), modeless, {}},
        {QStringLiteral("frmPrintTag"), modeless, {}},
        // personnel
        {QStringLiteral("frmEmployee"), modeless, {}},
        {QStringLiteral("frmEmployee1"), modal, {}},
        {QStringLiteral("frmAttendance"), modeless, {}},
        {QStringLiteral("frmAddClass"), modeless, {}},
        {QStringLiteral("frmReport4"), modeless, {}},
        {QStringLiteral("frmReport3"), modeless, {}},
        // vehicles
        {QStringLiteral("frmCar"), modeless, {}},
        {QStringLiteral("frmCar4"), modeless, {}},
        {QStringLiteral("frmCar2"), modeless, {}},
        {QStringLiteral("frmCar6"), modeless, {}},
        {QStringLiteral("frmCar8"), modeless, {}},
        {QStringLiteral("frmReport17"), modeless, {}},
        {QStringLiteral("frmReport19"), modeless, {}},
        {QStringLiteral("frmReport18"), modeless, {}},
        {QStringLiteral("frmReport20"), modeless, {}},
        {QStringLiteral("frmReport21"), modeless, {}},
        // documents and contracts
        {QStringLiteral("frmDocument"), modeless, {}},
        {QStringLiteral("frmFile"), modeless, {}},
        {QStringLiteral("frmMeeting"), modeless, {}},
        {QStringLiteral("frmPact"), modeless, {}},
        {QStringLiteral("frmPact1"), modal, {}},
        // office registers, custody and facilities, office reports
        {QStringLiteral("frmVisit"), modeless, {}},
        {QStringLiteral("frmTicket"), modeless, {}},
        {QStringLiteral("frmTel"), modeless, {}},
        {QStringLiteral("frmMoney"), modeless, {}},
        {QStringLiteral("frmEmail"), modeless, {}},
        {QStringLiteral("frmLinkman"), modeless, {}},
        {QStringLiteral("frmPass"), modeless, {}},
        {QStringLiteral("frmHouse"), modeless, {}},
        {QStringLiteral("frmRefectory"), modeless, {}},
        {QStringLiteral("frmKey"), modeless, {}},
        {QStringLiteral("frmSafety"), modeless, {}},
        {QStringLiteral("frmThing"), modeless, {}},
        {QStringLiteral("frmThing1"), modal, {}},
        {QStringLiteral("frmSeal"), modeless, {}},
        {QStringLiteral("frmReport7"), modeless, {}},
        {QStringLiteral("frmReport8"), modeless, {}},
        {QStringLiteral("frmReport9"), modeless, {}},
        {QStringLiteral("frmReport11"), modeless, {}},
        {QStringLiteral("frmReport10"), modeless, {}},
        {QStringLiteral("frmReport14"), modeless, {}},
    };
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
    if (!e || !e->create)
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

