#include "AssetWindows.h"

#include "frmAssetsUpdata.h"

#include "mainwindow/WindowTable.h"

void RegisterAssetWindows()
{
    SetWindowFactory(QStringLiteral("frmAssetsUpdata"), MakeWindow<frmAssetsUpdata>());
}
