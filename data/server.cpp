#include "server.h"

#include "conninfo.h"
#include "dataerrors.h"
#include "replylimit.h"
#include "schema.h"
#include "seed.h"
#include "technicallog.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <libpq-fe.h>
#include <poll.h>

namespace server {
namespace {

// Kept in a table of its own: PostgreSQL has no user_version.
const QString kVersionTable = QStringLiteral("travelmgr_schema");

// The settings of the last connection string read: every connection lent asks for them.
const conninfo::Settings *settingsFor(const QString &conninfo, QString *problem) {
    static QString read;
    static conninfo::Settings settings;
    static QString readProblem;
    static bool readable = false;
    if (read != conninfo || read.isNull()) {
        read = conninfo;
        readable = conninfo::parse(conninfo, &settings, &readProblem);
    }
    if (problem)
        *problem = readProblem;
    return readable ? &settings : nullptr;
}

bool exec(QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery q(db);
    const replylimit::Guard limit(db);
    if (q.exec(sql))
        return true;
    *error = dataerrors::technical(q.lastError());
    return false;
}

QStringList column(QSqlDatabase &db, const QString &sql, bool *ok) {
    QStringList rows;
    QSqlQuery q(db);
    const replylimit::Guard limit(db);
    *ok = q.exec(sql);
    while (*ok && q.next())
        rows << q.value(0).toString();
    return rows;
}

// What the user can do about a connection that failed, from libpq's message.
QString refusedConnection(const QString &conninfo, const QString &error) {
    QString unreadable;
    if (!settingsFor(conninfo, &unreadable))
        return unreadable + QStringLiteral("程序没有改动任何数据。");
    const QString shown = shownName(conninfo);
    QString cause;
    if (error.contains(QLatin1String("authentication failed")) ||
        error.contains(QLatin1String("no password supplied")) ||
        error.contains(QLatin1String("pg_hba.conf")) ||
        (error.contains(QLatin1String("role")) && error.contains(QLatin1String("does not exist"))))
        cause = QStringLiteral("服务器拒绝了登录：用户名或密码不对，或这个用户没有访问权限。");
    else if (error.contains(QLatin1String("database")) &&
             error.contains(QLatin1String("does not exist")))
        cause = QStringLiteral("服务器上没有这个数据库，请先按说明建立它。");
    else
        cause = QStringLiteral("无法连接到服务器：服务器没有运行，或地址、端口不对。");
    return QStringLiteral("无法打开%1。%2请检查程序文件夹中 travelmgr.ini 的服务器设置，"
                          "或与管理员联系。程序没有改动任何数据。%3")
        .arg(shown, cause, technicallog::keep(error));
}

// The schema, the seed and the version, all or nothing. An advisory lock keeps two programs
// starting at once on a new database from both creating it.
bool create(QSqlDatabase &db, QString *error) {
    if (!db.transaction()) {
        *error = dataerrors::technical(db.lastError());
        return false;
    }
    QStringList statements = {QStringLiteral("SELECT pg_advisory_xact_lock(20261213)"),
                              QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")};
    for (const schema::Table &t : schema::tables())
        statements << schema::createStatement(t, schema::Dialect::Postgres);
    statements
        << schema::indexStatements(schema::Dialect::Postgres)
        << QStringLiteral("CREATE TABLE %1 (version integer NOT NULL)").arg(kVersionTable)
        << QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(kVersionTable).arg(schema::kVersion);
    for (const QString &statement : statements) {
        if (!exec(db, statement, error)) {
            db.rollback();
            return false;
        }
    }
    if (!schema::seed(db) || !db.commit()) {
        *error = dataerrors::technical(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

// Brings a database of an older version up to this one, all or nothing; the lock keeps two
// programs starting at once from both doing it.
bool migrate(QSqlDatabase &db, QString *error) {
    bool ok = db.transaction() &&
              exec(db, QStringLiteral("SELECT pg_advisory_xact_lock(20261213)"), error);
    bool read = false;
    const int current =
        ok ? column(db, QStringLiteral("SELECT max(version) FROM ") + kVersionTable, &read)
                 .value(0)
                 .toInt()
           : 0;
    ok = ok && read;
    if (ok && current < schema::kVersion) {
        ok = schema::climb(
            db, current, schema::Dialect::Postgres,
            [&db](const QString &statement, QString *failed) {
                return exec(db, statement, failed);
            },
            error);
        ok = ok && exec(db,
                        QStringLiteral("UPDATE %1 SET version = %2")
                            .arg(kVersionTable)
                            .arg(schema::kVersion),
                        error);
    }
    ok = ok && db.commit();
    if (!ok) {
        if (error->isEmpty())
            *error = dataerrors::technical(db.lastError());
        db.rollback();
    }
    return ok;
}

} // namespace

QSqlDatabase open(const QString &conninfo, const QString &name, QString *error) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    const conninfo::Settings *settings = settingsFor(conninfo, error);
    if (!settings)
        return db;
    conninfo::apply(db, *settings);
    if (!db.open()) {
        *error = dataerrors::technical(db.lastError());
        return db;
    }
    dataerrors::serverAnswered();
    // A statement waits 30 s at most on the server's side too. Times are stamped in the
    // counter's own zone, as the file does; whole-table reads start at the first row, so
    // that pages read one after another follow on. A zone the server does not know leaves
    // the server's own.
    QString ignored;
    exec(db, QStringLiteral("SET statement_timeout = '30s'"), &ignored);
    exec(db, QStringLiteral("SET synchronize_seqscans = off"), &ignored);
    exec(db,
         QStringLiteral("SET TimeZone = '%1'")
             .arg(QString::fromUtf8(QTimeZone::systemTimeZoneId()).remove(QLatin1Char('\''))),
         &ignored);
    return db;
}

bool opensAs(const QSqlDatabase &db, const QString &conninfo) {
    const conninfo::Settings *settings = settingsFor(conninfo, nullptr);
    return settings && conninfo::appliedTo(db, *settings);
}

PGconn *connectionOf(const QSqlDatabase &db) {
    return connectionOf(db.driver());
}

PGconn *connectionOf(const QSqlDriver *driver) {
    const QVariant handle = driver && driver->isOpen() ? driver->handle() : QVariant();
    // Qt's driver registers the pointer under libpq's struct name.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

bool isAlive(const QSqlDatabase &db) {
    PGconn *connection = connectionOf(db);
    if (!connection)
        return false;
    // An idle connection has nothing to read unless the server ended it (stopped, restarted):
    // then it has said so and closed, and reading on to the close makes libpq mark it bad.
    for (int reads = 0; reads < 2 && PQstatus(connection) == CONNECTION_OK; ++reads) {
        pollfd socket{PQsocket(connection), POLLIN, 0};
        if (::poll(&socket, 1, 0) <= 0)
            break;
        PQconsumeInput(connection);
    }
    return PQstatus(connection) == CONNECTION_OK;
}

bool inTransaction(const QSqlDatabase &db) {
    PGconn *connection = connectionOf(db);
    return connection && PQtransactionStatus(connection) != PQTRANS_IDLE;
}

QString shownName(const QString &conninfo) {
    QString host, port, dbname, user;
    if (PQconninfoOption *options = PQconninfoParse(conninfo.toUtf8().constData(), nullptr)) {
        for (PQconninfoOption *o = options; o->keyword; ++o) {
            const QString value = QString::fromUtf8(o->val ? o->val : "");
            if (qstrcmp(o->keyword, "host") == 0)
                host = value;
            else if (qstrcmp(o->keyword, "port") == 0)
                port = value;
            else if (qstrcmp(o->keyword, "dbname") == 0)
                dbname = value;
            else if (qstrcmp(o->keyword, "user") == 0)
                user = value;
        }
        PQconninfoFree(options);
    }
    if (dbname.isEmpty())
        dbname = user; // libpq's own default
    const QString where = (host.isEmpty() ? QStringLiteral("本机") : host) +
                          (port.isEmpty() ? QString() : QLatin1Char(':') + port);
    return QStringLiteral("数据库服务器 %1 上的数据库“%2”").arg(where, dbname);
}

namespace {

// An empty database gets the tables and the first account.
database::OpenResult created(QSqlDatabase &db, const QString &conninfo, QString *message) {
    QString error;
    if (create(db, &error))
        return database::OpenResult::Created;
    *message = QStringLiteral("无法在%1中建立本系统的数据表：%2")
                   .arg(shownName(conninfo), dataerrors::explained(error));
    return database::OpenResult::Failed;
}

// Ours at this version, or brought up to it; a newer program's is left alone.
database::OpenResult upToDate(QSqlDatabase &db, const QString &conninfo, QString *message) {
    bool ok = false;
    const int version = column(db, QStringLiteral("SELECT max(version) FROM ") + kVersionTable, &ok)
                            .value(0)
                            .toInt();
    if (!ok || version > schema::kVersion) {
        *message = QStringLiteral("%1由更新版本的程序建立，请使用新版本程序打开。")
                       .arg(shownName(conninfo));
        return database::OpenResult::Failed;
    }
    QString error;
    if (version < schema::kVersion && !migrate(db, &error)) {
        *message = QStringLiteral("%1无法升级到本程序的版本：%2")
                       .arg(shownName(conninfo), dataerrors::explained(error));
        return database::OpenResult::Failed;
    }
    return database::OpenResult::Opened;
}

// What the tables of the open database say: empty, ours, or another program's.
database::OpenResult prepareOpen(QSqlDatabase &db, const QString &conninfo, QString *message) {
    bool ok = false;
    const QStringList tables =
        column(db,
               QStringLiteral("SELECT lower(table_name) FROM information_schema.tables "
                              "WHERE table_schema = current_schema()"),
               &ok);
    if (!ok) {
        *message = QStringLiteral("无法读取%1：%2")
                       .arg(shownName(conninfo),
                            dataerrors::explained(dataerrors::technical(db.lastError())));
        return database::OpenResult::Failed;
    }
    if (tables.isEmpty())
        return created(db, conninfo, message);
    if (!tables.contains(kVersionTable) || !tables.contains(QStringLiteral("t_i_user_infor"))) {
        // Reported as a failure, not as a foreign file: no backup file can take the place of a
        // server's database.
        *message = QStringLiteral("%1中已有其他程序的数据表，不是本系统的数据库，"
                                  "程序不会改动它。")
                       .arg(shownName(conninfo));
        return database::OpenResult::Failed;
    }
    return upToDate(db, conninfo, message);
}

} // namespace

database::OpenResult prepare(const QString &conninfo, QString *message) {
    static QAtomicInt counter;
    const QString name =
        QStringLiteral("prepare-") + QString::number(counter.fetchAndAddRelaxed(1));
    database::OpenResult result = database::OpenResult::Failed;
    {
        QString error;
        QSqlDatabase db = open(conninfo, name, &error);
        if (db.isOpen())
            result = prepareOpen(db, conninfo, message);
        else
            *message = refusedConnection(conninfo, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace server
