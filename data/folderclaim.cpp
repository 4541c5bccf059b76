#include "folderclaim.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace folderclaim {

bool claim(const QString &dir) {
    static QHash<QString, int> held; // folder → the descriptor whose lock claims it
    const QString folder = QFileInfo(dir).canonicalFilePath();
    if (held.contains(folder))
        return true;
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // cannot tell; the folder's own checks follow
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        held.insert(folder, fd);
        return true;
    }
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return !taken; // a file system without locks cannot tell either
}

} // namespace folderclaim
