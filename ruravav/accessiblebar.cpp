/*
 * Exposes the KX_ruravav list bar to assistive technology. A factory, installed once, builds an
 * AccessibleBar for each bar. It presents a flat child list in which each menu's button is
 * followed by that menu's items, and it makes one AccessibleBarPart per (menu, item) on first
 * request, registers it with QAccessible and caches its id in m_parts until the bar's interface is
 * destroyed. Parts read everything from the live bar by number, so they turn invalid when their
 * menu or item goes. The announce functions send Selection and Focus events at the flat index of
 * the current menu or focused item.
 */
#include "accessiblebar.h"

#include "kx_ruravav.h"

#include <QPointer>

namespace ruravav {

namespace {

// A menu button or an item, addressed by its numbers, so that it stays valid only while the bar
// still has that menu and item.
class AccessibleBarPart : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Menus are numbered from 1, and item 0 stands for the menu's own button.
    AccessibleBarPart(KX_ruravav *bar, int menu, int item)
        : m_bar(bar), m_menu(menu), m_item(item) {}

    // A menu button needs only its menu to exist, while an item needs both.
    bool isValid() const override { return menuObject() && (m_item == 0 || itemObject()); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(m_bar.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid())
            return QString();
        // Both names come from the live Caption, so a renamed menu or item reads correctly without
        // the part being remade.
        return m_item == 0 ? menuObject()->Caption : itemObject()->Caption;
    }

    // Menus behave like the tabs of a tab bar, items like push buttons.
    QAccessible::Role role() const override {
        return m_item == 0 ? QAccessible::PageTab : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // Only the current menu shows its items, which is why the items of every other menu are
        // reported invisible below.
        const bool current = m_bar->MenuCur() == m_menu;
        if (m_item == 0) {
            state.selectable = true;
            state.selected = current;
            state.invisible = !m_bar->isVisible();
            return state;
        }
        const MenuItem *item = itemObject();
        state.focusable = true;
        state.focused = current && m_bar->hasFocus() && m_bar->focusedItem() == m_item;
        state.checkable = true; // the item whose panel is shown is checked
        state.checked = m_bar->activeItem() == qMakePair(m_menu, m_item);
        state.invisible = !m_bar->isVisible() || !current;
        // An item that is not painted counts as offscreen, and its State of 1 or -1 maps to
        // hot-tracked or pressed only while it is on screen.
        state.offscreen = state.invisible || !item->IsPainted;
        state.hotTracked = !state.offscreen && item->State == 1;
        state.pressed = !state.offscreen && item->State == -1;
        return state;
    }

    QRect rect() const override {
        // Hidden or unpainted parts report an empty rectangle.
        if (!isValid() || state().offscreen || !m_bar->isVisible())
            return QRect();
        // PixelRect is in the surface widget's pixels and is mapped to global coordinates; width
        // is right minus left, so 10 to 110 gives 100.
        const PixelRect &r = m_item == 0 ? menuObject()->ButtonRect() : itemObject()->HitRect;
        const QPoint topLeft = m_bar->surface()->mapToGlobal(QPoint(r.left, r.top));
        return QRect(topLeft, QSize(r.right - r.left, r.bottom - r.top));
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // An item of another menu is pressed as a user would: its menu is opened first.
    void doAction(const QString &action) override {
        if (action != pressAction() || !isValid())
            return;
        if (m_bar->MenuCur() != m_menu)
            m_bar->setMenuCur(m_menu);
        // Item 0 is the menu button, so pressing it only opens its menu.
        if (m_item > 0)
            m_bar->clickItem(m_item);
    }

private:
    // The QPointer turns null once the bar is destroyed, which makes every part invalid.
    VMenu *menuObject() const { return m_bar ? m_bar->menus().Item(m_menu) : nullptr; }
    MenuItem *itemObject() const {
        const VMenu *menu = menuObject();
        return menu ? menu->MenuItemItem(m_item) : nullptr;
    }

    QPointer<KX_ruravav> m_bar;
    const int m_menu;
    const int m_item;
};

// QAccessible consults installed factories by class name; answering only for KX_ruravav leaves
// every other widget to its usual interface.
QAccessibleInterface *barFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("KX_ruravav"))
        return nullptr;
    auto *bar = qobject_cast<KX_ruravav *>(object);
    return bar ? new AccessibleBar(bar) : nullptr;
}

} // namespace

void installAccessibleFactory() {
    // The static initialiser runs once however often this is called, so the factory is never added
    // twice.
    static const bool installed = (QAccessible::installFactory(barFactory), true);
    Q_UNUSED(installed);
}

