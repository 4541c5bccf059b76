#pragma once

class QWidget;

// The real main window, shown, so that child windows open inside its work area as they do in
// the program: a child window that closes the window it sits in closes the main window there.
QWidget *showMainWindow();
// Shows 'window' as the program shows a child window: inside the shown main window.
QWidget *showInMainWindow(QWidget *window);
