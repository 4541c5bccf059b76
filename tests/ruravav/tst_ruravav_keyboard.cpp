/*
 * Checks the marks that show where the user is on the bar. Hover State follows the pointer, and
 * the clicked item keeps an active mark. Inside BarWindow, Tab moves focus from a text box to the
 * bar, where arrow keys move a focused item that the focus mark and the accessible focus child
 * follow. Return, Enter and Space press the focused item. The last case measures the surface
 * colour's contrast with white.
 */
#include "barfixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// What shows where the user is on the bar: the hover border goes with the pointer, the item
// whose panel is shown stays marked, the keyboard reaches and presses items and tells assistive
// technology, and the white captions stand out from the background.
using namespace ruravav;

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void hoverGoesWithThePointer();
    void clickedItemStaysMarked();
    void keysPressItems_data();
    void keysPressItems();
    void focusIsAnnounced();
    void captionsStandOut();
};

namespace {

// Integer midpoint of the hit rectangle's edges, in surface coordinates.
QPoint centreOf(const MenuItem *item) {
    const PixelRect &r = item->HitRect;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void mouse(KX_ruravav &bar, QEvent::Type type, QPoint point) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, bar.surface()->mapToGlobal(point), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar.surface(), &event);
}

// Moves before pressing, as a real pointer would, on an item of the current menu.
void clickItem(KX_ruravav &bar, int item) {
    const QPoint point = centreOf(bar.menus().Item(bar.MenuCur())->MenuItemItem(item));
    mouse(bar, QEvent::MouseMove, point);
    mouse(bar, QEvent::MouseButtonPress, point);
    mouse(bar, QEvent::MouseButtonRelease, point);
}

// A window holding a text box and, after it, a bar with menus of 4 and 2 items that shows two
// items at a time; the text box has the focus.
struct BarWindow {
    // The bar is built unshown and then placed in the layout. The constructor waits for the window
    // to become active, so that key events and Tab reach their widgets.
    BarWindow() : bar(shownBar(QSize(113, 160), {4, 2}, false)) {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(text);
        layout->addWidget(bar.get());
        // Fixing the size stops the layout from resizing the bar away from the 113 x 160 that
        // shows two items.
        bar->setFixedSize(113, 160);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        bar->Refresh();
        text->setFocus();
    }
    // The destructor body runs before any member is destroyed, so ownership is dropped before the
    // window deletes its children.
    ~BarWindow() { bar.release(); } // the window deletes it

    QWidget window;
    // Declared after window, so its parent already exists when it is created.
    QLineEdit *text = new QLineEdit(&window);
    std::unique_ptr<KX_ruravav> bar;
};

} // namespace

void TestKeyboard::initTestCase() {
    QAccessible::setActive(true);
}

void TestKeyboard::hoverGoesWithThePointer() {
    auto bar = shownBar(QSize(113, 160), {4, 2});
    MenuItem *item = bar->menus().Item(1)->MenuItemItem(2);
    mouse(*bar, QEvent::MouseMove, centreOf(item));
    // State 1 marks the hovered item; a Leave event returns it to 0.
    QCOMPARE(item->State, 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar->surface(), &leave);
    QCOMPARE(item->State, 0);
}

void TestKeyboard::clickedItemStaysMarked() {
    auto bar = shownBar(QSize(113, 160), {4, 2});
    QCOMPARE(bar->surface()->activeMark(), QRect());
    clickItem(*bar, 2);
    const PixelRect &r = bar->menus().Item(1)->MenuItemItem(2)->BorderRect;
    QCOMPARE(bar->surface()->activeMark(),
             QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    QVERIFY(!bar->surface()->activeMark().isEmpty());
    QCOMPARE(bar->activeItem(), qMakePair(1, 2));

    QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(bar.get());
    // The checked state marks the active item among the accessible children.
    QVERIFY(barInterface->child(2)->state().checked); // M1, 1-1, 1-2
    QVERIFY(!barInterface->child(1)->state().checked);

    // Another menu's items show no mark until one of them is clicked.
    bar->setMenuCur(2);
    bar->Refresh();
    QCOMPARE(bar->surface()->activeMark(), QRect());
}

// Each row gives the keys sent once the bar has focus and the expected click as "menu,item", or
// empty for none. Focus starts on item 1. Down can reach item 3, which is out of view, and Up
// stops at item 1. Right opens menu 2 on its first item, so a following Down gives "2,2".
void TestKeyboard::keysPressItems_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("clicked");

    QTest::newRow("Enter on the first item") << QList<int>{Qt::Key_Return} << "1,1";
    QTest::newRow("down, Space") << QList<int>{Qt::Key_Down, Qt::Key_Space} << "1,2";
    QTest::newRow("down to an item out of view")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter} << "1,3";
    QTest::newRow("up stops at the first")
        << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Return} << "1,1";
    QTest::newRow("right opens the next menu")
        << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Return} << "2,2";
    QTest::newRow("an arrow alone presses nothing") << QList<int>{Qt::Key_Down} << "";
}

