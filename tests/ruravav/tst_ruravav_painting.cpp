/*
 * Checks pixels of the bar's cache image and drawing surface against positions derived from the
 * layout rules. The rules are menu buttons 18 rows apart, item icons 32 pixels square centred
 * horizontally, and captions measured with the surface's own textWidth and textHeight. Several
 * tests build one state twice: once by stepping there (sliding menus, scrolling, resizing,
 * removing items) and once with a fresh bar refreshed in place. They then require identical
 * images, so any pixel left behind by an incremental repaint shows up as a difference.
 */
#include "barfixture.h"

#include <QtTest>

// Pixels of the cache and the drawing surface, computed from the layout rules and the
// surface's own font metrics.
using namespace ruravav;

class TestPainting : public QObject {
    Q_OBJECT

private slots:
    void cacheLayout();
    void arrowBitmaps();
    void threeItemsInOneHundredFiftyPixels();
    void captionCutAtClipLine();
    void cutIconHasOpenBorder();
    void arrowPositions();
    void slideEqualsRepaintInPlace_data();
    void slideEqualsRepaintInPlace();
    void scrollEqualsRepaintInPlace();
    void resizeKeepsIcons();
    void removedItemsAreErased();
    void arrowOfTheOldSizeErasesNothing();
    void noRepaintWhileLoading();
};

namespace {

// Compares a 32-pixel-wide block of the image at left, top with the icon's top rows. Passing fewer
// rows checks an icon cut off by the clip line.
bool blockEquals(const QImage &surface, int left, int top, const QImage &icon, int rows = 32) {
    return surface.copy(left, top, 32, rows) == icon.copy(0, 0, 32, rows);
}

// Counts pure white pixels in the rectangle, whose right and bottom edges are inclusive. The tests
// take a non-zero count as a sign that caption text was drawn there.
int whitePixels(const QImage &image, const QRect &area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == qRgb(255, 255, 255);
    return count;
}

// The rectangle a caption occupies: its stored CaptionX and CaptionY, with the surface's measured
// width and height of its text.
QRect captionArea(KX_ruravav &bar, const MenuItem &item) {
    return QRect(item.CaptionX, item.CaptionY, bar.surface()->textWidth(item.Caption),
                 bar.surface()->textHeight());
}

MenuItem &itemOf(KX_ruravav &bar, int menu, int item) {
    return *bar.menus().Item(menu)->MenuItemItem(item);
}

// What the bar shows, as the window system would copy it from the screen.
QImage onScreen(KX_ruravav &bar) {
    return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Clicks the centre of a rectangle, rounding down, so {91, 42, 107, 58} is clicked at (99, 50).
void clickAt(QWidget *surface, const PixelRect &r) {
    const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mousePress(surface, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, centre);
}

} // namespace

// With menus {2, 1}, the cache is 113 wide and 68 + 3 * 32 rows tall. Its first 18 rows are a
// button face: light, highlight, face, shadow and dark shadow from top to bottom. Rows 18 to 67
// are shadow, and below them is one 32-row icon slot per item. Menu 2's item gets a fully
// transparent icon, so its slot at row 132 shows plain shadow.
void TestPainting::cacheLayout() {
    auto bar = shownBar({113, 300}, {2, 1});
    QImage seeThrough(32, 32, QImage::Format_ARGB32);
    seeThrough.fill(Qt::transparent);
    bar->setMenuCur(2);
    bar->setMenuItemIcon(seeThrough);
    const QImage &cache = bar->cache();
    const SystemColours c = bar->surface()->colours();
    QCOMPARE(cache.size(), QSize(113, 68 + 3 * 32));
    const int mid = 113 / 2;
    const QList<QPair<int, QColor>> face{{0, c.light},
                                         {1, c.highlight},
                                         {9, c.buttonFace},
                                         {16, c.buttonShadow},
                                         {17, c.darkShadow}};
    for (const auto &[row, colour] : face)
        QCOMPARE(cache.pixel(mid, row), colour.rgb());
    for (int row = 18; row < 68; ++row)
        QCOMPARE(cache.pixel(mid, row), c.buttonShadow.rgb());
    QVERIFY(blockEquals(cache, 0, 68, markedIcon(1)));
    QVERIFY(blockEquals(cache, 0, 100, markedIcon(2)));
    QCOMPARE(cache.pixel(10, 132 + 10), c.buttonShadow.rgb());
}

// Both arrow bitmaps are 16 by 16, grey 192, with a black triangle in rows 6 to 9 centred on
// column 7. The up arrow is one pixel wide at row 6 and seven wide, columns 4 to 10, at row 9; the
// down arrow is its mirror image.
void TestPainting::arrowBitmaps() {
    KX_ruravav bar;
    for (const bool up : {true, false}) {
        const QImage bitmap = up ? bar.upBitmap() : bar.downBitmap();
        QCOMPARE(bitmap.size(), QSize(16, 16));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int half = up ? y - 6 : 9 - y;
                const bool black = y >= 6 && y <= 9 && std::abs(x - 7) <= half;
                QCOMPARE(bitmap.pixel(x, y), black ? qRgb(0, 0, 0) : qRgb(192, 192, 192));
            }
    }
}

