#include "tablecopy.h"

#include "connectionpool.h"
#include "cursor.h"
#include "database.h"
#include "dataerrors.h"
#include "fileconnection.h"
#include "money.h"
#include "replylimit.h"
#include "schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <memory>

namespace tablecopy {
namespace {

// Rows per INSERT: one statement per row would cost a round trip to the server each.
constexpr int kBatch = 200;
// Rows per read.
constexpr int kPage = 10000;

// The columns a copy writes: the rowid, then every column but the AutoNumber, which is the
// rowid itself on either engine.
QStringList writtenColumns(const schema::Table &table, schema::Dialect dialect) {
    QStringList columns{QStringLiteral("rowid")};
    for (const schema::Column &c : table.columns) {
        if (c.kind != schema::Kind::AutoNumber)
            columns << schema::identifier(c.name, dialect);
    }
    return columns;
}

QString insertStatement(const schema::Table &table, schema::Dialect dialect, int rows) {
    const QStringList columns = writtenColumns(table, dialect);
    const QString row =
        QLatin1Char('(') + QStringLiteral("?,").repeated(columns.size() - 1) + QStringLiteral("?)");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ")
               .arg(schema::identifier(table.name, dialect), columns.join(QLatin1Char(','))) +
           (row + QLatin1Char(',')).repeated(rows - 1) + row;
}

bool fail(const QSqlQuery &q, QString *error) {
    *error = dataerrors::technical(q.lastError());
    return false;
}

bool fail(const Cursor &c, QString *error) {
    *error = c.error();
    return false;
}

// For each written column, whether it holds an amount, which each engine keeps in its own form.
QVector<bool> amountColumns(const schema::Table &table) {
    QVector<bool> amounts{false};
    for (const schema::Column &c : table.columns) {
        if (c.kind != schema::Kind::AutoNumber)
            amounts << (c.kind == schema::Kind::Currency);
    }
    return amounts;
}

// Runs an INSERT through a cursor, which reads no rows of it.
bool insert(Cursor &statement, QVariantList &values, QString *error) {
    const bool ok = statement.exec(values) && (statement.next(), statement.error().isEmpty());
    values.clear();
    return ok || fail(statement, error);
}

// Rows are read page by page in rowid order, so that a server never hands over a whole
// table at once.
// 'into' names the target table when it is not the source's own.
bool copyTable(const schema::Table &whole, QSqlDatabase &from, QSqlDatabase &to, QString *error,
               const QString &into = {}) {
    const schema::Dialect source = database::dialectOf(from);
    // A column newer than the source is left empty, as the source had nothing of it.
    const QSqlRecord present = from.record(schema::identifier(whole.name, source));
    schema::Table table = whole;
    table.columns.removeIf(
        [&present](const schema::Column &c) { return !present.contains(c.name); });
    const schema::Dialect target = database::dialectOf(to);
    const QStringList columns = writtenColumns(table, source);
    const QVector<bool> amounts = amountColumns(table);
    const std::unique_ptr<Cursor> read = Cursor::open(
        from, QStringLiteral("SELECT %1 FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT %3")
                  .arg(columns.join(QLatin1Char(',')), schema::identifier(table.name, source))
                  .arg(kPage));
    schema::Table written = table;
    if (!into.isEmpty())
        written.name = into;
    const std::unique_ptr<Cursor> batch =
        Cursor::open(to, insertStatement(written, target, kBatch));
    if (!read->error().isEmpty() || !batch->error().isEmpty())
        return fail(read->error().isEmpty() ? *batch : *read, error);
    QVariantList values;
    qint64 lastRowid = 0;
    int rowsOfPage = kPage;
    while (rowsOfPage == kPage) {
        if (!read->exec({lastRowid}))
            return fail(*read, error);
        for (rowsOfPage = 0; read->next(); ++rowsOfPage) {
            lastRowid = read->value(0).toLongLong();
            for (int c = 0; c < columns.size(); ++c)
                values << (amounts.at(c) ? money::converted(read->value(c), source, target)
                                         : read->value(c));
            if (values.size() == kBatch * columns.size() && !insert(*batch, values, error))
                return false;
        }
        if (!read->error().isEmpty())
            return fail(*read, error);
    }
    if (values.isEmpty())
        return true;
    const std::unique_ptr<Cursor> rest =
        Cursor::open(to, insertStatement(written, target, int(values.size() / columns.size())));
    return insert(*rest, values, error);
}

bool exec(QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery q(db);
    const replylimit::Guard limit(db);
    return q.exec(sql) || fail(q, error);
}

} // namespace

bool copyAll(QSqlDatabase &from, QSqlDatabase &to, QString *error, const QStringList &skipped) {
    // A backup older than a table has none of its rows; restore checked the rest is there.
    const QStringList present = from.tables();
    for (const schema::Table &t : schema::tables()) {
        if (!present.contains(t.name, Qt::CaseInsensitive) || skipped.contains(t.name))
            continue;
        if (!copyTable(t, from, to, error))
            return false;
    }
    return true;
}

bool serverToFile(const QString &path, QString *error) {
    database::file::JobConnection file(path, database::file::Access::Create);
    database::Connection connection;
    QSqlDatabase &server = connection.db();
    bool ok = file.db().isOpen() && connection.isOpen();
    if (!ok)
        *error =
            file.db().isOpen() ? connection.error() : dataerrors::technical(file.db().lastError());
    ok = ok && database::createSchema(file.db(), false, error) && file.db().transaction();
    // Copied rows keep their registration time, an empty one included.
    const QString trigger = schema::registrationTimeTrigger();
    ok = ok &&
         exec(file.db(), QStringLiteral("DROP TRIGGER ") + schema::kRegistrationTimeTrigger, error);
    // Every table read from the one snapshot the transaction sees, each read as long as the
    // file takes to write.
    ok = ok &&
         exec(server, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), error) &&
         exec(server, QStringLiteral("SET LOCAL statement_timeout = 0"), error);
    ok = ok && copyAll(server, file.db(), error) && exec(file.db(), trigger, error) &&
         file.db().commit();
    if (!ok)
        file.db().rollback();
    QString ignored;
    exec(server, QStringLiteral("ROLLBACK"), &ignored);
    return ok;
}

