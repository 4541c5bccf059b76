/*
 * Declares VMenu, which owns one menu's items and its two Arrow objects, and holds non-owning
 * pointers to the drawing surface and the image cache. The arrows are built with 1 for up and -1
 * for down. The setters in vmenu.cpp keep the arrows' surface and button height in step with the
 * menu's own.
 */
#pragma once

#include "arrow.h"
#include "menuitems.h"

#include <array>

namespace ruravav {

// One menu: its button, its items and its two scroll arrows.
class VMenu {
public:
    VMenu() : m_upArrow(1), m_downArrow(-1) {}

    void setControl(DrawingSurface *surface);
    DrawingSurface *Control() const { return m_control; }
    void setButtonHeight(int height);
    int ButtonHeight() const { return m_buttonHeight; }
    void setButtonTop(int top);
    int ButtonTop() const { return m_buttonTop; }
    const PixelRect &ButtonRect() const { return m_buttonRect; }
    void setUpBitmap(const QImage &bitmap) { m_upArrow.Bitmap = bitmap; }
    void setDownBitmap(const QImage &bitmap) { m_downArrow.Bitmap = bitmap; }
    int TopMenuItem();
    void setTopMenuItem(int top);

    MenuItem *AddMenuItem(const QString &caption, int index, const QImage &icon);
    void DeleteMenuItem(int index) { Items.Delete(index); }
    MenuItem *MenuItemItem(int index) const { return Items.Item(index); }
    int MenuItemCount() const { return Items.Count(); }

    // True only for points inside the rectangle last computed by setButtonTop.
    bool IsMenuSelected(int x, int y) const { return m_buttonRect.contains(x, y); }
    void PaintItems(int iconStart, int menuCur, int clipY, int menuCount);
    void HideButton(int thisButton, int offset);
    // 100 when the up arrow was clicked, -100 for the down arrow, else 0.
    int MouseProcessForArrows(int mousePosition, int x, int y);

    // Direct access to the arrows; changes made through it bypass the setters that keep them
    // matched to the menu.
    Arrow &upArrow() { return m_upArrow; }
    Arrow &downArrow() { return m_downArrow; }

    QString Caption;
    int Index = 0;
    // Not owned. AddMenuItem copies this pointer into each new item, so items added before it is
    // set keep a null cache.
    QImage *ImageCache = nullptr;
    MenuItems Items;
    // Element 0 for the down arrow, 1 for the up arrow.
    std::array<int, 2> ArrowMouseState{0, 0};

private:
    Arrow m_upArrow;
    Arrow m_downArrow;
    DrawingSurface *m_control = nullptr;
    // The arrows receive a height only when setButtonHeight runs, not from this default.
    int m_buttonHeight = 18;
    int m_buttonTop = 0;
    PixelRect m_buttonRect;
    // The first item shown; TopMenuItem reads 0 as 1.
    int m_topMenuItem = 1;
};

} // namespace ruravav
