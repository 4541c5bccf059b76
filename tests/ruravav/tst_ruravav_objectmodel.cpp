/*
 * Checks the bar's content properties through its public setters and getters: menu and item counts
 * with their limits, the two cursors, captions, picture loading and the click signals. Most tests
 * build a bar with shownBar, whose second argument lists the item count of each menu, so {2, 1}
 * gives two menus and a current menu with two items. Each test drives one setter, a completion
 * call or a mouse click. It then compares the reported properties, the menus() collection, the
 * cache image or the surface pixels with what the bar must show.
 */
#include "barfixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The content properties: limits, range messages, captions, cursors and notifications.
using namespace ruravav;

class TestObjectModel : public QObject {
    Q_OBJECT

private slots:
    void freshBarHasOneMenuWithOneItem();
    void rangeMessagesChangeNothing_data();
    void rangeMessagesChangeNothing();
    void growingMenusCaptionsThem();
    void shrinkingBelowCurrentMenuMakesLastCurrent();
    void itemsEmptyAndRegrow();
    void itemCursorHasNoLowerBound();
    void menuCursorWithoutMenuKeepsContent();
    void pictureAddressRequestNameAndCompletion();
    void clickHandlerWritesMenuCurField();
    void itemsAddedAfterHandlerMovedMenuCur();
    void clickHandlerMayDeleteTheBar_data();
    void clickHandlerMayDeleteTheBar();
    void valueSignalCarriesTheClickedNumbers();
    void emptyPictureFetchRestoresTheDefault();
    void sizeHintShowsEveryItemWhole();
};

