#pragma once

#include <QAction>
#include <QWidget>

class QMenu;

// A hidden window that only carries a menu named "file", popped up at the mouse over a list.
class PopupMenuHost : public QWidget {
    Q_OBJECT
public:
    PopupMenuHost(const QString &windowName, QWidget *parent);
    QAction *addItem(const QString &name, const QString &caption);
    // An item whose choice calls 'slot' of 'receiver'.
    template <class Receiver, class Slot>
    QAction *addItem(const QString &name, const QString &caption, Receiver *receiver, Slot slot) {
        QAction *a = addItem(name, caption);
        connect(a, &QAction::triggered, receiver, slot);
        return a;
    }
    QMenu *menu() const { return m_file; }
    void popUp(const QPoint &globalPos);
    // The item of that name, for tests and keyboard users.
    QAction *item(const QString &name) const;

private:
    QMenu *m_file;
};
