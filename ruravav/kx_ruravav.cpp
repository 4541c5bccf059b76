/*
 * Implements the list bar control: up to 6 menus of up to 10 items each, held in m_menus and drawn
 * onto the DrawingSurface with the help of an image cache. Most property setters act on the menu
 * and item named by the cursor, m_menuCur and m_menuItemCur. Loading, saving and adding menus or
 * items therefore move the cursor, call the setters and put the cursor back. m_loading keeps those
 * setters from painting, clearing or announcing until a full repaint is requested at the end.
 * Mouse events on the surface arrive through the event filter, go to m_menus.MouseProcess, and an
 * item click raises MenuItemClick, then itemClicked.
 */
#include "kx_ruravav.h"

#include "accessiblebar.h"
#include "dlgabout.h"
#include "messagehook.h"
#include "picturefetcher.h"
#include "storedsetfile.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

using namespace ruravav;

namespace {

const QString DefaultIconPath = ":/ruravav/images/default-icon.png";
constexpr int ButtonHeight = 18;
constexpr int CacheFirstSlotRow = 68;
constexpr int MaxMenus = 6;
constexpr int MaxItemsPerMenu = 10;
// The width the program's workspaces give the bar (1695 twips).
constexpr int HintWidth = 113;

QString numbered(const char *key, int n) {
    // Builds stored-set keys: numbered("MenuCaption", 2) gives "MenuCaption2", and
    // numbered("MenuItemIcon", 2, 10) gives "MenuItemIcon210".
    return QString::fromLatin1(key) + QString::number(n);
}

QString numbered(const char *key, int menu, int item) {
    return numbered(key, menu) + QString::number(item);
}

} // namespace

KX_ruravav::KX_ruravav(QWidget *parent)
    : QWidget(parent), m_picMenu(new DrawingSurface(this)),
      m_imgUp(":/ruravav/images/arrow-up.png"), m_imgDown(":/ruravav/images/arrow-down.png"),
      m_fetcher(new PictureFetcher(this)) {
    setObjectName("KX_ruravav1");
    setFocusPolicy(Qt::TabFocus); // a click on an item leaves the focus where the user works
    installAccessibleFactory();
    // The menus draw onto this surface and take icons from this cache, so both must exist before
    // any menu is added.
    m_menus.Form = m_picMenu;
    m_menus.Cache = &m_picCache;
    m_picMenu->installEventFilter(this);
    connect(m_picMenu, &DrawingSurface::repaintNeeded, this, &KX_ruravav::Refresh);
    connect(m_picMenu, &DrawingSurface::imageReset, this, [this] {
        // A new surface holds no layout to animate from, no arrow to erase, and its width
        // sizes the cache.
        m_menus.PaintedMenu = 0;
        for (int m = 1; m <= m_menus.Count(); ++m) {
            m_menus.Item(m)->upArrow().Reset();
            m_menus.Item(m)->downArrow().Reset();
        }
        resizeCache();
    });
    connect(m_fetcher, &PictureFetcher::fetched, this, &KX_ruravav::AsyncReadComplete);
    defaultPictureFetch();
}

void KX_ruravav::defaultPictureFetch() {
    m_pictureFetch = [this](const QString &name, const QString &address) {
        return m_fetcher->start(name, address);
    };
}

void KX_ruravav::setPictureFetch(PictureFetch fetch) {
    // An empty function brings back the default fetcher, so m_pictureFetch can always be called
    // without a check.
    if (fetch)
        m_pictureFetch = std::move(fetch);
    else
        defaultPictureFetch();
}

KX_ruravav::~KX_ruravav() = default;

KX_ruravav *KX_ruravav::loadStoredSet(const QString &path, QWidget *parent) {
    // The bar is returned even when parts of the file could not be read; the message lists those
    // parts. With no parent, the caller owns it.
    auto *bar = new KX_ruravav(parent);
    QStringList problems;
    bar->ReadProperties(storedsetfile::read(path, &problems));
    if (!problems.isEmpty())
        showRangeMessage(
            QStringLiteral("列表栏存储集 %1 有未读取的内容：\n%2").arg(path, problems.join('\n')));
    return bar;
}

MenuItem *KX_ruravav::currentItem() const {
    const VMenu *menu = currentMenu();
    return menu ? menu->MenuItemItem(m_menuItemCur) : nullptr;
}

