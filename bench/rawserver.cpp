/*
 * Runs RawEngine work over libpq. '?' placeholders are rewritten to $n, and values are sent as
 * text parameters through PQexecParams. Each PGresult is held in Result, so PQclear runs on every
 * return path. run touches every cell of the result and returns the row count, or -1 on error.
 * scalar parses the first cell. backupTo creates the schema in a new SQLite file, then copies each
 * table inside one read-only repeatable-read server transaction, so every table comes from the
 * same snapshot.
 */
#include "rawserver.h"

#include <QByteArrayList>
#include <QStringList>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace {

// '?' placeholders as libpq's $1, $2, ...
QByteArray numbered(const QString &sql) {
    QString out;
    int n = 0;
    for (const QChar c : sql)
        out += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
    return out.toUtf8();
}

struct Result {
    PGresult *result;
    ~Result() { PQclear(result); }
};

PGresult *exec(PGconn *db, const QString &sql, const QVariantList &bind) {
    QByteArrayList texts;
    std::vector<const char *> values;
    for (const QVariant &v : bind)
        texts << (v.isNull() ? QByteArray() : v.toString().toUtf8());
    for (int i = 0; i < bind.size(); ++i)
        values.push_back(bind.at(i).isNull() ? nullptr : texts.at(i).constData());
    // Parameter types are left null for the server to infer; null formats mean text parameters,
    // and the final 0 asks for text results.
    return PQexecParams(db, numbered(sql).constData(), int(values.size()), nullptr, values.data(),
                        nullptr, nullptr, 0);
}

} // namespace

RawServer::RawServer(const QString &conninfo) : m_db(PQconnectdb(conninfo.toUtf8().constData())) {}

RawServer::~RawServer() {
    PQfinish(m_db);
}

long long RawServer::run(const QString &sql, const QVariantList &bind) {
    const Result r{exec(m_db, sql, bind)};
    const ExecStatusType status = PQresultStatus(r.result);
    // Any other status, including a failed connection, makes run return -1.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        return -1;
    // Every value of every row is read, as a list showing the rows must.
    const int rows = PQntuples(r.result);
    const int columns = PQnfields(r.result);
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c)
            PQgetvalue(r.result, row, c);
    }
    return rows;
}

long long RawServer::scalar(const QString &sql, const QVariantList &bind) {
    const Result r{exec(m_db, sql, bind)};
    // -1 also covers a query that returns no rows.
    if (PQresultStatus(r.result) != PGRES_TUPLES_OK || PQntuples(r.result) == 0)
        return -1;
    return QByteArray(PQgetvalue(r.result, 0, 0)).toLongLong();
}

namespace {

// One table of the snapshot into the file: every row read at once, each written by one
// prepared INSERT with its values as the server's text.
bool copyTable(PGconn *db, sqlite3 *file, const schema::Table &table) {
    // rowid leads both lists, so select column c is written as insert parameter c.
    QStringList read{QStringLiteral("rowid")};
    QStringList written{QStringLiteral("rowid")};
    for (const schema::Column &c : table.columns) {
        if (c.kind == schema::Kind::AutoNumber)
            continue;
        read << schema::identifier(c.name, schema::Dialect::Postgres);
        written << schema::identifier(c.name, schema::Dialect::Sqlite);
    }
    const Result rows{PQexec(db, QStringLiteral("SELECT %1 FROM %2")
                                     .arg(read.join(QLatin1Char(',')),
                                          schema::identifier(table.name, schema::Dialect::Postgres))
                                     .toUtf8()
                                     .constData())};
    if (PQresultStatus(rows.result) != PGRES_TUPLES_OK)
        return false;
    const QByteArray insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
            .arg(schema::identifier(table.name, schema::Dialect::Sqlite),
                 written.join(QLatin1Char(',')), QStringLiteral(",?").repeated(written.size() - 1))
            .toUtf8();
    sqlite3_stmt *statement = nullptr;
    bool ok = sqlite3_prepare_v2(file, insert.constData(), -1, &statement, nullptr) == SQLITE_OK;
    for (int row = 0; ok && row < PQntuples(rows.result); ++row) {
        for (int c = 0; c < written.size(); ++c) {
            if (PQgetisnull(rows.result, row, c))
                sqlite3_bind_null(statement, c + 1);
            else
                sqlite3_bind_text(statement, c + 1, PQgetvalue(rows.result, row, c),
                                  PQgetlength(rows.result, row, c), SQLITE_STATIC);
        }
        // The first row that fails to insert sets ok to false and stops the loop. The reset lets
        // the prepared statement take the next row's bindings.
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return ok;
}

} // namespace

bool RawServer::backupTo(const QString &target) {
    sqlite3 *file = nullptr;
    bool ok = sqlite3_open(target.toUtf8().constData(), &file) == SQLITE_OK;
    // Once ok is false, every later statement is skipped.
    auto sql = [&](const QString &statement) {
        ok = ok && sqlite3_exec(file, statement.toUtf8().constData(), nullptr, nullptr, nullptr) ==
                       SQLITE_OK;
    };
    for (const schema::Table &t : schema::tables())
        sql(schema::createStatement(t));
    for (const QString &statement : schema::indexStatements())
        sql(statement);
    sql(QStringLiteral("DROP TRIGGER ") + schema::kRegistrationTimeTrigger);
    sql(QStringLiteral("BEGIN"));
    // run returns -1 on failure, which stops all table copies.
    ok = ok && run(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")) >= 0;
    for (const schema::Table &t : schema::tables())
        ok = ok && copyTable(m_db, file, t);
    // Both transactions are ended even when a copy failed, before the file is closed.
    run(QStringLiteral("COMMIT"));
    sql(QStringLiteral("COMMIT"));
    sqlite3_close(file);
    return ok;
}
