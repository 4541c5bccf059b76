#include "replylimit.h"

#include "dataerrors.h"
#include "server.h"

#include <QtGlobal>
#include <algorithm>
#include <condition_variable>
#include <libpq-fe.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace replylimit {

using Clock = std::chrono::steady_clock;

// One thread for the whole process: it sleeps until the earliest deadline of the statements
// under way and shuts the sockets of those that passed theirs.
class Watchdog {
public:
    static Watchdog &instance() {
        static Watchdog watchdog;
        return watchdog;
    }
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }
    void add(Guard *guard) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_guards.push_back(guard);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_wake.notify_one();
    }
    // Whether the guard's deadline passed; it is not looked at any more.
    bool remove(Guard *guard) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_guards.erase(std::find(m_guards.begin(), m_guards.end(), guard));
        return guard->m_fired;
    }

private:
    static bool answerWaiting(int socket) {
        pollfd waiting{socket, POLLIN, 0};
        return ::poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN);
    }
    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            Clock::time_point next = Clock::time_point::max();
            const Clock::time_point now = Clock::now();
            for (Guard *guard : m_guards) {
                if (guard->m_fired)
                    continue;
                if (guard->m_deadline <= now && answerWaiting(guard->m_socket)) {
                    // The server did answer: this process was kept from reading it in time
                    // (a busy machine), which is no silence.
                    guard->m_deadline = now + limit();
                    next = std::min(next, guard->m_deadline);
                } else if (guard->m_deadline <= now) {
                    // libpq, waiting on this socket, wakes and finds the connection closed.
                    ::shutdown(guard->m_socket, SHUT_RDWR);
                    guard->m_fired = true;
                } else {
                    next = std::min(next, guard->m_deadline);
                }
            }
            if (next == Clock::time_point::max())
                m_wake.wait(lock);
            else
                m_wake.wait_until(lock, next);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Guard *> m_guards;
    std::thread m_thread;
    bool m_stop = false;
};

namespace {
std::chrono::milliseconds &limitValue() {
    static std::chrono::milliseconds value{30000};
    return value;
}
} // namespace

std::chrono::milliseconds limit() {
    return limitValue();
}

void setLimit(std::chrono::milliseconds value) {
    limitValue() = value;
}

Guard::Guard(const QSqlDatabase &db) : Guard(server::connectionOf(db)) {}

Guard::Guard(const QSqlQuery &query) : Guard(server::connectionOf(query.driver())) {}

Guard::Guard(pg_conn *connection) {
    if (!connection || PQsocket(connection) < 0)
        return;
    m_socket = PQsocket(connection);
    m_deadline = Clock::now() + limit();
    Watchdog::instance().add(this);
}

Guard::~Guard() {
    if (m_socket >= 0 && Watchdog::instance().remove(this))
        dataerrors::noteSilentServer(int(std::chrono::ceil<std::chrono::seconds>(limit()).count()));
}

} // namespace replylimit
