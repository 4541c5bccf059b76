#include "rawserver.h"

#include <QByteArrayList>
#include <QStringList>
#include <libpq-fe.h>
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
    if (PQresultStatus(r.result) != PGRES_TUPLES_OK || PQntuples(r.result) == 0)
        return -1;
    return QByteArray(PQgetvalue(r.result, 0, 0)).toLongLong();
}

bool RawServer::backupTo(const QString &) {
    bool ok = run(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")) >= 0;
    for (const schema::Table &t : schema::tables())
        ok = ok && run(QStringLiteral("SELECT * FROM ") +
                       schema::identifier(t.name, schema::Dialect::Postgres)) >= 0;
    run(QStringLiteral("COMMIT"));
    return ok;
}
