/*
 * Checks the bar as accessibility clients see it: childNamed looks children up by accessible name,
 * and the tests drive them through the press action or through mouse events built from their
 * screen rectangles. The results are compared as emitted signals, the current menu, and states
 * flattened by statesOf into one string. Most cases start from namedBar, whose 113 x 160 size
 * leaves items 1-3 and 1-4 out of view. Accessibility is switched on once, in initTestCase, before
 * any interface is queried. The last two cases keep interfaces past the removal of their menu, or
 * let a handler delete the bar in the middle of a press.
 */
#include "barfixture.h"

#include <QAccessible>
#include <QtTest>

// The bar as a screen reader or a GUI robot sees it: its menu buttons and items as named,
// pressable children whose states follow the mouse and the current menu.
using namespace ruravav;

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Runs once for the whole test run, before any test asks for an interface.
    void initTestCase() { QAccessible::setActive(true); }
    void storedSetItemIsPressedByName();
    void pressing_data();
    void pressing();
    void states_data();
    void states();
    void childAtFindsTheItemUnderAPoint();
    void partsOfRemovedMenusTurnInvalid();
    void handlerMayDeleteTheBarItPressed();
};

namespace {

// Walks the bar's direct children in index order and returns the first whose Name text matches
// exactly, or null. Most callers dereference the result at once, so the name they pass must exist.
QAccessibleInterface *childNamed(KX_ruravav &bar, const QString &name) {
    QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(&bar);
    for (int i = 0; i < barInterface->childCount(); ++i)
        if (QAccessibleInterface *part = barInterface->child(i);
            part->text(QAccessible::Name) == name)
            return part;
    return nullptr;
}

// On failure QVERIFY returns from this helper only, so the calling test records the failure but
// carries on with its next line.
void press(QAccessibleInterface *part) {
    QVERIFY(part->actionInterface());
    part->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Menus "M1", "M2" with 4 and 2 items named "<menu>-<item>"; the bar shows only the first two
// items of menu 1.
std::unique_ptr<KX_ruravav> namedBar() {
    // At 113 x 160 the states rows expect 1-1 and 1-2 on screen and 1-3, 1-4 offscreen.
    auto bar = shownBar(QSize(113, 160), {4, 2});
    // MenuItemsMax is read per menu because setMenuCur changes which menu the item properties
    // address. The "I<n>" captions from shownBar are replaced by "<menu>-<item>".
    for (int m = 1; m <= 2; ++m) {
        bar->setMenuCur(m);
        for (int i = 1; i <= bar->MenuItemsMax(); ++i) {
            bar->setMenuItemCur(i);
            bar->setMenuItemCaption(QStringLiteral("%1-%2").arg(m).arg(i));
        }
    }
    // Menu 1 is made current again and refreshed, so layout and states match the captions just
    // set.
    bar->setMenuCur(1);
    bar->Refresh();
    return bar;
}

// Every child as "name" or "name:state,state" for the states that change.
QString statesOf(KX_ruravav &bar) {
    QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(&bar);
    QStringList parts;
    for (int i = 0; i < barInterface->childCount(); ++i) {
        const QAccessibleInterface *part = barInterface->child(i);
        const QAccessible::State state = part->state();
        QStringList flags;
        // Only these five flags are reported, in this fixed order. For example, on a hidden bar
        // the current menu's button reads "M1:selected,invisible".
        const QList<QPair<bool, const char *>> named{{state.selected, "selected"},
                                                     {state.pressed, "pressed"},
                                                     {state.hotTracked, "hot"},
                                                     {state.offscreen, "offscreen"},
                                                     {state.invisible, "invisible"}};
        for (const auto &[on, flagName] : named)
            if (on)
                flags << flagName;
        const QString name = part->text(QAccessible::Name);
        parts << (flags.isEmpty() ? name : name + ':' + flags.join(','));
    }
    return parts.join(' ');
}

// Maps the centre of the child's global rectangle into surface coordinates. The event is sent
// straight to the surface; a move carries no button, and only a press holds the left button in its
// buttons state.
void sendMouse(KX_ruravav &bar, QEvent::Type type, const QString &itemName) {
    const QRect screenRect = childNamed(bar, itemName)->rect();
    const QPoint point = bar.surface()->mapFromGlobal(screenRect.center());
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, screenRect.center(), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar.surface(), &event);
}

} // namespace

