/*
 * Fills the main window's table with one factory per window name, so that a window can be made
 * later from its name alone. Most entries use the common MakeWindow factory; the supplier register
 * goes through AddRegisterWindows, and the quick list has a factory of its own because it needs
 * the page number.
 */
#include "AssetWindows.h"

#include "frmAssetsBorrow1.h"
#include "frmAssetsQuick.h"
#include "frmAssetsUpdata.h"
#include "frmPrintTag.h"
#include "PurveyRegister.h"
#include "frmReport5.h"
#include "frmReport6.h"
#include "MovementReport.h"

#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"

void RegisterAssetWindows()
{
    SetWindowFactory(QStringLiteral("frmAssetsUpdata"), MakeWindow<frmAssetsUpdata>());
    AddRegisterWindows({"frmPurvey", "frmPurvey1", &PurveyRegister});
    SetWindowFactory(QStringLiteral("frmAssetsBorrow1"), MakeWindow<frmAssetsBorrow1>());
    // a new list on the page its menu item asks for
    SetWindowFactory(QStringLiteral("frmAssetsQuick"), [](QWidget* parent, qint64 page) -> QWidget* {
        // The page is set before Form_Load runs, so that the loading can already see which page
        // was asked for.
        auto* w = new frmAssetsQuick(parent);
        w->intTab = int(page);
        w->Form_Load();
        return w;
    });
    SetWindowFactory(QStringLiteral("frmPrintTag"), MakeWindow<frmPrintTag>());
    SetWindowFactory(QStringLiteral("frmReport5"), MakeWindow<frmReport5>());
    SetWindowFactory(QStringLiteral("frmReport6"), MakeWindow<frmReport6>());
    SetWindowFactory(QStringLiteral("frmReport13"), MakeWindow<frmReport13>());
    SetWindowFactory(QStringLiteral("frmReport15"), MakeWindow<frmReport15>());
    SetWindowFactory(QStringLiteral("frmReport16"), MakeWindow<frmReport16>());
}
