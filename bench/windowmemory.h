#pragma once

#include "measure.h"

#include <QApplication>

// Lets closed windows go and pending work run, so that memory readings start level.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Resident memory added while 'work' runs, its peak included; returns what 'work' returns.
template <class Work> auto memoryAdded(double *addedMb, Work work) {
    settle();
    const double before = measure::residentMb();
    measure::resetPeak();
    auto result = work();
    *addedMb = measure::peakMb() - before;
    return result;
}

// Resident memory added while a window opens, its peak included. 'open' returns the window.
template <class Open> double memoryOfOpening(Open open) {
    double added = 0;
    auto window = memoryAdded(&added, open);
    window->close();
    settle();
    return added;
}
