/*
 * Builds the employee query window and turns each Employee row it reads into one line of the
 * report sheet. The kFields table drives the report: the select list, the headers and widths, and
 * the form of each cell are taken from it by position. The constructor creates the conditions,
 * places them in rows and sets the orders in which they are gathered and loaded. For a build,
 * beforeRecords() settles whether departed employees are wanted, sets the matching statement and
 * layout and reads the department names; record() relies on that state, so it must run afterwards.
 */
#include "frmReport4.h"


#include "common/Folks.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"

#include <QComboBox>

namespace {

using Match = TextCondition::Match;

// how a field of the report statement is shown in its cell
enum class Cell { Text, Date, Money, Integer, Branch, Status };

// One entry describes a field for Statement(), Layout() and record() together. Inserting or moving
// an entry shifts the select list, the sheet columns and the cells in step, but not the column
// numbers written out in Layout().
struct Field {
    // Goes into the select list as it stands, so it must be a real column of Employee.
    const char* column;
    // UTF-8 text, decoded with fromUtf8 in Layout(); the column name beside it is read as Latin-1.
    const char* header;
    // The width when the column shows; Layout() puts 0 in its place for the departure's fields of
    // current employees.
    int width;
    // Picks the branch of cellText(), and in Layout() whether the column is marked as an amount or
    // as a number.
    Cell cell;
};

// the report's fields in sheet order (column 2 on); the last three only for
// departed employees
const Field kFields[] = {
    {"GID", "工号", 2500, Cell::Text},
    {"Name", "姓名", 3000, Cell::Text},
    {"Sex", "性别", 1500, Cell::Text},
    {"Birthday", "生日", 3000, Cell::Date},
    {"Marriage", "婚否", 1500, Cell::Text},
    {"Number", "身份证", 5000, Cell::Text},
    {"Folk", "民族", 3000, Cell::Text},
    {"Address", "地址", 5000, Cell::Text},
    {"Native", "籍贯", 4000, Cell::Text},
    {"School", "毕业院校", 4000, Cell::Text},
    {"Speciality", "专业", 4000, Cell::Text},
    {"Kultur", "文化程度", 3000, Cell::Text},
    {"Handset", "手机", 3500, Cell::Text},
    {"Tel", "电话", 4000, Cell::Text},
    {"Email", "电子邮件", 4500, Cell::Text},
    {"Excellence", "社保号", 4000, Cell::Text},
    {"Excellence1", "社保缴费基数", 4500, Cell::Money},
    {"Fund", "公积金", 4000, Cell::Text},
    {"Fund1", "公积金缴费基数", 4500, Cell::Money},
    {"Bank1", "银行", 4000, Cell::Text},
    {"Bank", "工资帐号", 5000, Cell::Text},
    {"Branch", "部门", 3000, Cell::Branch},
    {"Worktype", "职业状态", 3000, Cell::Text},
    {"Duty", "职务", 3000, Cell::Text},
    {"Duty1", "职务等级", 3000, Cell::Text},
    {"PactStartDate", "合同开始日期", 3500, Cell::Date},
    {"PactEndDate", "合同结束日期", 3500, Cell::Date},
    {"Jobtime", "毕业时间", 3000, Cell::Date},
    {"Workyear", "本公司工龄", 3000, Cell::Integer},
    {"TempWorktime", "试用时间", 3000, Cell::Date},
    {"TempPay", "试用工资", 3000, Cell::Money},
    {"Worktime", "转正时间", 3000, Cell::Date},
    {"Pay", "转正工资", 3000, Cell::Money},
    {"Status", "是否在职", 3000, Cell::Status},
    {"DimissionDate", "离职时间", 3000, Cell::Date},
    {"DimissionType", "离职类型", 3000, Cell::Text},
    {"DimissionWhys", "离职原因", 3000, Cell::Text},
};
// 37 entries at present, taken from the table so that a new field is counted by itself.
constexpr int kAllFields = int(std::size(kFields));
// 37 - 3 = 34. This holds only while the three departure fields stay at the end of kFields; a
// field added after them would push DimissionDate into the report of current employees.
constexpr int kCurrentFields = kAllFields - 3;

// Statement() and record() must use the same count, or record() would ask for columns that the row
// does not have.
int fieldCount(bool departed) { return departed ? kAllFields : kCurrentFields; }

// a key as stored in a row (a number, a numeric text, "" or Null)
std::optional<qint64> keyOf(const QVariant& v)
{
    // Going through the text gives one key for both ways of storing it: 7 and " 7 " both give 7,
    // while "", "7a" and Null give no key.
    bool ok = false;
    const qint64 key = v.toString().trimmed().toLongLong(&ok);
    return v.isNull() || !ok ? std::nullopt : std::optional<qint64>(key);
}

// Turns one stored value into its sheet text; branches maps a department's ID to its name and is
// used by Cell::Branch alone.
QString cellText(const QVariant& v, Cell cell, const QHash<qint64, QString>& branches)
{
    switch (cell) {
    case Cell::Date:
        return DateCell(v);
    case Cell::Money:
        // Null and "" are caught before the conversion, so an amount that was never entered stays
        // an empty cell and does not read as a zero.
        return v.isNull() || v.toString().isEmpty() ? QString() : MoneyText(Money::fromVariant(v));
    case Cell::Integer:
        // As with the amounts, an absent number leaves the cell empty.
        return v.isNull() || v.toString().isEmpty() ? QString() : QString::number(v.toLongLong());
    case Cell::Branch: {
        // a department that is missing, empty or gone leaves the cell empty
        const auto key = keyOf(v);
        // value() gives an empty text for an ID that is not in the map and, unlike operator[],
        // adds nothing to it.
        return key ? branches.value(*key) : QString();
    }
    case Cell::Status:
        // An optional without a key never equals 1, so a Null or unreadable status shows as 离职,
        // just as 0 does.
        return keyOf(v) == 1 ? QStringLiteral("在职") : QStringLiteral("离职");
    case Cell::Text:
        break;
    }
    // Reached by Cell::Text alone, since the other cases return by themselves.
    return TextCell(v);
}

} // namespace

