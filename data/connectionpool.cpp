#include "connectionpool.h"

#include "cursor.h"
#include "database.h"
#include "dataerrors.h"
#include "server.h"
#include "sqlitefile.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QSqlError>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace database {

struct PooledConnection {
    QString name;
    int borrowers = 0;
    std::map<QString, std::unique_ptr<Cursor>> cursors; // by statement

    ~PooledConnection() {
        cursors.clear(); // prepared on the connection: they go first
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

namespace {

std::vector<std::unique_ptr<PooledConnection>> &pool() {
    static std::vector<std::unique_ptr<PooledConnection>> connections;
    return connections;
}

// A file moved or a server that dropped the connection: nobody borrows it, it goes.
void dropStale() {
    auto &connections = pool();
    for (auto it = connections.begin(); it != connections.end();) {
        if ((*it)->borrowers == 0 && !isCurrent(QSqlDatabase::database((*it)->name, false)))
            it = connections.erase(it);
        else
            ++it;
    }
}

PooledConnection *idleOrLeastUsed() {
    PooledConnection *chosen = nullptr;
    for (const auto &pooled : pool()) {
        if (!chosen || pooled->borrowers < chosen->borrowers)
            chosen = pooled.get();
    }
    return chosen && (chosen->borrowers == 0 || pool().size() >= Connection::kReaders) ? chosen
                                                                                       : nullptr;
}

bool inTransaction(const QSqlDatabase &db) {
    if (dialectOf(db) == schema::Dialect::Postgres)
        return server::inTransaction(db);
    sqlite3 *handle = sqlitefile::handleOf(db);
    return handle && !sqlite3_get_autocommit(handle);
}

// A server that did not answer a connection attempt in time is not asked again at once: the
// windows opened meanwhile would each wait as long. Once it answers another connection (the
// writer's, at the next save) the pause is over.
struct SilentServer {
    QString server;
    QString error;
    QDeadlineTimer until;
    int answers = 0; // dataerrors::serverAnswers() when it fell silent
};
SilentServer &silentServer() {
    static SilentServer silent;
    return silent;
}
constexpr int kSilentPauseMs = 10000;

PooledConnection *opened(QString *error) {
    SilentServer &silent = silentServer();
    if (!silent.until.hasExpired() && silent.server == serverConnection() &&
        silent.answers == dataerrors::serverAnswers()) {
        *error = silent.error;
        return nullptr;
    }
    static QAtomicInt counter;
    const QString name = QStringLiteral("travel-") + QString::number(counter.fetchAndAddRelaxed(1));
    if (!openConnection(name, error).isOpen()) {
        QSqlDatabase::removeDatabase(name);
        if (error->contains(QLatin1String("timeout expired")))
            silent = {serverConnection(), *error, QDeadlineTimer(kSilentPauseMs),
                      dataerrors::serverAnswers()};
        return nullptr;
    }
    pool().push_back(std::make_unique<PooledConnection>());
    pool().back()->name = name;
    return pool().back().get();
}

} // namespace

Connection::Connection() {
    dropStale();
    m_pooled = idleOrLeastUsed();
    if (!m_pooled)
        m_pooled = opened(&m_error);
    if (!m_pooled)
        return;
    ++m_pooled->borrowers;
    m_db = QSqlDatabase::database(m_pooled->name, false);
}

Connection::~Connection() {
    if (!m_pooled)
        return;
    if (--m_pooled->borrowers == 0 && inTransaction(m_db))
        m_db.rollback(); // nothing is left pending for the next borrower
}

bool Connection::isOpen() const {
    return m_pooled && m_db.isOpen();
}

Cursor &Connection::cursor(const QString &sql) {
    std::unique_ptr<Cursor> &cursor = m_pooled->cursors[sql];
    if (!cursor)
        cursor = Cursor::open(m_db, sql);
    return *cursor;
}

void closeIdleConnections() {
    auto &connections = pool();
    for (auto it = connections.begin(); it != connections.end();)
        it = (*it)->borrowers == 0 ? connections.erase(it) : it + 1;
}

} // namespace database
