#include "folderclaim.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folderclaim {
namespace {

// Locks what 'path' names, keeping the descriptor open for good: closing a descriptor of the
// database file would drop SQLite's own locks on it. A lock held by this process already
// counts as held.
bool lock(const QString &path, int flags) {
    static QHash<QPair<dev_t, ino_t>, int> held; // file or folder -> the locked descriptor
    struct stat info = {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
        return true; // nothing to claim yet, or not a file: the other checks follow
    const QPair<dev_t, ino_t> key{info.st_dev, info.st_ino};
    if (held.contains(key))
        return true;
    const int fd = ::open(name.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        held.insert(key, fd);
        return true;
    }
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return !taken; // a file system without locks cannot tell either
}

} // namespace

bool claim(const QString &dir, const QString &file) {
    return lock(QFileInfo(dir).canonicalFilePath(), O_RDONLY | O_DIRECTORY) &&
           lock(file, O_RDONLY | O_NOCTTY | O_NONBLOCK);
}

} // namespace folderclaim
