#pragma once

#include "database.h"

// Making a new TravelDB.mdb, and bringing an older one up to this program's schema.
namespace database::file {

// Builds the whole schema and the seed under a temporary name, then renames it into 'path'.
OpenResult create(const QString &path, QString *message);
// Brings the file's schema up to date in one transaction, undone when the result lacks a
// table or column of ours.
OpenResult migrate(const QString &path, QString *message);
// Brings the file open on 'db' up to this version in one transaction, climbing the schema's
// ladder; an up-to-date file is only read, so that a start on a full disk writes nothing.
// 'missing' names the tables and columns of ours the result lacks: then nothing is kept.
bool upgrade(QSqlDatabase &db, QString *error, QString *missing);
// Says the file was changed by something else, with what is wrong.
QString alteredMessage(const QString &path, const QString &detail);

} // namespace database::file
