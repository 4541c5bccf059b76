#pragma once

#include <QSqlDatabase>
#include <QString>

// Qt's connections to TravelDB.mdb and to the files made beside it, each set up as every
// opening of the file must be.
namespace database::file {

// A connection named 'name' to the file at 'path', in WAL mode where the file can take it.
// Every commit on it brings the file itself up to date, so that a copy of the file alone,
// taken while the program runs, holds every save.
QSqlDatabase open(const QString &path, const QString &name);
// A connection of its own, for one job; close() it when done.
QSqlDatabase openForJob(const QString &path);
void close(QSqlDatabase &db);
bool exec(QSqlDatabase &db, const QString &sql, QString *error);

// A connection for one job, closed however the job ends.
class JobConnection {
public:
    explicit JobConnection(const QString &path) : m_db(openForJob(path)) {}
    ~JobConnection() { close(m_db); }
    JobConnection(const JobConnection &) = delete;
    JobConnection &operator=(const JobConnection &) = delete;
    QSqlDatabase &db() { return m_db; }

private:
    QSqlDatabase m_db;
};

} // namespace database::file
