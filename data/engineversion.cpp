/*
 * Names the engine and its version: SQLite from the linked library, PostgreSQL by asking the
 * server over a borrowed connection, giving the bare name when it cannot be reached or read.
 */
#include "engineversion.h"

#include "connectionpool.h"
#include "database.h"

#include <sqlite3.h>

namespace database {

QString engineVersion() {
    if (!isServer())
        return QStringLiteral("SQLite %1").arg(QString::fromLatin1(sqlite3_libversion()));
    Connection connection;
    if (!connection.isOpen())
        return QStringLiteral("PostgreSQL");
    QSqlQuery query(connection.db());
    const bool read = query.exec(QStringLiteral("SHOW server_version")) && query.next();
    return QStringLiteral("PostgreSQL %1").arg(read ? query.value(0).toString() : QString());
}

} // namespace database
