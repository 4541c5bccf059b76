#include "database.h"

#include "accountmigration.h"
#include "backup.h"
#include "connectionpool.h"
#include "dataerrors.h"
#include "filecheck.h"
#include "folderclaim.h"
#include "schema.h"
#include "seed.h"
#include "server.h"
#include "sqlitefile.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>
#include <sys/stat.h>

namespace database {
namespace {

QString &dirValue() {
    static QString dir = QDir::currentPath();
    return dir;
}

// Read once per directory: every connection taken from the pool asks for it.
struct Settings {
    QString directory;
    QString server;
};
Settings &settings() {
    static Settings s;
    return s;
}

const QString kPooledPrefix = QStringLiteral("travel-");

bool exec(QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    *error = q.lastError().text();
    return false;
}

// Every opening sets WAL: a file copied in by hand, or made by an older program, may be in
// another journal mode, in which a long read makes every write wait and fail.
QSqlDatabase openNamed(const QString &path, const QString &name) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    QString ignored; // a file that cannot take WAL now still works in its own mode
    if (db.open()) {
        // Triggers and views of the file call only harmless functions.
        exec(db, QStringLiteral("PRAGMA trusted_schema=OFF"), &ignored);
        exec(db, QStringLiteral("PRAGMA journal_mode=WAL"), &ignored);
    }
    return db;
}

QSqlDatabase openFile(const QString &path, const QString &prefix = QStringLiteral("new-")) {
    static QAtomicInt counter;
    return openNamed(path, prefix + QString::number(counter.fetchAndAddRelaxed(1)));
}

void closeFile(QSqlDatabase &db) {
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

} // namespace

bool createSchema(QSqlDatabase &db, bool seeded, QString *error) {
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QStringList statements;
    for (const schema::Table &t : schema::tables())
        statements << schema::createStatement(t);
    statements << schema::indexStatements();
    for (const QString &statement : statements) {
        if (!exec(db, statement, error)) {
            db.rollback();
            return false;
        }
    }
    if (seeded && !schema::seed(db)) {
        *error = db.lastError().text();
        db.rollback();
        return false;
    }
    if (!exec(db, QStringLiteral("PRAGMA user_version=%1").arg(schema::kVersion), error)) {
        db.rollback();
        return false;
    }
    return db.commit();
}

namespace {

// A new database is built under a temporary name and renamed into place when complete,
// so an interrupted first start leaves no half-made TravelDB.mdb.
OpenResult create(const QString &path, QString *message) {
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    QString error;
    {
        QSqlDatabase db = openFile(temp);
        bool ok = db.isOpen() && createSchema(db, true, &error);
        if (!db.isOpen())
            error = db.lastError().text();
        // Leave WAL so that the finished file is complete on its own before the rename.
        if (ok)
            ok = exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"), &error);
        closeFile(db);
        if (ok && QFile::rename(temp, path)) {
            QSqlDatabase reopened = openFile(path);
            closeFile(reopened);
            return OpenResult::Created;
        }
    }
    QFile::remove(temp);
    if (message)
        *message = QStringLiteral("无法创建数据库文件 %1：%2")
                       .arg(QDir::toNativeSeparators(path), dataerrors::explained(error));
    return OpenResult::Failed;
}

QString readOnlyMessage(const QString &path) {
    return QStringLiteral("数据库 %1 或它所在的文件夹是只读的，程序无法在其中保存数据。"
                          "请让该文件夹可写（或把程序和数据库放到可写的文件夹）后再启动。"
                          "文件没有改动。")
        .arg(QDir::toNativeSeparators(path));
}

QString alteredMessage(const QString &path, const QString &detail) {
    return QStringLiteral("数据库 %1 %2，可能已被其他程序改动，程序不会改动它。")
        .arg(QDir::toNativeSeparators(path), detail);
}

// What a look at an existing SQLite file finds, before anything is written to it. The file is
// opened for writing so that SQLite rolls back a write that was interrupted (a hot journal):
// read-only, such a sound file would look damaged.
OpenResult examine(const QString &path, QString *message) {
    const QString shown = QDir::toNativeSeparators(path);
    sqlitefile::Handle file(path, SQLITE_OPEN_READWRITE);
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
        *message = alteredMessage(path, found.detail);
        return OpenResult::Foreign;
    case filecheck::Verdict::Foreign:
        break;
    }
    *message =
        QStringLiteral("文件 %1 是其他程序的文件，不是本系统的数据库，程序不会改动它。").arg(shown);
    return OpenResult::Foreign;
}

int version(QSqlDatabase &db) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : 0;
}

// Opens the file for use (setting WAL) and brings an older schema up to date in one transaction,
// which is undone when the result still lacks a table or column of ours.
OpenResult migrate(const QString &path, QString *message) {
    QSqlDatabase db = openFile(path);
    QString error = db.lastError().text();
    bool ok = db.isOpen();
    const int found = ok ? version(db) : 0;
    QString missing;
    if (ok) {
        ok = db.transaction();
        for (const QString &statement : schema::migrationStatements(found))
            ok = ok && exec(db, statement, &error);
        if (found < accountmigration::kVersion)
            ok = ok && accountmigration::run(db, &error);
        ok = ok && exec(db, QStringLiteral("PRAGMA user_version=%1").arg(schema::kVersion), &error);
        missing = ok ? filecheck::missingColumns(sqlitefile::handleOf(db)) : QString();
        if (ok && missing.isEmpty())
            ok = db.commit();
        else
            db.rollback();
    }
    closeFile(db);
    if (!missing.isEmpty()) {
        *message = alteredMessage(path, missing);
        return OpenResult::Foreign;
    }
    if (!ok)
        *message = QStringLiteral("数据库 %1 无法升级到本程序的版本：%2")
                       .arg(QDir::toNativeSeparators(path), dataerrors::explained(error));
    return ok ? OpenResult::Opened : OpenResult::Failed;
}

} // namespace

