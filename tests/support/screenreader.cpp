#include "screenreader.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace screenreader {
namespace {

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
    if (!iface || !iface->isValid() || depth > 40)
        return 0;
    readOne(iface);
    readOne(iface->parent());
    readOne(iface->focusChild());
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

} // namespace

int readAll() {
    int read = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            read += readTree(QAccessible::queryAccessibleInterface(window), 0);
    }
    return read;
}

} // namespace screenreader
