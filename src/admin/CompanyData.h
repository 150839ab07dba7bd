// The company's data in its one UnitInfo row: read for the company data
// window (the name restored from its scrambled form) and the four contact
// fields written back. The name is never written here.
#pragma once
#include <QString>

struct CompanyRecord {
    QString unit, address, tel, post, email;
};
// throws DbError, also when UnitInfo holds no row
CompanyRecord LoadCompanyRecord();
// writes Address, Tel, Post and Email exactly as typed, in one transaction;
// throws DbError (nothing written), also when UnitInfo holds no row
void SaveCompanyContact(const QString& address, const QString& tel, const QString& post, const QString& email);
