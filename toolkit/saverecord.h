#pragma once

#include <QString>
#include <functional>

class QWidget;

// What a window does around the write of its record. Every step but the message is optional.
struct SaveSteps {
    QString savedMessage;
    // Not empty: shown when the write or the re-read fails, instead of leaving it at the data
    // layer's own message.
    QString failedMessage{};
    std::function<void()> announce{}; // after the message: tell whoever waits for the save
    std::function<bool()> reread{};   // then: read the list again; false when that failed
    QWidget *closing = nullptr;       // last: the window closes
};

// The save of a window's record, in one order: 'write' (the window's checks, then the data
// layer; a refusal has shown its reason), the saved message, then the steps. False when the
// write was refused, or a step failed with failedMessage shown: the window stays as it is.
bool saveRecord(const std::function<bool()> &write, const SaveSteps &steps);
