/*
 * Keeps the icon items of one menu in a 1-based list, paints them onto a DrawingSurface and tests
 * the mouse against them. A menu calls MenuItems::Paint, which places each item from its Index and
 * the scroll position and copies its icon from the shared cache image. The rectangles recorded
 * during that paint are what HitTest checks later, so a paint must run before mouse events mean
 * anything. MouseProcess passes each press, move and release to every item, which redraws its
 * border as State changes. A click is reported only when the release lands on the pressed item.
 */
#include "menuitems.h"

#include "arrow.h"
#include "drawingsurface.h"

#include <QPainter>

namespace ruravav {

bool MenuItem::PaintButton(int topMenuItemDisplayed, int iconStart, int menuCur, int clipY) {
    // Items above the scroll position are not drawn; IsPainted false stops HitTest and DrawBorder
    // from acting on them.
    if (Index < topMenuItemDisplayed) {
        IsPainted = false;
        return true;
    }
    if (!Parent || !Parent->hasDeviceContext())
        return false;
    const int width = Parent->imageWidth();
    const int p = Index - topMenuItemDisplayed + 1;
    // Items sit 64 pixels apart below the open menu's buttons; with ButtonHeight 18, menuCur 2 and
    // the first shown item (p = 1) the icon top is 64 + 18 - 32 = 50, and the next one is at 114.
    setTop(p * 64 + (menuCur - 1) * ButtonHeight - 32);
    setLeft(width / 2 - 16);
    if (clipY < Top) {
        IsPainted = false;
        return false;
    }
    const bool cut = clipY < Bottom;
    const int visibleBottom = cut ? clipY : Bottom;

    IsPainted = true;
    const int textHeight = Parent->textHeight();
    CaptionX = width / 2 - Parent->textWidth(Caption) / 2;
    CaptionY = Top + 36;
    // HitRect reaches 6 pixels round the icon and down past the caption, but stops at clipY when
    // the icon is cut.
    HitRect = {Left - 6, Top - 6, Right + 6, cut ? clipY : Bottom + textHeight + 5};
    BorderRect = {Left - 2, Top - 2, Right + 2, cut ? clipY : Bottom + 2};

    if (Cache)
        bitBlt(Parent->image(), Left, Top, 32, visibleBottom - Top, *Cache, 0,
               2 * ButtonHeight + (p + iconStart) * 32);
    if (cut)
        return false;
    // The caption is drawn whole only when it ends above clipY; otherwise it is clipped there and
    // the item counts as cut.
    if (clipY > CaptionY + textHeight) {
        Parent->printText(CaptionX, CaptionY, Caption, Qt::white);
        return true;
    }
    Parent->printText(CaptionX, CaptionY, Caption, Qt::white, clipY);
    return false;
}

void MenuItem::DrawBorder(int direction) {
    if (!IsPainted)
        return;
    State = direction;
    if (!Parent || !Parent->hasDeviceContext())
        return;
    QImage &image = Parent->image();
    const SystemColours colours = Parent->colours();
    const PixelRect &r = BorderRect;
    // 36 is the 32-pixel icon plus 2-pixel margins on each side; a shorter rectangle was cut by
    // clipY and gets no bottom edge.
    const bool whole = r.bottom - r.top == 36;
    if (direction != 0) {
        drawEdge(image, r, direction == 1 ? BdrRaisedOuter : BdrSunkenInner,
                 whole ? BfRect : BfTopLeft | BfRight, colours);
        return;
    }
    const QColor &shadow = colours.buttonShadow;
    fillRect(image, {r.left, r.top, r.right, r.top + 1}, shadow);
    fillRect(image, {r.left, r.top, r.left + 1, r.bottom}, shadow);
    fillRect(image, {r.right - 1, r.top, r.right, r.bottom}, shadow);
    if (whole)
        fillRect(image, {r.left, r.bottom - 1, r.right, r.bottom}, shadow);
}

bool MenuItem::HitTest(int mousePosition, int x, int y) {
    if (!IsPainted)
        return false;
    const bool inside = HitRect.contains(x, y);
    // A border is redrawn only when State must change: a press sinks the item under the mouse, and
    // a move over a flat item sinks it if it was pressed or raises it otherwise. A release raises
    // it, and leaving the item flattens it.
    switch (mousePosition) {
    case MousePressed:
        if (inside && State != -1)
            DrawBorder(-1);
        else if (!inside && State != 0)
            DrawBorder(0);
        Pressed = inside;
        break;
    case MouseMoved:
        if (inside && State == 0)
            DrawBorder(Pressed ? -1 : 1);
        else if (!inside && State != 0)
            DrawBorder(0);
        break;
    case MouseReleased:
        if (inside && (State == -1 || State == 0))
            DrawBorder(1);
        else if (!inside && State != 0)
            DrawBorder(0);
        Pressed = false;
        break;
    }
    return inside;
}

MenuItem *MenuItems::Add(const QString &caption, int index, int buttonHeight, const QImage &icon) {
    auto item = std::make_unique<MenuItem>();
    item->Caption = caption;
    item->Index = index;
    item->ButtonHeight = buttonHeight;
    item->Button = icon;
    MenuItem *added = item.get();
    // The other items keep their Index; nothing is renumbered here or in Delete, so a position and
    // an Index can differ.
    insertAtIndex(m_items, index, std::move(item));
    return added;
}

void MenuItems::Delete(int index) {
    if (index >= 1 && index <= Count())
        m_items.erase(m_items.begin() + index - 1);
}

MenuItem *MenuItems::Item(int index) const {
    return index >= 1 && index <= Count() ? m_items[size_t(index - 1)].get() : nullptr;
}

bool MenuItems::Paint(int topMenuItemDisplayed, int iconStart, int menuCur, int clipY) {
    bool last = false;
    // Every item is painted, but only the last item's result is returned; an empty list gives
    // false.
    for (const auto &item : m_items)
        last = item->PaintButton(topMenuItemDisplayed, iconStart, menuCur, clipY);
    return last;
}

int MenuItems::MouseProcess(int mousePosition, int x, int y) {
    int result = 0;
    for (const auto &item : m_items) {
        if (!item->HitTest(mousePosition, x, y))
            continue;
        // Press and move report the item under the mouse; a release reports it only if it matches
        // the item recorded at the last press.
        if (mousePosition != MouseReleased)
            result = item->Index;
        else if (item->Index == PressedIndex)
            result = item->Index;
        if (mousePosition == MousePressed)
            PressedIndex = item->Index;
    }
    return result;
}

} // namespace ruravav
