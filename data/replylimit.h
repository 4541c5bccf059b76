#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>

struct pg_conn;

// The client's own limit on how long one statement waits for the server's answer. A server
// that stops answering (frozen, or a network gone quiet) never ends a statement itself: when the
// limit passes, the connection's socket is shut, libpq returns the statement as failed and the
// connection as broken, and the window gets its message instead of waiting for ever.
namespace replylimit {

std::chrono::milliseconds limit();
void setLimit(std::chrono::milliseconds limit); // for tests; 30 s unless set

// Watches the statements run on one server connection while it lives; does nothing on the
// file's connections.
class Guard {
public:
    explicit Guard(const QSqlDatabase &db);
    explicit Guard(const QSqlQuery &query);
    explicit Guard(pg_conn *connection);
    ~Guard();
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

private:
    int m_socket = -1;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_fired = false;
    friend class Watchdog;
};

} // namespace replylimit
