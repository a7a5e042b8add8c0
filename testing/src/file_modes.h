#pragma once

// Permission checks of files the tests create.

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace veyl::testing {

// The permission bits of the file or folder, -1 when it does not exist.
inline int modeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// Sets the process's umask for one test: the usual 022 would make new files
// readable by everyone.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t m_old;
};

} // namespace veyl::testing
