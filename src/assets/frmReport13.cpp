/*
 * Sets up the shared movement report with Procure and the purchase wording.
 */
#include "MovementReport.h"

frmReport13::frmReport13(QWidget* parent)
    : MovementReport(QStringLiteral("frmReport13"), QStringLiteral("资产采购查询"), QStringLiteral("Procure"), QStringLiteral("购买"),
                     parent)
{
}
