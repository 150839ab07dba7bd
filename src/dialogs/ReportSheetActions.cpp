/*
 * Runs the print and export buttons of a report window from the first question to the last
 * message. Each flow goes through guarded, which turns an exception into a message box and a false
 * result. Inside it the user's choices come first, then the work under a progress dialog, and then
 * the Outcome is sorted: Failed is shown, Cancelled stays silent, and only Done gives true.
 */
#include "ReportSheetActions.h"

#include "ReportSheetProgress.h"
#include "ReportSheetXlsx.h"
#include "common/UiSeam.h"
#include "widgets/UiWidgets.h"

#include <QPrinter>
#include <exception>

namespace Report {

namespace {
// runs the work of a button; whatever it throws is reported, never let out
template <typename Work>
bool guarded(const QString& procedure, QWidget* parent, Work&& work)
{
    try {
        return work();
    } catch (const std::exception& e) {
        Ui::errorMsg(procedure, QString::fromLocal8Bit(e.what()), parent);
    } catch (...) {
        Ui::errorMsg(procedure, QStringLiteral("未知错误"), parent);
    }
    // Both handlers end here, so to the caller a caught exception looks the same as a cancelled or
    // failed run.
    return false;
}
} // namespace

bool printWithQuestion(const ReportSheet& sheet, QWidget* parent, const QString& procedure, const MorePages& morePages)
{
    return guarded(procedure, parent, [&]() {
        if (Ui::msg(QStringLiteral("请准备好打印机和打印纸,按确定开始打印"), Ui::Icon::Question, Ui::Buttons::YesNo,
                    QStringLiteral("提示"), parent) != Ui::Answer::Yes)
            return false;
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(sheet, printer);
        if (!Ui::backend().choosePrinter(parent, printer))
            return false;
        QString error;
        Outcome outcome;
        {
            // The inner block destroys the progress dialog before an error message can open, so
            // the message does not have to compete with it.
            ProgressDialog progress(parent, QStringLiteral("正在打印..."));
            outcome = printSheet(sheet, printer, &error, morePages, progress.progress());
        }
        // a print stopped with 取消 says nothing, as a cancelled dialog
        if (outcome == Outcome::Failed)
            Ui::errorMsg(procedure, error, parent);
        return outcome == Outcome::Done;
    });
}

bool exportToExcel(const ReportSheet& sheet, QWidget* parent, const QString& procedure)
{
    return guarded(procedure, parent, [&]() {
        // the save dialog offers the workbook type and proposes no file name
        Ui::FileDialogSpec spec;
        spec.filter = QStringLiteral("Excel 工作簿 (*.xlsx)");
        spec.mustExist = false;
        QString path = Ui::backend().saveFileName(parent, spec);
        if (path.isEmpty())
            return false;
        // The ending is compared without case: "a.XLSX" stays, "a" becomes "a.xlsx", and "a.xls"
        // becomes "a.xls.xlsx".
        if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
            path += QStringLiteral(".xlsx");
        QString error;
        Outcome outcome;
        {
            ProgressDialog progress(parent, QStringLiteral("正在导出Excel文件..."));
            outcome = writeXlsx(sheet, path, &error, progress.progress());
        }
        if (outcome == Outcome::Failed)
            Ui::errorMsg(procedure, error, parent);
        if (outcome != Outcome::Done)
            return false;
        Ui::openOrSayNoProgram(path, parent);
        return true;
    });
}

} // namespace Report
