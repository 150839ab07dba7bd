// Saving a report sheet as an Excel workbook (.xlsx, one sheet "Sheet1"),
// with libxlsxwriter: values, fonts (under their Windows names), alignment,
// lines, number formats, merged ranges, column widths, row heights and the
// print settings. Rows are written as high as they print. A sheet without
// merged ranges is streamed row by row in libxlsxwriter's constant-memory
// mode, so a 100,000-row report needs no more memory than a small one.
#pragma once
#include "ReportSheet.h"

namespace Report {

// Writes the workbook to `path`. It is written under a temporary name beside
// the target and renamed over it only when complete, so a failed or stopped
// save leaves any older file of that name as it was and no new one. Failed
// with the reason; Cancelled when progress stopped it. progress counts three
// steps a row: the first is the row written (heard every few hundred rows),
// the other two the compressing of the file, heard while it runs (in a thread
// of its own, so that the program stays awake; it cannot stop midway: a stop
// said then drops the file once it is done) up to the last step, heard once
// the file is complete.
Outcome writeXlsx(const ReportSheet& sheet, const QString& path, QString* error = nullptr, const Progress& progress = {});

} // namespace Report
