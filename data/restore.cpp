#include "restore.h"

#include "accounts.h"
#include "backup.h"
#include "changelog.h"
#include "database.h"
#include "dataerrors.h"
#include "filecheck.h"
#include "fileconnection.h"
#include "filemigration.h"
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

bool run(sqlite3 *db, const QString &sql, QString *error) {
    bool ok = false;
    sqlitefile::column(db, sql.toUtf8().constData(), &ok);
    if (!ok)
        *error = dataerrors::technical(db);
    return ok;
}

// Adds the backup's log lines the live log lacks, after the ones it has: a restore never
// takes a line away, and a file moved onto a new database brings its history along.
QString mergedLogStatement() {
    QStringList columns, same;
    for (const schema::Column &c : schema::findTable(schema::kChangeLog)->columns) {
        if (c.kind == schema::Kind::AutoNumber)
            continue;
        columns << quoted(c.name);
        // Compared by the indexed time first: a log holds many thousand lines.
        same << QString::fromLatin1(c.name == QLatin1String("dtChangeTime") ? "m.%1 = s.%1"
                                                                            : "m.%1 IS s.%1")
                    .arg(quoted(c.name));
    }
    return QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM source.%1 s WHERE NOT EXISTS "
                          "(SELECT 1 FROM main.%1 m WHERE %3) ORDER BY s.rowid")
        .arg(quoted(schema::kChangeLog), columns.join(QStringLiteral(", ")),
             same.join(QStringLiteral(" AND ")));
}

bool addLine(sqlite3 *db, const changelog::Operation &operation, QString *error) {
    const QByteArray sql =
        QStringLiteral("INSERT INTO main.%1 (%2) VALUES (?,?,?,?,?)")
            .arg(quoted(schema::kChangeLog),
                 changelog::operationColumns(schema::Dialect::Sqlite).join(QLatin1Char(',')))
            .toUtf8();
    sqlite3_stmt *insert = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr) == SQLITE_OK;
    const QVariantList row = changelog::operationRow(operation);
    for (int i = 0; ok && i < row.size(); ++i) {
        const QByteArray text = row.at(i).toString().toUtf8();
        ok = sqlite3_bind_text(insert, i + 1, text.constData(), int(text.size()),
                               SQLITE_TRANSIENT) == SQLITE_OK;
    }
    ok = ok && sqlite3_step(insert) == SQLITE_DONE;
    if (!ok)
        *error = dataerrors::technical(db);
    sqlite3_finalize(insert);
    return ok;
}

// Replaces every row of our tables in 'databasePath' by the candidate's, in one transaction,
// through SQL rather than pages: the live file keeps its page size and journal mode, which a
// page copy into a database in WAL mode cannot change. The log and the tables in 'kept' keep
// their rows; the log gains the operation's line.
bool copyRows(const QString &candidate, const QString &databasePath, int busyTimeoutMs,
              const QStringList &kept, const changelog::Operation &operation, QString *error) {
    // No CREATE flag: a missing database is an error, never an empty new file.
    sqlitefile::Handle live(databasePath, sqlitefile::Access::Write);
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
    ok = ok && read && addLine(live.db, operation, error);
    QStringList numbered; // the tables whose numbering the candidate's replaces
    for (const schema::Table &t : schema::tables()) {
        // A table newer than the backup is left empty, as the backup had nothing of it.
        const bool inBackup = present.contains(t.name.toLower());
        if (t.name == schema::kChangeLog) {
            ok = ok && (!inBackup || run(live.db, mergedLogStatement(), error));
            continue;
        }
        if (kept.contains(t.name))
            continue;
        numbered << QLatin1Char('\'') + t.name + QLatin1Char('\'');
        // A column newer than the backup is left empty, as the backup had nothing of it.
        const QStringList inSource = sqlitefile::column(
            live.db,
            QStringLiteral("SELECT lower(name) FROM pragma_table_info('%1', 'source')")
                .arg(t.name)
                .toUtf8()
                .constData(),
            &read);
        QStringList columns;
        for (const schema::Column &c : t.columns) {
            if (inSource.contains(c.name.toLower()))
                columns << quoted(c.name);
        }
        const QString list = columns.join(QStringLiteral(", "));
        ok = ok && run(live.db, QStringLiteral("DELETE FROM main.") + quoted(t.name), error) &&
             (!inBackup ||
              run(live.db,
                  QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM source.%1 ORDER BY rowid")
                      .arg(quoted(t.name), list),
                  error));
    }
    ok = ok && run(live.db, schema::registrationTimeTrigger(), error);
    // New rows of the replaced tables continue the candidate's numbering.
    const QString replaced = QStringLiteral(" WHERE name IN (%1)").arg(numbered.join(','));
    ok = ok && run(live.db, QStringLiteral("DELETE FROM main.sqlite_sequence") + replaced, error) &&
         run(live.db,
             QStringLiteral("INSERT INTO main.sqlite_sequence(name, seq) "
                            "SELECT name, seq FROM source.sqlite_sequence") +
                 replaced,
             error);
    QString ignored;
    if (!ok || !run(live.db, QStringLiteral("COMMIT"), error)) {
        run(live.db, QStringLiteral("ROLLBACK"), &ignored);
        return false;
    }
    return true;
}

