/*
 * Sets up the shared movement report with Maintain and the repair wording.
 */
#include "MovementReport.h"

frmReport16::frmReport16(QWidget* parent)
    : MovementReport(QStringLiteral("frmReport16"), QStringLiteral("资产维修查询"), QStringLiteral("Maintain"), QStringLiteral("维修"),
                     parent)
{
}