namespace {

// Restored registrations keep their registration time, an empty one included: the time the
// server's trigger stamped on those is taken away again. (Turning the trigger off would need
// the table's owner, which the program's role is not.)
bool clearStampedTimes(QSqlDatabase &file, QSqlDatabase &server, QString *error) {
    QSqlQuery empty(file);
    if (!empty.exec(QStringLiteral("SELECT rowid FROM T_tourist_data WHERE datReg_time IS NULL")))
        return fail(empty, error);
    QSqlQuery clear(server);
    clear.prepare(QStringLiteral(
        "UPDATE t_tourist_data SET datreg_time = NULL WHERE rowid = ANY(CAST(? AS bigint[]))"));
    QStringList rowids;
    for (bool more = empty.next(); more || !rowids.isEmpty();) {
        if (more) {
            rowids << empty.value(0).toString();
            more = empty.next();
        }
        if (more && rowids.size() < kPage)
            continue;
        clear.addBindValue(QLatin1Char('{') + rowids.join(QLatin1Char(',')) + QLatin1Char('}'));
        const replylimit::Guard limit(server);
        if (!clear.exec())
            return fail(clear, error);
        rowids.clear();
    }
    return true;
}

// Adds the file's log lines the server's log lacks, after the ones it has, through a
// temporary table that goes with the transaction.
bool mergeLog(QSqlDatabase &file, QSqlDatabase &server, QString *error) {
    if (!file.tables().contains(schema::kChangeLog, Qt::CaseInsensitive))
        return true;
    const schema::Table &log = *schema::findTable(schema::kChangeLog);
    const QString live = schema::identifier(log.name, schema::Dialect::Postgres);
    QStringList columns;
    for (const schema::Column &c : log.columns) {
        if (c.kind != schema::Kind::AutoNumber)
            columns << schema::identifier(c.name, schema::Dialect::Postgres);
    }
    const QString listed = columns.join(QLatin1Char(','));
    // EXCEPT ALL compares whole lines, empty values alike, and keeps lines that happen twice.
    return exec(server,
                QStringLiteral("CREATE TEMP TABLE restored_log ON COMMIT DROP AS "
                               "SELECT * FROM %1 WITH NO DATA")
                    .arg(live),
                error) &&
           copyTable(log, file, server, error, QStringLiteral("restored_log")) &&
           exec(server,
                QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM (SELECT %2 FROM restored_log "
                               "EXCEPT ALL SELECT %2 FROM %1) missing ORDER BY dtchangetime "
                               "NULLS FIRST")
                    .arg(live, listed),
                error);
}

} // namespace

bool fileToServer(const QString &path, int busyTimeoutMs, const QStringList &kept,
                  const changelog::Operation &operation, QString *error) {
    // The backup is only read: it stays as it was, its header included.
    database::file::JobConnection file(path, database::file::Access::Read);
    database::Connection connection;
    QSqlDatabase &server = connection.db();
    bool ok = file.db().isOpen() && connection.isOpen();
    if (!ok)
        *error =
            file.db().isOpen() ? connection.error() : dataerrors::technical(file.db().lastError());
    ok = ok && server.transaction();
    QStringList tables;
    const QStringList skipped = kept + QStringList{schema::kChangeLog};
    for (const schema::Table &t : schema::tables()) {
        if (!skipped.contains(t.name))
            tables << schema::identifier(t.name, schema::Dialect::Postgres);
    }
    // A counter in the middle of a write holds its tables: wait for it only so long. Loading
    // a large file takes longer than any one statement of a counter may.
    ok = ok && exec(server, QStringLiteral("SET LOCAL statement_timeout = 0"), error);
    ok = ok &&
         exec(server, QStringLiteral("SET LOCAL lock_timeout = %1").arg(std::max(1, busyTimeoutMs)),
              error);
    ok = ok && exec(server, QStringLiteral("TRUNCATE ") + tables.join(QLatin1Char(',')), error);
    ok = ok && changelog::recordOperation(server, operation, error) &&
         copyAll(file.db(), server, error, skipped) && mergeLog(file.db(), server, error);
    for (const QString &table : tables) {
        ok = ok && exec(server,
                        QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'rowid'), "
                                       "coalesce(max(rowid), 0) + 1, false) FROM %1")
                            .arg(table),
                        error);
    }
    ok = ok && clearStampedTimes(file.db(), server, error) && server.commit();
    if (!ok && server.isOpen())
        server.rollback();
    return ok;
}

} // namespace tablecopy