frmReport4::frmReport4(QWidget* parent)
    : QueryReportWindow(QStringLiteral("frmReport4"), QStringLiteral("员工档案查询"), false, parent)
{
    // The table handed to the StoredText boxes, whose lists offer the values stored there; it is
    // the same table that Statement() reads.
    const QString employee = QStringLiteral("Employee");
    // the picked employee names himself in the box; the search stays a
    // contains search on the name
    name = new NameCondition(this, {"txtName", "cmdQuery1", "txtEid", "txtEID_ValIDate"}, QStringLiteral("姓    名"),
                             QStringLiteral(" 姓名:"), QStringLiteral("Name"), Match::Contains,
                             NameCondition::Picker::OneEmployee);
    gid = TypedText(this, "txtGid", "工    号", " 工号:", "GID", Match::Contains);
    sex = OfferedText(this, "cmbSex", "性    别", " 性别:", "Sex", Match::Equals,
                      {QStringLiteral("男"), QStringLiteral("女")});
    birthday = new DateCompare(this, "cmbBs0", "DTP1", "生    日", " 生日", "Birthday");
    number = TypedText(this, "txtRnumber", "身 份 证", " 身份证:", "Number", Match::Contains);
    marriage = OfferedText(this, "cmbMarriage", "婚    否", " 婚否:", "Marriage", Match::Equals,
                           {QStringLiteral("是"), QStringLiteral("否")});
    folk = OfferedText(this, "cmbFolk", "民    族", " 民族:", "Folk", Match::Contains, FolkNames());
    native = TypedText(this, "txtNative", "籍    贯", " 籍贯:", "Native", Match::Contains);
    tel = TypedText(this, "txtTel", "电    话", " 电话:", "Tel", Match::Contains);
    handset = TypedText(this, "txtHandset", "手    机", " 手机:", "Handset", Match::Contains);
    email = TypedText(this, "txtEmail", "电子邮件", " 电子邮件:", "Email", Match::Contains);
    department = DepartmentChoice(this, {"txtBid", "txtBname", "cmdQuery", "txt_ValIDate"}, QStringLiteral(" 部门:"),
                                  QStringLiteral("Branch"));
    school = TypedText(this, "txtSchool", "毕业院校", " 毕业院校:", "School", Match::Contains);
    speciality = TypedText(this, "txtSpeciality", "专    业", " 专业:", "Speciality", Match::Contains);
    kultur = StoredText(this, "cmbKultur", "文化程度", " 文化程度:", "Kultur", Match::Contains, employee);
    duty = StoredText(this, "cmbDuty", "职    务", " 职务:", "Duty", Match::Contains, employee);
    excellence = TypedText(this, "txtExcellence", "社 保 号", " 社保号:", "Excellence", Match::Contains);
    excellence1 = TypedText(this, "txtExcellence1", "社保缴费基数", " 社保缴费基数:", "Excellence1", Match::Contains);
    fund = TypedText(this, "txtFund", "公 积 金", " 公积金:", "Fund", Match::Contains);
    fund1 = TypedText(this, "txtFund1", "公积金缴费基数", " 公积金缴费基数:", "Fund1", Match::Contains);
    bank1 = StoredText(this, "cmbBank1", "银    行", " 银行:", "Bank1", Match::Contains, employee);
    bank = TypedText(this, "txtBank", "工资帐号", " 工资帐号:", "Bank", Match::Contains);
    duty1 = StoredText(this, "cmbDuty1", "职业级别", " 职务等级:", "Duty1", Match::Contains, employee);
    worktype = StoredText(this, "cmbWorktype", "职业状态", " 职业状态:", "Worktype", Match::Contains, employee);
    pactStart = new DateCompare(this, "cmbBs4", "DTP7", "合同开始日期", " 合同开始日期", "PactStartDate");
    pactEnd = new DateCompare(this, "cmbBs5", "DTP8", "合同结束日期", " 合同结束日期", "PactEndDate");
    jobtime = new DateCompare(this, "cmbBs1", "DTP4", "毕业时间", " 毕业时间", "Jobtime");
    workyear = TypedText(this, "txtWorkyear", "本公司工龄", " 本公司工龄:", "Workyear", Match::Contains);
    tempWorktime = new DateCompare(this, "cmbBs2", "DTP2", "试用时间", " 试用时间", "TempWorktime");
    tempPay = TypedText(this, "txtTempPay", "试用工资", " 试用工资:", "TempPay", Match::Contains);
    worktime = new DateCompare(this, "cmbBs3", "DTP3", "转正时间", " 转正时间", "Worktime");
    pay = TypedText(this, "txtPay", "转正工资", " 转正工资:", "Pay", Match::Contains);
    address = TypedText(this, "txtAddress", "联系地址", " 联系地址:", "Address", Match::Contains);
    // The order of the two entries matters: departed() takes index 0 as 离职, so swapping them would
    // turn the report around.
    status = new FixedList(this, "cmbStatus", QStringLiteral("是否在职"), QStringLiteral("是否在职:"),
                           QStringLiteral("Status"), {QStringLiteral("离职"), QStringLiteral("在职")}, 1);
    departure = new DateRange(this, {"C1", "C2", "DTP5", "DTP6"}, QStringLiteral("离职开始时间"),
                              QStringLiteral("离职结束时间"), QStringLiteral(" 离职时间:"), QStringLiteral("DimissionDate"),
                              DateRange::Boxes::Apart, DateRange::Start::Month);
    dimissionType =
        StoredText(this, "cmbDimissionType", "离职类型", " 离职类型:", "DimissionType", Match::Contains, employee);
    dimissionWhys = TypedText(this, "txtDimissionWhys", "离职原因", " 离职原因:", "DimissionWhys", Match::Contains);
    // the departure's fields count only for departed employees, whatever
    // they still hold
    for (QueryCondition* c : {static_cast<QueryCondition*>(departure), static_cast<QueryCondition*>(dimissionType),
                              static_cast<QueryCondition*>(dimissionWhys)})
        c->onlyWhile([this] { return departed(); });

    // These rows set the places on the screen only. The order in which conditions are gathered is
    // given separately below, so a new condition has to be entered in both.
    addConditionRow({name, gid});
    addConditionRow({sex, birthday});
    addConditionRow({number, marriage});
    addConditionRow({folk, native});
    addConditionRow({tel, handset});
    addConditionRow({email, department});
    addConditionRow({school, speciality});
    addConditionRow({kultur, duty});
    addConditionRow({excellence, excellence1});
    addConditionRow({fund, fund1});
    addConditionRow({bank1, bank});
    addConditionRow({duty1, worktype});
    addConditionRow({pactStart, pactEnd});
    addConditionRow({jobtime, workyear});
    addConditionRow({tempWorktime, tempPay});
    addConditionRow({worktime, pay});
    addConditionRow({address, status});
    // The two departure rows are kept in members because cmbStatus_Click() shows and hides them;
    // both must exist before its first call below.
    departureRow = addConditionRow({departure});
    departureReasonRow = addConditionRow({dimissionType, dimissionWhys});
    // the status comes first: every report holds current or departed
    // employees, never both
    setGatherOrder({status,      name,        gid,      birthday,     sex,      number,       folk,
                    marriage,    native,      tel,      handset,      email,    department,   school,
                    speciality,  kultur,      excellence, excellence1, fund,    fund1,        bank1,
                    bank,        address,     worktype, duty,         duty1,    pactStart,    pactEnd,
                    jobtime,     workyear,    tempWorktime, tempPay,  worktime, pay,          departure,
                    dimissionType, dimissionWhys});

    // the operator lists, then the lists of stored values
    setLoadOrder({birthday, jobtime, tempWorktime, worktime, pactStart, pactEnd, duty, dimissionType, kultur, worktype,
                  duty1, bank1});
    // A starting state for current employees; beforeRecords() replaces the statement and the
    // layout on each build, according to the status chosen then.
    setStatement(Statement(false));
    setReportLayout(Layout(false));
    Form_Load();
    // Called by hand because the signal is connected only on the next line: without this call the
    // departure rows would not match the status until the user changed it.
    cmbStatus_Click();
    connect(status->combo, &QComboBox::currentIndexChanged, this, &frmReport4::cmbStatus_Click);
}

