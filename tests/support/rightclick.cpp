/*
 * Clicks through the widget's top-level window, with the position mapped into window coordinates.
 */
#include "rightclick.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void rightClick(QWidget *widget, const QPoint &pos) {
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, pos));
}
