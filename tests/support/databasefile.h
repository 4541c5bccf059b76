#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Looking at TravelDB.mdb as a file, the way agencies handle it.
namespace databasefile {
// The files SQLite keeps beside the database in 'dir' (its log and index).
QStringList besideDatabase(const QString &dir);
QByteArray content(const QString &path);
// Rows of 'table' in a copy of the file at 'path' alone; -1 when unreadable.
int rowsInCopy(const QString &path, const QString &table);
} // namespace databasefile
