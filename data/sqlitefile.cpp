#include "sqlitefile.h"

#include "dataerrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QUrl>
#include <QVariant>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace sqlitefile {

void setUp(sqlite3 *db, Access access) {
    if (!db)
        return;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (access != Access::Use)
        return;
    // A file copied in by hand, or made by an older program, may be in another journal mode, in
    // which a long read makes every write wait and fail. A file that cannot take WAL now still
    // works in its own mode.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // Every commit is brought into the file, so that a copy of the file alone, taken while the
    // program runs, holds every save.
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=1", nullptr, nullptr, nullptr);
}

namespace {

int openFlags(Access access) {
    switch (access) {
    case Access::Read:
        return SQLITE_OPEN_READONLY;
    case Access::Create:
        return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    case Access::Write:
    case Access::Use:
        break;
    }
    return SQLITE_OPEN_READWRITE;
}

} // namespace

// Named by a URI, so that any path is taken as it is and the connection can attach other files
// read-only by theirs.
Handle::Handle(const QString &path, Access access) {
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())
                               .toString(QUrl::FullyEncoded)
                               .toUtf8();
    if (sqlite3_open_v2(uri.constData(), &db, openFlags(access) | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK)
        setUp(db, access);
}

Handle::~Handle() {
    sqlite3_close(db);
}

QString Handle::error() const {
    return dataerrors::technical(db);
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

bool copy(const QString &from, const QString &to, Access toAccess, QString *error) {
    Handle source(from, Access::Read);
    Handle target(to, toAccess);
    sqlite3_backup *pages = sqlite3_backup_init(target.db, "main", source.db, "main");
    if (!pages) {
        *error = target.error();
        return false;
    }
    // All pages in one step: one write transaction that commits whole or not at all.
    const int rc = sqlite3_backup_step(pages, -1);
    sqlite3_backup_finish(pages);
    if (rc != SQLITE_DONE)
        *error = dataerrors::technical(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    return rc == SQLITE_DONE;
}

bool needsRecovery(const QString &path) {
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0;
}

bool recoveredCopy(const QString &path, const QString &copy, QString *error) {
    const QString journal = QStringLiteral("-journal");
    QFile::remove(copy);
    QFile::remove(copy + journal);
    bool ok = QFile::copy(path, copy) && QFile::copy(path + journal, copy + journal);
    if (ok) {
        // The first read rolls the interrupted write back, in the copy.
        Handle recovered(copy, Access::Write);
        column(recovered.db, "PRAGMA user_version", &ok);
        if (!ok)
            *error = recovered.error();
    } else {
        *error = QStringLiteral("无法复制文件 %1").arg(path);
    }
    if (!ok) {
        QFile::remove(copy);
        QFile::remove(copy + journal);
    }
    return ok;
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
