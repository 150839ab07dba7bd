#include "CustodyWindows.h"

#include "mainwindow/WindowTable.h"

void RegisterCustodyWindows()
{
}
