#pragma once

#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

// A relay on 127.0.0.1 between the program and the test server's socket that goes quiet at a
// chosen statement, as a network does: from then on nothing passes either way on that
// connection, and the server hears of it only once the program gives the connection up.
// Connections made later pass as before unless the relay is silent. It ends with the object,
// or by itself after two minutes.
class QuietProxy {
public:
    enum class Step { Prepare, Run };

    // 'server': the test database's connection string (a socket folder as its host).
    explicit QuietProxy(const QString &server);
    ~QuietProxy();
    QuietProxy(const QuietProxy &) = delete;
    QuietProxy &operator=(const QuietProxy &) = delete;

    // The connection string that reaches the same database through the relay.
    QString conninfo() const;
    // The next statement whose text holds 'sql' goes quiet when it is prepared or when it is
    // run; when 'delivered', the server gets it first.
    void quietAt(const QString &sql, Step step, bool delivered);
    // New connections get no answer at all, or pass again.
    void setSilent(bool silent);
    bool wentQuiet() const { return m_wentQuiet; }

private:
    struct Link;
    void run();
    bool forwardFromClient(Link &link);
    bool fires(char type, const QByteArray &message, Link &link);

    QString m_server;
    QByteArray m_socketPath;
    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    QByteArray m_target; // lower case; empty when nothing is to go quiet
    Step m_step = Step::Run;
    bool m_delivered = false;
    bool m_silent = false;
    std::atomic<bool> m_wentQuiet{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
