#include "sqlitefile.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace sqlitefile {

Handle::Handle(const QString &path, int flags) {
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

Handle::~Handle() {
    sqlite3_close(db);
}

QString Handle::error() const {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

sqlite3 *handleOf(const QSqlDatabase &db) {
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

void resetStatements(const QSqlDatabase &db) {
    sqlite3 *connection = handleOf(db);
    if (!connection)
        return;
    for (sqlite3_stmt *s = sqlite3_next_stmt(connection, nullptr); s;
         s = sqlite3_next_stmt(connection, s))
        sqlite3_reset(s);
}

QVariant value(sqlite3_stmt *row, int column) {
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(row, column);
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(row, column)),
                          sqlite3_column_bytes(row, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
                                 sqlite3_column_bytes(row, column));
    }
}

QStringList column(sqlite3 *db, const char *sql, bool *ok) {
    QStringList rows;
    sqlite3_stmt *stmt = nullptr;
    *ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (*ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    *ok = *ok && rc == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return rows;
}

bool copy(const QString &from, const QString &to, int toFlags, int busyTimeoutMs, QString *error) {
    Handle source(from, SQLITE_OPEN_READONLY);
    Handle target(to, toFlags);
    sqlite3_busy_timeout(source.db, busyTimeoutMs);
    sqlite3_busy_timeout(target.db, busyTimeoutMs);
    sqlite3_backup *pages = sqlite3_backup_init(target.db, "main", source.db, "main");
    if (!pages) {
        *error = target.error();
        return false;
    }
    // All pages in one step: one write transaction that commits whole or not at all.
    const int rc = sqlite3_backup_step(pages, -1);
    sqlite3_backup_finish(pages);
    if (rc != SQLITE_DONE)
        *error = QString::fromUtf8(sqlite3_errstr(rc));
    return rc == SQLITE_DONE;
}

void removeLogsUnlessShared(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    // The bytes SQLite's unix locking takes for readers and writers (pending, reserved, shared):
    // every connection of another process in WAL mode holds a read lock there. Locks of this
    // process never conflict with ours.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;
    lock.l_len = 512;
    if (::fcntl(fd, F_SETLK, &lock) == 0) {
        for (const char *suffix : {"-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }
    ::close(fd); // lets go of the lock
}

} // namespace sqlitefile
