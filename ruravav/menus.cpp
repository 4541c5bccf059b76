/*
 * Keeps the list bar's menus in a 1-based list and draws them on the shared DrawingSurface. Menus
 * up to the current one stack as buttons from the top, the rest stack from the bottom, and the
 * current menu's items fill the gap between. Paint compares the menu last painted with MenuCur and
 * slides the gap open or shut row by row. It then paints the items and records where every button
 * now sits for hit-testing. MouseProcess sends a mouse event to the menu buttons, the open menu's
 * items and its scroll arrows, in that order, and reports what was hit through hitType.
 */
#include "menus.h"

#include "drawingsurface.h"

#include <algorithm>

namespace ruravav {

VMenu *Menus::Add(const QString &caption, int index, DrawingSurface *surface) {
    auto menu = std::make_unique<VMenu>();
    menu->Caption = caption;
    menu->Index = index;
    menu->setButtonHeight(ButtonHeight);
    menu->setControl(surface);
    VMenu *added = menu.get();
    // The new menu keeps the Index it was given; the other menus are not renumbered.
    insertAtIndex(m_menus, index, std::move(menu));
    return added;
}

void Menus::Delete(int index) {
    if (index >= 1 && index <= Count())
        m_menus.erase(m_menus.begin() + index - 1);
}

VMenu *Menus::Item(int index) const {
    return index >= 1 && index <= Count() ? m_menus[size_t(index - 1)].get() : nullptr;
}

int Menus::TotalMenuItems() const {
    int total = 0;
    for (const auto &menu : m_menus)
        total += menu->MenuItemCount();
    return total;
}

int Menus::IsMenuButtonClicked(int x, int y) const {
    for (const auto &menu : m_menus)
        if (menu->IsMenuSelected(x, y))
            return menu->Index;
    return 0;
}

int Menus::firstSlotOf(int menu) const {
    int slot = 0;
    // Counts the items of the menus before this one; with menus of 3, 4 and 2 items,
    // firstSlotOf(3) is 7.
    for (int i = 1; i < menu && i <= Count(); ++i)
        slot += Item(i)->MenuItemCount();
    return slot;
}

int Menus::layoutMenu() const {
    // A MenuCur beyond the list lays out as the last menu, and 0 puts every button at the bottom.
    return std::clamp(MenuCur, 0, Count());
}

int Menus::ItemAreaBottom() const {
    const int height = Form && Form->hasDeviceContext() ? Form->imageHeight() : 0;
    // The items end where the buttons after the current menu begin: height 400, 5 menus, current 2
    // and ButtonHeight 18 give 400 - 3 * 18 = 346.
    return height - (Count() - layoutMenu()) * ButtonHeight;
}

bool Menus::canAnimate() const {
    return Count() > 0 && Form && Form->hasDeviceContext() && Cache && !Cache->isNull();
}

void Menus::Paint() {
    // A first paint has no earlier menu, so it takes the current one and draws without sliding.
    if (PaintedMenu == 0)
        PaintedMenu = MenuCur;
    const bool bothAreMenus = Item(PaintedMenu) && Item(MenuCur);
    if (PaintedMenu < MenuCur && bothAreMenus)
        SlideMenusUp();
    else if (PaintedMenu > MenuCur && bothAreMenus)
        SlideMenusDown();
    else
        PaintButtons();
    PaintMenuItems();
    PlaceButtons();
    PaintedMenu = MenuCur;
}

void Menus::PaintButtons() {
    if (!Form || !Form->hasDeviceContext())
        return;
    if (NumberOfMenusChanged) {
        // This clear after a change in menu count runs even when no buttons can be drawn below.
        Form->clear();
        NumberOfMenusChanged = false;
    }
    const QColor textColour = Form->colours().buttonText;
    if (Count() == 0 || !Cache || Cache->isNull())
        return;
    const int width = Form->imageWidth();
    const int height = Form->imageHeight();
    const int current = layoutMenu();
    const int n = Count();
    auto paintButton = [&](int i, int top) {
        bitBlt(Form->image(), 0, top, width, ButtonHeight, *Cache, 0, 0);
        const QString &caption = Item(i)->Caption;
        Form->printText(width / 2 - Form->textWidth(caption) / 2, top + 2, caption, textColour);
    };
    for (int i = 1; i <= current; ++i)
        paintButton(i, (i - 1) * ButtonHeight);
    // Later menus stack upwards from the bottom edge, with the last menu lowest at height -
    // ButtonHeight.
    for (int i = n; i >= current + 1; --i)
        paintButton(i, height - (n - i + 1) * ButtonHeight);
}

void Menus::PaintMenuItems() {
    VMenu *menu = Item(MenuCur);
    if (!menu)
        return;
    // iconStart points at this menu's icons in the cache, past the items scrolled off the top.
    const int iconStart = firstSlotOf(MenuCur) + menu->TopMenuItem() - 1;
    menu->PaintItems(iconStart, MenuCur, ItemAreaBottom(), Count());
}

void Menus::PlaceButtons() {
    const int height = Form && Form->hasDeviceContext() ? Form->imageHeight() : 0;
    const int current = layoutMenu();
    for (const auto &menu : m_menus)
        menu->setButtonTop(menu->Index <= current
                               ? (menu->Index - 1) * ButtonHeight
                               : height - (Count() - menu->Index + 1) * ButtonHeight);
}

// Moves rows firstRow..lastRow by one or two rows (by = -1, +1, -2 or +2) per step and fills
// the rows left behind from the cache's background rows, showing every step.
void Menus::shiftRows(int firstRow, int lastRow, int by, int backgroundRow, int steps) {
    // Callers must have checked canAnimate first, because Form and Cache are used here directly.
    QImage &image = Form->image();
    const int width = Form->imageWidth();
    const int rows = std::abs(by);
    const int uncovered = by > 0 ? firstRow : lastRow + by + 1;
    for (int step = 0; step < steps; ++step) {
        bitBlt(image, 0, firstRow + by, width, lastRow - firstRow + 1, image, 0, firstRow);
        bitBlt(image, 0, uncovered, width, rows, *Cache, 0, backgroundRow);
        Form->showStep();
    }
}

void Menus::SlideMenusUp() {
    if (!canAnimate())
        return;
    const int height = Form->imageHeight();
    const int n = Count();
    const int oldTop = PaintedMenu * ButtonHeight;
    const int oldClip = height - (n - PaintedMenu) * ButtonHeight;
    const int newClip = height - (n - MenuCur) * ButtonHeight;
    // Rows below the old top group move up one row per step until the bottom group reaches the
    // top. Going from menu 1 to menu 3 with height 400, 5 menus and ButtonHeight 18, rows 19 to
    // 363 move 310 times, which brings menu 2's button from 328 to 18.
    shiftRows(oldTop + 1, newClip - 1, -1, ButtonHeight + 3, oldClip - oldTop);
}

void Menus::SlideMenusDown() {
    if (!canAnimate())
        return;
    const int height = Form->imageHeight();
    const int newTop = MenuCur * ButtonHeight;
    const int oldClip = height - (Count() - PaintedMenu) * ButtonHeight;
    // Rows below the new top group move down one row per step, for as many steps as the gap
    // between the old top and bottom groups.
    shiftRows(newTop, oldClip - 2, 1, ButtonHeight + 3, oldClip - PaintedMenu * ButtonHeight);
}

void Menus::ScrollUp() {
    VMenu *menu = Item(MenuCur);
    if (!menu)
        return;
    menu->setTopMenuItem(menu->TopMenuItem() - 1);
    // TopMenuItem changes even when no animation can run, and in that case nothing is repainted
    // here.
    menu->HideButton(1, 0);
    if (!canAnimate())
        return;
    const int top = MenuCur * ButtonHeight;
    // 32 steps of 2 rows move the items 64 pixels, one item pitch; the rows uncovered at the top
    // are filled from the background row.
    shiftRows(top, ItemAreaBottom() - 3, 2, ButtonHeight + 3, 32);
    PaintMenuItems();
    PlaceButtons();
}

void Menus::ScrollDown() {
    VMenu *menu = Item(MenuCur);
    if (!menu)
        return;
    menu->setTopMenuItem(menu->TopMenuItem() + 1);
    menu->HideButton(-1, 0);
    if (!canAnimate())
        return;
    const int top = MenuCur * ButtonHeight;
    shiftRows(top + 2, ItemAreaBottom() - 1, -2, ButtonHeight + 3, 32);
    PaintMenuItems();
    PlaceButtons();
}

int Menus::MouseProcess(int mousePosition, int x, int y, int &hitType) {
    int result = 0;
    if (mousePosition == MousePressed) {
        result = IsMenuButtonClicked(x, y);
        // When a menu button is hit, it wins and the open menu's items are not tested.
        if (result != 0)
            hitType = 1;
    }
    VMenu *menu = Item(MenuCur);
    if (!menu)
        return result;
    if (result == 0) {
        const int item = menu->Items.MouseProcess(mousePosition, x, y);
        // Press and move only update item borders; a click counts on release.
        if (mousePosition == MouseReleased && item > 0) {
            hitType = 2;
            result = item;
        }
    }
    const int scroll = menu->MouseProcessForArrows(mousePosition, x, y);
    // The arrows are tested on every event and overwrite hitType. hitType stays unchanged when
    // nothing is hit, so the caller must set it first.
    if (scroll == 100) {
        ScrollUp();
        hitType = 3;
    } else if (scroll == -100) {
        ScrollDown();
        hitType = 4;
    }
    return result;
}

} // namespace ruravav
