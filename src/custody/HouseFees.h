// The fees of a dormitory (table HouseFee, tied to House by HID): the fee
// list of one dormitory, the input check of a fee, and its save and delete,
// each in one transaction of its own. Fees write no log row. Callable from a
// test without a window.
#pragma once
#include "common/Register.h"
#include "common/RegisterStore.h"
#include "common/SqlCondition.h"

#include <QString>
#include <optional>

class GridModel;

namespace HouseFees {

// the fees as a small register of the dormitory's edit window: the grid
// 费用名称, 类型, 报销时间, 报销金额 (as money), 收费单位, 备注, newest first, and
// the fields of a fee under it, the kinds and the collecting units offered
// from those already stored (for every dormitory)
const Register::Description& FeeRegister();
// fills the grid with the fees of the dormitory. Throws DbError.
void Load(qint64 hid, GridModel& model);

// a fee as typed; the date 'yyyy-MM-dd' or "" for none
struct Fee {
    QString name, type, date, money, unit, memo;
};
struct Problem {
    QString field;   // the field's name (its column)
    QString message;
    bool critical;   // the critical icon (a number), else the exclamation
};
// the first problem: a blank name or kind, an amount beyond what the program
// writes ("报销金额超出范围") or no number
std::optional<Problem> Check(const Fee& fee);

// adds a fee to the dormitory (adding) or changes its fee id; Missing when
// the dormitory or the fee is gone (nothing written). The fee must have
// passed Check; its key goes to savedId. Throws DbError and rolls back on
// failure.
Register::WriteResult Save(qint64 hid, bool adding, qint64 id, const Fee& fee, qint64* savedId = nullptr);
// deletes the dormitory's fee id; Missing when it is gone. Throws DbError.
Register::WriteResult Delete(qint64 hid, qint64 id);

} // namespace HouseFees
