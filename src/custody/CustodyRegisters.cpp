#include "CustodyRegisters.h"

#include "common/RegisterBuilders.h"

namespace Custody {

Register::Description ShortRegister(const char* table, const char* caption, const char* thing, int code)
{
    using namespace Register::Build;
    Register::Description r;
    r.table = u8(table);
    r.caption = u8(caption);
    r.logModule = r.caption;
    r.thing = u8(thing);
    r.editTab = r.thing;
    r.form = Register::ListForm::Short;
    r.orderBy = {QStringLiteral("ID DESC")};
    rights(r, "OfficePopedomRead", code, "OfficePopedom", code);
    r.deleteLogKey = false;
    return r;
}

QStringList States() { return {QStringLiteral("保管"), QStringLiteral("归还"), QStringLiteral("遗失")}; }

} // namespace Custody

CustodyList::CustodyList(const Register::Description& d, const QString& name, const QString& editName, QWidget* parent)
    : RegisterListWindow(d, parent)
{
    setObjectName(name);
    setEditWindowName(editName);
}