namespace {

// Presses and releases the left button 8 pixels inside the top-left corner of the item's hit
// rectangle. The menu is taken from the collection's own MenuCur field, not from the MenuCur()
// property, which a click handler can make differ.
void clickItem(KX_ruravav &bar, int item) {
    const PixelRect hit = bar.menus().Item(bar.menus().MenuCur)->MenuItemItem(item)->HitRect;
    const QPoint point(hit.left + 8, hit.top + 8);
    QTest::mousePress(bar.surface(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(bar.surface(), Qt::LeftButton, {}, point);
}

} // namespace

// A bar that has only run InitProperties holds one menu with one item, and that item starts out
// with MenuItemIcon0 as its picture.
void TestObjectModel::freshBarHasOneMenuWithOneItem() {
    KX_ruravav bar;
    bar.InitProperties();
    QCOMPARE(bar.MenusMax(), 1);
    QCOMPARE(bar.MenuCur(), 1);
    QCOMPARE(bar.menus().Item(1)->Caption, QStringLiteral("Menu1"));
    QCOMPARE(bar.MenuItemsMax(), 1);
    QCOMPARE(bar.MenuItemCaption(), QStringLiteral("Item"));
    QVERIFY(!bar.MenuItemIcon().isNull());
    QCOMPARE(bar.MenuItemIcon(), bar.MenuItemIcon0());
}

// Each row sets one out-of-range value. The item cursor row uses 3 because the bar under test has
// only two items in its current menu.
void TestObjectModel::rangeMessagesChangeNothing_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    const QString menus = "MenusMax must be between 0 and 6";
    const QString items = "MenuItemsMax must be between 0 and 10";
    QTest::newRow("7 menus") << "MenusMax" << 7 << menus;
    QTest::newRow("-1 menus") << "MenusMax" << -1 << menus;
    QTest::newRow("11 items") << "MenuItemsMax" << 11 << items;
    QTest::newRow("-1 items") << "MenuItemsMax" << -1 << items;
    QTest::newRow("item cursor beyond items")
        << "MenuItemCur" << 3 << "The current item must be between 0 and MenuItemsMax";
}

// Every rejected value must leave exactly one message, titled with the application's display name,
// and emit no PropertyChanged. Counts, cursor and painted surface must stay as they were.
void TestObjectModel::rangeMessagesChangeNothing() {
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(QString, message);
    auto bar = shownBar({113, 300}, {2, 1});
    const QImage before = surfaceOf(*bar);
    MessageRecorder recorder;
    QSignalSpy notified(bar.get(), &KX_ruravav::PropertyChanged);
    bar->setProperty(property.toLatin1(), value);
    QCOMPARE(recorder.texts, QStringList{message});
    QCOMPARE(recorder.titles, QStringList{QGuiApplication::applicationDisplayName()});
    QCOMPARE(notified.count(), 0);
    QCOMPARE(bar->MenusMax(), 2);
    QCOMPARE(bar->menus().Count(), 2);
    QCOMPARE(bar->MenuItemsMax(), 2);
    QCOMPARE(bar->MenuItemCur(), 1);
    QCOMPARE(surfaceOf(*bar), before);
}

// Growing from one menu to three appends Menu2 and Menu3 with matching Index and a single "Item"
// each, and the cursor stays on menu 1. The cache grows by one 32-row slot per item, so three
// one-item menus give 68 + 3 * 32 rows.
void TestObjectModel::growingMenusCaptionsThem() {
    KX_ruravav bar;
    bar.InitProperties();
    QSignalSpy notified(&bar, &KX_ruravav::PropertyChanged);
    bar.setMenusMax(3);
    QCOMPARE(bar.MenuCur(), 1);
    for (int m = 2; m <= 3; ++m) {
        const VMenu *menu = bar.menus().Item(m);
        QCOMPARE(menu->Caption, QStringLiteral("Menu%1").arg(m));
        QCOMPARE(menu->Index, m);
        QCOMPARE(menu->MenuItemCount(), 1);
        QCOMPARE(menu->MenuItemItem(1)->Caption, QStringLiteral("Item"));
    }
    QCOMPARE(notified.last().at(0).toString(), QStringLiteral("MenusMax"));
    QCOMPARE(bar.cache().height(), 68 + 3 * 32);
}

// With four menus and the cursor on menu 4, shrinking to two moves the cursor to the new last
// menu. The menu properties then report menu 2's content: two items, caption M2. Shrinking to zero
// menus empties the collection, and a refresh paints the whole surface in the button shadow
// colour.
void TestObjectModel::shrinkingBelowCurrentMenuMakesLastCurrent() {
    auto bar = shownBar({113, 300}, {1, 2, 3, 1});
    bar->setMenuCur(4);
    bar->setMenusMax(2);
    QCOMPARE(bar->MenuCur(), 2);
    QCOMPARE(bar->MenuItemsMax(), 2);
    QCOMPARE(bar->MenuCaption(), QStringLiteral("M2"));
    bar->setMenusMax(0);
    QCOMPARE(bar->menus().Count(), 0);
    bar->Refresh();
    QImage blank(bar->size(), QImage::Format_RGB32);
    blank.fill(bar->surface()->colours().buttonShadow);
    QCOMPARE(surfaceOf(*bar), blank);
}

// Items added to an emptied menu are named Item1, Item2 and so on by index, unlike the plain
// "Item" of a fresh bar. The item cursor stays at 0 until it is set, and a set cursor survives
// later growth.
void TestObjectModel::itemsEmptyAndRegrow() {
    KX_ruravav bar;
    bar.InitProperties();
    bar.setMenuItemsMax(0);
    QCOMPARE(bar.menus().Item(1)->MenuItemCount(), 0);
    QCOMPARE(bar.MenuItemCur(), 0);
    bar.setMenuItemsMax(2);
    QCOMPARE(bar.menus().Item(1)->MenuItemItem(1)->Caption, QStringLiteral("Item1"));
    QCOMPARE(bar.menus().Item(1)->MenuItemItem(2)->Caption, QStringLiteral("Item2"));
    QCOMPARE(bar.MenuItemCur(), 0);
    bar.setMenuItemCur(1);
    bar.setMenuItemsMax(4);
    QCOMPARE(bar.menus().Item(1)->MenuItemItem(3)->Caption, QStringLiteral("Item3"));
    QCOMPARE(bar.MenuItemCur(), 1);
}

// Zero and negative cursors are taken without any message. With no item under the cursor, the key
// reads empty and a caption write leaves item 1's caption unchanged.
void TestObjectModel::itemCursorHasNoLowerBound() {
    KX_ruravav bar;
    bar.InitProperties();
    MessageRecorder recorder;
    for (int cursor : {0, -5}) {
        bar.setMenuItemCur(cursor);
        QCOMPARE(bar.MenuItemCur(), cursor);
        QCOMPARE(bar.MenuItemKey(), QString());
        bar.setMenuItemCaption("nowhere"); // no item: only the stored text changes
    }
    QVERIFY(recorder.texts.isEmpty());
    QCOMPARE(bar.menus().Item(1)->MenuItemItem(1)->Caption, QStringLiteral("Item"));
}

// The cursor takes menu 5 although the bar has two menus. The item cursor falls back from 2 to 1,
// while MenuItemsMax and MenuCaption still describe menu 1's three items and caption.
void TestObjectModel::menuCursorWithoutMenuKeepsContent() {
    auto bar = shownBar({113, 300}, {3, 1});
    bar->setMenuItemCur(2);
    bar->setMenuCur(5);
    QCOMPARE(bar->MenuCur(), 5);
    QCOMPARE(bar->MenuItemCur(), 1);
    QCOMPARE(bar->MenuItemsMax(), 3);
    QCOMPARE(bar->MenuCaption(), QStringLiteral("M1"));
    bar->Refresh(); // lays the two buttons out on top, paints no items
    QCOMPARE(bar->menus().Item(2)->ButtonTop(), 18);
}

// Selecting menu 2, item 10 of a {1, 10} bar makes the hook receive the request name "210": the
// menu number followed by the item number. The hook returns false, and the URL property still
// reports the new address.
void TestObjectModel::pictureAddressRequestNameAndCompletion() {
    auto bar = shownBar({113, 800}, {1, 10});
    QStringList requests;
    bar->setPictureFetch([&](const QString &name, const QString &address) {
        requests << name + " " + address;
        return false;
    });
    bar->setMenuCur(2);
    bar->setMenuItemCur(10);
    bar->setMenuItemPictureURL("http://example.org/x.png");
    QCOMPARE(requests, QStringList{"210 http://example.org/x.png"});
    QCOMPARE(bar->MenuItemPictureURL(), QStringLiteral("http://example.org/x.png"));

    // A host reacting to the change must not move the cursors while the picture is applied.
    bar->setMenuCur(1);
    // This handler runs while the completed picture is being applied, so AsyncBusy must read true
    // inside it. Its cursor moves must not last: after AsyncReadComplete the cursors are back on
    // menu 1, item 1.
    connect(bar.get(), &KX_ruravav::PropertyChanged, bar.get(), [&](const QString &name) {
        if (name == "MenuItemIcon") {
            QVERIFY(bar->AsyncBusy());
            bar->setMenuCur(2);
            bar->setMenuItemCur(0);
        }
    });
    // Completing "210" stores the picture in menu 2, item 10 although the cursor is on menu 1. It
    // also copies the picture into cache slot 10, counting slots over all menus: menu 1's single
    // item takes slot 0. So the check reads row 68 + 32 * 10 + 10.
    bar->AsyncReadComplete("210", markedIcon(99));
    QVERIFY(!bar->AsyncBusy());
    QCOMPARE(bar->MenuCur(), 1);
    QCOMPARE(bar->MenuItemCur(), 1);
    QCOMPARE(bar->menus().Item(2)->MenuItemItem(10)->Button, markedIcon(99));
    QCOMPARE(bar->cache().pixel(10, 68 + 32 * 10 + 10), markedIcon(99).pixel(10, 10));
}

// A MenuItemClick handler may write the menu number through its reference, and the written 2
// becomes what MenuCur() reports. The collection's MenuCur field, the menu caption and the
// notifications are left untouched.
void TestObjectModel::clickHandlerWritesMenuCurField() {
    auto bar = shownBar({113, 300}, {2, 2});
    QSignalSpy notified(bar.get(), &KX_ruravav::PropertyChanged);
    connect(bar.get(), &KX_ruravav::MenuItemClick, [](int &menuNumber, int &) { menuNumber = 2; });
    const PixelRect hit = bar->menus().Item(1)->MenuItemItem(1)->HitRect;
    QTest::mousePress(bar->surface(), Qt::LeftButton, {}, QPoint(hit.left + 8, hit.top + 8));
    QTest::mouseRelease(bar->surface(), Qt::LeftButton, {}, QPoint(hit.left + 8, hit.top + 8));
    QCOMPARE(bar->MenuCur(), 2);
    QCOMPARE(bar->menus().MenuCur, 1); // none of the property's effects
    QCOMPARE(bar->MenuCaption(), QStringLiteral("M1"));
    QCOMPARE(notified.count(), 0);
}

// The handler moved the MenuCur field to menu 2, which has fewer items than menu 1.
void TestObjectModel::itemsAddedAfterHandlerMovedMenuCur() {
    // After the click handler redirects the cursor to menu 2, growing to three items adds them to
    // menu 2. Its first caption I1 is kept, and Item2 and Item3 follow with indexes 2 and 3, while
    // menu 1 keeps its three items.
    auto bar = shownBar({113, 300}, {3, 1});
    connect(bar.get(), &KX_ruravav::MenuItemClick, [](int &menuNumber, int &) { menuNumber = 2; });
    clickItem(*bar, 1);
    bar->setMenuItemsMax(3);
    const VMenu *menu = bar->menus().Item(2);
    QCOMPARE(menu->MenuItemCount(), 3);
    QStringList captions;
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(menu->MenuItemItem(i)->Index, i);
        captions << menu->MenuItemItem(i)->Caption;
    }
    QCOMPARE(captions, (QStringList{"I1", "Item2", "Item3"}));
    QCOMPARE(bar->menus().Item(1)->MenuItemCount(), 3);
}

