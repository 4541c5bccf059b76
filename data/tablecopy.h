#pragma once

#include <QSqlDatabase>
#include <QString>

// Moving a whole database between the engines: a server's backup is an embedded file, and a
// backup file is restored into a server.
namespace tablecopy {

// Copies every row of every table of ours from 'from' into the same, empty tables of 'to',
// each row keeping its rowid (and so its AutoNumber). Runs in the transactions the caller
// opened: one consistent read of 'from', one write of 'to'.
bool copyAll(QSqlDatabase &from, QSqlDatabase &to, QString *error);

// Backs the server up to a new embedded file at 'path' from one snapshot of it.
bool serverToFile(const QString &path, QString *error);

// Replaces every row of the server's tables by those of the file at 'path', all or nothing,
// waiting at most 'busyTimeoutMs' for other counters' writes to end. New rows go on numbering
// after the file's.
bool fileToServer(const QString &path, int busyTimeoutMs, QString *error);

} // namespace tablecopy
