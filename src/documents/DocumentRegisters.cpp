/*
 * Describes the four document registers as data for the list and edit windows to work from. Each
 * register function starts from common(), which sets the table, right, groupings and main date,
 * then adds its columns, query fields and edit fields. The columns must be filled before the query
 * fields, because columnQueries reads them. Column names are plain strings repeated across these
 * lists, so a renamed column has to be changed in each of them.
 */
#include "DocumentRegisters.h"

#include "common/RegisterBuilders.h"

using namespace Register::Build;
using Register::EditField;
using Register::Grouping;
using Register::Kind;
using Register::QueryField;
using Register::Values;

namespace {

// what the four registers share: the key, newest first, the document right
// of one code, the grouping kinds 类型, the main date and 年月, a delete log
// of the grid's cells, and the name pickers' focus
Register::Description common(const char* table, const char* caption, int code, const char* dateColumn,
                             const char* dateCaption)
{
    // The arguments are the table, its caption, the code of the right, and the main date's column
    // with its heading. What is set here can still be extended by the caller, which receives the
    // description by value.
    Register::Description r = newestFirst(table, caption, "FilePopedomRead", "FilePopedom", code);
    // The same column feeds the year and month here and the date grouping below, so both follow
    // one date.
    r.yearMonthFrom = u8(dateColumn);
    r.groupings = {group(1, "类型", "Type", Grouping::Order::Stored),
                   group(2, dateCaption, dateColumn, Grouping::Order::Value, Kind::Date),
                   group(3, "年月", "YearMonth", Grouping::Order::Bytes)};
    // a name box takes the focus with the names picked only: a picker closed
    // without a choice leaves it on the picker's button
    r.pickerCancelKeepsFocus = true;
    return r;
}

// the document number box with 获取最新编号 beside it
EditField documentNumber(const char* column, const char* label, const char* control, const char* message)
{
    // DocumentEditWindow looks for "cmdGetID" twice, as the field's command and as the button's
    // object name. Renamed here alone, the click would no longer be connected and the number field
    // would not be found. The outer call adds the message for an empty number.
    return required(commanded(line(column, label, control), "cmdGetID", "获取最新编号"), message);
}

} // namespace

QStringList MediaKinds()
{
    // DocumentRegister uses this list for the query bar and for the edit box, so a kind added here
    // appears in both. The order is the order offered.
    return {QStringLiteral("光盘"), QStringLiteral("软盘"), QStringLiteral("DVD光盘"), QStringLiteral("硬盘"),
            QStringLiteral("纸张"), QStringLiteral("优盘"), QStringLiteral("电子文件")};
}

