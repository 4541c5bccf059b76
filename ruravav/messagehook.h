#pragma once

#include "ruravav_export.h"

#include <QString>
#include <functional>

namespace ruravav {

// How the control shows its range messages. The default beeps and shows a message box with
// an OK button only; tests put a recorder in its place.
using MessageHook = std::function<void(const QString &text, const QString &title)>;

// Installs a hook (an empty one restores the default) and returns the previous one.
KX_RURAVAV_EXPORT MessageHook setMessageHook(MessageHook hook);
// Shows a range message under the application's title.
KX_RURAVAV_EXPORT void showRangeMessage(const QString &text);

} // namespace ruravav