QString KX_ruravav::itemText(QString MenuItem::*field) const {
    const MenuItem *item = currentItem();
    // Takes a pointer to a MenuItem field: itemText(&MenuItem::Key) gives the current item's Key,
    // or an empty string when there is no current item.
    return item ? item->*field : QString();
}

void KX_ruravav::setItemText(QString MenuItem::*field, const QString &text, const char *property) {
    if (MenuItem *item = currentItem())
        item->*field = text;
    // The property is announced even when there is no current item to store the text in.
    notify(property);
}

void KX_ruravav::setMenusMax(int count) {
    if (count < 0 || count > MaxMenus) {
        showRangeMessage("MenusMax must be between 0 and 6");
        return;
    }
    const int old = m_menusMax;
    // Each new menu is made current in turn, so setMenuCaption names it through the current-menu
    // path. It gets "Menu" followed by its number, both arrow bitmaps, the cache and one default
    // item.
    if (count > old) {
        const int savedMenu = m_menuCur;
        for (int k = old + 1; k <= count; ++k) {
            m_menuCur = k;
            VMenu *menu = m_menus.Add(QString(), k, m_picMenu);
            setMenuCaption(numbered("Menu", k));
            menu->setUpBitmap(m_imgUp);
            menu->setDownBitmap(m_imgDown);
            menu->ImageCache = &m_picCache;
            menu->AddMenuItem("Item", 1, m_menuItemIcon0);
        }
        m_menuCur = savedMenu;
    }
    // Menus are removed from the highest number down, and the cursor follows when it would point
    // past the new count. For example, going from 4 to 2 with menu 3 current moves the cursor to
    // 2.
    for (int k = old; k >= count + 1; --k) {
        m_menus.Delete(k);
        if (count < m_menuCur)
            setMenuCur(count);
    }
    m_menusMax = count;
    m_menus.NumberOfMenusChanged = true;
    // The item count across all menus changed, and the cache holds one icon slot per item.
    SetupCache();
    repaintBar();
    notify("MenusMax");
}

void KX_ruravav::setMenuCur(int menu) {
    // AsyncReadComplete moves the cursor only for a moment; ignoring moves from the handlers it
    // notifies lets it restore the cursor.
    if (m_asyncBusy)
        return;
    m_menuCur = menu;
    m_menuItemCur = 1;
    m_focusItem = 1;
    // The old menu's marks would frame the wrong pixels; the next repaintBar shows the new ones
    // through showMarks.
    m_picMenu->setMarks(QRect(), QRect()); // until the new menu is painted
    m_menus.MenuCur = menu;
    if (const VMenu *current = currentMenu()) {
        m_menuItemsMax = current->MenuItemCount();
        setMenuCaption(current->Caption);
    }
    // During loading each menu in turn becomes current, and only the final choice is announced.
    if (!m_loading)
        announceCurrentMenu(this);
    notify("MenuCur");
}

void KX_ruravav::setMenuStartup(int menu) {
    m_menuStartup = menu;
    notify("MenuStartup");
}

void KX_ruravav::setMenuCaption(const QString &caption) {
    m_menuCaption = caption;
    if (VMenu *menu = currentMenu())
        menu->Caption = caption;
    repaintBar();
    notify("MenuCaption");
}

void KX_ruravav::setMenuItemsMax(int count) {
    if (count < 0 || count > MaxItemsPerMenu) {
        showRangeMessage("MenuItemsMax must be between 0 and 10");
        return;
    }
    VMenu *menu = currentMenu();
    // The menu's own count: a click handler may have moved the MenuCur field to a menu of
    // another size.
    const int old = menu ? menu->MenuItemCount() : m_menuItemsMax;
    if (count != old) {
        const int savedItem = m_menuItemCur;
        // Each added item becomes current so that setMenuItemCaption names it "Item" followed by
        // its number. Items are removed from the highest down.
        for (int k = old + 1; k <= count; ++k) {
            m_menuItemCur = k;
            if (menu)
                menu->AddMenuItem("Item", k, m_menuItemIcon0);
            setMenuItemCaption(numbered("Item", k));
        }
        for (int k = old; k >= count + 1; --k)
            if (menu)
                menu->DeleteMenuItem(k);
        // The item cursor is clamped to the new count: item 5 with a count of 3 becomes 3.
        m_menuItemCur = count < savedItem ? count : savedItem;
        // Repainting in place does not clear the items area; removed items must not stay.
        if (count < old && !m_loading)
            m_picMenu->clear();
    }
    m_menuItemsMax = count;
    SetupCache();
    repaintBar();
    notify("MenuItemsMax");
}

