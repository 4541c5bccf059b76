/*
 * Test helpers that look at the database file from outside the program: they list the files beside
 * it, read its raw bytes, and open their own SQLite connections to read, count or change it. Each
 * helper that connects does so under a fixed connection name inside an inner block, then removes
 * that name.
 */
#include "databasefile.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace databasefile {

QStringList besideDatabase(const QString &dir) {
    // Only files match, so the database itself is not listed, only names that continue after
    // "TravelDB.mdb-".
    return QDir(dir).entryList({QStringLiteral("TravelDB.mdb-*")}, QDir::Files);
}

QByteArray content(const QString &path) {
    QFile f(path);
    // A path that cannot be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList column(const QString &path, const QString &sql) {
    QStringList values;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (!db.open() || !q.exec(sql))
            qWarning("not read: %s", qPrintable(sql));
        while (q.next())
            values << q.value(0).toString();
    }
    // This runs after the block so that db and q are already destroyed; Qt warns when a connection
    // name is removed while handles still use it.
    QSqlDatabase::removeDatabase(QStringLiteral("another"));
    return values;
}

int rowsInCopy(const QString &path, const QString &table) {
    QTemporaryDir elsewhere;
    // The copy sits in a fresh directory without the files beside the original, so only what the
    // main file holds is counted. The result is -1 when the copy or the query fails.
    const QString copy = elsewhere.filePath(QStringLiteral("copy.mdb"));
    if (!QFile::copy(path, copy))
        return -1;
    int count = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
        db.setDatabaseName(copy);
        db.open();
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT count(*) FROM ") + table) && q.next())
            count = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    return count;
}

bool change(const QString &path, const QStringList &statements) {
    bool ok = true;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString &statement : statements) {
            // Once ok is false, exec is no longer called. Later statements are skipped, and each
            // is still logged as refused.
            ok = ok && q.exec(statement);
            if (!ok)
                qWarning("refused: %s", qPrintable(statement));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("another"));
    return ok;
}

void closeConnection(QSqlDatabase &db) {
    const QString name = db.connectionName();
    db.close();
    // The name is read first and the handle emptied, so removeDatabase finds no handle still in
    // use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

} // namespace databasefile
