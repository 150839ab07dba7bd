#include "ReportSheetActions.h"

#include "ReportSheetXlsx.h"
#include "common/UiSeam.h"

#include <QPrinter>

namespace Report {

bool printWithQuestion(const ReportSheet& sheet, QWidget* parent, const QString& procedure, const MorePages& morePages)
{
    if (Ui::msg(QStringLiteral("请准备好打印机和打印纸,按确定开始打印"), Ui::Icon::Question, Ui::Buttons::YesNo,
                QStringLiteral("提示"), parent) != Ui::Answer::Yes)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(sheet, printer);
    if (!Ui::backend().choosePrinter(parent, printer))
        return false;
    QString error;
    if (!printSheet(sheet, printer, &error, morePages)) {
        Ui::errorMsg(procedure, error, parent);
        return false;
    }
    return true;
}

bool exportToExcel(const ReportSheet& sheet, QWidget* parent, const QString& procedure, const QString& proposedName)
{
    Ui::FileDialogSpec spec;
    QString name = proposedName.trimmed();
    static const QString kNotInNames = QStringLiteral("\\/:*?\"<>|");
    for (QChar& ch : name)
        if (kNotInNames.contains(ch))
            ch = QLatin1Char('_');
    spec.fileName = (name.isEmpty() ? QStringLiteral("Book1") : name) + QStringLiteral(".xlsx");
    spec.filter = QStringLiteral("Excel 工作簿 (*.xlsx)");
    spec.mustExist = false;
    QString path = Ui::backend().saveFileName(parent, spec);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    QString error;
    if (!writeXlsx(sheet, path, &error)) {
        Ui::errorMsg(procedure, error, parent);
        return false;
    }
    if (!Ui::backend().openWithAssociatedProgram(path))
        Ui::msg(QStringLiteral("没有关联程序"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), parent);
    return true;
}

} // namespace Report