const Register::Description& FileRegister()
{
    // The lambda runs once, on the first call, and later calls return the same object. The
    // reference therefore stays valid until the program ends, and the constness keeps one window
    // from altering the register for the others. The other three registers are built the same way.
    static const Register::Description d = [] {
        Register::Description r = common("Files", "行政发文", 12, "FileDate", "发布时间");
        r.columns = {
            column("Fno", "发文编号", 1500),   column("Type", "类型", 1500),
            column("Name", "发文名称", 3000),  column("Branch", "发布部门", 1500),
            column("FileDate", "发布时间", 1200, Kind::Date), column("Secret", "机密程度", 1500),
            column("Link", "附件", 4000),
        };
        // One list serves the query bar and the edit box, so the values that can be searched for
        // are those offered for entry.
        const QStringList secrecy = {QStringLiteral("机密"), QStringLiteral("非机密")};
        // the grid heads the number and name 发文, the query bar 文件
        r.queryFields = columnQueries(r.columns, {query("文件编号", "Fno"), offers("Type", Values::Sorted), query("文件名称", "Name"),
                                                  offers("Branch", Values::Departments), offers("Secret", secrecy)});
        // The boxes run 审核, 批准, 报送, 抄送, but their columns are Sender3, Sender4, Sender1 and
        // Sender2. The digit of each button follows the column, not the position: cmdQuery_3
        // belongs to Sender3. FileSheet relies on the same assignment of columns to labels.
        r.fields = {
            required(line("Name", "发文名称", "txtName"), "发文名称不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Sorted), "类型不能为空"),
            documentNumber("Fno", "发文编号", "txtFno", "发文编号不能为空"),
            combo("Secret", "机密程度", "cmbSecret", secrecy),
            date("FileDate", "发布时间", "DTP1"),
            combo("Branch", "发布部门", "cmbBranch", Values::Departments),
            named(line("Sender3", "审    核", "txtSender3", 255), "cmdQuery_3"),
            named(line("Sender4", "批    准", "txtSender4", 255), "cmdQuery_4"),
            named(line("Sender1", "报    送", "txtSender1", 255), "cmdQuery_1"),
            named(line("Sender2", "抄    送", "txtSender2", 255), "cmdQuery_2"),
            attachment("Link", "附    件", "txtLink", "cmdQuery1"),
            memo("Memo", "详细内容", "txtMemo"),
        };
        return r;
    }();
    return d;
}

const Register::Description& MeetingRegister()
{
    static const Register::Description d = [] {
        // StarDate is the column's spelling throughout: the grid, the date box, both time boxes,
        // the log and MeetingSheet name it this way, so it cannot be corrected in one place.
        Register::Description r = common("Meeting", "会议文件", 13, "StarDate", "会议时间");
        // The number column is FNo here and Fno in the other three registers; MeetingSheet reads
        // it under this spelling too.
        r.columns = {
            column("FNo", "会议编号", 1500), column("Type", "类型", 1500), column("Name", "会议主题", 3000),
            column("StarDate", "会议时间", 1200, Kind::Date), column("Address", "地点", 3000),
            column("Link", "附件", 4000),
        };
        // Only the type is given a list of values; what the other columns get is left to
        // columnQueries.
        r.queryFields = columnQueries(r.columns, {offers("Type", Values::Sorted)});
        // the day of the meeting, and its start and end as times of that day
        r.fields = {
            required(line("Name", "会议主题", "txtName"), "会议主题不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Sorted), "类型不能为空"),
            documentNumber("FNo", "会议编号", "txtFNo", "会议编号不能为空"),
            date("StarDate", "会议时间", "DTP1"),
            timeOfDay("StarTime", "会议时间", "DTP2", "StarDate"),
            timeOfDay("LastTime", "至", "DTP3", "StarDate"),
            line("Address", "地    点", "txtAddress"),
            named(line("Writer", "记 录 人", "txtWriter", 255), "cmdQuery_1"),
            named(line("Prolocutor", "主 持 人", "txtProlocutor", 255), "cmdQuery_0"),
            named(line("Absentee", "缺席人员", "txtAbsentee", 255), "cmdQuery_3"),
            wide(named(line("Attendee", "参加人员", "txtAttendee", 255), "cmdQuery_2")),
            attachment("Link", "附    件", "txtLink", "cmdQuery1"),
            memo("Memo", "会议内容", "txtMemo"),
        };
        // 会议时间: the day, the start and the end ("2005-03-08 09:00:00 11:30:00")
        r.logged = {logs("会议主题", {"Name"}),
                    logs("类型", {"Type"}),
                    logs("会议编号", {"FNo"}),
                    logs("会议时间", {"StarDate", "StarTime", "LastTime"}),
                    logs("地点", {"Address"}),
                    logs("记录人", {"Writer"}),
                    logs("主持人", {"Prolocutor"}),
                    logs("缺席人员", {"Absentee"}),
                    logs("参加人员", {"Attendee"}),
                    logs("附件", {"Link"}),
                    logs("会议内容", {"Memo"})};
        return r;
    }();
    return d;
}

const Register::Description& DocumentRegister()
{
    static const Register::Description d = [] {
        // The table name is also the name of the LastID column that frmDocument1 passes as its
        // counter, but the two are separate strings and nothing here links them.
        Register::Description r = common("Document", "公司文件", 11, "DocumentDate", "建档时间");
        r.columns = {
            column("Fno", "文件编号", 1500), column("Type", "类型", 1500),   column("Name", "文件名称", 3000),
            column("Writer", "作者", 1500),   column("Item", "媒介类型", 1500),
            column("DocumentDate", "建档时间", 1200, Kind::Date),          column("Box", "档案柜", 1500),
            column("PcName", "机器名称", 1500), column("Link", "附件", 4000),
        };
        // The type and the cabinet use Values::Sorted and the media kind the fixed list, each
        // matching the choice of its edit box below.
        r.queryFields = columnQueries(
            r.columns, {offers("Type", Values::Sorted), offers("Item", MediaKinds()), offers("Box", Values::Sorted)});
        // The attachment's button is cmdQuery in this register and cmdQuery1 in the other three,
        // so code that looks the button up by name must allow for both.
        r.fields = {
            required(line("Name", "文件名称", "txtName"), "文件名称不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Sorted), "类型不能为空"),
            documentNumber("Fno", "文件编号", "txtFno", "文件编号不能为空"),
            line("Writer", "作    者", "txtWriter"),
            combo("Item", "媒介类型", "cmbItem", MediaKinds()),
            date("DocumentDate", "建档时间", "DTP1"),
            combo("Box", "档 案 柜", "cmbBox", Values::Sorted),
            line("PcName", "机器名称", "txtPcName"),
            attachment("Link", "附    件", "txtLink", "cmdQuery"),
            memo(),
        };
        // the picture's row below the fields, its buttons beside it
        using Register::PictureButton;
        // This is the only one of the four registers with a picture. DocumentEditWindow stretches
        // pictures from index 0 until there is none, so its loop has work to do here and ends at
        // once for the others.
        r.pictures = {picture("Pic", "图片信息", "Pic")};
        r.pictureButtons = {{PictureButton::See, QStringLiteral("cmdSeepic")},
                            {PictureButton::Select, QStringLiteral("cmdselect")},
                            {PictureButton::Save, QStringLiteral("cmdSave1")},
                            {PictureButton::Scan, QStringLiteral("cmdScan")}};
        return r;
    }();
    return d;
}

const Register::Description& PactRegister()
{
    static const Register::Description d = [] {
        Register::Description r = common("Pact", "合同文件", 14, "PactDate", "签约时间");
        // FristMan and PactStarDate are spelled the same way in the edit fields below, and the two
        // spellings must stay alike. The parties are FristMan and SecondMan; the names ending in 1
        // are their representatives.
        r.columns = {
            column("Fno", "合同编号", 1500),       column("Type", "类型", 1500),
            column("Name", "合同名称", 3000),      column("FristMan", "甲方", 1500),
            column("SecondMan", "乙方", 1500),     column("FristMan1", "甲方代表", 1500),
            column("SecondMan1", "乙方代表", 1500), column("Money", "合同金额", 1000, Kind::Money),
            column("PactDate", "签约时间", 1200, Kind::Date),
            column("PactStarDate", "合同起始时间", 1200, Kind::Date),
            column("PactEndDate", "合同终止时间", 1200, Kind::Date),
            column("SaveYn", "是否归档", 1500),    column("SaveMan", "归档保管人", 1500),
            // the delete log names 合同编号 to 归档保管人
            unlogged(column("Link", "附件", 4000)), unlogged(column("RemindDate", "提醒时间", 1200, Kind::Date)),
        };
        // the hidden key between 附件 and 提醒时间
        r.keyAfter = QStringLiteral("Link");
        // Shared by the query bar and the edit box of 是否归档.
        const QStringList yesNo = {QStringLiteral("是"), QStringLiteral("否")};
        // The type uses Values::Stored here, where the other three registers use Values::Sorted;
        // its edit box makes the same choice.
        r.queryFields = columnQueries(r.columns, {offers("Type", Values::Stored), offers("SaveYn", yesNo)});
        // The amount is marked Kind::Money here as it is in the grid's columns, so both treat it
        // as money. The reminder date can be edited and is named in the save's log, though the
        // delete log leaves it out.
        r.fields = {
            required(line("Name", "合同名称", "txtName"), "合同名称不能为空"),
            required(combo("Type", "类    型", "cmbType", Values::Stored), "合同类型不能为空"),
            documentNumber("Fno", "合同编号", "txtFno", "编号不能为空"),
            date("PactDate", "签约时间", "DTP1"),
            line("FristMan", "甲    方", "txtFristMan"),
            named(line("FristMan1", "甲方代表", "txtFristMan1"), "cmdQuery_1"),
            line("SecondMan", "乙    方", "txtSecondMan"),
            named(line("SecondMan1", "乙方代表", "txtSecondMan1"), "cmdQuery_2"),
            date("PactStarDate", "合同起始时间", "DTP2"),
            date("PactEndDate", "合同终止时间", "DTP3"),
            numeric(Kind::Money, line("Money", "合同金额", "txtMoney")),
            date("RemindDate", "提醒时间", "DTP4"),
            combo("SaveYn", "是否归档", "cmbSaveYn", yesNo),
            named(line("SaveMan", "归档保管人", "txtSaveMan"), "cmdQuery_3"),
            attachment("Link", "附    件", "txtLink", "cmdQuery1"),
            memo(),
        };
        // the save's log names these fields only
        r.logged = {logs("合同名称", {"Name"}),     logs("类型", {"Type"}),       logs("合同编号", {"Fno"}),
                    logs("签约时间", {"PactDate"}), logs("提醒时间", {"RemindDate"}), logs("合同金额", {"Money"}),
                    logs("附件", {"Link"}),         logs("备注", {"Memo"})};
        return r;
    }();
    return d;
}
