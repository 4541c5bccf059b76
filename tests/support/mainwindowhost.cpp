#include "mainwindowhost.h"

#include "mainwindow.h"
#include "windowhost.h"

#include <QtTest>

namespace {

// Notes the first paint of a widget.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

QWidget *showMainWindow() {
    MainWindow *main = MainWindow::instance();
    main->show();
    if (!QTest::qWaitForWindowExposed(main))
        qWarning("the main window was not exposed");
    return main;
}

// The main window is exposed already: a child window shown in it is painted with the next
// update, and only then do its parts stand where a user points (the list bar places its
// items while painting).
QWidget *showInMainWindow(QWidget *window) {
    showMainWindow();
    windowhost::showChild(window);
    auto *spy = new PaintSpy(window->parentWidget()); // the frame: painted with all it holds
    if (!QTest::qWaitFor([spy] { return spy->painted; }))
        qWarning("%s was not painted", qPrintable(window->objectName()));
    delete spy;
    return window;
}
