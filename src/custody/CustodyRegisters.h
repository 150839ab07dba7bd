// What the custody registers of the short list form share: the office
// rights of their code, newest first, a delete log of the grid's cells
// without the key, and their list windows named as the main window opens
// them with their edit windows named apart.
#pragma once
#include "common/Register.h"

#include "dialogs/RegisterListWindow.h"

namespace Custody {

// a short-list register over table, captioned and logged as caption, asking
// "是否删除这个" + thing, with the office right code
Register::Description ShortRegister(const char* table, const char* caption, const char* thing, int code);

// the three states a key or a seal is in; a typed one is stored as well
QStringList States();

} // namespace Custody

// a custody list window: the register's short list named as the main window
// opens it, its edit windows named apart
class CustodyList : public RegisterListWindow {
    Q_OBJECT
public:
    CustodyList(const Register::Description& d, const QString& name, const QString& editName,
                QWidget* parent = nullptr);
};
