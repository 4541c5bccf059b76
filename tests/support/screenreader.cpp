/*
 * Walks Qt's accessibility interfaces as an assistive client would, so that every interface a
 * widget hands out gets queried during a test. readAll pulls from each visible top-level window,
 * recursing through children and table cells. Listening installs readEvent as the process-wide
 * update handler and switches the platform accessibility on so widgets emit events; each event is
 * then read and counted in a file-level counter that is never reset.
 */
#include "screenreader.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace screenreader {
namespace {

// The results are thrown away; the calls exist only to make the interface compute what a reader
// asks for. Text is read from 0 to characterCount, which covers its whole content.
void readOne(QAccessibleInterface *iface) {
    if (!iface || !iface->isValid())
        return;
    iface->text(QAccessible::Name);
    iface->text(QAccessible::Description);
    iface->role();
    iface->state();
    iface->rect();
    if (QAccessibleValueInterface *value = iface->valueInterface())
        value->currentValue();
    if (QAccessibleTextInterface *text = iface->textInterface())
        text->text(0, text->characterCount());
}

int readTree(QAccessibleInterface *iface, int depth) {
    // Subtrees deeper than 40 levels are skipped and count as 0 parts.
    if (!iface || !iface->isValid() || depth > 40)
        return 0;
    readOne(iface);
    // The parent and the focused child are read without recursing into them, and they are not
    // counted.
    readOne(iface->parent());
    readOne(iface->focusChild());
    // Counts this node and its descendants only, not parents, focus children or table cells. A
    // window with two childless children yields 3.
    int read = 1;
    if (QAccessibleTableInterface *table = iface->tableInterface()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column)
                readOne(table->cellAt(row, column));
        }
    }
    for (int i = 0; i < iface->childCount(); ++i)
        read += readTree(iface->child(i), depth + 1);
    return read;
}

int s_eventsRead = 0;

QPlatformAccessibility *platformAccessibility() {
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

// What the desktop's bridge does with an event: it names the part by its id (registering it
// when new), reads it, and tells its parent and its place there.
void readEvent(QAccessibleEvent *event) {
    ++s_eventsRead;
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface || !iface->isValid())
        return;
    // uniqueId registers the interface in Qt's cache the first time it is seen, as a bridge does
    // when it names a part.
    QAccessible::uniqueId(iface);
    readOne(iface);
    if (QAccessibleInterface *parent = iface->parent()) {
        QAccessible::uniqueId(parent);
        parent->indexOfChild(iface);
        parent->childCount();
    }
    // A reorder event means the children may be new, so each child is registered as well.
    if (event->type() == QAccessible::ObjectReorder) {
        for (int i = 0; i < iface->childCount(); ++i) {
            if (QAccessibleInterface *child = iface->child(i))
                QAccessible::uniqueId(child);
        }
    }
}

} // namespace

Listening::Listening() {
    QPlatformAccessibility *platform = platformAccessibility();
    Q_ASSERT(platform);
    QAccessible::installUpdateHandler(readEvent);
    // The handler is installed before accessibility is switched on, so the first events already
    // reach readEvent.
    platform->setActive(true);
}

Listening::~Listening() {
    // Accessibility is switched off before the handler is removed, so no event arrives while no
    // handler is installed.
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
}

int Listening::eventsRead() {
    return s_eventsRead;
}

int readAll() {
    int read = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            read += readTree(QAccessible::queryAccessibleInterface(window), 0);
    }
    return read;
}

} // namespace screenreader
