/*
 * Builds the cursor that matches the engine behind a connection's driver.
 */
#include "cursor.h"

#include "servercursor.h"
#include "sqlitecursor.h"

std::unique_ptr<Cursor> Cursor::open(const QSqlDatabase &db, const QString &sql) {
    if (db.driverName() == QLatin1String("QPSQL"))
        return std::make_unique<ServerCursor>(db, sql);
    // Any driver other than QPSQL is treated as a SQLite file.
    return std::make_unique<SqliteCursor>(db, sql);
}
