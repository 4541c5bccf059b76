/*
 * Routes end signals to the event loop through a socket pair. The handler writes one byte to one
 * end. A QSocketNotifier on the other end fires in the event loop, drains that byte and calls
 * programend::end, so the ending work never runs inside the handler.
 */
#include "endsignals.h"

#include "programend.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace endsignals {
namespace {

int ends[2] = {-1, -1}; // written by the handler, read by the event loop

void onSignal(int) {
    const char wake = 1;
    const ssize_t written = ::write(ends[0], &wake, 1); // async-signal-safe
    Q_UNUSED(written)
}

} // namespace

void install() {
    // A second call returns because ends[0] is already set; if socketpair fails, nothing is
    // installed and the signals keep their default handling.
    if (ends[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    auto *notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char wake = 0;
        const ssize_t read = ::read(ends[1], &wake, 1);
        Q_UNUSED(read)
        programend::end();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by one of these signals resume instead of failing.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace endsignals
