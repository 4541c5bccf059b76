#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Looking at TravelDB.mdb as a file, the way agencies handle it.
namespace databasefile {
// The files SQLite keeps beside the database in 'dir' (its log and index).
QStringList besideDatabase(const QString &dir);
QByteArray content(const QString &path);
// Rows of 'table' in a copy of the file at 'path' alone; -1 when unreadable.
int rowsInCopy(const QString &path, const QString &table);
// Runs 'statements' on the file at 'path' as another program would; false on the first refused.
bool change(const QString &path, const QStringList &statements);
// The first column of each row 'sql' reads from the file at 'path'.
QStringList column(const QString &path, const QString &sql);
// Closes a connection a test opened on a file of its own, and forgets its name.
void closeConnection(QSqlDatabase &db);
} // namespace databasefile