// The database and the files SQLite keeps beside it: they belong to it under any name.
QStringList withLogs(const QString &path) {
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
            path + QStringLiteral("-journal")};
}

bool moveFiles(const QStringList &from, const QStringList &to) {
    for (int i = 0; i < from.size(); ++i) {
        if (QFileInfo::exists(from.at(i)) && !QFile::rename(from.at(i), to.at(i)))
            return false;
    }
    return true;
}

void removeWithLogs(const QString &path) {
    for (const QString &file : withLogs(path))
        QFile::remove(file);
}

// An older copy kept its passwords in clear and its amounts as real numbers: its rows are
// restored from a copy of it brought up the schema's ladder as an older database is, so that no
// clear password is ever restored and every value arrives as the database keeps it now. Empty
// when the candidate needs no upgrade (or on failure, with *error set).
QString upgradedCopy(const QString &candidate, const QString &databasePath, QString *error) {
    bool ok = false;
    const int version =
        sqlitefile::column(sqlitefile::Handle(candidate, sqlitefile::Access::Read).db,
                           "PRAGMA user_version", &ok)
            .value(0)
            .toInt();
    if (version >= schema::kVersion)
        return {};
    // A working file, like the check's copy: start-up clears one a killed restore left.
    const QString upgraded =
        safetyCopyName(databasePath, QStringLiteral("TravelDB恢复升级")) + QStringLiteral(".part");
    QString missing;
    if (backup::snapshot(candidate, upgraded, error)) {
        database::file::JobConnection copy(upgraded, sqlitefile::Access::Write);
        ok = copy.db().isOpen() && database::file::upgrade(copy.db(), error, &missing) &&
             missing.isEmpty();
    }
    if (ok)
        return upgraded;
    removeWithLogs(upgraded);
    if (error->isEmpty())
        *error = QStringLiteral("无法升级所选文件中的数据。") + missing;
    return {};
}

// The chosen file as it can be read without changing it: the file itself, or, when a write was
// interrupted in it (a hot journal), a copy beside the database with the journal applied,
// removed when done. The chosen file and its journal stay as they are.
class Readable {
public:
    Readable(const QString &candidate, const QString &databasePath) {
        if (!sqlitefile::needsRecovery(candidate)) {
            m_path = candidate;
            return;
        }
        const QString copy = safetyCopyName(databasePath, QStringLiteral("TravelDB恢复检查")) +
                             QStringLiteral(".part");
        QString ignored;
        if (sqlitefile::recoveredCopy(candidate, copy, &ignored))
            m_path = m_copy = copy;
    }
    ~Readable() { QFile::remove(m_copy); }
    Readable(const Readable &) = delete;
    Readable &operator=(const Readable &) = delete;
    // Empty when the journal could not be applied.
    const QString &path() const { return m_path; }

private:
    QString m_path, m_copy;
};

