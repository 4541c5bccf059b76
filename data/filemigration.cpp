#include "filemigration.h"

#include "dataerrors.h"
#include "filecheck.h"
#include "fileconnection.h"
#include "seed.h"
#include "sqlitefile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace database {

bool createSchema(QSqlDatabase &db, bool seeded, QString *error) {
    if (!db.transaction()) {
        *error = dataerrors::technical(db.lastError());
        return false;
    }
    QStringList statements;
    for (const schema::Table &t : schema::tables())
        statements << schema::createStatement(t);
    statements << schema::indexStatements();
    for (const QString &statement : statements) {
        if (!file::exec(db, statement, error)) {
            db.rollback();
            return false;
        }
    }
    if (seeded && !schema::seed(db)) {
        *error = dataerrors::technical(db.lastError());
        db.rollback();
        return false;
    }
    if (!file::exec(db, QStringLiteral("PRAGMA user_version=%1").arg(schema::kVersion), error)) {
        db.rollback();
        return false;
    }
    return db.commit();
}

namespace file {
namespace {

// Whether the file at 'path' is in WAL mode, as its header says (SQLite's write version).
bool inWalMode(const QString &path) {
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
    return header.size() == 20 && header.at(18) == 2;
}

int version(QSqlDatabase &db) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : 0;
}

// A column a step adds may be there already, in a file marked older than it is.
bool columnThere(const QSqlDatabase &db, const QString &statement) {
    static const QRegularExpression added(
        QStringLiteral(R"re(^ALTER TABLE "?(\w+)"? ADD COLUMN "?(\w+)"? )re"));
    const QRegularExpressionMatch m = added.match(statement);
    return m.hasMatch() && db.record(m.captured(1)).contains(m.captured(2));
}

} // namespace

// A new database is built under a temporary name and renamed into place when complete,
// so an interrupted first start leaves no half-made TravelDB.mdb.
OpenResult create(const QString &path, QString *message) {
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    QString error;
    {
        QSqlDatabase db = file::openForJob(temp, file::Access::Create);
        bool ok = db.isOpen() && createSchema(db, true, &error);
        if (!db.isOpen())
            error = dataerrors::technical(db.lastError());
        file::close(db);
        if (ok && QFile::rename(temp, path)) {
            QSqlDatabase reopened = file::openForJob(path, file::Access::Use);
            file::close(reopened);
            return OpenResult::Created;
        }
    }
    QFile::remove(temp);
    if (message)
        *message = QStringLiteral("无法创建数据库文件 %1：%2")
                       .arg(QDir::toNativeSeparators(path), dataerrors::explained(error));
    return OpenResult::Failed;
}

QString alteredMessage(const QString &path, const QString &detail) {
    return QStringLiteral("数据库 %1 %2，可能已被其他程序改动，程序不会改动它。")
        .arg(QDir::toNativeSeparators(path), detail);
}

// Brings an older file up to this version in one transaction; an up-to-date file is only
// read, so that a start on a full disk writes nothing.
bool upgrade(QSqlDatabase &db, QString *error, QString *missing) {
    const int found = version(db);
    if (found < schema::kVersion) {
        bool ok = db.transaction();
        if (!ok)
            *error = dataerrors::technical(db.lastError());
        ok = ok && schema::climb(
                       db, found, schema::Dialect::Sqlite,
                       [&db](const QString &statement, QString *failed) {
                           return columnThere(db, statement) || file::exec(db, statement, failed);
                       },
                       error);
        ok = ok &&
             file::exec(db, QStringLiteral("PRAGMA user_version=%1").arg(schema::kVersion), error);
        *missing = ok ? filecheck::missingColumns(sqlitefile::handleOf(db)) : QString();
        if (ok && missing->isEmpty() && !db.commit()) {
            *error = dataerrors::technical(db.lastError());
            ok = false;
        }
        if (!ok || !missing->isEmpty())
            db.rollback();
        return ok;
    }
    *missing = filecheck::missingColumns(sqlitefile::handleOf(db));
    return true;
}

// The file is opened for use, which sets WAL; a file that is not taken into use goes back to
// the journal mode it had.
OpenResult migrate(const QString &path, QString *message) {
    const bool wasWal = inWalMode(path);
    QSqlDatabase db = file::openForJob(path, file::Access::Use);
    QString error = dataerrors::technical(db.lastError());
    QString missing;
    const bool ok = db.isOpen() && upgrade(db, &error, &missing);
    if (db.isOpen() && (!ok || !missing.isEmpty()) && !wasWal) {
        QString ignored;
        file::exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"), &ignored);
    }
    file::close(db);
    if (!missing.isEmpty()) {
        *message = alteredMessage(path, missing);
        return OpenResult::Foreign;
    }
    if (!ok)
        *message = QStringLiteral("数据库 %1 无法升级到本程序的版本：%2")
                       .arg(QDir::toNativeSeparators(path),
                            error.isEmpty()
                                ? QStringLiteral("写入数据库文件没有成功，磁盘可能已满或无法写入。")
                                : dataerrors::explained(error));
    return ok ? OpenResult::Opened : OpenResult::Failed;
}

} // namespace file
} // namespace database