void KX_ruravav::setMenuItemCur(int item) {
    if (m_asyncBusy)
        return;
    // Only the upper bound is checked here.
    if (item > m_menuItemsMax) {
        showRangeMessage("The current item must be between 0 and MenuItemsMax");
        return;
    }
    m_menuItemCur = item;
    notify("MenuItemCur");
}

QString KX_ruravav::MenuItemCaption() const {
    if (const MenuItem *item = currentItem())
        m_menuItemCaption = item->Caption;
    return m_menuItemCaption;
}

void KX_ruravav::setMenuItemCaption(const QString &caption) {
    if (MenuItem *item = currentItem())
        item->Caption = caption;
    m_menuItemCaption = caption;
    if (!m_loading) {
        // Repainting in place does not clear the items area, so a shorter caption would leave
        // parts of the old one.
        m_picMenu->clear();
        repaintBar();
    }
    notify("MenuItemCaption");
}

QImage KX_ruravav::MenuItemIcon() const {
    const MenuItem *item = currentItem();
    return item ? item->Button : QImage();
}

void KX_ruravav::setMenuItemIcon(const QImage &picture) {
    if (MenuItem *item = currentItem())
        item->Button = picture;
    if (!m_loading) {
        // Icons are copied into the cache's slots, so the cache is rebuilt before painting.
        SetupCache();
        repaintBar();
    }
    notify("MenuItemIcon");
}

QString KX_ruravav::MenuItemPictureURL() const {
    return itemText(&MenuItem::PictureURL);
}

void KX_ruravav::setMenuItemPictureURL(const QString &address) {
    if (MenuItem *item = currentItem())
        item->PictureURL = address;
    // A fetch that cannot be started is simply not made.
    m_pictureFetch(QString::number(m_menuCur) + QString::number(m_menuItemCur), address);
    notify("MenuItemPictureURL");
}

void KX_ruravav::AsyncReadComplete(const QString &requestName, const QImage &picture) {
    m_asyncBusy = true;
    const int savedMenu = m_menuCur;
    const int savedItem = m_menuItemCur;
    // Menus are single digits, so "210" decodes as menu 2 (the first character) and item 10 (the
    // rest).
    m_menuCur = requestName.left(1).toInt();
    m_menuItemCur = requestName.mid(1).toInt();
    setMenuItemIcon(picture);
    m_menuCur = savedMenu;
    m_menuItemCur = savedItem;
    m_asyncBusy = false;
}

QString KX_ruravav::MenuItemKey() const {
    return itemText(&MenuItem::Key);
}

void KX_ruravav::setMenuItemKey(const QString &key) {
    setItemText(&MenuItem::Key, key, "MenuItemKey");
}

QString KX_ruravav::MenuItemTag() const {
    return itemText(&MenuItem::Tag);
}

void KX_ruravav::setMenuItemTag(const QString &tag) {
    setItemText(&MenuItem::Tag, tag, "MenuItemTag");
}

void KX_ruravav::setWhatsThisHelpID(int id) {
    storeStoredOnly(m_whatsThisHelpID, id, "WhatsThisHelpID");
}

void KX_ruravav::setToolTipText(const QString &text) {
    storeStoredOnly(m_toolTipText, text, "ToolTipText");
}

void KX_ruravav::setMousePointer(short pointer) {
    storeStoredOnly(m_mousePointer, pointer, "MousePointer");
}

void KX_ruravav::setStoredEnabled(bool enabled) {
    storeStoredOnly(m_enabled, enabled, "Enabled");
}

void KX_ruravav::setClipControls(bool clip) {
    storeStoredOnly(m_clipControls, clip, "ClipControls");
}

void KX_ruravav::setStoredFont(const QString &font) {
    storeStoredOnly(m_font, font, "Font");
}

void KX_ruravav::setFontColor(const QString &colour) {
    storeStoredOnly(m_fontColor, colour, "FontColor");
}