void TestKeyboard::keysPressItems() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, clicked);
    BarWindow w;
    QStringList byReference, byValue;
    connect(w.bar.get(), &KX_ruravav::MenuItemClick, [&](int menu, int item) {
        byReference << QStringLiteral("%1,%2").arg(menu).arg(item);
    });
    connect(w.bar.get(), &KX_ruravav::itemClicked,
            [&](int menu, int item) { byValue << QStringLiteral("%1,%2").arg(menu).arg(item); });

    // The bar follows the text box in the window's tab order.
    QTest::keyClick(w.text, Qt::Key_Tab);
    QVERIFY(w.bar->hasFocus());
    QVERIFY(!w.bar->surface()->focusMark().isEmpty());
    for (int key : keys)
        QTest::keyClick(w.bar.get(), Qt::Key(key));
    const QStringList expected = clicked.isEmpty() ? QStringList() : QStringList{clicked};
    QCOMPARE(byReference, expected);
    QCOMPARE(byValue, expected);
    // Whatever the keys did, the focus mark must equal the HitRect of the focused item in the
    // current menu.
    const int item = w.bar->focusedItem();
    const PixelRect &r = w.bar->menus().Item(w.bar->MenuCur())->MenuItemItem(item)->HitRect;
    QCOMPARE(w.bar->surface()->focusMark(),
             QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));

    // Tab moves on past the bar, and the focus mark is cleared.
    QTest::keyClick(w.bar.get(), Qt::Key_Tab);
    QVERIFY(!w.bar->hasFocus());
    QCOMPARE(w.bar->surface()->focusMark(), QRect());
}

// A screen reader asks the bar which of its parts has the focus as the keys move it.
void TestKeyboard::focusIsAnnounced() {
    BarWindow w;
    QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(w.bar.get());
    // There is no focus child until the bar itself has focus.
    QCOMPARE(barInterface->focusChild(), nullptr);
    QTest::keyClick(w.text, Qt::Key_Tab);
    // Children: M1, 1-1..1-4, M2, 2-1, 2-2.
    QCOMPARE(barInterface->focusChild(), barInterface->child(1));
    QTest::keyClick(w.bar.get(), Qt::Key_Down);
    QCOMPARE(barInterface->focusChild(), barInterface->child(2));
    QVERIFY(barInterface->child(2)->state().focused);
    QVERIFY(!barInterface->child(1)->state().focused);
    QTest::keyClick(w.bar.get(), Qt::Key_Right);
    // Right opens menu 2, and focus moves to 2-1 at index 6.
    QCOMPARE(barInterface->focusChild(), barInterface->child(6));
    QTest::keyClick(w.bar.get(), Qt::Key_Tab);
    QCOMPARE(barInterface->focusChild(), nullptr);
}

void TestKeyboard::captionsStandOut() {
    auto bar = shownBar(QSize(113, 160), {4, 2});
    const QColor background = bar->surface()->colours().buttonShadow;
    // On failure the message shows the measured contrast.
    QVERIFY2(contrastWithWhite(background) >= kReadableContrast,
             qPrintable(QString::number(contrastWithWhite(background))));
    // The surface is painted in it, below the items.
    QCOMPARE(surfaceOf(*bar).pixel(2, 25), background.rgb());
}

QTEST_MAIN(TestKeyboard)
#include "tst_ruravav_keyboard.moc"
