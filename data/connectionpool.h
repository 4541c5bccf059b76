#pragma once

#include <QSqlDatabase>
#include <QString>

class Cursor;

namespace database {

struct PooledConnection;

// A connection to the database in use, lent for one read or one job and given back when the
// Connection goes. A counter holds at most kReaders of them besides the writer, whatever is
// open: when all are lent, the least used is lent again (one thread runs every read, each to its
// end, so two borrowers never read on it at the same moment). A transaction left open is rolled
// back when the last borrower gives it back.
class Connection {
public:
    static constexpr int kReaders = 2;

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const;
    // Why it could not be opened.
    QString error() const { return m_error; }
    QSqlDatabase &db() { return m_db; }
    // A cursor for 'sql', prepared once on this connection and kept with it; only while open.
    Cursor &cursor(const QString &sql);

private:
    PooledConnection *m_pooled = nullptr;
    QSqlDatabase m_db;
    QString m_error;
};

// Lets go of every connection nobody borrows, for the end of the program.
void closeIdleConnections();

} // namespace database
