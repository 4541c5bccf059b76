#include "connectionpool.h"
#include "database.h"
#include "sqlitefile.h"
#include "writer.h"

namespace database {

void closeForEnd() {
    forgetWriteStatements();
    closeIdleConnections();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        // Reads still under way would keep the log from being emptied into the file.
        sqlitefile::resetStatements(db);
        db.close();
    }
    if (isServer())
        return;
    const QString path = filePath();
    sqlitefile::Handle file(path, sqlitefile::Access::Write);
    bool ok = false;
    const bool emptied =
        sqlitefile::column(file.db, "PRAGMA wal_checkpoint(TRUNCATE)", &ok).value(0) == "0" && ok;
    // With every other connection closed WAL is left here and its files go; the next opening
    // sets it again.
    const bool left =
        sqlitefile::column(file.db, "PRAGMA journal_mode=DELETE", &ok).value(0) == "delete";
    // A connection of ours that cannot close (a statement of a list is still prepared on it)
    // keeps WAL; the log is empty and the program ends, so its files are only clutter beside a
    // copy. Another process's connection keeps them: it may still write through the log.
    if (emptied && !left)
        sqlitefile::removeLogsUnlessShared(path);
}

} // namespace database
