#pragma once

#include <QSqlDatabase>
#include <QString>

// Qt's connections to TravelDB.mdb and to the files made beside it, each set up as every
// opening of the file must be.
namespace database::file {

// A connection named 'name' to the file at 'path', in WAL mode where the file can take it.
QSqlDatabase open(const QString &path, const QString &name);
// A connection of its own, for one job; close() it when done.
QSqlDatabase openForJob(const QString &path);
void close(QSqlDatabase &db);
bool exec(QSqlDatabase &db, const QString &sql, QString *error);

} // namespace database::file
