// Document numbers: the register's prefix, the year and month of the day of
// the proposal and a serial of at least three digits ("XZ-200803007"). A
// proposal reads the register's LastID counter and adds the clicks of its
// window; the save that follows stores the proposal's serial in the counter,
// in the save's transaction and only upward.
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
// in the save's transaction: the counter takes serial where it is lower
void RaiseCounter(const DocumentNumber& n, qint64 serial);
