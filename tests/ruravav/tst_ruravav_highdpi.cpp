/*
 * Checks the bar at device pixel ratio 2. One case compares a grab against layout values kept in
 * bar pixels and against the icon's pixels. The other ends a scroll or slide animation and
 * compares the bar with a second bar, built hidden, that is put in the same end state directly.
 * Grabs are converted to RGB32 so two images compare pixel for pixel.
 */
#include "barfixture.h"

#include <QtTest>

using namespace ruravav;

// The bar on a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): its pixels are
// drawn at the screen's resolution, and its geometry stays in the bar's own pixels.
class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void drawnAtTheScreensResolution();
    void animationsEndAsARepaintInPlace_data();
    void animationsEndAsARepaintInPlace();
};

namespace {

QImage onScreen(KX_ruravav &bar) {
    return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// An image merely enlarged from bar pixels is made of uniform 2 x 2 blocks.
bool hasDetailFinerThanBarPixels(const QImage &image, const QRect &area) {
    // Visits the top-left pixel of each 2 x 2 block and returns true at the first block whose
    // other three pixels differ from it. The loops stop before right() and bottom(), so x+1 and
    // y+1 stay inside the rectangle's inclusive edges. For example, for QRect(0,0,4,4) x takes 0
    // and 2.
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                image.pixel(x + 1, y + 1) != corner)
                return true;
        }
    return false;
}

} // namespace

void TestHighDpi::drawnAtTheScreensResolution() {
    auto bar = shownBar({113, 300}, {2});
    QVERIFY2(qFuzzyCompare(bar->devicePixelRatioF(), 2.0), "run with QT_SCALE_FACTOR=2");
    const MenuItem &item = *bar->menus().Item(1)->MenuItemItem(1);
    // The first item sits 32 pixels down, and its 32-pixel icon is centred: 113 / 2 - 16 = 40.
    QCOMPARE(item.Top, 32);
    QCOMPARE(item.Left, 113 / 2 - 16);
    const QImage screen = onScreen(*bar);
    // Twice the bar's 113 x 300.
    QCOMPARE(screen.size(), QSize(226, 600));
    const QRect caption(2 * item.CaptionX, 2 * item.CaptionY,
                        2 * bar->surface()->textWidth(item.Caption),
                        2 * bar->surface()->textHeight());
    QVERIFY(hasDetailFinerThanBarPixels(screen, caption));
    // The icon is scaled from the bar's pixels, block for block.
    QCOMPARE(screen.pixel(2 * item.Left + 1, 2 * item.Top + 1), markedIcon(1).pixel(0, 0));
    QCOMPARE(screen.pixel(2 * item.Left + 20, 2 * item.Top + 20), markedIcon(1).pixel(10, 10));
}

void TestHighDpi::animationsEndAsARepaintInPlace_data() {
    QTest::addColumn<QString>("animation");
    QTest::newRow("scroll down") << "scroll";
    QTest::newRow("slide to menu 3") << "slide";
}

void TestHighDpi::animationsEndAsARepaintInPlace() {
    QFETCH(QString, animation);
    auto bar = shownBar({113, 260}, {5, 2, 3});
    // The reference is created unshown so that it never animates; its state is set directly and
    // only then shown.
    auto reference = shownBar({113, 260}, {5, 2, 3}, false);
    if (animation == "scroll") {
        const PixelRect r = bar->menus().Item(1)->downArrow().ArrowRect;
        const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QTest::mousePress(bar->surface(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(bar->surface(), Qt::LeftButton, {}, centre);
        // One press and release on the down arrow scrolls the menu by one item.
        QCOMPARE(bar->menus().Item(1)->TopMenuItem(), 2);
        reference->menus().Item(1)->setTopMenuItem(2);
    } else {
        bar->setMenuCur(3);
        reference->setMenuCur(3);
    }
    reference->show();
    reference->Refresh();
    QCOMPARE(onScreen(*bar), onScreen(*reference));
}

QTEST_MAIN(TestHighDpi)
#include "tst_ruravav_highdpi.moc"
