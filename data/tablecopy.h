#pragma once

#include "changelog.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Moving a whole database between the engines: a server's backup is an embedded file, and a
// backup file is restored into a server.
namespace tablecopy {

// Copies every row of every table of ours but those 'skipped' from 'from' into the same, empty
// tables of 'to', each row keeping its rowid (and so its AutoNumber). Runs in the transactions
// the caller opened: one consistent read of 'from', one write of 'to'.
bool copyAll(QSqlDatabase &from, QSqlDatabase &to, QString *error, const QStringList &skipped = {});

// Backs the server up to a new embedded file at 'path' from one snapshot of it.
bool serverToFile(const QString &path, QString *error);

// Replaces every row of the server's tables but those in 'kept' by those of the file at 'path',
// all or nothing, waiting at most 'busyTimeoutMs' for other counters' writes to end. New rows
// go on numbering after the file's. The change log keeps its rows and gains the file's lines it
// lacks and the line of 'operation'.
bool fileToServer(const QString &path, int busyTimeoutMs, const QStringList &kept,
                  const changelog::Operation &operation, QString *error);

} // namespace tablecopy
