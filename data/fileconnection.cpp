#include "fileconnection.h"

#include "database.h"
#include "server.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace database {
namespace file {

bool exec(QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    *error = q.lastError().text();
    return false;
}

// Every opening sets WAL: a file copied in by hand, or made by an older program, may be in
// another journal mode, in which a long read makes every write wait and fail.
QSqlDatabase open(const QString &path, const QString &name) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    QString ignored; // a file that cannot take WAL now still works in its own mode
    if (db.open()) {
        // Triggers and views of the file call only harmless functions.
        exec(db, QStringLiteral("PRAGMA trusted_schema=OFF"), &ignored);
        exec(db, QStringLiteral("PRAGMA journal_mode=WAL"), &ignored);
        exec(db, QStringLiteral("PRAGMA wal_autocheckpoint=1"), &ignored);
    }
    return db;
}

QSqlDatabase openForJob(const QString &path) {
    static QAtomicInt counter;
    return open(path, QStringLiteral("new-") + QString::number(counter.fetchAndAddRelaxed(1)));
}

void close(QSqlDatabase &db) {
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

} // namespace file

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
    QSqlDatabase db = file::open(filePath(), name);
    *error = db.lastError().text();
    return db;
}

} // namespace database
