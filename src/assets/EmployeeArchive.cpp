/*
 * Fills the archive sheet from one stored Employee row. The table kCells ties each value cell to a
 * column; the loop fetches that column, turns it into text according to its kind, and writes it at
 * the active cell. The department is the exception, as the row holds only its number and the name
 * is looked up.
 */
#include "EmployeeArchive.h"

#include "EmployeeRecord.h"

#include "common/mdlDbConn.h"
#include "dialogs/ReportSheet.h"

namespace {

// value cells: row, column, Employee column ("" = the department's name)
struct Cell {
    int row, col;
    const char* column;
};
// Rows and columns count as the sheet does, from 1: {3, 2, "Name"} is cell B3. A column name here
// must match the Employee table, as it is used to read the row.
const Cell kCells[] = {
    {3, 2, "Name"},           {3, 4, "GID"},           {4, 2, "Sex"},          {4, 4, "Birthday"},
    {5, 2, "Number"},         {5, 4, "Marriage"},      {6, 2, "Folk"},         {6, 4, "Native"},
    {7, 2, "Tel"},            {7, 4, "Email"},         {8, 2, "Handset"},      {8, 4, ""},
    {9, 2, "School"},         {9, 4, "Speciality"},    {10, 2, "Kultur"},      {10, 4, "Duty"},
    {11, 2, "Excellence"},    {11, 4, "Excellence1"},  {12, 2, "Fund"},        {12, 4, "Fund1"},
    {13, 2, "Bank1"},         {13, 4, "Bank"},         {14, 2, "Duty1"},       {14, 4, "Worktype"},
    {15, 2, "PactStartDate"}, {15, 4, "PactEndDate"},  {16, 2, "Jobtime"},     {16, 4, "Workyear"},
    {17, 2, "TempWorktime"},  {17, 4, "TempPay"},      {18, 2, "Worktime"},    {18, 4, "Pay"},
    {19, 2, "Address"},       {20, 2, "Job"},          {21, 2, "Study"},       {22, 2, "Family"},
    {23, 2, "Baktel"},        {24, 2, "Card"},         {25, 2, "Award"},       {26, 2, "Cultivate"},
    {27, 2, "JobNote"},       {28, 2, "PayNote"},      {29, 2, "Memo"},
};

// the column's stored value as the page shows it; sections and other long
// texts as stored
EmployeeKind kindOf(const QString& column)
{
    for (const EmployeeColumn& c : EmployeeColumns())
        if (c.column == column)
            return c.kind;
    // A column that the page's table does not list is treated as plain text.
    return EmployeeKind::Text;
}

} // namespace

void FillEmployeeArchive(ReportSheet& sheet, qint64 employee, const QString& unitName)
{
    using namespace Report;
    const auto rows = Db::rows(QStringLiteral("Select * From Employee Where ID=?"), {employee});
    // This is thrown before the sheet is touched, so a missing employee leaves the template as it
    // was.
    if (rows.empty())
        throw DbError(QStringLiteral("该员工已经不存在"));
    const QSqlRecord& r = rows.front();
    const QString name = Db::text(r, QStringLiteral("Name"));
    const QString song = QStringLiteral("宋体");

    sheet.setPrintHeader(QStringLiteral("员工档案资料 ") + name);
    sheet.setActiveCell(1, 1);
    sheet.setFont(song, 20);
    sheet.setFontBold(true);
    sheet.setAlignment(HAlign::Center, false, VAlign::Center);
    sheet.setText(unitName + QStringLiteral(" 员工档案资料"));

    // The range spans the rows 3 to 29 and columns 2 to 4 that kCells uses; a cell added outside
    // it would not get this font.
    sheet.formatRange({3, 2, 29, 4}, FormatPatch().setFont(song, 12));
    for (const Cell& c : kCells) {
        const QString column = QString::fromLatin1(c.column);
        QString value;
        if (column.isEmpty()) {
            const QVariant branch = Db::field(r, QStringLiteral("Branch"));
            // An employee without a department leaves the cell empty and no lookup is made.
            if (!branch.isNull() && !branch.toString().isEmpty())
                value = DepartmentName(branch.toLongLong());
        } else {
            value = EmployeeValueText(Db::field(r, column), kindOf(column));
        }
        sheet.setActiveCell(c.row, c.col);
        // Rows 3 to 19 hold short values, centred in height; from row 20 on the long texts start
        // at the top of their cells.
        if (c.row <= 19)
            sheet.setAlignment(HAlign::Left, true, VAlign::Center);
        else
            sheet.setAlignment(HAlign::Left, false, VAlign::Top);
        sheet.setText(value);
    }
    sheet.setActiveCell(1, 1);
}
