#include "AssetWindows.h"

#include "frmAssetsBorrow1.h"
#include "frmAssetsUpdata.h"
#include "frmPurvey.h"

#include "mainwindow/WindowTable.h"

void RegisterAssetWindows()
{
    SetWindowFactory(QStringLiteral("frmAssetsUpdata"), MakeWindow<frmAssetsUpdata>());
    SetWindowFactory(QStringLiteral("frmPurvey"), MakeWindow<frmPurvey>());
    SetWindowFactory(QStringLiteral("frmAssetsBorrow1"), MakeWindow<frmAssetsBorrow1>());
}
