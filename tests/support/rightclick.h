#pragma once

#include <QPoint>

class QWidget;

// A right click at 'pos' of a shown widget, delivered through its window as the window
// system delivers it: the press, Qt's context-menu request that follows it, the release.
void rightClick(QWidget *widget, const QPoint &pos);
