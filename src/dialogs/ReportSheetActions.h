// The 打印 and 导出Excel buttons of every window that shows a report sheet
// (frmReport2 and the query-report windows): one flow each, through the UI
// seam, so that each window's handler is one call.
#pragma once
#include "ReportSheetPrinter.h"

class QWidget;

namespace Report {

// 打印: asks "请准备好打印机和打印纸,按确定开始打印" (question icon, Yes and No,
// "提示"); on Yes shows the print dialog and prints the sheet, then
// morePages (a chart) if given. A cancelled dialog prints nothing and says
// nothing; a printer that cannot start is reported as procedure + "的错误为:"
// and the reason. A print running longer than a moment shows its progress
// with 取消, which stops it before the next page and says nothing. True when every page was
// printed. Nothing the work throws leaves the call: it is reported as
// procedure + "的错误为:" and the reason (so for 导出Excel).
bool printWithQuestion(const ReportSheet& sheet, QWidget* parent, const QString& procedure,
                       const MorePages& morePages = {});

// 导出Excel: a save dialog proposing the workbook type and no file name
// ("" = cancelled, nothing happens); a name without the .xlsx ending gets
// it. The workbook is written and then opened with its associated program,
// nothing waiting for the opener; "没有关联程序" (critical icon) shows over
// the window whenever the opener ends having found none. A failed write is
// reported as procedure + "的错误为:" and the reason, and nothing is
// opened. A long save shows its progress with 取消; a cancelled save leaves
// no new file, says nothing and opens nothing. True when the file was written.
bool exportToExcel(const ReportSheet& sheet, QWidget* parent, const QString& procedure);

} // namespace Report
