/*
 * Sets up the shared register list from PurveyRegister and supplies frmPurvey1 as its editor.
 */
#include "frmPurvey.h"

#include "PurveyRegister.h"
#include "frmPurvey1.h"

frmPurvey::frmPurvey(QWidget* parent) : RegisterListWindow(PurveyRegister(), parent)
{
    setObjectName(QStringLiteral("frmPurvey"));
}

RegisterEditWindow* frmPurvey::makeEditWindow() { return new frmPurvey1(this); }
