/*
 * Sets up the shared movement report with Bad and the scrapping wording.
 */
#include "MovementReport.h"

frmReport15::frmReport15(QWidget* parent)
    : MovementReport(QStringLiteral("frmReport15"), QStringLiteral("资产报废查询"), QStringLiteral("Bad"), QStringLiteral("报废"),
                     parent)
{
}
