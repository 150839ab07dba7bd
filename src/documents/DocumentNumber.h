// Document numbers: the register's prefix, the year and month of the day of
// the proposal and a serial of at least three digits ("XZ-200803007"). A
// proposal reads the register's LastID counter and adds the clicks of its
// window; the save that follows stores the proposal's serial in the counter,
// in the save's transaction and only upward. Two clerks may be proposed the
// same number: the save that comes second, still holding it, is refused.
#pragma once
#include <QDate>
#include <QString>

struct DocumentNumber {
    QString prefix;    // "XZ-"
    QString counter;   // the LastID column ("Files")
};

QString DocumentNumberText(const QString& prefix, const QDate& day, qint64 serial);
// the serial the clicks-th click proposes: the stored counter plus clicks.
// Throws DbError when LastID holds no row.
qint64 ProposedSerial(const DocumentNumber& n, qint64 clicks);
// told when the proposed number has been stored by another save meanwhile
inline const QString kNumberTaken = QStringLiteral("该编号已被其他用户使用,请重新获取最新编号");
// in the save's transaction, under the lock of the LastID row that every
// save of a proposal takes before it looks: throws DbError kNumberTaken when
// the number box still holds the proposal (proposalKept) and a save since
// has stored its serial or a later one; otherwise the counter takes serial
// where it is lower
void TakeSerial(const DocumentNumber& n, qint64 serial, bool proposalKept);