// Rows 0-17 hold the button face; icon slots follow from row 68, one per item of all menus.
void KX_ruravav::SetupCache() {
    const int width = m_picMenu->width();
    // 68 rows plus 32 for each item in all menus. With menus of 3 and 1 items that is 196 rows,
    // and the second menu's item sits in slot 3, at row 164.
    m_picCache = m_picMenu->createImage(width, CacheFirstSlotRow + 32 * m_menus.TotalMenuItems());
    // A surface of zero width or height gives a null image, as before the first resize.
    if (m_picCache.isNull())
        return;
    const SystemColours colours = m_picMenu->colours();
    m_picCache.fill(colours.buttonShadow);
    // The raised button face, with its middle filled, drawn once into rows 0 to 17.
    drawEdge(m_picCache, {0, 0, width, ButtonHeight}, EdgeRaised, BfRect | BfMiddle, colours);
    QPainter painter(&m_picCache);
    int slot = 0;
    for (int m = 1; m <= m_menus.Count(); ++m) {
        const VMenu *menu = m_menus.Item(m);
        // Slots count on across menus, so a slot's number is the items of the earlier menus plus
        // the item's number minus one. An item without an icon leaves its slot blank.
        for (int i = 1; i <= menu->MenuItemCount(); ++i, ++slot)
            if (const QImage &icon = menu->MenuItemItem(i)->Button; !icon.isNull())
                painter.drawImage(QRect(0, CacheFirstSlotRow + 32 * slot, 32, 32), icon);
    }
}

// The cache follows the surface's width; its icon slots are rebuilt rather than lost.
void KX_ruravav::resizeCache() {
    SetupCache();
}

void KX_ruravav::Refresh() {
    repaintBar();
}

void KX_ruravav::repaintBar() {
    // While hidden nothing is drawn; showEvent flags the surface, so a full paint follows when it
    // is shown.
    if (m_loading || !m_picMenu->isVisible())
        return;
    m_menus.Paint();
    showMarks();
    // Tells the surface this full paint is done, so no further one is asked for.
    m_picMenu->painted();
}

QSize KX_ruravav::sizeHint() const {
    int width = HintWidth;
    int mostItems = 0;
    for (int m = 1; m <= m_menus.Count(); ++m) {
        const VMenu *menu = m_menus.Item(m);
        width = std::max(width, m_picMenu->textWidth(menu->Caption) + 8);
        mostItems = std::max(mostItems, menu->MenuItemCount());
        for (int i = 1; i <= menu->MenuItemCount(); ++i)
            width = std::max(width, m_picMenu->textWidth(menu->MenuItemItem(i)->Caption) + 8);
    }
    // The last caption must end above the lower buttons: icons start 14 pixels below the
    // current button, repeat every 64 pixels, and carry their caption 36 pixels down.
    const int items =
        mostItems == 0 ? 0 : 14 + (mostItems - 1) * 64 + 36 + m_picMenu->textHeight() + 1;
    return {width, m_menus.Count() * ButtonHeight + items};
}

QVariant KX_ruravav::AboutRuravav() {
    auto *about = new DlgAbout(this);
    // The box is modeless and deletes itself when closed, so the call returns at once.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    return QVariant();
}

void KX_ruravav::TakeDefaultIcon() {
    // The built-in icon is taken only when none was read, so a stored default icon is kept.
    if (m_menuItemIcon0.isNull())
        m_menuItemIcon0 = QImage(DefaultIconPath);
}

void KX_ruravav::InitProperties() {
    m_loading = true;
    // This copy decides whether the stored set holds icons or picture addresses when it is read
    // and written.
    m_hostHasParent = m_hostAnswersParent;
    m_menus.PaintedMenu = 0;
    m_menus.ButtonHeight = ButtonHeight;
    m_enabled = false;
    m_toolTipText.clear();
    m_whatsThisHelpID = 0;
    m_menuCaption = "Menu";
    m_menuItemCaption = "Item";
    m_menuItemCur = 1;
    m_menuItemsMax = 1;
    TakeDefaultIcon();
    resizeCache();
    setMenusMax(1);
    setMenuCur(1);
    setMenuStartup(1);
    m_mousePointer = 0;
    m_autoRedraw = false;
    m_clipControls = false;
    SetupCache();
    // Cleared only after all the setters ran; the single full paint is requested for the next show
    // instead.
    m_loading = false;
    m_font = "0";
    m_fontColor = "0";
    m_picMenu->requestRepaint();
}

