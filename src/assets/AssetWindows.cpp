#include "AssetWindows.h"

#include "mainwindow/WindowTable.h"

void RegisterAssetWindows()
{
}
