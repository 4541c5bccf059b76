#include "database.h"

#include "backup.h"
#include "filecheck.h"
#include "filemigration.h"
#include "folderclaim.h"
#include "server.h"
#include "sqlitefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

// The checks a database passes before the program works on it.
namespace database {
namespace {

QString readOnlyMessage(const QString &path) {
    return QStringLiteral("数据库 %1 或它所在的文件夹是只读的，程序无法在其中保存数据。"
                          "请让该文件夹可写（或把程序和数据库放到可写的文件夹）后再启动。"
                          "文件没有改动。")
        .arg(QDir::toNativeSeparators(path));
}

// What a look at an existing SQLite file finds, before anything is written to it. The file is
// opened for writing so that SQLite rolls back a write that was interrupted (a hot journal):
// read-only, such a sound file would look damaged.
OpenResult examine(const QString &path, QString *message) {
    const QString shown = QDir::toNativeSeparators(path);
    sqlitefile::Handle file(path, sqlitefile::Access::Write);
    const filecheck::Finding found = filecheck::examine(file.db, true);
    switch (found.verdict) {
    case filecheck::Verdict::Sound:
        return OpenResult::Opened;
    case filecheck::Verdict::Damaged:
        *message =
            QStringLiteral("数据库 %1 已损坏（部分内容无法读出），程序不会改动它。").arg(shown);
        return OpenResult::Damaged;
    case filecheck::Verdict::Newer:
        *message =
            QStringLiteral("数据库 %1 由更新版本的程序建立，请使用新版本程序打开。").arg(shown);
        return OpenResult::Failed;
    case filecheck::Verdict::Altered:
        *message = file::alteredMessage(path, found.detail);
        return OpenResult::Foreign;
    case filecheck::Verdict::Foreign:
        break;
    }
    *message =
        QStringLiteral("文件 %1 是其他程序的文件，不是本系统的数据库，程序不会改动它。").arg(shown);
    return OpenResult::Foreign;
}

// A database an earlier version left readable by other users of the machine is closed to them:
// it holds customers' ID numbers and the password hashes. Its log files too.
void closeToOthers(const QString &path) {
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QByteArray name = QFile::encodeName(path + QLatin1String(suffix));
        struct stat info = {};
        if (::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            (info.st_mode & (S_IRWXG | S_IRWXO)))
            ::chmod(name.constData(), info.st_mode & S_IRWXU);
    }
}

// The settings name the server with its password: nobody but the account running the program
// may read them.
bool settingsPrivate(QString *message) {
    const QFileDevice::Permissions shared = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!(QFile(settingsPath()).permissions() & shared))
        return true;
    const QString shown = QDir::toNativeSeparators(settingsPath());
    *message =
        QStringLiteral("设置文件“%1”含有数据库服务器的密码，但其他用户也能读取它。"
                       "请在终端中执行\n    chmod 600 \"%1\"\n让只有本人能读写它，然后再启动。"
                       "程序没有连接数据库服务器。")
            .arg(shown);
    return false;
}

} // namespace

bool isSqliteFile(const QString &path) {
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

OpenResult prepare(QString *message) {
    QString ignored;
    QString &explanation = message ? *message : ignored;
    rereadSettings(); // they may have changed since the last start
    if (isServer())
        return settingsPrivate(&explanation) ? server::prepare(serverConnection(), &explanation)
                                             : OpenResult::Failed;
    const QString path = filePath();
    if (!folderclaim::claim(directory(), path)) {
        explanation =
            QStringLiteral("数据库 %1 正由本程序的另一个副本使用（可能在另一个窗口中）。"
                           "同一个数据库同时只能由一个程序使用，请使用已经打开的程序；"
                           "几个柜台同时工作请使用数据库服务器。本次启动没有改动任何文件。")
                .arg(QDir::toNativeSeparators(path));
        return OpenResult::InUse;
    }
    backup::removeLeftovers(directory());
    const QFileInfo file(path);
    const bool folderWritable = QFileInfo(directory()).isWritable();
    if (!file.exists()) {
        if (!folderWritable) {
            explanation = readOnlyMessage(path);
            return OpenResult::ReadOnly;
        }
        const OpenResult created = file::create(path, message);
        folderclaim::claim(directory(), path); // the new file, against a link made to it later
        return created;
    }
    if (!isSqliteFile(path)) {
        explanation = QStringLiteral("文件 %1 不是本系统可以打开的数据库。为保护其中的数据，"
                                     "程序不会改动它。请把它移走或换成本系统的数据库后再启动。")
                          .arg(QDir::toNativeSeparators(path));
        return OpenResult::Foreign;
    }
    closeToOthers(path);
    // The log and index files beside the database are written even by reads.
    if (!folderWritable || !file.isWritable()) {
        explanation = readOnlyMessage(path);
        return OpenResult::ReadOnly;
    }
    const OpenResult found = examine(path, &explanation);
    return found == OpenResult::Opened ? file::migrate(path, &explanation) : found;
}

} // namespace database