void announceCurrentMenu(KX_ruravav *bar) {
    if (!QAccessible::isActive())
        return;
    const auto *barInterface =
        dynamic_cast<AccessibleBar *>(QAccessible::queryAccessibleInterface(bar));
    // Sends nothing when the bar's interface is not an AccessibleBar or the current menu number is
    // out of range.
    const int index = barInterface ? barInterface->indexOfMenu(bar->MenuCur()) : -1;
    if (index < 0)
        return;
    QAccessibleEvent selection(bar, QAccessible::Selection);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
}

void announceFocusedItem(KX_ruravav *bar) {
    if (!QAccessible::isActive() || !bar->hasFocus())
        return;
    const auto *barInterface =
        dynamic_cast<AccessibleBar *>(QAccessible::queryAccessibleInterface(bar));
    const int menu = barInterface ? barInterface->indexOfMenu(bar->MenuCur()) : -1;
    // A focused item number that the current menu does not have sends nothing.
    if (menu < 0 || !bar->menus().Item(bar->MenuCur())->MenuItemItem(bar->focusedItem()))
        return;
    QAccessibleEvent focus(bar, QAccessible::Focus);
    // The item's flat index is its menu's index plus its number; for example, menu 2 at index 4
    // puts its item 1 at child 5.
    focus.setChild(menu + bar->focusedItem());
    QAccessible::updateAccessibility(&focus);
}

AccessibleBar::AccessibleBar(KX_ruravav *bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}

AccessibleBar::~AccessibleBar() {
    // Each part was handed to QAccessible's registry, so it is deleted there by id together with
    // the bar's interface.
    for (const QAccessible::Id id : std::as_const(m_parts))
        QAccessible::deleteAccessibleInterface(id);
}

KX_ruravav *AccessibleBar::bar() const {
    return static_cast<KX_ruravav *>(widget());
}

int AccessibleBar::childCount() const {
    const Menus &menus = bar()->menus();
    // One child per menu button plus one per item across all menus; for example, menus of 3 and 2
    // items give 7 children.
    return menus.Count() + menus.TotalMenuItems();
}

AccessibleBar::Part AccessibleBar::partAt(int index) const {
    const Menus &menus = bar()->menus();
    // Walks the menus, taking off each menu's items plus its button; with menus of 3 and 2 items,
    // index 5 becomes 1 after menu 1 and so gives {2, 1}.
    for (int m = 1; m <= menus.Count(); ++m) {
        const int items = menus.Item(m)->MenuItemCount();
        if (index <= items)
            return {m, index};
        index -= items + 1;
    }
    // Reached only for an index past every menu, which child rules out beforehand.
    return {0, 0};
}

QAccessibleInterface *AccessibleBar::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    const Part part = partAt(index);
    // Handing back the cached part keeps one interface, and one id, per (menu, item).
    if (const auto found = m_parts.constFind(part); found != m_parts.cend())
        return QAccessible::accessibleInterface(*found);
    QAccessibleInterface *made = new AccessibleBarPart(bar(), part.first, part.second);
    m_parts.insert(part, QAccessible::registerAccessibleInterface(made));
    return made;
}

int AccessibleBar::indexOfChild(const QAccessibleInterface *child) const {
    for (auto part = m_parts.cbegin(); part != m_parts.cend(); ++part)
        if (QAccessible::accessibleInterface(part.value()) == child)
            return child->isValid() ? indexOf(part.key()) : -1;
    return -1;
}

int AccessibleBar::indexOfMenu(int menu) const {
    return indexOf({menu, 0});
}

int AccessibleBar::indexOf(Part part) const {
    const Menus &menus = bar()->menus();
    if (part.first < 1 || part.first > menus.Count())
        return -1;
    int index = part.second;
    for (int m = 1; m < part.first; ++m)
        index += menus.Item(m)->MenuItemCount() + 1;
    return index;
}

QAccessibleInterface *AccessibleBar::focusChild() const {
    if (!bar()->hasFocus())
        return nullptr;
    const int menu = indexOfMenu(bar()->MenuCur());
    const bool onItem =
        menu >= 0 && bar()->menus().Item(bar()->MenuCur())->MenuItemItem(bar()->focusedItem());
    return onItem ? child(menu + bar()->focusedItem()) : nullptr;
}

QAccessibleInterface *AccessibleBar::childAt(int x, int y) const {
    // Returns the first visible part whose rectangle holds the point; each part visited is created
    // and cached if it was not already.
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface *part = child(i);
        if (!part->state().invisible && part->rect().contains(x, y))
            return part;
    }
    return nullptr;
}

} // namespace ruravav
