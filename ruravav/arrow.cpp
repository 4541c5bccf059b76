/*
 * Draws a menu's scroll arrow into the drawing surface's image and tracks its pressed look. Show
 * places it at the right edge, next to the buttons above or below the items, and draws it raised.
 * DrawBorder paints it raised or sunken. Hide paints the background over it. HitTest turns press,
 * move and release into that look, and DrawnState records which look is on the image so it is
 * repainted only when it changes.
 */
#include "arrow.h"

#include "drawingsurface.h"

#include <QPainter>

namespace ruravav {

void Arrow::Show(int, int menusAtTop, int menusAtBottom, int) {
    if (!Parent || !Parent->isVisible() || !Parent->hasDeviceContext())
        return;
    const int width = Parent->imageWidth();
    const int height = Parent->imageHeight();
    // A 16-pixel square inset 6 pixels from the right edge: with a 113-pixel image it spans 91 to
    // 107.
    ArrowRect.left = width - 6 - 16;
    if (ArrowType == 1) {
        // With no menu buttons above the items there is nothing to scroll up to; the zero left
        // edge marks the arrow as not placed.
        if (menusAtTop == 0) {
            ArrowRect.left = 0;
            return;
        }
        // With 2 buttons of 18 above, the up arrow spans rows 42 to 58; a down arrow sits 6 pixels
        // above the buttons below the items.
        ArrowRect.top = menusAtTop * ButtonHeight + 6;
    } else {
        ArrowRect.top = (height - 6) - ButtonHeight * menusAtBottom;
    }
    ArrowRect.right = ArrowRect.left + 16;
    ArrowRect.bottom = ArrowRect.top + 16;
    if (ArrowRect.left == 0)
        return;
    IsDisplayed = true;
    DrawBorder(1);
}

void Arrow::Hide() {
    if (!IsDisplayed)
        return;
    if (Parent)
        fillRect(Parent->image(),
                 {ArrowRect.left, ArrowRect.top, ArrowRect.right + 1, ArrowRect.bottom + 1},
                 Parent->colours().buttonShadow);
    IsDisplayed = false;
}

void Arrow::DrawBorder(int direction) {
    if (!IsDisplayed || !Parent || !Parent->hasDeviceContext())
        return;
    QImage &image = Parent->image();
    const PixelRect &r = ArrowRect;
    if (direction == 1) {
        QPainter(&image).drawImage(QPoint(r.left, r.top), Bitmap);
        drawEdge(image, r, EdgeRaised, BfRect, Parent->colours());
        DrawnState = 1;
    } else if (direction == -1) {
        // The sunken look draws the bitmap one pixel in from the top left, so it appears pushed.
        QPainter(&image).drawImage(
            QRect(r.left + 1, r.top + 1, r.right - r.left - 1, r.bottom - r.top - 1), Bitmap);
        drawEdge(image, r, EdgeSunken, BfRect, Parent->colours());
        DrawnState = -1;
    }
}

bool Arrow::HitTest(int mousePosition, int x, int y) {
    if (!IsDisplayed)
        return false;
    const bool inside = ArrowRect.contains(x, y);
    switch (mousePosition) {
    case MousePressed:
        if (inside) {
            if (DrawnState != -1)
                DrawBorder(-1);
            Pressed = true;
        } else {
            if (DrawnState == -1)
                DrawBorder(1);
            Pressed = false;
        }
        break;
    case MouseMoved:
        // A move brings back the sunken look only for a press that began on the arrow, and raises
        // it again once the pointer leaves.
        if (inside && DrawnState == 1 && Pressed)
            DrawBorder(-1);
        else if (!inside && DrawnState == -1)
            DrawBorder(1);
        break;
    case MouseReleased:
        if (inside && DrawnState == -1)
            DrawBorder(1);
        Pressed = false;
        break;
    }
    return inside;
}

} // namespace ruravav
