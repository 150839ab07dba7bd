// The files a report sheet is written to (a workbook, a printed PDF): written
// under a temporary name beside the target and put in its place only when
// complete, so a failed or stopped write leaves any older file of that name
// as it was and no new one; and the user's words for a write that failed.
#pragma once
#include <QString>

namespace Report {

// "无法写入文件<path>:" and why: 磁盘空间不足 or 没有写入权限 by the system's
// error number when it says so, else `detail`, else the system's own text
QString writeFailure(const QString& path, int errorNumber, const QString& detail = {});

class SiblingTempFile {
public:
    explicit SiblingTempFile(const QString& target);
    // removes the temporary file unless it was committed
    ~SiblingTempFile();
    SiblingTempFile(const SiblingTempFile&) = delete;
    SiblingTempFile& operator=(const SiblingTempFile&) = delete;

    // makes the empty temporary file; false with errorNumber() when it cannot
    bool create();
    QString path() const { return m_temp; }
    // puts the finished file in the target's place in one step (readable by
    // all, writable by the owner); false with errorNumber() when it cannot
    bool commit();
    int errorNumber() const { return m_errno; }

private:
    QString m_target;
    QString m_temp;
    int m_errno = 0;
    bool m_committed = false;
};

} // namespace Report
