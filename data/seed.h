#pragma once

#include <QString>

class QSqlDatabase;

namespace schema {

// Fills a newly created database: the first login account, one department and a few
// realistic entries in every code table. Runs inside the caller's transaction.
// Returns false (with the database's error left on the failed query) if a row is refused.
bool seed(QSqlDatabase &db);

// The first login account of a new database and its password until it is changed: the first
// login with that password asks for a new one.
inline const QString kFirstAccount = QStringLiteral("admin");
inline const QString kFirstPassword = QStringLiteral("admin");

// Adds the first login account of a new database (the one the README names) and returns its
// name; empty when the row is refused.
QString seedFirstAccount(QSqlDatabase &db);

} // namespace schema
