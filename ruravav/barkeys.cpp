// The list bar from the keyboard: Tab reaches it, the arrow keys choose an item or a menu,
// Enter or Space presses the item as a click does; the marks of the active and focused items.
#include "accessiblebar.h"
#include "kx_ruravav.h"

#include <QKeyEvent>

using namespace ruravav;

namespace {

QRect rectOf(const PixelRect &r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

// Shown over the surface's pixels, so the borders that follow the mouse are left as they are.
void KX_ruravav::showMarks() {
    const VMenu *menu = currentMenu();
    const MenuItem *active =
        menu && m_activeMenu == m_menuCur ? menu->MenuItemItem(m_activeItem) : nullptr;
    const MenuItem *focused = menu && hasFocus() ? menu->MenuItemItem(m_focusItem) : nullptr;
    m_picMenu->setMarks(active && active->IsPainted ? rectOf(active->BorderRect) : QRect(),
                        focused && focused->IsPainted ? rectOf(focused->HitRect) : QRect());
}

void KX_ruravav::markActiveItem(int menu, int item) {
    m_activeMenu = menu;
    m_activeItem = item;
    if (menu == m_menuCur && item > 0)
        m_focusItem = item; // the keyboard starts where the user is
    showMarks();
}

// Scrolls the chosen item into view, one item at a time as the arrows do.
void KX_ruravav::moveFocus(int item) {
    VMenu *menu = currentMenu();
    if (!menu || item < 1 || item > menu->MenuItemCount())
        return;
    m_focusItem = item;
    if (item < menu->TopMenuItem())
        m_menus.ScrollUp();
    else if (const MenuItem *chosen = menu->MenuItemItem(item);
             item > menu->TopMenuItem() &&
             (!chosen->IsPainted || chosen->HitRect.bottom >= m_menus.ItemAreaBottom()))
        m_menus.ScrollDown();
    showMarks();
    announceFocusedItem(this);
}

void KX_ruravav::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Up:
        moveFocus(m_focusItem - 1);
        break;
    case Qt::Key_Down:
        moveFocus(m_focusItem + 1);
        break;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_Right:
    case Qt::Key_PageDown: {
        const bool back = event->key() == Qt::Key_Left || event->key() == Qt::Key_PageUp;
        const int menu = m_menuCur + (back ? -1 : 1);
        if (menu >= 1 && menu <= m_menus.Count()) {
            setMenuCur(menu);
            repaintBar();
            announceFocusedItem(this);
        }
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (const VMenu *menu = currentMenu(); menu && menu->MenuItemItem(m_focusItem))
            raiseItemClick(m_focusItem); // the bar may be gone now
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void KX_ruravav::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    showMarks();
    announceFocusedItem(this);
}

void KX_ruravav::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    showMarks();
}
