// File permissions as an ordinary user meets them. Tests that run as root
// are never refused by permissions, so under root the scope below switches the
// calling thread's file-system identity to "nobody" (setfsuid), which also
// takes away root's right to ignore permissions until the scope ends.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/fsuid.h>
#include <unistd.h>

namespace Unprivileged {

constexpr uid_t kNobody = 65534;

inline bool asRoot() { return ::geteuid() == 0; }

// hands a file or folder to the user the scope runs as (nothing to do unless root)
inline void own(const QString& path)
{
    if (asRoot())
        (void)::chown(QFile::encodeName(path).constData(), kNobody, kNobody);
}

class Scope {
public:
    Scope()
    {
        if (!asRoot())
            return;
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        m_active = ::setfsuid(uid_t(-1)) == kNobody;
    }
    ~Scope()
    {
        if (asRoot()) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    // false when root could not give up its file permissions here
    bool active() const { return m_active; }

private:
    bool m_active = true;
};

} // namespace Unprivileged