void KX_ruravav::ReadProperties(const PropertyStore &store) {
    auto readInt = [&store](const QString &key, int fallback) {
        return store.read(key, fallback).toInt();
    };
    auto readText = [&store](const QString &key, const QString &fallback = QString()) {
        return store.read(key, fallback).toString();
    };
    auto readStoredOnly = [&] {
        m_whatsThisHelpID = readInt("WhatsThisHelpID", 0);
        m_toolTipText = readText("ToolTipText");
        m_mousePointer = store.read("MousePointer", QVariant::fromValue(short(0))).value<short>();
        m_enabled = store.read("Enabled", false).toBool();
        m_autoRedraw = store.read("AutoRedraw", false).toBool();
        m_clipControls = store.read("ClipControls", false).toBool();
    };

    m_loading = true;
    m_hostHasParent = m_hostAnswersParent;
    m_menus.PaintedMenu = 0;
    readStoredOnly();
    m_menuItemCur = 1;
    m_menuItemsMax = 1;
    m_menuItemIcon0 = store.read("MenuItemIcon0", QImage()).value<QImage>();
    TakeDefaultIcon();
    m_menus.ButtonHeight = ButtonHeight;
    resizeCache();

    // An out-of-range stored count shows a message and keeps the current one. The loop follows
    // m_menusMax, the count actually set.
    setMenusMax(readInt("MenusMax", 1));
    for (int n = 1; n <= m_menusMax; ++n) {
        setMenuCur(n);
        // setMenuCur took the caption from the menu itself; the stored caption, or "Menu",
        // replaces it.
        m_menuCaption = readText(numbered("MenuCaption", n), "Menu");
        setMenuCaption(m_menuCaption);
        setMenuItemsMax(readInt(numbered("MenuItemsMax", n), 1));
        const int savedItem = m_menuItemCur;
        // Counted from the menu after setMenuItemsMax, so a rejected stored count still reads the
        // menu's real items.
        const int count = m_menus.Item(n) ? m_menus.Item(n)->MenuItemCount() : 0;
        for (int m = 1; m <= count; ++m) {
            m_menuItemCur = m;
            // A missing icon key falls back to the default icon; without a parent host each item's
            // picture is fetched from its stored address instead.
            if (m_hostHasParent)
                setMenuItemIcon(
                    store.read(numbered("MenuItemIcon", n, m), m_menuItemIcon0).value<QImage>());
            else
                setMenuItemPictureURL(readText(numbered("MenuItemPictureURL", n, m)));
            setMenuItemCaption(readText(numbered("MenuItemCaption", n, m), "Item"));
            setMenuItemKey(readText(numbered("MenuItemKey", n, m)));
            setMenuItemTag(readText(numbered("MenuItemTag", n, m)));
        }
        m_menuItemCur = savedItem;
    }
    m_menuCur = readInt("MenuCur", 1);
    // The cursor is set directly: the last menu read may have no items, and the startup
    // menu set next resets it anyway.
    m_menuItemCur = 1;
    setMenuStartup(readInt("MenuStartup", 1));
    // The bar always opens on the startup menu, whatever MenuCur was stored.
    setMenuCur(m_menuStartup);
    readStoredOnly();
    SetupCache();
    m_loading = false;
    m_font = readText("Font", "0");
    m_fontColor = readText("FontColor", "0");
    m_picMenu->requestRepaint();
}

