#pragma once

#include <QString>

// Deletes every top-level window left by a test, owners before the windows they own.
void deleteTopLevelWindows();

// How many windows of that name are on screen, top-level or inside the main window.
int windowsOnScreen(const QString &name);
