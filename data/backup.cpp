#include "backup.h"

#include "database.h"
#include "dataerrors.h"
#include "sqlitefile.h"
#include "tablecopy.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace backup {
namespace {

// The copy becomes a file complete on its own (no write-ahead log beside it), then must open
// and show this program's schema version.
bool finishCopy(const QString &path, QString *error) {
    sqlitefile::Handle copy(path, sqlitefile::Access::Write);
    bool ok = false;
    sqlitefile::column(copy.db, "PRAGMA journal_mode=DELETE", &ok);
    const int version =
        ok ? sqlitefile::column(copy.db, "PRAGMA user_version", &ok).value(0).toInt() : 0;
    if (!ok || version < 1) {
        *error = QStringLiteral("备份文件无法打开：%1").arg(copy.error());
        return false;
    }
    return true;
}

} // namespace

QString datedName(const QString &directory, const QString &prefix) {
    const QDir dir(directory);
    const QString dated = prefix + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QString name = dir.filePath(dated + QStringLiteral(".mdb"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(QStringLiteral("%1-%2.mdb").arg(dated).arg(n));
    return name;
}

QString doneMessage(const QString &target) {
    return QStringLiteral("数据已备份完毕。\n备份文件：%1").arg(QDir::toNativeSeparators(target));
}

void removeLeftovers(const QString &dir) {
    // The dated names of backups, exit backups, safety copies and set-aside files, and the
    // database itself when a backup was being put in its place.
    // Their SQLite journals and logs went with them.
    static const QRegularExpression ours(QStringLiteral(
        R"(^(Travel(DB)?(恢复前备份|初始化前备份|无法使用|恢复检查|恢复升级)?\d{4}-\d{2}-\d{2}(-\d{6})?(-\d+)?\.mdb\.part(\.part)?)"
        R"(|TravelDB\.mdb\.(part|new|import(\.part)?))(-journal|-wal|-shm)?$)"));
    const QFileInfoList found = QDir(dir).entryInfoList(
        {QStringLiteral("Travel*.part"), QStringLiteral("Travel*.part-*"),
         QStringLiteral("TravelDB.mdb.new"), QStringLiteral("TravelDB.mdb.new-*"),
         QStringLiteral("TravelDB.mdb.import*")},
        QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : found) {
        if (ours.match(file.fileName()).hasMatch() && !file.isSymLink())
            QFile::remove(file.filePath());
    }
}

bool snapshot(const QString &databasePath, const QString &target, QString *error) {
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    bool ok = false;
    if (database::isServer() && databasePath == database::filePath()) {
        ok = tablecopy::serverToFile(temp, error);
    } else {
        ok = QFileInfo::exists(databasePath);
        if (!ok)
            *error = QStringLiteral("无法打开数据库 %1").arg(databasePath);
        ok = ok && sqlitefile::copy(databasePath, temp, sqlitefile::Access::Create, error);
    }
    ok = ok && finishCopy(temp, error);
    // rename(2) replaces the old copy in one step: a crash leaves the old copy or the new one.
    if (ok && std::rename(QFile::encodeName(temp).constData(),
                          QFile::encodeName(target).constData()) != 0) {
        *error = QStringLiteral("无法写入备份文件 %1").arg(target);
        ok = false;
    }
    if (!ok) {
        QFile::remove(temp);
        *error = dataerrors::explained(*error);
    }
    return ok;
}

} // namespace backup