void TestObjectModel::clickHandlerMayDeleteTheBar_data() {
    QTest::addColumn<bool>("fromValueSignal");
    QTest::newRow("MenuItemClick") << false;
    QTest::newRow("itemClicked") << true;
}

// A host closing its window from the bar: the bar is gone when the handler returns.
void TestObjectModel::clickHandlerMayDeleteTheBar() {
    QFETCH(bool, fromValueSignal);
    QWidget host;
    // The bar is released from the unique_ptr, so the handler's delete is what frees it. As a
    // child of the host, it is taken out of the host when it is deleted.
    auto *bar = shownBar({113, 300}, {2}).release();
    bar->setParent(&host);
    host.show();
    bar->show();
    bar->Refresh();
    QPointer<KX_ruravav> watched(bar);
    if (fromValueSignal)
        connect(bar, &KX_ruravav::itemClicked, &host, [bar] { delete bar; });
    else
        connect(bar, &KX_ruravav::MenuItemClick, &host, [bar] { delete bar; });
    clickItem(*bar, 2);
    // The QPointer reads null only once the bar is destroyed. Reaching this check shows the click
    // returned after the handler had deleted the bar, for both signals.
    QVERIFY(watched.isNull());
}

// The handler overwrites both reference arguments. Even so, itemClicked carries menu 2 and item 3
// as clicked, both to a direct spy and through a queued connection.
void TestObjectModel::valueSignalCarriesTheClickedNumbers() {
    auto bar = shownBar({113, 300}, {1, 3});
    bar->setMenuCur(2);
    // A handler of the reference signal may write its arguments; the values stay as clicked.
    connect(bar.get(), &KX_ruravav::MenuItemClick, [](int &menuNumber, int &item) {
        menuNumber = 1;
        item = 9;
    });
    QSignalSpy spy(bar.get(), &KX_ruravav::itemClicked);
    QList<QPair<int, int>> queued;
    QObject receiver;
    const auto record = [&](int menu, int item) { queued.append({menu, item}); };
    connect(bar.get(), &KX_ruravav::itemClicked, &receiver, record, Qt::QueuedConnection);
    clickItem(*bar, 3);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList{2, 3}));
    // QTRY_COMPARE keeps the event loop running until the queued call has arrived.
    QTRY_COMPARE(queued, (QList<QPair<int, int>>{{2, 3}}));
}

