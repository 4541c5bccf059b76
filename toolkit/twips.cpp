#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void setFixedTwips(QWidget *window, int width, int height) {
    window->setFixedSize(twipsSize(width, height));
    window->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

namespace {
// Where 'owner' stands on the screen; a child window's own geometry is in its frame's terms.
QRect screenRect(const QWidget *owner) {
    if (owner->isWindow())
        return owner->frameGeometry();
    return {owner->mapToGlobal(QPoint(0, 0)), owner->size()};
}
} // namespace

void centre(QWidget *window, const QWidget *owner) {
    const QRect area =
        owner ? screenRect(owner) : QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}
