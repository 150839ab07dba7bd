// An employee's ten record sections and certificates: the read of the
// sections with the employee's status, their save with its log row, and the
// certificates, found, changed and deleted by owner and name (the first row
// by ID where several share a name). Certificates are written without log
// rows.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace RecordSections {

inline const QString kModuleName = QStringLiteral("人员登记");
inline constexpr int kCertificateTab = 5;

struct Section {
    int tab;           // the tab of the window
    QString caption;   // the tab's caption and the log label
    QString control;   // the box's object name
    QString column;    // the Employee column
};
// the ten sections in tab order (the certificate tab, 5, is not one)
const std::vector<Section>& Sections();

struct Loaded {
    QStringList texts;   // by Sections(); Null as ""
    bool departed = false;
};
// throws DbError, also when no employee has this ID
Loaded Load(qint64 eid);
// "【修改】" and " caption:text" for each section
QString LogText(const QStringList& texts);
// writes the ten columns and the log row in one transaction; throws DbError
// after the rollback, also when the employee is no longer there
void Save(qint64 eid, const QStringList& texts);

struct Certificate {
    QString name;
    QByteArray pic;   // empty when none is stored
};
// the employee's certificate of that name; nullopt when there is none
std::optional<Certificate> FindCertificate(qint64 eid, const QString& name);
// adds a certificate, with a picture or with pic Null; throws DbError
void AddCertificate(qint64 eid, const QString& name, const std::optional<QByteArray>& pic);
// renames the certificate (newName) and replaces its picture when one is
// given; throws DbError, also when the certificate is no longer there
void ChangeCertificate(qint64 eid, const QString& name, const QString& newName, const std::optional<QByteArray>& pic);
// deletes every certificate of the employee with that name; throws DbError,
// also when there is none any more
void DeleteCertificates(qint64 eid, const QString& name);

} // namespace RecordSections