QString directory() {
    return dirValue();
}
void setDirectory(const QString &dir) {
    dirValue() = dir;
}
QString filePath() {
    return QDir(directory()).filePath(QStringLiteral("TravelDB.mdb"));
}

QString settingsPath() {
    return QDir(directory()).filePath(QStringLiteral("travelmgr.ini"));
}

QString serverConnection() {
    Settings &s = settings();
    if (s.directory != directory()) {
        s.directory = directory();
        const QSettings file(settingsPath(), QSettings::IniFormat);
        s.server = file.value(QStringLiteral("database/server")).toString().trimmed();
    }
    return s.server;
}

bool isServer() {
    return !serverConnection().isEmpty();
}

schema::Dialect dialect() {
    return isServer() ? schema::Dialect::Postgres : schema::Dialect::Sqlite;
}

schema::Dialect dialectOf(const QSqlDatabase &db) {
    return db.driverName() == QLatin1String("QPSQL") ? schema::Dialect::Postgres
                                                     : schema::Dialect::Sqlite;
}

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
    settings().directory.clear(); // the settings may have changed since the last start
    if (isServer())
        return server::prepare(serverConnection(), &explanation);
    const QString path = filePath();
    if (!folderclaim::claim(directory())) {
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
        return create(path, message);
    }
    if (!isSqliteFile(path)) {
        explanation = QStringLiteral("文件 %1 不是本系统可以打开的数据库。为保护其中的数据，"
                                     "程序不会改动它。请把它移走或换成本系统的数据库后再启动。")
                          .arg(QDir::toNativeSeparators(path));
        return OpenResult::Foreign;
    }
    // The log and index files beside the database are written even by reads.
    if (!folderWritable || !file.isWritable()) {
        explanation = readOnlyMessage(path);
        return OpenResult::ReadOnly;
    }
    const OpenResult found = examine(path, &explanation);
    return found == OpenResult::Opened ? migrate(path, &explanation) : found;
}

namespace {
QHash<QString, QSqlQuery> &writeStatements() {
    static QHash<QString, QSqlQuery> prepared;
    return prepared;
}

const QString kWriter = QStringLiteral("writer");

} // namespace

bool isCurrent(const QSqlDatabase &db) {
    if (!db.isOpen())
        return false;
    const QString server = serverConnection();
    if (server.isEmpty())
        return dialectOf(db) == schema::Dialect::Sqlite && db.databaseName() == filePath();
    return server::opensAs(db, server) && server::isAlive(db);
}

QSqlDatabase openConnection(const QString &name, QString *error) {
    if (isServer())
        return server::open(serverConnection(), name, error);
    QSqlDatabase db = openNamed(filePath(), name);
    *error = db.lastError().text();
    return db;
}

namespace {
// Prepared statements must go before the SQL driver does, when the application ends.
void closeWriter() {
    writeStatements().clear();
    QSqlDatabase::removeDatabase(kWriter);
}
} // namespace

QSqlDatabase writer(QString *error) {
    QSqlDatabase db = QSqlDatabase::database(kWriter, false);
    if (isCurrent(db))
        return db;
    static const bool cleanupRegistered = (qAddPostRoutine(closeWriter), true);
    Q_UNUSED(cleanupRegistered)
    writeStatements().clear();
    db = QSqlDatabase(); // the file moved or the server dropped it: open on the current one
    QSqlDatabase::removeDatabase(kWriter);
    QString ignored;
    return openConnection(kWriter, error ? error : &ignored);
}

QSqlQuery &writeStatement(const QString &sql) {
    // The writer as writer() last left it: checking it again here could replace it under a
    // caller that has just taken it. A reopened writer drops the old statements.
    QSqlDatabase db = QSqlDatabase::database(kWriter, false);
    if (!db.isOpen())
        db = writer();
    QHash<QString, QSqlQuery> &prepared = writeStatements();
    auto it = prepared.find(sql);
    if (it == prepared.end()) {
        it = prepared.insert(sql, QSqlQuery(db));
        it->prepare(sql);
    }
    return *it;
}

void closeForEnd() {
    writeStatements().clear();
    closeIdleConnections();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        // Reads still under way would keep the log from being emptied into the file.
        sqlitefile::resetStatements(db);
        db.close();
    }
    if (isServer())
        return;
    const QString path = filePath();
    sqlitefile::Handle file(path, SQLITE_OPEN_READWRITE);
    bool ok = false;
    const bool emptied =
        sqlitefile::column(file.db, "PRAGMA wal_checkpoint(TRUNCATE)", &ok).value(0) == "0" && ok;
    // With every other connection closed WAL is left here and its files go; the next opening
    // sets it again.
    const bool left =
        sqlitefile::column(file.db, "PRAGMA journal_mode=DELETE", &ok).value(0) == "delete";
    // A connection of ours that cannot close (a statement of a list is still prepared on it)
    // keeps WAL; the log is empty and the program ends, so its files are only clutter beside a
    // copy. Another process's connection keeps them: it may still write through the log.
    if (emptied && !left)
        sqlitefile::removeLogsUnlessShared(path);
}

} // namespace database