void TestAccessibility::storedSetItemIsPressedByName() {
    // The returned pointer is adopted here. Its menu and item are then found by the captions
    // stored in the set.
    std::unique_ptr<KX_ruravav> bar(KX_ruravav::loadStoredSet(":/ruravav/sets/customers.txt"));
    bar->resize(113, 400);
    bar->show();
    bar->Refresh();
    QAccessibleInterface *menu = childNamed(*bar, "客户分类");
    QVERIFY(menu);
    // A menu button reports the PageTab role and is selected while its menu is current; items
    // report Button.
    QCOMPARE(menu->role(), QAccessible::PageTab);
    QVERIFY(menu->state().selected);
    QAccessibleInterface *item = childNamed(*bar, "单位客户");
    QVERIFY(item);
    QCOMPARE(item->role(), QAccessible::Button);
    // A non-empty rectangle shows the item is laid out on screen at 113 x 400.
    QVERIFY(!item->rect().isEmpty());

    QSignalSpy clicks(bar.get(), &KX_ruravav::itemClicked);
    press(item);
    // The single press yields menu 1, item 2, so the named item is the second item of the first
    // menu.
    QCOMPARE(clicks, QList<QVariantList>({{1, 2}}));
}

// Each row names the part to press, the clicks expected on both signals and the menu current
// afterwards. Pressing a menu button only switches menus, even when it is already current.
// Pressing an item of another menu opens that menu and clicks, and an offscreen item clicks too.
void TestAccessibility::pressing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("menuCur");

    QTest::newRow("item of the current menu") << "1-2" << QStringList{"1,2"} << 1;
    QTest::newRow("item of another menu opens it") << "2-1" << QStringList{"2,1"} << 2;
    QTest::newRow("item out of view") << "1-3" << QStringList{"1,3"} << 1;
    QTest::newRow("another menu's button") << "M2" << QStringList{} << 2;
    QTest::newRow("current menu's button") << "M1" << QStringList{} << 1;
}

void TestAccessibility::pressing() {
    QFETCH(QString, name);
    QFETCH(QStringList, clicks);
    QFETCH(int, menuCur);

    auto bar = namedBar();
    QStringList byReference;
    QStringList byValue;
    // Both signals are recorded separately, so the comparisons below require each of them to fire
    // with the same menu and item.
    connect(bar.get(), &KX_ruravav::MenuItemClick, [&](int menu, int item) {
        byReference << QStringLiteral("%1,%2").arg(menu).arg(item);
    });
    connect(bar.get(), &KX_ruravav::itemClicked,
            [&](int menu, int item) { byValue << QStringLiteral("%1,%2").arg(menu).arg(item); });
    press(childNamed(*bar, name));
    QCOMPARE(byReference, clicks);
    QCOMPARE(byValue, clicks);
    QCOMPARE(bar->MenuCur(), menuCur);
    // The selected flag of the menu buttons must follow MenuCur.
    QCOMPARE(childNamed(*bar, QStringLiteral("M%1").arg(menuCur))->state().selected, true);
}

