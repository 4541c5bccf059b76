#pragma once

#include <QString>
#include <QStringList>

#include <QVariant>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// Direct SQLite access for whole-file work (backup, restore), which Qt's driver does not offer,
// and the settings every connection to a file gets, Qt's included.
namespace sqlitefile {

// What a file is opened for; it decides the open flags and the journal mode.
enum class Access {
    Read,   // read or copied only: opened read-only, so nothing of the file changes, its header
            // included (a file with a hot journal then cannot be read: see needsRecovery)
    Write,  // written in the journal mode it has
    Create, // as Write, made when missing
    Use,    // the database in use: WAL, and every commit brought into the file itself
};

// How long a connection waits for another one's write before it gives up.
constexpr int kBusyTimeoutMs = 5000;

// Gives a connection just opened (ours or Qt's) the settings every connection to a file has: the
// busy timeout, result codes that tell causes apart, triggers and views of the file calling only
// harmless functions (the file may come from anywhere), and the journal mode 'access' asks for.
void setUp(sqlite3 *db, Access access);

// A connection of our own, set up by setUp(), closed however the function using it ends.
struct Handle {
    sqlite3 *db = nullptr;
    Handle(const QString &path, Access access);
    ~Handle();
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    QString error() const;
};

// Whether the file at 'path' has a journal or log beside it that a reader may have to apply:
// read-only, such a file cannot be opened, and it must be recovered on a copy.
bool needsRecovery(const QString &path);
// Copies the file with the journal and log beside it to 'copy' and applies them there, leaving
// the original as it was; false with *error when the copy cannot be made.
bool recoveredCopy(const QString &path, const QString &copy, QString *error);

// The SQLite connection under one of Qt's; nullptr for another engine or a closed one.
sqlite3 *handleOf(const QSqlDatabase &db);

// Ends every read under way on one of Qt's connections, keeping its statements prepared.
void resetStatements(const QSqlDatabase &db);

// One value of the current row as data sources keep it: qlonglong, double, QString,
// QByteArray for a BLOB, or null.
QVariant value(sqlite3_stmt *row, int column);

// Every row of a one-column query; 'ok' false when the query fails.
QStringList column(sqlite3 *db, const char *sql, bool *ok);

// Copies every page of the database 'from' (opened read-only) into 'to' in one write
// transaction of 'to', taken from one consistent read of 'from': 'to' ends up whole or unchanged.
bool copy(const QString &from, const QString &to, Access toAccess, QString *error);

// Removes the log files beside the database at 'path' when no other process has it open, and
// holds its lock while doing so: a process that still writes through the log keeps it.
void removeLogsUnlessShared(const QString &path);

} // namespace sqlitefile
