#include "restore.h"

#include "backup.h"
#include "database.h"
#include "schema.h"
#include "sqlitefile.h"
#include "tablecopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace restore {
namespace {

QString quoted(const QString &identifier) {
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

// "table" or "table.column" for each table and column of ours the file at 'db' lacks.
QStringList missingParts(sqlite3 *db, int version, bool *ok) {
    QStringList missing;
    for (const schema::Table &t : schema::tables()) {
        if (t.since > version)
            continue;
        const QByteArray sql =
            QStringLiteral("SELECT lower(name) FROM pragma_table_info('%1')").arg(t.name).toUtf8();
        const QStringList present = sqlitefile::column(db, sql.constData(), ok);
        if (!*ok)
            return missing;
        if (present.isEmpty()) {
            missing << t.name;
            continue;
        }
        for (const schema::Column &c : t.columns) {
            if (!present.contains(c.name.toLower()))
                missing << t.name + QLatin1Char('.') + c.name;
        }
    }
    return missing;
}

bool run(sqlite3 *db, const QString &sql, QString *error) {
    bool ok = false;
    sqlitefile::column(db, sql.toUtf8().constData(), &ok);
    if (!ok)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    return ok;
}

// Replaces every row of our tables in 'databasePath' by the candidate's, in one transaction,
// through SQL rather than pages: the live file keeps its page size and journal mode, which a
// page copy into a database in WAL mode cannot change.
bool copyRows(const QString &candidate, const QString &databasePath, int busyTimeoutMs,
              QString *error) {
    // No CREATE flag: a missing database is an error, never an empty new file.
    sqlitefile::Handle live(databasePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    sqlite3_busy_timeout(live.db, busyTimeoutMs);
    const QString source =
        QUrl::fromLocalFile(candidate).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    char *attach = sqlite3_mprintf("ATTACH %Q AS source", source.toUtf8().constData());
    bool ok = run(live.db, QString::fromUtf8(attach), error);
    sqlite3_free(attach);
    if (!ok || !run(live.db, QStringLiteral("BEGIN IMMEDIATE"), error))
        return false;
    // Restored rows keep their registration time, an empty one included.
    ok = run(live.db, QStringLiteral("DROP TRIGGER ") + schema::kRegistrationTimeTrigger, error);
    bool read = false;
    const QStringList present = sqlitefile::column(
        live.db, "SELECT lower(name) FROM source.sqlite_master WHERE type='table'", &read);
    ok = ok && read;
    for (const schema::Table &t : schema::tables()) {
        QStringList columns;
        for (const schema::Column &c : t.columns)
            columns << quoted(c.name);
        const QString list = columns.join(QStringLiteral(", "));
        // A table newer than the backup is left empty, as the backup had nothing of it.
        const bool inBackup = present.contains(t.name.toLower());
        ok = ok && run(live.db, QStringLiteral("DELETE FROM main.") + quoted(t.name), error) &&
             (!inBackup ||
              run(live.db,
                  QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM source.%1 ORDER BY rowid")
                      .arg(quoted(t.name), list),
                  error));
    }
    ok = ok && run(live.db, schema::registrationTimeTrigger(), error);
    // New rows continue the candidate's numbering.
    ok = ok && run(live.db, QStringLiteral("DELETE FROM main.sqlite_sequence"), error) &&
         run(live.db,
             QStringLiteral("INSERT INTO main.sqlite_sequence(name, seq) "
                            "SELECT name, seq FROM source.sqlite_sequence"),
             error);
    QString ignored;
    if (!ok || !run(live.db, QStringLiteral("COMMIT"), error)) {
        run(live.db, QStringLiteral("ROLLBACK"), &ignored);
        return false;
    }
    return true;
}

// The database and the log files SQLite keeps beside it.
QStringList withLogs(const QString &path) {
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

bool moveFiles(const QStringList &from, const QStringList &to) {
    for (int i = 0; i < from.size(); ++i) {
        if (QFileInfo::exists(from.at(i)) && !QFile::rename(from.at(i), to.at(i)))
            return false;
    }
    return true;
}

} // namespace

QString refusal(const QString &candidate, const QString &databasePath) {
    const QString shown = QDir::toNativeSeparators(candidate);
    const QString notOurs =
        QStringLiteral("所选文件“%1”不是本系统的数据库，不能用来恢复。当前数据没有改动。")
            .arg(shown);
    const QFileInfo info(candidate);
    if (!info.isFile())
        return QStringLiteral("找不到所选文件“%1”。当前数据没有改动。").arg(shown);
    // On a server, TravelDB.mdb is only the file an agency moves its data over with.
    const bool liveOnServer = database::isServer() && databasePath == database::filePath();
    if (!liveOnServer && info.canonicalFilePath() == QFileInfo(databasePath).canonicalFilePath())
        return QStringLiteral("所选文件就是正在使用的数据库“%1”，无需恢复。").arg(shown);
    if (!database::isSqliteFile(candidate))
        return notOurs;

    sqlitefile::Handle db(candidate, SQLITE_OPEN_READONLY);
    bool ok = false;
    const QStringList check = sqlitefile::column(db.db, "PRAGMA quick_check", &ok);
    if (!ok || check != QStringList{QStringLiteral("ok")})
        return QStringLiteral("所选文件“%1”已损坏，不能用来恢复。当前数据没有改动。").arg(shown);
    const int version = sqlitefile::column(db.db, "PRAGMA user_version", &ok).value(0).toInt();
    if (!ok || version < 1)
        return notOurs;
    if (version > schema::kVersion)
        return QStringLiteral("所选文件“%1”由更新版本的程序建立，不能用来恢复。当前数据没有改动。")
            .arg(shown);
    const QStringList missing = missingParts(db.db, version, &ok);
    if (!ok)
        return notOurs;
    if (!missing.isEmpty())
        return QStringLiteral("所选文件“%1”缺少本系统的数据（%2），可能已被其他程序改动，"
                              "不能用来恢复。当前数据没有改动。")
            .arg(shown, missing.mid(0, 3).join(QStringLiteral("、")) +
                            (missing.size() > 3 ? QStringLiteral("等") : QString()));
    return {};
}

QString safetyCopyName(const QString &databasePath, const QString &stem) {
    const QDir dir = QFileInfo(databasePath).dir();
    const QString dated =
        stem + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString name = dir.filePath(dated + QStringLiteral(".mdb"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(QStringLiteral("%1-%2.mdb").arg(dated).arg(n));
    return name;
}

Result run(const QString &candidate, const QString &databasePath, int busyTimeoutMs) {
    Result result;
    result.message = refusal(candidate, databasePath);
    if (!result.message.isEmpty()) {
        result.outcome = Outcome::Refused;
        return result;
    }
    const QString safetyCopy = safetyCopyName(databasePath);
    QString error;
    if (!backup::snapshot(databasePath, safetyCopy, &error)) {
        result.outcome = Outcome::SafetyCopyFailed;
        result.message =
            QStringLiteral("无法保存当前数据库的安全副本（%1），数据没有恢复，当前数据没有改动。")
                .arg(error);
        return result;
    }
    const bool copied = database::isServer() && databasePath == database::filePath()
                            ? tablecopy::fileToServer(candidate, busyTimeoutMs, &error)
                            : copyRows(candidate, databasePath, busyTimeoutMs, &error);
    if (!copied) {
        // The database is unchanged, so its copy would only be clutter.
        QFile::remove(safetyCopy);
        result.outcome = Outcome::CopyFailed;
        result.message = error;
        return result;
    }
    result.outcome = Outcome::Restored;
    result.safetyCopy = safetyCopy;
    return result;
}

QString newestBackup(const QString &databasePath) {
    const QFileInfo database(databasePath);
    const QFileInfoList found =
        database.dir().entryInfoList({QStringLiteral("Travel*.mdb")}, QDir::Files, QDir::Time);
    for (const QFileInfo &file : found) {
        if (file.fileName() != database.fileName() &&
            refusal(file.filePath(), databasePath).isEmpty())
            return file.filePath();
    }
    return {};
}

Result replaceUnusable(const QString &candidate, const QString &databasePath) {
    Result result;
    result.message = refusal(candidate, databasePath);
    if (!result.message.isEmpty()) {
        result.outcome = Outcome::Refused;
        return result;
    }
    const QString aside = safetyCopyName(databasePath, QStringLiteral("TravelDB无法使用"));
    const QStringList live = withLogs(databasePath);
    const QStringList kept = withLogs(aside);
    if (!moveFiles(live, kept)) {
        moveFiles(kept, live);
        result.outcome = Outcome::SafetyCopyFailed;
        result.message = QStringLiteral("无法把文件“%1”改名保存，数据没有恢复，文件没有改动。")
                             .arg(QDir::toNativeSeparators(databasePath));
        return result;
    }
    QString error;
    if (!backup::snapshot(candidate, databasePath, &error)) {
        moveFiles(kept, live);
        result.outcome = Outcome::CopyFailed;
        result.message = error;
        return result;
    }
    result.outcome = Outcome::Restored;
    result.safetyCopy = aside;
    return result;
}

} // namespace restore
