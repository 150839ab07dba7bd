// Making a new account set: every table of the catalogue and the rows an
// account set is delivered with (LastID, UnitInfo, the administrator, the
// area-code and postcode reference rows).
#pragma once
#include <QSqlDatabase>
#include <QString>

namespace AccountSet {

// creates the tables and delivered rows in an open, empty database; throws DbError
void create(QSqlDatabase db, const QString& companyName);

// a new SQLite account-set file; refuses to overwrite an existing file; throws DbError
void createSQLiteFile(const QString& path, const QString& companyName);

// a new PostgreSQL database holding an account set, named exactly as given
// (letter case kept); the name may hold only letters, digits and "_". A
// database whose tables or rows could not be made is dropped again. Throws DbError.
void createPostgresDatabase(const QString& server, const QString& loginName, const QString& password,
                            const QString& database, const QString& companyName);

// the reference rows shipped with the program: Province, ProvinceShort, City, Phone, Post
QList<QStringList> postPhoneRows();

} // namespace AccountSet
