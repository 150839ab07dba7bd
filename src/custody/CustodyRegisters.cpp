/*
 * Builds what several registers share: a base description of the short form, and the query and
 * edit fields of a thing handed out. Each call returns a new value, which the caller completes
 * with its own columns and fields.
 */
#include "CustodyRegisters.h"

namespace Custody {

Register::Description ShortRegister(const char* table, const char* caption, const char* thing, int code)
{
    using namespace Register::Build;
    Register::Description r = newestFirst(table, caption, "OfficePopedomRead", "OfficePopedom", code);
    r.thing = u8(thing);
    // Copies the thing set just above, so the two lines must keep this order.
    r.editTab = r.thing;
    r.form = Register::ListForm::Short;
    return r;
}

namespace {
// One list for the query and the edit box, so both offer the same states.
QStringList states() { return {QStringLiteral("保管"), QStringLiteral("归还"), QStringLiteral("遗失")}; }
} // namespace

QList<Register::QueryField> HandedOutQueries()
{
    using namespace Register::Build;
    return {
        query("领取时间", "BorrowDate", Register::Kind::Date, Register::Values::Now),
        literal(offering(query("状态", "UnReturn"), states())),
        dateAsText("归还时间", "ReturnDate"),
    };
}

QList<Register::EditField> HandedOutFields(Register::Build::CalendarWrites when)
{
    using namespace Register::Build;
    return {
        named(line("BorrowMan", "保 管 员", "txtBorrowMan"), "cmdQuery1"),
        date("BorrowDate", "领取时间", "DTP1"),
        required(starting(combo("UnReturn", "状    态", "cmbReturn", states()), "保管"),
                 "状态不能为空"),
        withCalendar(line("ReturnDate", "归还时间", "txtReturnDate"), "DTP2", when),
    };
}

} // namespace Custody
