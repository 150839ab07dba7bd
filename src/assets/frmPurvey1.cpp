#include "frmPurvey1.h"

#include "PurveyRegister.h"

#include "widgets/Controls.h"

#include <QLineEdit>

frmPurvey1::frmPurvey1(QWidget* parent) : RegisterEditWindow(PurveyRegister(), parent)
{
    setObjectName(QStringLiteral("frmPurvey1"));
    // a supplier's full company name shows whole
    if (auto* inc = findChild<QLineEdit*>(QStringLiteral("txtInc")))
        WidenFor(inc, QStringLiteral("深圳市华强电子有限公司"));
}
