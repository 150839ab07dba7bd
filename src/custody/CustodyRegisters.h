// What the custody registers of the short list form share: the office
// rights of their code, newest first, a delete log of the grid's cells
// without the key.
#pragma once
#include "common/RegisterBuilders.h"

namespace Custody {

// a short-list register over table, captioned and logged as caption, asking
// "是否删除这个" + thing, with the office right code
Register::Description ShortRegister(const char* table, const char* caption, const char* thing, int code);

// what the key and the seal registers both keep of a thing handed out:
// the query fields 领取时间, 状态 (the three states offered) and 归还时间 (a
// date kept as text), and the edit fields 保管员 (with its picker), 领取时间,
// 状态 ("保管" on a new record, a typed one stored too) and 归还时间 with the
// calendar button that writes it
QList<Register::QueryField> HandedOutQueries();
QList<Register::EditField> HandedOutFields(Register::Build::CalendarWrites when);

} // namespace Custody
