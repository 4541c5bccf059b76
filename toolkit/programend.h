#pragma once

#include <functional>

// Ending the program at once: no window is asked, pending edits are dropped; the database
// file is first left whole on its own.
// Tests replace the action to observe it; callers return right after calling end().
namespace programend {
void end();
void setAction(std::function<void()> action); // empty: the default, leaving the process
} // namespace programend