// One menu fills 168 rows, and item i's icon starts at 18 + 14 + (i - 1) * 64. Item 3 therefore
// starts at 160 and shows only 8 of its 32 rows, with hit and border rectangles cut at 168 and a
// down arrow showing. Clicking the arrow makes item 2 the top item at row 32, leaving item 3 whole
// at 96.
void TestPainting::threeItemsInOneHundredFiftyPixels() {
    auto bar = shownBar({113, 18 + 150}, {3});
    const int textHeight = bar->surface()->textHeight();
    // Item 2's caption starts at row 132. A font 36 rows tall or taller would reach the bottom
    // edge, and the later caption checks would not hold.
    QVERIFY2(132 + textHeight < 168, "the font is too tall for this layout");
    VMenu &menu = *bar->menus().Item(1);
    QImage surface = surfaceOf(*bar);
    const int left = 113 / 2 - 16;
    for (int i = 1; i <= 3; ++i) {
        const MenuItem &item = itemOf(*bar, 1, i);
        QCOMPARE(item.Top, 18 + 14 + (i - 1) * 64);
        QCOMPARE(item.Left, left);
        QVERIFY(blockEquals(surface, left, item.Top, markedIcon(i), std::min(32, 168 - item.Top)));
        QCOMPARE(item.CaptionX, 113 / 2 - bar->surface()->textWidth(item.Caption) / 2);
    }
    QVERIFY(whitePixels(surface, captionArea(*bar, itemOf(*bar, 1, 1))) > 0);
    QVERIFY(whitePixels(surface, captionArea(*bar, itemOf(*bar, 1, 2))) > 0);
    const MenuItem &cut = itemOf(*bar, 1, 3);
    QCOMPARE(cut.HitRect, (PixelRect{left - 6, cut.Top - 6, left + 38, 168}));
    QCOMPARE(cut.BorderRect, (PixelRect{left - 2, cut.Top - 2, left + 34, 168}));
    QVERIFY(menu.downArrow().IsDisplayed);
    QVERIFY(!menu.upArrow().IsDisplayed);

    clickAt(bar->surface(), menu.downArrow().ArrowRect);
    surface = surfaceOf(*bar);
    QCOMPARE(menu.TopMenuItem(), 2);
    QVERIFY(!itemOf(*bar, 1, 1).IsPainted);
    QCOMPARE(itemOf(*bar, 1, 2).Top, 32);
    QCOMPARE(itemOf(*bar, 1, 3).Top, 96);
    QVERIFY(blockEquals(surface, left, 96, markedIcon(3)));
    QVERIFY(whitePixels(surface, captionArea(*bar, itemOf(*bar, 1, 3))) > 0);
    QVERIFY(menu.upArrow().IsDisplayed);
    QVERIFY(!menu.downArrow().IsDisplayed);
}

void TestPainting::captionCutAtClipLine() {
    // Item 2's caption starts 132 pixels down; the lower button cuts it in half.
    const int textHeight = KX_ruravav().surface()->textHeight();
    const int clip = 132 + textHeight / 2;
    // The bar is clip + 18 tall with two menus, so menu 2's button takes the last 18 rows and
    // items end at clip. In the reference, item 2's caption is empty, so equal rows below clip
    // show the caption did not spill onto the button.
    auto bar = shownBar({113, clip + 18}, {2, 1});
    auto reference = shownBar({113, clip + 18}, {2, 1});
    reference->setMenuItemCur(2);
    reference->setMenuItemCaption(QString());
    const QImage surface = surfaceOf(*bar);
    const MenuItem &item = itemOf(*bar, 1, 2);
    QCOMPARE(bar->menus().ItemAreaBottom(), clip);
    QVERIFY(whitePixels(surface, QRect(0, item.CaptionY, 113, clip - item.CaptionY)) > 0);
    QCOMPARE(surface.copy(0, clip, 113, 18), surfaceOf(*reference).copy(0, clip, 113, 18));
    QVERIFY(bar->menus().Item(1)->downArrow().IsDisplayed);
}