// Only index 0 counts as departed; index 1, and also -1 for a combo without a choice, mean current
// employees.
bool frmReport4::departed() const { return status->combo->currentIndex() == 0; }

void frmReport4::cmbStatus_Click()
{
    // Hiding the rows does not clear their boxes; the onlyWhile() conditions set in the
    // constructor keep the values left there out of the query.
    departureRow->setVisible(departed());
    departureReasonRow->setVisible(departed());
}

// Describes the sheet for one kind of employee. The column list has 37 entries either way, so a
// column keeps its place in both reports; only the widths at the end and the ruled part differ.
QueryReportLayout frmReport4::Layout(bool departed)
{
    QueryReportLayout layout;
    layout.caption = QStringLiteral("员工档案查询");
    // Runs over kAllFields, not fieldCount(). For example, DimissionDate at index 34 gets width
    // 3000 for departed employees and 0 for current ones, while Status at index 33 has 3000 in
    // both.
    for (int i = 0; i < kAllFields; ++i) {
        // every header is written; the departure's columns show for
        // departed employees only
        const int width = i < kCurrentFields || departed ? kFields[i].width : 0;
        QueryReportColumn column{QString::fromUtf8(kFields[i].header), width};
        // the bases, the pays and the seniority are numbers a spreadsheet adds
        column.amount = kFields[i].cell == Cell::Money;
        column.number = kFields[i].cell == Cell::Integer;
        layout.columns.append(column);
    }
    layout.timeColumn = 25;
    // One more than the fields, for the 序号 column in front of them: 35 for current employees, 38
    // for departed ones.
    layout.ruledColumns = fieldCount(departed) + 1;
    return layout;
}

