/*
 * Manages throw-away PostgreSQL databases for server runs through short-lived superuser
 * connections. One environment variable both switches server mode on and names the file that holds
 * the base connection string. connection() rereads that file on each call and exits with the skip
 * code when it cannot be opened. Creating, dropping and changing reachability all connect to the
 * postgres maintenance database and go through exec, each call on a uniquely named QSqlDatabase
 * connection.
 */
#include "testserver.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QtDebug>
#include <QtTest>
#include <cstdlib>

namespace testserver {
namespace {
constexpr int kSkipCode = 77; // SKIP_RETURN_CODE of the server tests
} // namespace

bool wanted() {
    // Only whether the variable is set matters here; its value is read in connection().
    return qEnvironmentVariableIsSet("TRAVELMGR_TEST_SERVER");
}

QString connection() {
    QFile file(qEnvironmentVariable("TRAVELMGR_TEST_SERVER"));
    // A file that cannot be opened is how a run without a server shows up. Exiting with 77 instead
    // of failing lets ctest mark the program as skipped.
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stdout) << "SKIP: no PostgreSQL test server (not installed here), so "
                               "the tests against the server engine do not run.\n";
        std::exit(kSkipCode);
    }
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool exec(const QString &conninfo, const QString &sql) {
    // The counter gives each call its own connection name, so calls never reuse or replace another
    // registered connection.
    static QAtomicInt counter;
    const QString name = QStringLiteral("test-admin-") + QString::number(counter++);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setConnectOptions(conninfo);
        QSqlQuery q(db);
        // When the connection fails to open, the statement is not run; both error texts are
        // logged.
        ok = db.open() && q.exec(sql);
        if (!ok)
            qWarning() << "server:" << sql << q.lastError().text() << db.lastError().text();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QString createDatabase() {
    static int counter = 0;
    // The process id plus a per-process counter, as in travel_4242_1, keeps names apart between
    // test programs sharing one server and between databases within one program.
    const QString name =
        QStringLiteral("travel_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    const QString admin = connection() + QStringLiteral(" dbname=postgres");
    if (!exec(admin, QStringLiteral("CREATE DATABASE ") + name))
        qFatal("cannot create a test database on the server");
    return connection() + QStringLiteral(" dbname=") + name;
}

namespace {
QString databaseName(const QString &conninfo) {
    // "host=/tmp dbname=travel_4242_1" yields travel_4242_1: the text after dbname= is cut at the
    // first following space.
    return conninfo.section(QStringLiteral("dbname="), 1).section(' ', 0, 0);
}
} // namespace

int execServerTests(QObject *test, int argc, char *argv[]) {
    if (!wanted()) {
        QTextStream(stdout) << "These tests are for the server engine only.\n";
        return 0;
    }
    // Called only for its side effect, which ends the program with the skip code when there is no
    // server.
    connection();
    return QTest::qExec(test, argc, argv);
}

void setReachable(const QString &conninfo, bool reachable) {
    const QString admin = connection() + QStringLiteral(" dbname=postgres");
    const QString name = databaseName(conninfo);
    // New connections are refused first, so that sessions terminated next cannot be replaced by
    // fresh ones.
    exec(admin, QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                    .arg(name, reachable ? QStringLiteral("true") : QStringLiteral("false")));
    if (!reachable) // waits until each connection has ended
        exec(admin, QStringLiteral("SELECT pg_terminate_backend(pid, 10000) FROM "
                                   "pg_stat_activity WHERE datname = '%1'")
                        .arg(name));
}

void dropDatabase(const QString &conninfo) {
    const QString name = databaseName(conninfo);
    // FORCE ends any remaining connections, and IF EXISTS makes a second drop harmless.
    exec(connection() + QStringLiteral(" dbname=postgres"),
         QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

} // namespace testserver