void KX_ruravav::WriteProperties(PropertyStore &store) {
    store.write("Enabled", m_enabled, false);
    store.write("ToolTipText", m_toolTipText, QString());
    store.write("WhatsThisHelpID", m_whatsThisHelpID, 0);
    store.write("MenusMax", m_menusMax, 1);
    store.write("MenuCur", m_menuCur, 1);
    store.write("MenuStartup", m_menuStartup, 1);
    // The cursor is moved to each menu and item while writing and restored afterwards, so the
    // stored MenuCur comes before the loop changes it.
    const int savedMenu = m_menuCur;
    for (int n = 1; n <= m_menusMax; ++n) {
        m_menuCur = n;
        const VMenu *menu = m_menus.Item(n);
        if (!menu)
            continue;
        store.write(numbered("MenuCaption", n), menu->Caption, QStringLiteral("Menu"));
        // The menu's own item count is written, not m_menuItemsMax, which describes only the
        // current menu.
        store.write(numbered("MenuItemsMax", n), menu->MenuItemCount(), 1);
        const int savedItem = m_menuItemCur;
        for (int m = 1; m <= menu->MenuItemCount(); ++m) {
            m_menuItemCur = m;
            const MenuItem *item = menu->MenuItemItem(m);
            if (m_hostHasParent)
                store.write(numbered("MenuItemIcon", n, m), item->Button, QImage());
            else
                store.write(numbered("MenuItemPictureURL", n, m), item->PictureURL, QString());
            store.write(numbered("MenuItemCaption", n, m), item->Caption, QStringLiteral("Item"));
            store.write(numbered("MenuItemKey", n, m), item->Key, QString());
            store.write(numbered("MenuItemTag", n, m), item->Tag, QString());
        }
        m_menuItemCur = savedItem;
    }
    m_menuCur = savedMenu;
    store.write("MousePointer", QVariant::fromValue(m_mousePointer), QVariant::fromValue(short(0)));
    store.write("AutoRedraw", m_autoRedraw, false);
    store.write("ClipControls", m_clipControls, false);
    store.write("Font", m_font, QStringLiteral("0"));
    store.write("FontColor", m_fontColor, QStringLiteral("0"));
}

void KX_ruravav::resizeEvent(QResizeEvent *) {
    // The surface always fills the bar; its own resize rebuilds its image and, through imageReset,
    // the cache.
    m_picMenu->setGeometry(rect());
}

bool KX_ruravav::eventFilter(QObject *watched, QEvent *event) {
    const auto type = event->type();
    // No item stays raised once the pointer leaves.
    if (watched == m_picMenu && type == QEvent::Leave) // no item stays raised without the pointer
        mouseMove(QPoint(0, 0));
    const bool isMouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                         type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    if (watched != m_picMenu || !isMouse)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint point = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress)
        mouseDown(mouse->button(), point);
    else if (type == QEvent::MouseMove)
        mouseMove(point);
    else if (type == QEvent::MouseButtonRelease)
        mouseUp(mouse->button(), point);
    else // the double click stands in for the second press of the pair
        mouseDown(mouse->button(), point);
    // Mouse events on the surface are consumed here, so the surface never sees them itself.
    return true;
}

void KX_ruravav::mouseDown(Qt::MouseButton button, QPoint point) {
    if (button != Qt::LeftButton)
        return;
    int hitType = 0;
    const int result = m_menus.MouseProcess(MousePressed, point.x(), point.y(), hitType);
    showMarks();
    m_picMenu->update();
    // A hit type of 1 is a menu button, and the result is that menu's number.
    if (hitType == 1 && result > 0)
        setMenuCur(result);
}

void KX_ruravav::mouseMove(QPoint point) {
    int hitType = 0;
    m_menus.MouseProcess(MouseMoved, point.x(), point.y(), hitType);
    showMarks();
    m_picMenu->update();
}

void KX_ruravav::mouseUp(Qt::MouseButton button, QPoint point) {
    if (button != Qt::LeftButton)
        return;
    int hitType = 0;
    int item = m_menus.MouseProcess(MouseReleased, point.x(), point.y(), hitType);
    showMarks();
    m_picMenu->update();
    // A hit type of 2 is an item, and the result is its number.
    if (hitType != 2 || item <= 0)
        return;
    mouseMove(point);
    if (raiseItemClick(item))
        mouseMove(QPoint(0, 0));
}

void KX_ruravav::clickItem(int item) {
    const VMenu *menu = currentMenu();
    // The click is raised with the item's own Index, not the number passed in.
    if (const MenuItem *clicked = menu ? menu->MenuItemItem(item) : nullptr)
        raiseItemClick(clicked->Index);
}

// False when a handler deleted the bar.
bool KX_ruravav::raiseItemClick(int item) {
    const int menu = m_menuCur;
    m_activeMenu = menu;
    m_activeItem = item;
    m_focusItem = item;
    showMarks();
    // A handler that changes this copy cannot change the item passed to itemClicked.
    int reported = item; // handlers receive it by reference, as a temporary
    // A host may close its window, and with it the bar, from either handler.
    const QPointer<KX_ruravav> alive(this);
    emit MenuItemClick(m_menuCur, reported);
    if (!alive)
        return false;
    // Uses the menu saved before the first signal, so a handler that moved the cursor cannot
    // change which menu itemClicked reports.
    emit itemClicked(menu, item);
    return !alive.isNull();
}
