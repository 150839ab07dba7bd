// The employee archive sheet (员工档案资料): the stored employee written into
// the record-sheet template of the report sheet window.
#pragma once
#include <QString>

class ReportSheet;

// writes the employee's title, print header and values into a sheet that
// holds the template (FillEmployeeRecordTemplate); throws DbError when the
// employee no longer exists. A department that is gone leaves D8 empty.
void FillEmployeeArchive(ReportSheet& sheet, qint64 employee, const QString& unitName);
