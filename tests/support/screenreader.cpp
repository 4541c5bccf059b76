#include "screenreader.h"

#include <QAccessible>

namespace {

int g_read = 0;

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

void read(QAccessibleEvent *event) {
    ++g_read;
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface || !iface->isValid())
        return;
    readOne(iface);
    for (QAccessibleInterface *up = iface->parent(); up; up = up->parent())
        readOne(up);
    readOne(iface->focusChild());
    if (QAccessibleTableInterface *table = iface->tableInterface()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column)
                readOne(table->cellAt(row, column));
        }
    }
}

} // namespace

ScreenReader::ScreenReader() {
    QAccessible::installUpdateHandler(read);
    QAccessible::setActive(true);
}

ScreenReader::~ScreenReader() {
    QAccessible::installUpdateHandler(nullptr);
}

int ScreenReader::eventsRead() {
    return g_read;
}
