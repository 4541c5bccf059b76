#pragma once

// Assistive technology reading the screen as a screen reader does when the user moves: every
// window's accessible tree, each part's name, role, state, place, value and text, tables
// cell by cell, and each part's focused child and parent. An interface left pointing at a
// deleted widget is read and found out under the sanitizers.
namespace screenreader {
// Reads every shown window; returns the number of parts read.
int readAll();
} // namespace screenreader
