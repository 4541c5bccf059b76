#pragma once

#include <QString>

namespace database {

// The engine in use and its version, for the about box: "SQLite 3.40.1", "PostgreSQL 15.5".
QString engineVersion();

} // namespace database
