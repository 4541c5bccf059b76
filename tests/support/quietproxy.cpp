/*
 * A loopback TCP proxy that relays PostgreSQL wire traffic between the program and a server's Unix
 * socket, and can make a connection go quiet at a chosen statement. The constructor starts a
 * thread that polls the listener and every link. forwardFromClient splits client bytes into whole
 * messages and asks fires whether each one is the target set by quietAt. A quiet link still reads
 * both sides but passes nothing on, so the program waits for an answer that never comes. setSilent
 * makes later links quiet from the start, with no server connection, and shares the thread's mutex
 * with quietAt.
 */
#include "quietproxy.h"

#include <QHash>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// One accepted connection. It holds the client socket, the server socket (-1 for a silent link)
// and the client bytes that do not yet form a whole message.
struct QuietProxy::Link {
    int client = -1;
    int server = -1;
    QByteArray fromClient;
    bool started = false; // the startup message has passed; typed messages follow
    bool quiet = false;
    bool untilSync = false;                 // delivering the rest of a batch before the quiet
    QHash<QByteArray, QByteArray> prepared; // statement name -> text
};

namespace {

// Reads key=value from a conninfo split on spaces; for example, "host=/tmp port=5433" gives "5433"
// for port. An absent key gives an empty string.
QString valueOf(const QString &conninfo, const QString &key) {
    for (const QString &part : conninfo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (part.startsWith(key + QLatin1Char('=')))
            return part.mid(key.size() + 1);
    }
    return {};
}

quint32 bigEndian(const char *at) {
    const auto *b = reinterpret_cast<const unsigned char *>(at);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

// The NUL-ended text at 'from' in 'message', and where the next one starts.
QByteArray cstring(const QByteArray &message, qsizetype *from) {
    const qsizetype end = message.indexOf('\0', *from);
    const QByteArray text = message.mid(*from, end < 0 ? -1 : end - *from);
    *from = end < 0 ? message.size() : end + 1;
    return text;
}

bool sendAll(int fd, const char *data, qsizetype size) {
    while (size > 0) {
        // With MSG_NOSIGNAL, a closed peer fails the send instead of raising SIGPIPE; partial
        // sends are continued.
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

} // namespace

QuietProxy::QuietProxy(const QString &server) : m_server(server) {
    const QString port = valueOf(server, QStringLiteral("port"));
    // The server's Unix socket is host/.s.PGSQL.port, with port 5432 when none is given.
    m_socketPath = (valueOf(server, QStringLiteral("host")) + QStringLiteral("/.s.PGSQL.") +
                    (port.isEmpty() ? QStringLiteral("5432") : port))
                       .toLocal8Bit();
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is left zero, so the kernel picks a free one, which getsockname reads back. If any
    // step fails, no thread starts.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

QuietProxy::~QuietProxy() {
    // The thread checks this flag after each poll, which waits at most 50 ms.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listener);
}

QString QuietProxy::conninfo() const {
    // TLS and GSS encryption are turned off so the messages stay readable. Only user and dbname
    // are copied from the server's conninfo.
    QString info = QStringLiteral("host=127.0.0.1 port=%1 sslmode=disable gssencmode=disable "
                                  "connect_timeout=2")
                       .arg(m_port);
    for (const char *key : {"user", "dbname"}) {
        const QString value = valueOf(m_server, QString::fromLatin1(key));
        if (!value.isEmpty())
            info += QStringLiteral(" %1=%2").arg(QString::fromLatin1(key), value);
    }
    return info;
}

void QuietProxy::quietAt(const QString &sql, Step step, bool delivered) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The target is lowercased, as is the text it is compared with, so case is ignored. fires
    // clears it, so it fires once.
    m_target = sql.toUtf8().toLower();
    m_step = step;
    m_delivered = delivered;
}

void QuietProxy::setSilent(bool silent) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_silent = silent;
}

// Whether the message is the statement chosen to go quiet; a statement prepared by name is
// remembered to know it again when it runs.
bool QuietProxy::fires(char type, const QByteArray &message, Link &link) {
    qsizetype at = 5;
    QByteArray text;
    Step step = Step::Run;
    if (type == 'Q') {
        text = cstring(message, &at);
        const QByteArray lower = text.toLower();
        if (lower.startsWith("prepare ")) { // PREPARE name AS text
            const qsizetype as = lower.indexOf(" as ");
            // For example, "PREPARE q AS SELECT 1" stores q -> "SELECT 1" and matches that text at
            // the Prepare step.
            link.prepared.insert(lower.mid(8, as - 8).trimmed(), text.mid(as + 4));
            text = text.mid(as + 4);
            step = Step::Prepare;
        } else if (lower.startsWith("execute ")) { // EXECUTE name (values)
            // "EXECUTE q (1)" looks up q and matches at the Run step against the prepared text,
            // which is empty if q is unknown.
            const QByteArray name = lower.mid(8).split('(').first().trimmed();
            text = link.prepared.value(name);
        }
    } else if (type == 'P') { // Parse: name, text
        const QByteArray name = cstring(message, &at);
        text = cstring(message, &at);
        link.prepared.insert(name.toLower(), text);
        step = Step::Prepare;
    } else if (type == 'B') { // Bind: portal, statement name
        // The portal name is skipped; the statement name finds the text stored by an earlier
        // Parse.
        cstring(message, &at);
        text = link.prepared.value(cstring(message, &at).toLower());
    } else {
        return false;
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_target.isEmpty() || step != m_step || !text.toLower().contains(m_target))
        return false;
    m_target.clear();
    // If the message is delivered, a simple query goes quiet right after it is sent, while an
    // extended-protocol message lets its batch through up to Sync. If it is not delivered,
    // returning true makes the caller drop it.
    link.untilSync = m_delivered && type != 'Q';
    link.quiet = !link.untilSync;
    m_wentQuiet = true;
    return !m_delivered;
}

// Passes on every whole message the program sent, up to the quiet; false when the link ends.
bool QuietProxy::forwardFromClient(Link &link) {
    char buffer[65536];
    const ssize_t got = ::recv(link.client, buffer, sizeof buffer, 0);
    if (got <= 0)
        return false;
    // The socket is still drained, so poll does not keep reporting it.
    if (link.quiet)
        return true;
    link.fromClient.append(buffer, got);
    for (;;) {
        QByteArray &pending = link.fromClient;
        // Before startup, a message is a four-byte length that counts itself. After startup, a
        // type byte comes first and the length excludes it; for example, a 'Q' with length 13 is
        // 14 bytes.
        const qsizetype header = link.started ? 5 : 4;
        if (pending.size() < header)
            return true;
        const qsizetype size = link.started ? 1 + qsizetype(bigEndian(pending.constData() + 1))
                                            : qsizetype(bigEndian(pending.constData()));
        if (size < header)
            return false; // a length no client sends
        if (pending.size() < size)
            return true;
        const QByteArray message = pending.left(size);
        pending.remove(0, size);
        const char type = link.started ? message.at(0) : '\0';
        if (!link.started) {
            // An SSL or GSS request comes before the real startup message, so the link stays
            // unstarted after it.
            const quint32 code = size >= 8 ? bigEndian(message.constData() + 4) : 0;
            link.started = code != 80877103 && code != 80877104; // not an SSL or GSS request
        } else if (fires(type, message, link)) {
            // The chosen message and any bytes after it are dropped.
            pending.clear();
            return true;
        }
        if (!sendAll(link.server, message.constData(), message.size()))
            return false;
        // 'S' (Sync) ends the batch; after forwarding it, the link goes quiet.
        if (link.untilSync && type == 'S') {
            link.untilSync = false;
            link.quiet = true;
        }
        if (link.quiet) {
            pending.clear();
            return true;
        }
    }
}

void QuietProxy::run() {
    using Clock = std::chrono::steady_clock;
    // The thread ends by itself after two minutes, even while the proxy still exists.
    const Clock::time_point end = Clock::now() + std::chrono::minutes(2);
    std::vector<Link> links;
    while (!m_stop && Clock::now() < end) {
        // Slot 0 is the listener. Link i has its client at 1+2i and its server at 2+2i, and poll
        // ignores a silent link's -1 server.
        std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
        for (const Link &link : links) {
            fds.push_back({link.client, POLLIN, 0});
            fds.push_back({link.server, short(link.server < 0 ? 0 : POLLIN), 0});
        }
        if (::poll(fds.data(), fds.size(), 50) <= 0)
            continue;
        // Ended links are closed only after every link is served, because erasing inside the loop
        // would shift the fds indices.
        std::vector<bool> ended(links.size(), false);
        for (size_t i = 0; i < links.size(); ++i) {
            Link &link = links[i];
            if (fds[1 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))
                ended[i] = !forwardFromClient(link);
            if (!ended[i] && (fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))) {
                char buffer[65536];
                const ssize_t got = ::recv(link.server, buffer, sizeof buffer, 0);
                // While a link is quiet, server bytes are read and discarded.
                ended[i] = got <= 0 || (!link.quiet && !sendAll(link.client, buffer, got));
            }
        }
        // Links are erased from the back, so the indices of links not yet checked stay valid.
        for (size_t i = links.size(); i-- > 0;) {
            if (!ended[i])
                continue;
            ::close(links[i].client);
            if (links[i].server >= 0)
                ::close(links[i].server);
            links.erase(links.begin() + qsizetype(i));
        }
        if (fds[0].revents & POLLIN) {
            Link link;
            link.client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (link.client < 0)
                continue;
            bool silent;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                silent = m_silent;
            }
            // Silent is read once per accept, so setSilent affects only connections accepted
            // afterwards.
            link.quiet = silent;
            if (!silent) {
                link.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                qstrncpy(address.sun_path, m_socketPath.constData(), sizeof address.sun_path);
                // If the server cannot be reached, the client is closed at once and no link is
                // kept.
                if (::connect(link.server, reinterpret_cast<sockaddr *>(&address),
                              sizeof address) != 0) {
                    ::close(link.server);
                    ::close(link.client);
                    continue;
                }
            }
            links.push_back(std::move(link));
        }
    }
    for (const Link &link : links) {
        ::close(link.client);
        if (link.server >= 0)
            ::close(link.server);
    }
}
