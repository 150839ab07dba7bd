/*
 * Supplies the build's edition and version, the title that goes with the current edition, and the
 * table that ties right columns to their globals.
 */
#include "mdlVariable.h"

#ifndef LARKSPAN_EDITION
// Used only when the build defines no edition of its own.
#define LARKSPAN_EDITION 1
#endif
#ifndef LARKSPAN_VERSION
#define LARKSPAN_VERSION "1.0.0"
#endif

int BuildEdition() { return LARKSPAN_EDITION; }

const std::vector<std::pair<QString, QString*>>& RightStringGlobals()
{
    // The table holds addresses, not copies, so writing through an entry changes the global
    // itself, and later logins need no new table.
    static const std::vector<std::pair<QString, QString*>> t = {
        {QStringLiteral("AssetsPopedom"), &AssetsPopedom},   {QStringLiteral("ManPopedom"), &ManPopedom},
        {QStringLiteral("FilePopedom"), &FilePopedom},       {QStringLiteral("FilePopedomRead"), &FilePopedomRead},
        {QStringLiteral("CarPopedom"), &CarPopedom},         {QStringLiteral("CarPopedomRead"), &CarPopedomRead},
        {QStringLiteral("OfficePopedom"), &OfficePopedom},   {QStringLiteral("OfficePopedomRead"), &OfficePopedomRead},
        {QStringLiteral("OtherPopedom"), &OtherPopedom},     {QStringLiteral("ReportPopedom"), &ReportPopedom}};
    return t;
}

QString ProgramTitle()
{
    switch (Edition) {
    case 0: return QStringLiteral("Zenfold 办公管理系统");
    case 2: return QStringLiteral("Pellory 资产管理系统");
    case 3: return QStringLiteral("Harnwick 人事管理系统");
    // Takes edition 1 and any unknown number. The title follows the Edition variable, which starts
    // at 0, and not BuildEdition().
    default: return QStringLiteral("Larkspan 资产管理系统");
    }
}

QString ProgramVersion() { return QStringLiteral(LARKSPAN_VERSION); }
