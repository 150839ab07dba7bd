// The one-record sheets of the dispatches and the meeting files: a title in
// row 1, column 2, and a ruled block of labels (column 1) and values
// (column 2) from row 3, the last value row tall and aligned to the top. The
// print header names the sheet, the record's number and today's date.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class ReportSheet;
class QWidget;

struct RecordSheet {
    QString caption;        // the sheet window's caption and the header's first word
    QString number;         // the record's number in the print header
    QString title;          // row 1, column 2
    QStringList labels;     // rows 3 on, column 1
    QStringList values;     // rows 3 on, column 2
    bool valueFont = true;  // the values in 宋体 12; false: the sheet's default font
};

// the sheet of a stored dispatch or meeting; throws DbError when it is gone
RecordSheet FileSheet(qint64 id);
RecordSheet MeetingSheet(qint64 id);
void FillRecordSheet(ReportSheet& sheet, const RecordSheet& s);
// 生成报表 of a list: the sheet of the record read from the account set,
// filled into the report sheet window shown modally; no record (the blank
// row) or a record gone shows "cmdExcel_Click的错误为:" and no sheet
void ShowRecordSheet(const std::optional<qint64>& id, RecordSheet (*read)(qint64), QWidget* parent);
