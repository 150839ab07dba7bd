// What the users and rights editor reads from and writes to table Users:
// the user rows with their eleven right texts, the major classes of the
// class list, the class-list text, the pages and boxes each edition takes
// away, and the save and delete of one user with its log row.
#pragma once
#include "common/Rights.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// the eleven right texts of a user in the grid's column order: the ten
// right strings and the class list AssetsPopedom1
const QStringList& UserRightColumns();

struct UserRecord {
    qint64 id = 0;
    QString name;
    QStringList rights;   // one text per UserRightColumns(), Null read as ""
};

struct MajorClass {
    QString key;    // "A" + ID1
    QString name;
};

// every user ordered by ID; throws DbError
std::vector<UserRecord> LoadUsers();
// the user a login is for: the first by ID whose name is the text as chosen
// or typed; only when no user has that name, the first whose name is the
// text without the blanks around it ("张三 " typed is 张三, while " 张三"
// chosen is " 张三" when he is a user). nullopt when neither is. Throws DbError.
std::optional<QSqlRecord> FindLoginUser(const QString& typed);
// every major class (Dictionary Grade 1) in catalogue order; throws DbError
std::vector<MajorClass> LoadMajorClasses();

// the class list of these keys: each key followed by ","
QString MakeClassList(const QStringList& keys);
// the pieces of a class list that end in ","; text after the last comma is ignored
QStringList ParseClassList(const QString& text);

// true when the edition takes the rights page away
bool RightPageTakenAway(int page, int edition);
// true when the edition hides this single box
bool RightBoxHidden(const RightCode& code, int edition);

// "【增加】 用户名称:name" and its "修改"/"删除" forms
QString UserLogText(const QString& tag, const QString& name);

struct UserSave {
    bool adding = false;
    qint64 id = 0;             // the user changed (not adding)
    QString name;              // as typed, not trimmed
    QString password;          // typed password; an empty box keeps a stored one
    QStringList rights;        // one text per UserRightColumns()
    QString logMemo;
};

enum class UserSaveResult { Saved, NameTaken, Missing };
enum class UserDeleteResult { Deleted, Administrator, Missing };

// saves the user in one transaction with its log row. A name that another
// user already has is refused (adding, or renaming); a changed user whose row
// is gone gives Missing. The key of the saved row goes to savedId. Throws DbError.
UserSaveResult SaveUser(const UserSave& save, qint64* savedId = nullptr);
// deletes the user in one transaction with its log row; the administrator
// (ID 1) is never deleted. Throws DbError.
UserDeleteResult DeleteUser(qint64 id, const QString& logMemo);
