/*
 * Words the reason for a failed write, and carries a file from a temporary name to its final one.
 * A SiblingTempFile needs create() first, then the writing to path(), then commit(); destroyed
 * before a successful commit, it deletes what was written.
 */
#include "ReportSheetFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Report {

QString writeFailure(const QString& path, int errorNumber, const QString& detail)
{
    QString why;
    // A known error number wins over detail; detail is used for the other numbers, and 0 without
    // detail gives 未知错误.
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: why = QStringLiteral("磁盘空间不足"); break;
    case EACCES:
    case EPERM:
    case EROFS: why = QStringLiteral("没有写入权限"); break;
    case ENOENT:
    case ENOTDIR: why = QStringLiteral("文件夹不存在"); break;
    default:
        why = !detail.isEmpty() ? detail
              : errorNumber != 0 ? QString::fromLocal8Bit(std::strerror(errorNumber))
                                 : QStringLiteral("未知错误");
    }
    return QStringLiteral("无法写入文件") + QDir::toNativeSeparators(path) + QStringLiteral(":") + why;
}

SiblingTempFile::SiblingTempFile(const QString& target) : m_target(QFileInfo(target).absoluteFilePath()) {}

SiblingTempFile::~SiblingTempFile()
{
    if (!m_temp.isEmpty() && !m_committed)
        ::unlink(QFile::encodeName(m_temp).constData());
}

bool SiblingTempFile::create()
{
    const QFileInfo target(m_target);
    // For "report.xlsx" the pattern is ".report.xlsx.XXXXXX". It lies in the target's own folder
    // because rename cannot cross file systems, and mkstemp replaces the X's inside this buffer.
    QByteArray name = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()) + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        m_errno = errno;
        return false;
    }
    ::close(fd);
    m_temp = QFile::decodeName(name);
    return true;
}

bool SiblingTempFile::commit()
{
    const QByteArray temp = QFile::encodeName(m_temp);
    ::chmod(temp.constData(), 0644);
    if (std::rename(temp.constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_errno = errno;
        return false;
    }
    // Set only after the rename, so a failed commit still leaves the temporary file to the
    // destructor.
    m_committed = true;
    return true;
}

} // namespace Report
