#pragma once

#include <QString>

class QSqlDatabase;

// Schema version 4: login accounts of an older database made safe. Passwords kept in clear are
// replaced by their hashes (every account keeps its password), account names lose the blanks
// around them, and where no account that logs in holds the maintenance right, the accounts
// that could log in before are given it, once, so that the agency is never locked out.
namespace accountmigration {

constexpr int kVersion = 4;

// Runs inside the caller's transaction on 'db'; false with *error when a row is refused.
bool run(QSqlDatabase &db, QString *error);

} // namespace accountmigration
