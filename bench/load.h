#pragma once

#include <QString>

// Many counters on one server at once: each counter a process of its own with its own
// connections, working through the data layer, beside as many raw libpq connections doing the
// same statements from threads.
namespace load {

struct Options {
    QString conninfo; // the server database, loaded already
    int counters = 20;
    int operations = 200; // per counter
};

// Starts the counters, then the raw connections; prints the table and returns 0 when no
// operation failed and no write was lost.
int run(const Options &options, const QString &program, const QString &dir);

// One counter's day in this process (the data layer pointed at the server already): prints one
// line "kind milliseconds ok" per operation.
int counter(int index, int operations);

} // namespace load
