#include "windowhost.h"

#include "twips.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace windowhost {
namespace {
QPointer<QMdiArea> &area() {
    static QPointer<QMdiArea> a;
    return a;
}

const char *const kExclusive = "exclusiveWindow";

// Open windows: the contents of the MDI frames, then the top-level windows. A closed window
// is hidden at once, although it is deleted only later.
QWidgetList openWindows() {
    QWidgetList windows;
    if (area()) {
        for (QMdiSubWindow *sub : area()->subWindowList()) {
            if (sub->widget() && !sub->widget()->isHidden())
                windows << sub->widget();
        }
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isHidden())
            windows << w;
    }
    return windows;
}
} // namespace

void setMdiArea(QMdiArea *a) {
    area() = a;
}

QWidget *showChild(QWidget *window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!area())
        return showSeparate(window);
    const QSize fixed =
        window->minimumSize() == window->maximumSize() ? window->minimumSize() : QSize();
    QMdiSubWindow *sub = area()->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(window->windowIcon());
    // A window closing itself (its own "取消", "确定") takes its frame with it. Queued: a frame
    // being deleted itself deletes the window first and is gone before the call.
    QObject::connect(window, &QObject::destroyed, sub, &QMdiSubWindow::close, Qt::QueuedConnection);
    if (fixed.isValid()) {
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
        sub->adjustSize();
        sub->setFixedSize(sub->size());
    }
    // Workspaces (and the windows closed with them) open at the top left, where the list bars
    // are; a smaller window opens in the middle of the area, clear of them. A frame larger than
    // the area opens at the top left too: centring it would push its left edge out of reach.
    const QRect free = area()->viewport()->rect();
    const bool fits = sub->width() <= free.width() && sub->height() <= free.height();
    const bool centred = fits && !window->property(kExclusive).toBool();
    sub->move(centred ? free.center() - sub->rect().center() : QPoint(0, 0));
    sub->show();
    area()->setActiveSubWindow(sub);
    return window;
}

QWidget *showSeparate(QWidget *window, const QWidget *centredOn) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A separate window belongs to the main window, so a click on the main window leaves it in
    // front instead of burying it.
    if (!window->parentWidget() && area()) {
        const Qt::WindowType type = qobject_cast<QDialog *>(window) ? Qt::Dialog : Qt::Window;
        window->setParent(area()->window(), window->windowFlags() | type);
    }
    window->setWindowFlag(Qt::Window);
    window->show();
    centre(window, centredOn);
    window->raise();
    window->activateWindow();
    return window;
}

QWidget *find(const QString &name) {
    for (QWidget *w : openWindows()) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

bool close(const QString &name) {
    QWidget *w = find(name);
    return !w || w->close();
}

QWidget *windowOf(QWidget *widget) {
    while (!widget->isWindow() && !qobject_cast<QMdiSubWindow *>(widget->parentWidget()))
        widget = widget->parentWidget();
    return widget;
}

void raise(QWidget *window) {
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        sub->showNormal();
        if (area())
            area()->setActiveSubWindow(sub);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget *show(QWidget *window, Placement placement, const QWidget *centredOn) {
    return placement == Placement::Child ? showChild(window) : showSeparate(window, centredOn);
}

QWidget *openOnce(const QString &name, Placement placement,
                  const std::function<QWidget *()> &create, const QWidget *centredOn) {
    if (QWidget *open = find(name)) {
        raise(open);
        return open;
    }
    QWidget *window = create();
    return window ? show(window, placement, centredOn) : nullptr;
}

void markExclusive(QWidget *window) {
    window->setProperty(kExclusive, true);
}

bool closeExclusive(const QString &keep) {
    bool allClosed = true;
    for (QWidget *w : openWindows()) {
        const bool kept = !keep.isEmpty() && w->objectName() == keep;
        if (w->property(kExclusive).toBool() && !kept)
            allClosed = w->close() && allClosed;
    }
    return allClosed;
}

} // namespace windowhost
