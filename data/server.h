#pragma once

#include "database.h"

#include <QSqlDatabase>
#include <QString>

class QSqlDriver;
struct pg_conn;

// A PostgreSQL server as the database, through Qt's QPSQL driver; libpq itself only where the
// driver hides what is needed (whether a connection still stands, the parts of a connection
// string for messages) or costs too much (reading pages of rows).
namespace server {

// A new connection named 'name' to the server the libpq connection string names, opened;
// when it cannot be, 'error' says why (never quoting the string).
QSqlDatabase open(const QString &conninfo, const QString &name, QString *error);
// Whether 'db' was opened for that connection string.
bool opensAs(const QSqlDatabase &db, const QString &conninfo);

// libpq's connection beneath an open server connection, or nullptr.
pg_conn *connectionOf(const QSqlDatabase &db);
pg_conn *connectionOf(const QSqlDriver *driver);

// False once the server has dropped the connection (stopped, restarted, or ended it), as far
// as can be told without a round trip.
bool isAlive(const QSqlDatabase &db);

// Whether a transaction is open on 'db'.
bool inTransaction(const QSqlDatabase &db);

// "数据库 travel（服务器 host:port）" for messages.
QString shownName(const QString &conninfo);

// Connects once and looks at what the database holds: creates the schema and the seed in one
// transaction on a database without tables, refuses one holding other tables, never touches
// anything when the server cannot be reached or refuses the login.
database::OpenResult prepare(const QString &conninfo, QString *message);

} // namespace server
