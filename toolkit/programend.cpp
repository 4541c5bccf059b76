#include "programend.h"

#include "database.h"

#include <cstdlib>

namespace programend {
namespace {
std::function<void()> &action() {
    static std::function<void()> a;
    return a;
}
} // namespace

void end() {
    // Agencies copy TravelDB.mdb alone to keep it safe: it must hold all work done.
    database::closeForEnd();
    if (action()) {
        action()();
        return;
    }
    std::_Exit(0); // at once: no window is asked, no destructor runs
}

void setAction(std::function<void()> a) {
    action() = std::move(a);
}
} // namespace programend
