#include "saverecord.h"

#include "messages.h"

#include <QWidget>

namespace {

bool refused(const SaveSteps &steps) {
    if (!steps.failedMessage.isEmpty())
        messages::show(steps.failedMessage);
    return false;
}

} // namespace

bool saveRecord(const std::function<bool()> &write, const SaveSteps &steps) {
    if (!write())
        return refused(steps);
    messages::show(steps.savedMessage);
    if (steps.announce)
        steps.announce();
    // A failed re-read has reported itself; only a window with a failure message of its own
    // stops there.
    if (steps.reread && !steps.reread() && !steps.failedMessage.isEmpty())
        return refused(steps);
    if (steps.closing)
        steps.closing->close();
    return true;
}