// Why the file 'candidate', readable at 'readable', cannot replace the database.
QString refusalOf(const QString &candidate, const Readable &readable, const QString &databasePath) {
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
    const QString unchanged = QStringLiteral("当前数据没有改动。");
    if (readable.path().isEmpty())
        return QStringLiteral("所选文件“%1”中有一次没有完成的写入，无法读出，不能用来恢复。")
                   .arg(shown) +
               unchanged;
    sqlitefile::Handle db(readable.path(), sqlitefile::Access::Read);
    const filecheck::Finding found = filecheck::examine(db.db);
    switch (found.verdict) {
    case filecheck::Verdict::Damaged:
        return QStringLiteral("所选文件“%1”已损坏，不能用来恢复。").arg(shown) + unchanged;
    case filecheck::Verdict::Foreign:
        return notOurs;
    case filecheck::Verdict::Newer:
        return QStringLiteral("所选文件“%1”由更新版本的程序建立，不能用来恢复。").arg(shown) +
               unchanged;
    case filecheck::Verdict::Altered:
        return QStringLiteral("所选文件“%1”%2，可能已被其他程序改动，不能用来恢复。")
                   .arg(shown, found.detail) +
               unchanged;
    case filecheck::Verdict::Sound:
        break;
    }
    const QString bad = filecheck::badValue(db.db);
    if (!bad.isEmpty())
        return QStringLiteral("所选文件“%1”中有本系统不能保存的数据：%2。不能用来恢复。")
                   .arg(shown, bad) +
               unchanged;
    return {};
}

} // namespace

QString refusal(const QString &candidate, const QString &databasePath) {
    return refusalOf(candidate, Readable(candidate, databasePath), databasePath);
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

Result run(const QString &candidate, const QString &databasePath, int busyTimeoutMs,
           const Origin &origin) {
    const QString fileSha256 = changelog::sha256(origin.file.isEmpty() ? candidate : origin.file);
    const Readable readable(candidate, databasePath);
    Result result;
    result.message = refusalOf(candidate, readable, databasePath);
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
    const QString upgraded = upgradedCopy(readable.path(), databasePath, &error);
    const QString source = upgraded.isEmpty() ? readable.path() : upgraded;
    // Accounts and rights are replaced only by one who may hand rights out.
    const QStringList kept = accounts::holds(changelog::account(), accounts::kMaintenanceRight)
                                 ? QStringList()
                                 : QStringList{accounts::kTable};
    changelog::Operation operation{origin.operation,
                                   origin.file.isEmpty() ? candidate : origin.file,
                                   safetyCopy,
                                   {},
                                   fileSha256};
    for (const schema::Table &t : schema::tables()) {
        if (t.name != schema::kChangeLog && !kept.contains(t.name))
            operation.tables << t.name;
    }
    const bool copied =
        error.isEmpty() &&
        (database::isServer() && databasePath == database::filePath()
             ? tablecopy::fileToServer(source, busyTimeoutMs, kept, operation, &error)
             : copyRows(source, databasePath, busyTimeoutMs, kept, operation, &error));
    if (!upgraded.isEmpty())
        removeWithLogs(upgraded);
    if (!copied) {
        // The database is unchanged, so its copy would only be clutter.
        QFile::remove(safetyCopy);
        result.outcome = Outcome::CopyFailed;
        result.message = dataerrors::explained(error);
        return result;
    }
    result.outcome = Outcome::Restored;
    result.safetyCopy = safetyCopy;
    result.accountsKept = !kept.isEmpty();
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
    const Readable readable(candidate, databasePath);
    Result result;
    result.message = refusalOf(candidate, readable, databasePath);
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
    if (!backup::snapshot(readable.path(), databasePath, &error)) {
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
