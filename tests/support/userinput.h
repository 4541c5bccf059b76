#pragma once

#include <QString>

class QWidget;

// What a user does to a window's controls, found by their names.
namespace ui {
// Clicks the named button with the mouse.
void click(QWidget *window, const QString &button);
// Presses the named button without moving the focus, as its access key does.
void press(QWidget *window, const QString &button);
// Replaces a text box's or combo box's text by typing (through the input method).
void type(QWidget *window, const QString &control, const QString &text);
} // namespace ui