// In a 110-row bar, item 2's icon starts at row 96 and is cut after row 109. Hovering sets State
// to 1 and draws a border whose left and right edges run down to row 109. No bottom edge is drawn,
// so the rest of row 109 stays as it was, and moving away restores the original surface.
void TestPainting::cutIconHasOpenBorder() {
    auto bar = shownBar({113, 110}, {2});
    const MenuItem &item = itemOf(*bar, 1, 2);
    const QImage before = surfaceOf(*bar);
    QMouseEvent move(QEvent::MouseMove, QPointF(item.Left + 5, item.Top + 5),
                     QPointF(item.Left + 5, item.Top + 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar->surface(), &move);
    QCOMPARE(item.State, 1);
    const SystemColours c = bar->surface()->colours();
    const QImage hovered = surfaceOf(*bar);
    const PixelRect &b = item.BorderRect;
    QCOMPARE(hovered.pixel(b.left, b.top), c.light.rgb());
    QCOMPARE(hovered.pixel(b.left, 109), c.light.rgb());
    QCOMPARE(hovered.pixel(b.right - 1, 109), c.darkShadow.rgb());
    QCOMPARE(hovered.copy(b.left + 1, 109, b.right - b.left - 2, 1),
             before.copy(b.left + 1, 109, b.right - b.left - 2, 1));

    QMouseEvent away(QEvent::MouseMove, QPointF(1, 50), QPointF(1, 50), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar->surface(), &away);
    QCOMPARE(item.State, 0);
    QCOMPARE(surfaceOf(*bar), before);
}

// With three menus and menu 2 current, two buttons sit above and one below, so items end at 400 -
// 18 = 382. The up arrow lies 6 rows under the upper buttons, at {91, 42, 107, 58}. The down arrow
// lies 8 rows above the clip, at {91, 358, 107, 374}, and both are drawn in state 1 with the
// bitmap's black centre and grey sides.
void TestPainting::arrowPositions() {
    auto bar = shownBar({113, 400}, {1, 10, 1}, false);
    bar->setMenuCur(2);
    bar->menus().Item(2)->setTopMenuItem(2);
    bar->show();
    bar->Refresh();
    const QImage surface = surfaceOf(*bar);
    const SystemColours c = bar->surface()->colours();
    VMenu &menu = *bar->menus().Item(2);
    const int clip = 400 - 18;
    QCOMPARE(menu.upArrow().ArrowRect, (PixelRect{113 - 22, 2 * 18 + 6, 113 - 6, 2 * 18 + 22}));
    QCOMPARE(menu.downArrow().ArrowRect, (PixelRect{113 - 22, clip - 24, 113 - 6, clip - 8}));
    for (Arrow *arrow : {&menu.upArrow(), &menu.downArrow()}) {
        const PixelRect &r = arrow->ArrowRect;
        QVERIFY(arrow->IsDisplayed);
        QCOMPARE(arrow->DrawnState, 1);
        QCOMPARE(surface.pixel(r.left, r.top), c.light.rgb());
        QCOMPARE(surface.pixel(r.right - 1, r.bottom - 1), c.darkShadow.rgb());
        QCOMPARE(surface.pixel(r.left + 7, r.top + 8), qRgb(0, 0, 0));
        QCOMPARE(surface.pixel(r.left + 3, r.top + 8), qRgb(192, 192, 192));
    }
}

void TestPainting::slideEqualsRepaintInPlace_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("1 to 3 of 4") << 1 << 3;
    QTest::newRow("3 back to 1") << 3 << 1;
    QTest::newRow("1 to 4") << 1 << 4;
    QTest::newRow("4 to 2") << 4 << 2;
}