// Passing nullptr to setPictureFetch after a custom hook makes the bar load the local PNG by
// itself again. QTRY_COMPARE keeps the event loop running until the picture has arrived, and the
// icon is compared as RGB32.
void TestObjectModel::emptyPictureFetchRestoresTheDefault() {
    QTemporaryDir dir;
    const QString png = dir.filePath("icon.png");
    QVERIFY(markedIcon(4).save(png));
    KX_ruravav bar;
    bar.InitProperties();
    bar.setPictureFetch([](const QString &, const QString &) { return false; });
    bar.setPictureFetch(nullptr);
    bar.setMenuItemPictureURL(QUrl::fromLocalFile(png).toString());
    QTRY_COMPARE(bar.MenuItemIcon().convertToFormat(QImage::Format_RGB32), markedIcon(4));
}

// The size hint must show every item of every menu, including the widened caption and the empty
// third menu, with no down arrow. One pixel less height makes menu 2, with five items, need its
// down arrow again, so the hint's height is exactly the minimum.
void TestObjectModel::sizeHintShowsEveryItemWhole() {
    auto bar = shownBar({50, 50}, {2, 5, 0, 1}, false);
    bar->setMenuCur(2);
    bar->setMenuItemCur(5);
    bar->setMenuItemCaption("A caption wider than the bar's usual width");
    bar->resize(bar->sizeHint());
    bar->show();
    QVERIFY(bar->width() > 113);
    for (int m = 1; m <= 4; ++m) {
        bar->setMenuCur(m);
        const VMenu *menu = bar->menus().Item(m);
        for (int i = 1; i <= menu->MenuItemCount(); ++i)
            QVERIFY(menu->MenuItemItem(i)->IsPainted);
        // The failure message names the menu whose down arrow is showing.
        QVERIFY2(!bar->menus().Item(m)->downArrow().IsDisplayed, qPrintable(QString::number(m)));
    }
    bar->resize(bar->sizeHint() - QSize(0, 1));
    bar->setMenuCur(2);
    QVERIFY(bar->menus().Item(2)->downArrow().IsDisplayed);
}

QTEST_MAIN(TestObjectModel)
#include "tst_ruravav_objectmodel.moc"
