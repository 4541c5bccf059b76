#pragma once

#include "schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Where TravelDB.mdb lives and how every connection to it is opened. An agency with several
// counters names a PostgreSQL server in the settings file instead; everything below then works
// on the server's database, and filePath() only places backups.
namespace database {

// The application directory: the working directory at start, unless set otherwise.
QString directory();
void setDirectory(const QString &dir);
QString filePath(); // directory() + "/TravelDB.mdb"

// directory() + "/travelmgr.ini". Without it, or without "server" under [database] in it,
// the program works on TravelDB.mdb.
QString settingsPath();
// The folder backups are written to: the one chosen in the backup window, kept in the settings
// file, or else directory().
QString backupDirectory();
void setBackupDirectory(const QString &dir);
// The settings file is read afresh at the next look: it may have changed.
void rereadSettings();
// The libpq connection string of the server named in the settings; empty for the file.
QString serverConnection();
bool isServer();
// The SQL of the database in use, and of one connection.
schema::Dialect dialect();
schema::Dialect dialectOf(const QSqlDatabase &db);

enum class OpenResult {
    Opened,   // an existing travel database
    Created,  // a new file with the whole schema and the seed
    Foreign,  // another program's file: left untouched
    Damaged,  // our database, but its pages do not read back whole: left untouched
    ReadOnly, // the file or its folder cannot be written: left untouched
    InUse,    // another copy of the program works on the same folder: left untouched
    Failed,   // could not create or migrate, or made by a newer program
};

// Creates a missing database, migrates an older one and sets its journal mode; never touches
// a file it cannot use. 'message' receives a user-facing explanation unless the result is
// Opened or Created.
OpenResult prepare(QString *message = nullptr);

// Creates every table, index and trigger of the embedded file on 'db', with the seed rows
// when 'seeded', in one transaction.
bool createSchema(QSqlDatabase &db, bool seeded, QString *error);

// Closes every connection of the process; on the file it also writes the write-ahead log into the
// file and leaves WAL mode, so that TravelDB.mdb is whole on its own with nothing beside it. For
// the end of the program: connections opened afterwards start afresh.
void closeForEnd();

// A new connection named 'name' to the database in use; 'error' says why when it is not open.
// Reads borrow theirs as a database::Connection (connectionpool.h).
QSqlDatabase openConnection(const QString &name, QString *error);
// Whether 'db' still reaches the database in use: false once a server dropped it.
bool isCurrent(const QSqlDatabase &db);

// The connection every data source writes through. Writes are single statements that commit
// at once, so one connection serves them all, with each statement prepared only once.
QSqlDatabase writer(QString *error = nullptr);
// A statement prepared once on the connection writer() last returned; call writer() first.
QSqlQuery &writeStatement(const QString &sql);

// True for a regular file (or a link to one) starting with the SQLite header; nothing else is
// read, since reading a FIFO or a device would wait for ever.
bool isSqliteFile(const QString &path);

} // namespace database
