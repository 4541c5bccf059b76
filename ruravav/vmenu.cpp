/*
 * Lays out, paints and handles mouse input for one menu: its button rectangle, its items and its
 * up and down scroll arrows. setControl and setButtonHeight pass the drawing surface and the
 * height on to both arrows. AddMenuItem hands each new item the surface and image cache as they
 * are at that moment, so both should be set before items are added. PaintItems has Items paint
 * from the first shown item and then picks which arrows to show. MouseProcessForArrows turns a
 * press and a later release on the same arrow into a scroll step.
 */
#include "vmenu.h"

#include "drawingsurface.h"

namespace ruravav {

void VMenu::setControl(DrawingSurface *surface) {
    m_control = surface;
    m_upArrow.Parent = surface;
    m_downArrow.Parent = surface;
}

void VMenu::setButtonHeight(int height) {
    m_buttonHeight = height;
    m_upArrow.ButtonHeight = height;
    m_downArrow.ButtonHeight = height;
}

void VMenu::setButtonTop(int top) {
    m_buttonTop = top;
    // The button spans the surface's full image width, or 0 when there is no surface or no device
    // context. The fourth value is the bottom edge: top 20 with height 18 gives 38.
    const int width = m_control && m_control->hasDeviceContext() ? m_control->imageWidth() : 0;
    m_buttonRect = {0, top, width, top + m_buttonHeight};
}

// A stored 0 is replaced by 1 and kept, so callers never get 0 back.
int VMenu::TopMenuItem() {
    if (m_topMenuItem == 0)
        m_topMenuItem = 1;
    return m_topMenuItem;
}

// 0 is ignored and keeps the current first item; any other value, negative ones too, is taken as
// given.
void VMenu::setTopMenuItem(int top) {
    if (top != 0)
        m_topMenuItem = top;
}

MenuItem *VMenu::AddMenuItem(const QString &caption, int index, const QImage &icon) {
    // The item is built at the menu's current button height and gets the surface and cache
    // pointers as they are now; a later setControl does not reach it.
    MenuItem *item = Items.Add(caption, index, m_buttonHeight, icon);
    item->Parent = m_control;
    item->Cache = ImageCache;
    return item;
}

void VMenu::PaintItems(int iconStart, int menuCur, int clipY, int menuCount) {
    // Items.Paint reports whether the last item it drew fit whole; if so, nothing lies below it to
    // scroll to.
    const bool lastDrawnWhole = Items.Paint(TopMenuItem(), iconStart, menuCur, clipY);
    // An empty menu has nothing to scroll to, so it shows no down arrow.
    if (lastDrawnWhole || Items.Count() == 0)
        m_downArrow.Hide();
    else
        m_downArrow.Show(0, 0, menuCount - menuCur + 1, menuCount);
    // The up arrow shows only once the first shown item is 2 or later, when at least one item is
    // scrolled out above.
    if (TopMenuItem() < 2)
        m_upArrow.Hide();
    else
        m_upArrow.Show(0, menuCur, 0, menuCount);
}

// 1 means the up arrow; any other value hides the down arrow. The second parameter is not read.
void VMenu::HideButton(int thisButton, int) {
    if (thisButton == 1)
        m_upArrow.Hide();
    else
        m_downArrow.Hide();
}

// Checks the down arrow, then the up arrow, each with its own slot in ArrowMouseState. In that
// slot -1 means pressed on the arrow, 0 means hovered and 1 means released. Example: a press on
// the up arrow sets slot 1 to -1, and a release on it returns 100 and resets the slot to 1.
int VMenu::MouseProcessForArrows(int mousePosition, int x, int y) {
    int result = 0;
    for (int i = 0; i < 2; ++i) {
        Arrow &arrow = i == 0 ? m_downArrow : m_upArrow;
        int &state = ArrowMouseState[size_t(i)];
        const bool hit = arrow.HitTest(mousePosition, x, y);
        if (!hit) {
            // A release anywhere off the arrow drops a pending press. A move off the arrow keeps
            // it, so returning before the release still counts as a click.
            if (mousePosition == MouseReleased)
                state = 1;
            continue;
        }
        if (mousePosition == MouseReleased) {
            if (state == -1)
                result = i == 1 ? 100 : -100;
            state = 1;
        } else if (mousePosition == MousePressed) {
            state = -1;
        } else if (state != -1) {
            state = 0;
        }
    }
    return result;
}

} // namespace ruravav
