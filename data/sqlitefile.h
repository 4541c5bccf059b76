#pragma once

#include <QString>
#include <QStringList>

#include <QVariant>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// Direct SQLite access for whole-file work (backup, restore), which Qt's driver does not offer.
namespace sqlitefile {

// An open handle, closed however the function using it ends. The file's own triggers and views
// may call only harmless functions (trusted_schema off): the file may come from anywhere.
struct Handle {
    sqlite3 *db = nullptr;
    Handle(const QString &path, int flags);
    ~Handle();
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    QString error() const;
};

// The SQLite connection under one of Qt's; nullptr for another engine or a closed one.
sqlite3 *handleOf(const QSqlDatabase &db);

// Ends every read under way on one of Qt's connections, keeping its statements prepared.
void resetStatements(const QSqlDatabase &db);

// One value of the current row as data sources keep it: qlonglong, double, QString,
// QByteArray for a BLOB, or null.
QVariant value(sqlite3_stmt *row, int column);

// Every row of a one-column query; 'ok' false when the query fails.
QStringList column(sqlite3 *db, const char *sql, bool *ok);

// Copies every page of the database 'from' into 'to' in one write transaction of 'to', taken
// from one consistent read of 'from': 'to' ends up whole or unchanged.
bool copy(const QString &from, const QString &to, int toFlags, int busyTimeoutMs, QString *error);

// Removes the log files beside the database at 'path' when no other process has it open, and
// holds its lock while doing so: a process that still writes through the log keeps it.
void removeLogsUnlessShared(const QString &path);

} // namespace sqlitefile
