#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>

class KX_ruravav;

namespace ruravav {

// Makes every list bar describe itself to assistive technology; safe to call more than once.
void installAccessibleFactory();
// Tells assistive technology which menu is now current, as a tab bar does for its tabs.
void announceCurrentMenu(KX_ruravav *bar);
// Tells assistive technology which item the keyboard now stands on, while the bar has focus.
void announceFocusedItem(KX_ruravav *bar);

// The bar as assistive technology sees it: for each menu its button, followed by that menu's
// items. The interfaces of the parts are made when first asked for and live as long as this one.
class AccessibleBar : public QAccessibleWidget {
public:
    explicit AccessibleBar(KX_ruravav *bar);
    ~AccessibleBar() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    // The child index of a menu's button.
    int indexOfMenu(int menu) const;

private:
    // (menu, item) of a child; item 0 is the menu's button.
    using Part = QPair<int, int>;
    KX_ruravav *bar() const;
    Part partAt(int index) const;
    int indexOf(Part part) const;

    mutable QHash<Part, QAccessible::Id> m_parts;
};

} // namespace ruravav
