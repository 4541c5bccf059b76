#include "mainwindowhost.h"

#include "mainwindow.h"
#include "windowhost.h"

#include <QtTest>

QWidget *showMainWindow() {
    MainWindow *main = MainWindow::instance();
    main->show();
    if (!QTest::qWaitForWindowExposed(main))
        qWarning("the main window was not exposed");
    return main;
}

QWidget *showInMainWindow(QWidget *window) {
    showMainWindow();
    windowhost::showChild(window);
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("%s was not exposed", qPrintable(window->objectName()));
    return window;
}
