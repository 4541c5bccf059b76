#pragma once

#include <QString>

class QObject;

// The server engine under test. A test program registered to run against PostgreSQL gets
// TRAVELMGR_TEST_SERVER, the file where the throw-away server of the test run (pgserver.sh)
// left its connection string; each temporary database is then a new database on it.
namespace testserver {

// True when this run of the test program is against the server.
bool wanted();
// The server's connection string (without a database name). Where no server could be
// started, says so in one line and ends the program with ctest's skip code.
QString connection();

// A new empty database on the server, and the connection string that names it.
QString createDatabase();
void dropDatabase(const QString &conninfo);

// Takes the database the connection string names away as a stopped server would (its
// connections end, new ones are refused), or gives it back.
void setReachable(const QString &conninfo, bool reachable);

// Runs the tests of a program that is about the server alone: only in a run against the
// server, and skipped (see connection()) where there is none.
int execServerTests(QObject *test, int argc, char *argv[]);

// Runs one statement as the server's superuser, on the database the connection string names.
bool exec(const QString &conninfo, const QString &sql);

} // namespace testserver
