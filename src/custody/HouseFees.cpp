/*
 * Reads, checks and writes the fee rows that belong to one House row. One description gives the
 * grid its columns and the window its fields; Check screens the typed text, and Save turns it into
 * stored values before it opens a transaction. Updates and deletes match both ID and HID, so a fee
 * of another dormitory counts as missing. A return before the commit leaves nothing written.
 */
#include "HouseFees.h"

#include "common/GridModel.h"
#include "common/Money.h"
#include "common/RegisterBuilders.h"
#include "common/TypedAmount.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"


namespace HouseFees {

namespace {

// the stored values of a fee, in the order of its columns
QVariantList storedValues(const Fee& fee)
{
    using Register::Kind;
    const std::optional<QVariant> day = Register::StoredValue(Kind::Date, fee.date);
    // the amount bound as its exact decimal text, never as the typed text
    // nor as a double, which would lose its last figures
    if (BeyondStored(fee.money))
        throw DbError(BeyondText(QStringLiteral("报销金额")));
    // The range was tested above, so an amount too large gets its own message and not the one
    // below.
    const std::optional<Money> money = StoredMoney(fee.money);
    if (!day || !money)
        throw DbError(QStringLiteral("报销金额:") + fee.money);
    // Save binds by position: this order must match the six value columns of both its INSERT and
    // its UPDATE.
    return {Db::notNull(fee.name), Db::notNull(fee.type), *day, money->toDecimalText(), Db::notNull(fee.unit),
            Db::notNull(fee.memo)};
}

} // namespace

const Register::Description& FeeRegister()
{
    static const Register::Description d = [] {
        using namespace Register::Build;
        using Register::Kind;
        using Register::Values;
        Register::Description r;
        r.table = QStringLiteral("HouseFee");
        r.caption = QStringLiteral("费用列表");
        r.columns = {
            column("Name", "费用名称", 2000),
            column("Type", "类型", 1000),
            column("FeeDate", "报销时间", 1000, Kind::Date),
            column("Money", "报销金额", 1000, Kind::Money),
            column("Unit", "收费单位", 2000),
            column("Memo", "备注", 2500),
        };
        r.orderBy = {QStringLiteral("ID DESC")};
        // marked: what Check refuses blank or no number; the date blank for none
        r.fields = {
            marked(line("Name", "费用名称", "txtFeeName")),
            marked(combo("Type", "类型", "cmbFeeType", Values::Sorted)),
            date("FeeDate", "报销时间", "DTP1"),
            marked(number(Kind::Money, "Money", "报销金额", "txtFeeMoney", 12)),
            combo("Unit", "收费单位", "cmbFeeUnit", Values::Stored),
            line("Memo", "备注", "txtFeeMemo"),
        };
        return r;
    }();
    return d;
}

void Load(qint64 hid, GridModel& model)
{
    Register::LoadGrid(FeeRegister(), SqlCondition::equals(QStringLiteral("HID"), hid), model);
}

// Stops at the first problem: an empty name with "abc" as the amount reports only Name, as an
// exclamation. The field must be a column name of FeeRegister, since the window looks its box up
// by it to set the focus.
std::optional<Problem> Check(const Fee& fee)
{
    if (TrimBlanks(fee.name).isEmpty())
        return Problem{QStringLiteral("Name"), QStringLiteral("费用名称不能为空"), false};
    if (TrimBlanks(fee.type).isEmpty())
        return Problem{QStringLiteral("Type"), QStringLiteral("类型不能为空"), false};
    if (BeyondStored(fee.money))
        return Problem{QStringLiteral("Money"), BeyondText(QStringLiteral("报销金额")), true};
    if (!NumericMoney(fee.money))
        return Problem{QStringLiteral("Money"), Register::kNumberNeeded, true};
    return std::nullopt;
}

Register::WriteResult Save(qint64 hid, bool adding, qint64 id, const Fee& fee, qint64* savedId)
{
    // Converted before the transaction opens, so a value that cannot be stored throws with no row
    // locked.
    QVariantList values = storedValues(fee);
    Db::Transaction tx;
    // the dormitory's row, which its delete takes with its fees, holds
    // still while the fee is written
    if (Db::LockRows(QStringLiteral("House"), QStringLiteral("ID = ?"), {hid}) == 0)
        return Register::WriteResult::Missing;
    if (adding) {
        // HID is the first column of the INSERT, so it goes in front of the six values.
        values.prepend(hid);
        id = Db::insertReturningId(QStringLiteral("INSERT INTO HouseFee (HID, Name, Type, FeeDate, Money, Unit, Memo) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              values);
    } else {
        // The keys come after the six values, as the seventh and eighth placeholders, ID before
        // HID.
        values << id << hid;
        if (Db::execCount(QStringLiteral("UPDATE HouseFee SET Name = ?, Type = ?, FeeDate = ?, Money = ?, Unit = ?, "
                                         "Memo = ? WHERE ID = ? AND HID = ?"),
                          values) == 0)
            return Register::WriteResult::Missing;
    }
    tx.commit();
    // Set only after the commit, so the caller gets no key of a fee that was not stored.
    if (savedId)
        *savedId = id;
    return Register::WriteResult::Done;
}

Register::WriteResult Delete(qint64 hid, qint64 id)
{
    Db::Transaction tx;
    if (Db::execCount(QStringLiteral("DELETE FROM HouseFee WHERE ID = ? AND HID = ?"), {id, hid}) == 0)
        return Register::WriteResult::Missing;
    tx.commit();
    return Register::WriteResult::Done;
}

} // namespace HouseFees
