#pragma once

// Assistive technology reading the screen as a screen reader does when the user moves: every
// window's accessible tree, each part's name, role, state, place, value and text, tables
// cell by cell, and each part's focused child and parent. An interface left pointing at a
// deleted widget is read and found out under the sanitizers.
namespace screenreader {
// Reads every shown window; returns the number of parts read.
int readAll();

// A screen reader connected for the life of this object, as QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
// connects the desktop's: accessibility is on, so widgets send their events and keep their
// tables' parts up to date, and every event is read as the desktop's bridge reads it (the part
// it names, its parent and its place there). Offscreen Qt has no such bridge of its own.
class Listening {
public:
    Listening();
    ~Listening();
    Listening(const Listening &) = delete;
    Listening &operator=(const Listening &) = delete;

    // The events read so far.
    static int eventsRead();
};
} // namespace screenreader
