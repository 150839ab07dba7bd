/*
 * Sets up the shared edit window from the register definition frmPurvey uses.
 */
#include "frmPurvey1.h"

#include "PurveyRegister.h"

frmPurvey1::frmPurvey1(QWidget* parent) : RegisterEditWindow(PurveyRegister(), parent)
{
    setObjectName(QStringLiteral("frmPurvey1"));
}
