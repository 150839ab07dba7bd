/*
 * Turns one stored record into a two-column sheet and shows it. FileSheet and MeetingSheet read
 * the row by its ID and convert it to texts, FillRecordSheet lays those out, and ShowRecordSheet
 * runs the chosen reader, fills the window's sheet and reports failures. Labels and values are
 * parallel lists: entry i of one is printed beside entry i of the other, so an entry added to one
 * needs its partner at the same place.
 */
#include "RecordSheet.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheet.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"

#include <QSqlRecord>

using Report::HAlign;
using Report::VAlign;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QSqlRecord stored(const QString& table, qint64 id)
{
    // A table name cannot be a bound parameter, so it is put into the text; the ID is bound.
    const auto found = Db::rows(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(table), {id});
    if (found.empty())
        throw DbError(QStringLiteral("记录不存在"));
    return found.front();
}

QString textOf(const QSqlRecord& r, const char* column) { return NullToEmpty(r.value(QString::fromLatin1(column))).toString(); }

QString dateOf(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    // A null or invalid date gives an empty text, so the label is printed with a blank beside it.
    const QDate day = v.isNull() ? QDate() : Db::toDate(v);
    return day.isValid() ? DateText(day) : QString();
}

QString timeOf(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    // Only the time of day is kept; the date stored with it is dropped.
    const QDateTime t = v.isNull() ? QDateTime() : Db::toDateTime(v);
    return t.isValid() ? t.time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace

RecordSheet FileSheet(qint64 id)
{
    const QSqlRecord r = stored(QStringLiteral("Files"), id);
    RecordSheet s;
    s.caption = u8("行政发文");
    s.number = textOf(r, "Fno");
    s.title = UnitName + QLatin1Char(' ') + textOf(r, "Type");
    s.labels = {u8("发文编号"), u8("类型"), u8("发文名称"), u8("机密程度"), u8("发布时间"), u8("发布部门"),
                u8("审核"),     u8("批准"), u8("报送"),     u8("抄送"),     u8("详细内容")};
    // Sender3 and Sender4 come before Sender1 and Sender2 to match the labels 审核, 批准, 报送, 抄送.
    s.values = {textOf(r, "Fno"),     textOf(r, "Type"),    textOf(r, "Name"),    textOf(r, "Secret"),
                dateOf(r, "FileDate"), textOf(r, "Branch"), textOf(r, "Sender3"), textOf(r, "Sender4"),
                textOf(r, "Sender1"), textOf(r, "Sender2"), textOf(r, "Memo")};
    return s;
}

RecordSheet MeetingSheet(qint64 id)
{
    const QSqlRecord r = stored(QStringLiteral("Meeting"), id);
    RecordSheet s;
    s.caption = u8("会议文件纪要");
    s.number = textOf(r, "FNo");
    s.title = UnitName + u8(" 会议纪要");
    s.labels = {u8("会议编号"), u8("类型"),     u8("会议主题"), u8("会议时间"), u8("地点"),
                u8("参加人员"), u8("缺席人员"), u8("主持人"),   u8("记录人"),   u8("会议内容")};
    // The fourth value joins three columns, because the date, start and end share the one label
    // 会议时间.
    s.values = {textOf(r, "FNo"),
                textOf(r, "Type"),
                textOf(r, "Name"),
                dateOf(r, "StarDate") + QLatin1Char(' ') + timeOf(r, "StarTime") + u8(" 至 ") + timeOf(r, "LastTime"),
                textOf(r, "Address"),
                textOf(r, "Attendee"),
                textOf(r, "Absentee"),
                textOf(r, "Prolocutor"),
                textOf(r, "Writer"),
                textOf(r, "Memo")};
    s.valueFont = false;
    return s;
}

void FillRecordSheet(ReportSheet& sheet, const RecordSheet& s)
{
    // The block starts at row 3, so eleven labels end at row 13 and ten at row 12.
    const int last = 2 + int(s.labels.size());
    sheet.setPrintHeader(s.caption + QLatin1Char(' ') + s.number + DateText(Now().date()));
    // Clearing comes before the writing, as it would wipe out texts set earlier.
    sheet.clearRange(1, 1, 1000, 100);
    sheet.formatRange({3, 1, last, 2}, Report::FormatPatch().setAllBorders(Report::LineStyle::Thin));
    sheet.formatRange({1, 2, 1, 2}, Report::FormatPatch()
                                        .setAlignment(HAlign::Left, false, VAlign::Center)
                                        .setFont(QStringLiteral("宋体"), 20)
                                        .setBold(true));
    sheet.setText(1, 2, s.title);
    for (int i = 0; i < s.labels.size(); ++i) {
        const int row = 3 + i;
        Report::FormatPatch label;
        label.setBold(true).setAlignment(HAlign::Left, true, VAlign::Center);
        if (row == 3)
            label.setFont(QStringLiteral("宋体"), 12);
        sheet.formatRange({row, 1, row, 1}, label);
        sheet.setText(row, 1, s.labels[i]);
        Report::FormatPatch value;
        // The last row holds the long text, which starts at the top of its tall cell.
        value.setBold(false).setAlignment(HAlign::Left, true, row == last ? VAlign::Top : VAlign::Center);
        if (s.valueFont)
            value.setFont(QStringLiteral("宋体"), 12);
        sheet.formatRange({row, 2, row, 2}, value);
        // value(i) yields an empty text where the values are fewer than the labels; an index would
        // be out of range.
        sheet.setText(row, 2, s.values.value(i));
        sheet.setRowHeight(row, row == last ? 9000 : 500);
    }
    sheet.setColWidth(1, 3000);
    sheet.setColWidth(2, 17000);
    sheet.repaint();
}

void ShowRecordSheet(const std::optional<qint64>& id, RecordSheet (*read)(qint64), QWidget* parent)
{
    try {
        // Thrown inside the try, so a missing selection is reported in the same way as a record
        // that is gone.
        if (!id)
            throw DbError(QStringLiteral("没有选中的记录"));
        // Read before the window is made, so a failed read opens none.
        const RecordSheet s = read(*id);
        frmReport2 report(parent);
        FillRecordSheet(report.F1Book1->sheet(), s);
        report.setWindowTitle(s.caption);
        // Blocks until the user closes the window, which lives on the stack until then.
        report.exec();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdExcel_Click"), e, parent);
    }
}
