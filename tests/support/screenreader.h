#pragma once

// Assistive technology on: Qt reports every accessibility event, and a reader takes each one
// up at once as a screen reader does (name, role, state, place, value, parents, the focused
// child and the children of a table), so that an interface left pointing at a deleted widget
// is read and found out under the sanitizers. Off again when the reader goes.
class ScreenReader {
public:
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    // Events read so far.
    static int eventsRead();
};
