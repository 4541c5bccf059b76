/*
 * Opens, names and closes Qt's SQLite connections to database files, and tells whether a
 * connection still reaches the database the program is set to use. Each connection is registered
 * with Qt under its own name and set up with sqlitefile::setUp once it opens. It must be released
 * through close(), which frees that name again.
 */
#include "fileconnection.h"

#include "database.h"
#include "dataerrors.h"
#include "server.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace database {
namespace file {

// Runs one statement. On failure the error text goes to 'error', which must not be null; on
// success 'error' is left as it was.
bool exec(QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    *error = dataerrors::technical(q.lastError());
    return false;
}

QSqlDatabase open(const QString &path, const QString &name, Access access) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (access == Access::Read)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open())
        sqlitefile::setUp(sqlitefile::handleOf(db), access);
    return db;
}

QSqlDatabase openForJob(const QString &path, Access access) {
    static QAtomicInt counter;
    // The atomic counter gives each job its own connection name (new-0, new-1, …), so jobs on
    // different threads never share one Qt connection.
    return open(path, QStringLiteral("new-") + QString::number(counter.fetchAndAddRelaxed(1)),
                access);
}

void close(QSqlDatabase &db) {
    const QString name = db.connectionName();
    db.close();
    // The handle is dropped before removeDatabase, because Qt keeps a connection that still has
    // live copies and warns about it.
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
    QSqlDatabase db = file::open(filePath(), name, file::Access::Use);
    *error = dataerrors::technical(db.lastError());
    return db;
}

} // namespace database
