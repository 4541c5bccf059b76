/*
 * Appends stamped lines to one log file in the data directory. Once the file grows past the limit,
 * it is rotated to a single older copy. keep() wraps write() and gives message boxes a pointer to
 * the file. A function-local mutex serialises the size check, rotation and append, so concurrent
 * reporters neither interleave lines nor rotate twice.
 */
#include "technicallog.h"

#include "database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace technicallog {
namespace {
constexpr qint64 kRotateAtBytes = 1024 * 1024;
}

QString path() {
    return QDir(database::directory()).filePath(QStringLiteral("travelmgr.log"));
}

bool write(const QString &text) {
    static QMutex mutex; // readers on other threads report too
    const QMutexLocker lock(&mutex);
    const QString file = path();
    // A missing file reads as size 0, so the first write creates it. The older copy is removed
    // first because QFile::rename does not replace an existing target.
    if (QFileInfo(file).size() > kRotateAtBytes) {
        const QString older = file + QStringLiteral(".1");
        QFile::remove(older);
        QFile::rename(file, older);
    }
    QFile log(file);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    // Continuation lines are indented four spaces, so a multi-line text stays one entry under one
    // stamp.
    const QString line =
        QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') +
        QString(text).replace(QLatin1Char('\n'), QStringLiteral("\n    ")).trimmed() +
        QLatin1Char('\n');
    return log.write(line.toUtf8()) >= 0;
}

QString keep(const QString &text) {
    if (!write(text))
        return QString();
    return QStringLiteral("\n\n详细情况已记入日志文件：") + QDir::toNativeSeparators(path());
}
} // namespace technicallog
