#include "DocumentWindows.h"

#include "frmDocument.h"
#include "frmFile.h"
#include "frmMeeting.h"
#include "frmPact.h"

#include "common/mdlVariable.h"
#include "mainwindow/WindowTable.h"

void RegisterDocumentWindows()
{
    SetWindowFactory(QStringLiteral("frmDocument"), MakeWindow<frmDocument>());
    SetWindowFactory(QStringLiteral("frmFile"), MakeWindow<frmFile>());
    SetWindowFactory(QStringLiteral("frmMeeting"), MakeWindow<frmMeeting>());
    SetWindowFactory(QStringLiteral("frmPact"), MakeWindow<frmPact>());
    // a contract opened on its own (the reminder's row action): the record
    // and the level its opener set
    SetWindowFactory(QStringLiteral("frmPact1"), [](QWidget* parent, qint64 id) -> QWidget* {
        return frmPact1::OpenRecord(id, PopedomLevel, parent);
    });
}