// After sliding, buttons 1 to `to` sit at the top at (m - 1) * 18, and the rest sit at the bottom
// at 320 - (5 - m) * 18. Going to menu 1 puts menu 2 at 266 and menu 4 at 302. The slid surface
// must equal that of a bar refreshed straight onto menu `to`.
void TestPainting::slideEqualsRepaintInPlace() {
    QFETCH(int, from);
    QFETCH(int, to);
    auto bar = shownBar({113, 320}, {2, 3, 1, 2});
    bar->setMenuCur(from);
    bar->setMenuCur(to);
    auto fresh = shownBar({113, 320}, {2, 3, 1, 2}, false);
    fresh->setMenuCur(to);
    fresh->show();
    fresh->Refresh();
    QCOMPARE(surfaceOf(*bar), surfaceOf(*fresh));
    for (int m = 1; m <= 4; ++m)
        QCOMPARE(bar->menus().Item(m)->ButtonTop(), m <= to ? (m - 1) * 18 : 320 - (5 - m) * 18);
}

// Scrolling down by the arrow must match a bar drawn from scratch with item 2 on top. Scrolling
// back up must match a freshly shown bar.
void TestPainting::scrollEqualsRepaintInPlace() {
    auto bar = shownBar({113, 200}, {5});
    VMenu &menu = *bar->menus().Item(1);
    clickAt(bar->surface(), menu.downArrow().ArrowRect);
    auto scrolled = shownBar({113, 200}, {5}, false);
    scrolled->menus().Item(1)->setTopMenuItem(2);
    scrolled->show();
    scrolled->Refresh();
    QCOMPARE(surfaceOf(*bar), surfaceOf(*scrolled));

    clickAt(bar->surface(), menu.upArrow().ArrowRect);
    QCOMPARE(menu.TopMenuItem(), 1);
    QCOMPARE(surfaceOf(*bar), surfaceOf(*shownBar({113, 200}, {5})));
}

// Widening to 141 recentres the icons at 141 / 2 - 16 = 54, and each must still be its own marked
// icon after the refresh.
void TestPainting::resizeKeepsIcons() {
    auto bar = shownBar({113, 300}, {3});
    bar->resize(141, 300);
    bar->Refresh();
    const QImage surface = surfaceOf(*bar);
    for (int i = 1; i <= 3; ++i)
        QVERIFY(blockEquals(surface, 141 / 2 - 16, itemOf(*bar, 1, i).Top, markedIcon(i)));
}

// onScreen grabs the widget itself, so pixels of the two removed items left on screen would differ
// from a bar built with one item.
void TestPainting::removedItemsAreErased() {
    auto bar = shownBar({113, 300}, {3});
    bar->setMenuItemsMax(1);
    QCOMPARE(onScreen(*bar), onScreen(*shownBar({113, 300}, {1})));
}

// The old size showed a down arrow where a long caption of item 2 lies in the new one.
void TestPainting::arrowOfTheOldSizeErasesNothing() {
    const QString wide = "WWWWWWWWWWWWWWWWWW";
    auto bar = shownBar({113, 160}, {3});
    bar->setMenuItemCur(2);
    bar->setMenuItemCaption(wide);
    // At 160 rows item 3 is cut, so the down arrow shows. After growing to 400 rows, the arrow's
    // old place lies over item 2's wide caption, which the repaint must not erase.
    QVERIFY(bar->menus().Item(1)->downArrow().IsDisplayed);
    bar->resize(113, 400);
    bar->Refresh();
    auto fresh = shownBar({113, 400}, {3});
    fresh->setMenuItemCur(2);
    fresh->setMenuItemCaption(wide);
    QCOMPARE(onScreen(*bar), onScreen(*fresh));
}

// ReadProperties runs with a store that sets MenuItemsMax1 to 5. Every notification during loading
// must find Loading() true and the surface as before, more than ten must arrive, and afterwards
// PaintedMenu is 0.
void TestPainting::noRepaintWhileLoading() {
    auto bar = shownBar({113, 300}, {3, 2});
    const QImage before = surfaceOf(*bar);
    PropertyStore store;
    store.set("MenuItemsMax1", 5);
    int checked = 0;
    connect(bar.get(), &KX_ruravav::PropertyChanged, this, [&] {
        QVERIFY(bar->Loading());
        QCOMPARE(surfaceOf(*bar), before);
        ++checked;
    });
    bar->ReadProperties(store);
    QVERIFY(checked > 10);
    QCOMPARE(bar->menus().PaintedMenu, 0);
}

QTEST_MAIN(TestPainting)
#include "tst_ruravav_painting.moc"