// Names the columns one by one and in kFields order, because record() reads the row by index.
QueryReportStatement frmReport4::Statement(bool departed)
{
    QStringList columns;
    for (int i = 0; i < fieldCount(departed); ++i)
        columns << QString::fromLatin1(kFields[i].column);
    return {columns.join(QLatin1Char(',')), QStringLiteral("Employee"), {}, QStringLiteral(" Order By GID")};
}

// ID first and Name second: beforeRecords() reads them by position.
QString frmReport4::BranchSql() { return QStringLiteral("Select ID,Name From Branch"); }

void frmReport4::beforeRecords(const QueryGather&)
{
    // The choice is taken from the combo once and kept, so that the statement, the layout and
    // every later record() call agree on the number of fields, whatever the combo shows by then.
    m_departed = departed();
    setStatement(Statement(m_departed));
    setReportLayout(Layout(m_departed));
    // Emptied first, so that a department deleted since the last build does not keep its old name
    // in the sheet.
    m_branches.clear();
    Db::forEachRow(BranchSql(), {}, [&](const QSqlQuery& q) {
        m_branches.insert(q.value(0).toLongLong(), TextCell(q.value(1)));
    });
}

// Gives the cells of one employee in sheet order without the 序号 cell: 34 or 37 of them. It adds
// nothing to the totals.
QStringList frmReport4::record(const QSqlQuery& row, ReportTotals&)
{
    QStringList cells;
    const int n = fieldCount(m_departed);
    cells.reserve(n);
    // Index i means the same field in the row and in kFields, since Statement() selected the
    // columns from that table.
    for (int i = 0; i < n; ++i)
        cells << cellText(row.value(i), kFields[i].cell, m_branches);
    return cells;
}
