/*
 * Test cleanup and counting over the application's widgets.
 */
#include "leftoverwindows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

int windowsOnScreen(const QString &name) {
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        count += w->objectName() == name && w->isVisible();
    return count;
}

void deleteTopLevelWindows() {
    // QPointer follows deletion. A window deleted with its owner in the first pass becomes null,
    // and the second pass deletes nothing for it.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows << w;
    // A window owned by another one goes with its owner.
    for (const QPointer<QWidget> &w : windows) {
        if (w && !w->parentWidget())
            delete w.data();
    }
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}
