#include "writer.h"

#include "database.h"
#include "replylimit.h"

#include <QCoreApplication>
#include <QHash>

// The one writer connection and the statements prepared on it, each once.
namespace database {
namespace {

QHash<QString, QSqlQuery> &writeStatements() {
    static QHash<QString, QSqlQuery> prepared;
    return prepared;
}

const QString kWriter = QStringLiteral("writer");

// Prepared statements must go before the SQL driver does, when the application ends.
void closeWriter() {
    writeStatements().clear();
    QSqlDatabase::removeDatabase(kWriter);
}

} // namespace

void forgetWriteStatements() {
    writeStatements().clear();
}

QSqlDatabase writer(QString *error) {
    QSqlDatabase db = QSqlDatabase::database(kWriter, false);
    if (isCurrent(db))
        return db;
    static const bool cleanupRegistered = (qAddPostRoutine(closeWriter), true);
    Q_UNUSED(cleanupRegistered)
    writeStatements().clear();
    db = QSqlDatabase(); // the file moved or the server dropped it: open on the current one
    QSqlDatabase::removeDatabase(kWriter);
    QString ignored;
    return openConnection(kWriter, error ? error : &ignored);
}

QSqlQuery &writeStatement(const QString &sql) {
    // The writer as writer() last left it, never opened or replaced here: a write whose
    // connection broke midway fails, rather than going on outside its transaction on a new one.
    // A reopened writer drops the old statements.
    const QSqlDatabase db = QSqlDatabase::database(kWriter, false);
    QHash<QString, QSqlQuery> &prepared = writeStatements();
    auto it = prepared.find(sql);
    if (it == prepared.end()) {
        it = prepared.insert(sql, QSqlQuery(db));
        const replylimit::Guard limit(db); // a server prepares it in a round trip
        it->prepare(sql);
    }
    return *it;
}

} // namespace database