// Children appear in the order M1, 1-1..1-4, M2, 2-1, 2-2. Items of the non-current menu are
// offscreen and invisible, while its button stays visible. Hiding the bar makes every part
// invisible, and only items also become offscreen.
void TestAccessibility::states_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("states");

    const QString menu2Hidden = "M2 2-1:offscreen,invisible 2-2:offscreen,invisible";
    QTest::newRow("loaded") << "loaded"
                            << "M1:selected 1-1 1-2 1-3:offscreen 1-4:offscreen " + menu2Hidden;
    QTest::newRow("hovered") << "hover 1-2"
                             << "M1:selected 1-1 1-2:hot 1-3:offscreen 1-4:offscreen " +
                                    menu2Hidden;
    QTest::newRow("held down") << "press 1-2"
                               << "M1:selected 1-1 1-2:pressed 1-3:offscreen 1-4:offscreen " +
                                      menu2Hidden;
    QTest::newRow("other menu") << "menu 2"
                                << "M1 1-1:offscreen,invisible 1-2:offscreen,invisible "
                                   "1-3:offscreen,invisible 1-4:offscreen,invisible "
                                   "M2:selected 2-1 2-2";
    QTest::newRow("bar hidden") << "hide"
                                << "M1:selected,invisible 1-1:offscreen,invisible "
                                   "1-2:offscreen,invisible 1-3:offscreen,invisible "
                                   "1-4:offscreen,invisible M2:invisible "
                                   "2-1:offscreen,invisible 2-2:offscreen,invisible";
}

// Each row applies one action to a fresh bar; the "loaded" row matches no branch and checks the
// untouched bar.
void TestAccessibility::states() {
    QFETCH(QString, situation);
    QFETCH(QString, states);

    auto bar = namedBar();
    if (situation == "hover 1-2")
        sendMouse(*bar, QEvent::MouseMove, "1-2");
    else if (situation == "press 1-2")
        sendMouse(*bar, QEvent::MouseButtonPress, "1-2");
    else if (situation == "menu 2")
        press(childNamed(*bar, "M2"));
    else if (situation == "hide")
        bar->hide();
    QCOMPARE(statesOf(*bar), states);
}

// The centre of each visible part's rectangle must lead childAt back to that same part, checked by
// name and by index. M2 is included because a non-current menu's button stays visible.
void TestAccessibility::childAtFindsTheItemUnderAPoint() {
    auto bar = namedBar();
    QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(bar.get());
    for (const QString name : {"M1", "1-1", "1-2", "M2"}) {
        const QPoint centre = childNamed(*bar, name)->rect().center();
        QAccessibleInterface *found = barInterface->childAt(centre.x(), centre.y());
        QVERIFY2(found, qPrintable(name));
        QCOMPARE(found->text(QAccessible::Name), name);
        QCOMPARE(barInterface->indexOfChild(found),
                 barInterface->indexOfChild(childNamed(*bar, name)));
    }
    // Menu 2's items are not shown, so nothing is found where they would be.
    QVERIFY(childNamed(*bar, "2-1")->rect().isEmpty());
}

// After setMenusMax(1), interfaces taken earlier for menu 2's parts must report invalid, with no
// name and no rectangle. Pressing them must neither click nor switch the menu.
void TestAccessibility::partsOfRemovedMenusTurnInvalid() {
    auto bar = namedBar();
    QAccessibleInterface *removedItem = childNamed(*bar, "2-1");
    QAccessibleInterface *removedMenu = childNamed(*bar, "M2");
    QSignalSpy clicks(bar.get(), &KX_ruravav::itemClicked);
    bar->setMenusMax(1);

    // 5 children remain: M1 and its four items.
    QCOMPARE(QAccessible::queryAccessibleInterface(bar.get())->childCount(), 5);
    for (QAccessibleInterface *part : {removedItem, removedMenu}) {
        QVERIFY(!part->isValid());
        QVERIFY(part->state().invalid);
        QVERIFY(part->text(QAccessible::Name).isEmpty());
        QVERIFY(part->rect().isEmpty());
        press(part);
    }
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(bar->MenuCur(), 1);
}

// The handler resets the unique_ptr, which deletes the bar while it is still emitting
// MenuItemClick. The test requires that press returns, the handler ran exactly once, and the
// pointer is now empty.
void TestAccessibility::handlerMayDeleteTheBarItPressed() {
    auto bar = namedBar();
    int clicks = 0;
    connect(bar.get(), &KX_ruravav::MenuItemClick, [&] {
        ++clicks;
        bar.reset();
    });
    press(childNamed(*bar, "1-1"));
    QCOMPARE(clicks, 1);
    QVERIFY(!bar);
}

QTEST_MAIN(TestAccessibility)
#include "tst_ruravav_accessibility.moc"
