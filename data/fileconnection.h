#pragma once

#include "sqlitefile.h"

#include <QSqlDatabase>
#include <QString>

// Qt's connections to TravelDB.mdb and to the files made beside it, each set up as every
// connection to a file is (sqlitefile::setUp).
namespace database::file {

using sqlitefile::Access;

// A connection named 'name' to the file at 'path', opened for 'access'.
QSqlDatabase open(const QString &path, const QString &name, Access access);
// A connection of its own, for one job; close() it when done.
QSqlDatabase openForJob(const QString &path, Access access);
void close(QSqlDatabase &db);
bool exec(QSqlDatabase &db, const QString &sql, QString *error);

// A connection for one job, closed however the job ends.
class JobConnection {
public:
    JobConnection(const QString &path, Access access) : m_db(openForJob(path, access)) {}
    ~JobConnection() { close(m_db); }
    JobConnection(const JobConnection &) = delete;
    JobConnection &operator=(const JobConnection &) = delete;
    QSqlDatabase &db() { return m_db; }

private:
    QSqlDatabase m_db;
};

} // namespace database::file
