#pragma once

#include <QSqlDatabase>
#include <QString>

// A COMMIT whose answer never came (the connection broke after it was sent) may have committed
// or not. The transaction's id, taken before it, lets a new connection ask the server which.
namespace commitoutcome {

struct Pending {
    qint64 transaction = 0; // the server's id of the transaction; 0 on the file
    int backend = 0;        // the server process that ran it
};

// On a server, the id of the transaction open on 'db' and the process running it; false with
// 'error' when the server did not say. Nothing to note on the file.
bool note(QSqlDatabase &db, Pending *pending, QString *error);

// Whether the server connection under 'db' is broken, or closed for it.
bool connectionLost(const QSqlDatabase &db);

enum class Outcome { Committed, RolledBack, Unknown };

// Asks the server on the writer's connection, opened afresh. The old process is ended first
// (waiting a while for it), so that a transaction it still holds can no longer commit later.
Outcome find(const Pending &pending);

} // namespace commitoutcome
