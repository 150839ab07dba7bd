#include "AssetWindows.h"

#include "frmAssetsBorrow1.h"
#include "frmAssetsQuick.h"
#include "frmAssetsUpdata.h"
#include "frmPrintTag.h"
#include "frmPurvey.h"

#include "mainwindow/WindowTable.h"

void RegisterAssetWindows()
{
    SetWindowFactory(QStringLiteral("frmAssetsUpdata"), MakeWindow<frmAssetsUpdata>());
    SetWindowFactory(QStringLiteral("frmPurvey"), MakeWindow<frmPurvey>());
    SetWindowFactory(QStringLiteral("frmAssetsBorrow1"), MakeWindow<frmAssetsBorrow1>());
    // a new list on the page its menu item asks for
    SetWindowFactory(QStringLiteral("frmAssetsQuick"), [](QWidget* parent, int page) -> QWidget* {
        auto* w = new frmAssetsQuick(parent);
        w->intTab = page;
        w->Form_Load();
        return w;
    });
    SetWindowFactory(QStringLiteral("frmPrintTag"), MakeWindow<frmPrintTag>());
}
