/*
 * Checks that a KX_ruravav bar keeps its settings through PropertyStore and the storedsetfile text
 * format. Each slot builds a bar and gives it a store: an empty one, one parsed from text, or one
 * read from a resource or a temporary file. It then checks the captions, icons, counts and
 * messages the bar ends with, and often writes the bar back out and compares the result.
 * verifyConsistent holds the rules that every load must keep, however damaged its input, and
 * MessageRecorder collects the messages a load reports. Loading a picture by address is checked
 * three ways: with a stubbed fetch, with a local file, and with a local HTTP server that never
 * stops sending.
 */
#include "barfixture.h"
#include "storedsetfile.h"

#include <QBuffer>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// Writing and reading stored sets: defaults, key order, the program's three sets, picture
// addresses, bad counts and mangled files.
using namespace ruravav;

// Qt Test runs each private slot as one test, and a slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class TestStoredSet : public QObject {
    Q_OBJECT

private slots:
    void emptyStoreLoadsDefaultMenu();
    void programSetsLoadAndSaveBackIdentical_data();
    void programSetsLoadAndSaveBackIdentical();
    void defaultsAreNotStored();
    void startupMenuWinsOverStoredMenuCur();
    void hostWithoutParentStoresAddressesAndFetches();
    void fetchByFileAddressAppliesIcon();
    void namesIgnoreCaseAndPicturesEmbed();
    void badStoredCounts_data();
    void badStoredCounts();
    void mangledSetsNeverBreakTheBar();
    void boundsRefuseWithAMessage_data();
    void boundsRefuseWithAMessage();
    void setOutOfBoundsIsRefused_data();
    void setOutOfBoundsIsRefused();
    void downloadStopsAtThePictureLimit();
};

namespace {

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file only
// makes a later comparison fail.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the keys in the order entries() gives them, so comparing these lists checks both which
// keys were written and the order they were written in.
QStringList names(const PropertyStore &store) {
    QStringList out;
    for (const auto &entry : store.entries())
        out << entry.first;
    return out;
}

// Checks the bar's invariants after any load.
void verifyConsistent(KX_ruravav &bar) {
    QVERIFY(bar.MenusMax() >= 0 && bar.MenusMax() <= 6);
    QCOMPARE(bar.menus().Count(), bar.MenusMax());
    // Menus and items are indexed from 1, which the other loops in these tests follow too.
    for (int m = 1; m <= bar.menus().Count(); ++m) {
        const int count = bar.menus().Item(m)->MenuItemCount();
        QVERIFY(count >= 0 && count <= 10);
    }
    // The cache is 68 pixels plus 32 per item over all menus; for example, one menu of one item
    // gives 68 + 32 = 100.
    QCOMPARE(bar.cache().height(), 68 + 32 * bar.menus().TotalMenuItems());
    // Loading() must be false again by the time ReadProperties has returned, whatever the input
    // was.
    QVERIFY(!bar.Loading());
}

} // namespace

// An empty store gives one menu named Menu with one item named Item, the resource's default icon
// and font "0".
void TestStoredSet::emptyStoreLoadsDefaultMenu() {
    KX_ruravav bar;
    bar.ReadProperties(PropertyStore());
    QCOMPARE(bar.MenusMax(), 1);
    QCOMPARE(bar.menus().Item(1)->Caption, QStringLiteral("Menu"));
    QCOMPARE(bar.MenuItemsMax(), 1);
    QCOMPARE(bar.MenuItemCaption(), QStringLiteral("Item"));
    QCOMPARE(bar.MenuItemIcon(), QImage(":/ruravav/images/default-icon.png"));
    QCOMPARE(bar.Font(), QStringLiteral("0"));
    PropertyStore saved;
    bar.WriteProperties(saved);
    // Writing that default bar stores only MenuItemIcon11; its digits are the menu and then the
    // item, here menu 1 and item 1, and no other default value is written.
    QCOMPARE(names(saved), QStringList{"MenuItemIcon11"});
}

void TestStoredSet::programSetsLoadAndSaveBackIdentical_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QStringList>("captions"); // menu caption, then its items; "|" between menus
    QTest::newRow("customers") << "customers"
                               << QStringList{"客户分类", "旅行社客户", "单位客户", "个人客户"};
    QTest::newRow("reference") << "reference"
                               << QStringList{"旅游信息维护", "交通信息维护", "各地信息",
                                              "其他信息"};
    // The maintenance set has two menus, so a "|" separates their caption runs, and the second
    // menu's only item has the same caption as its menu.
    QTest::newRow("maintenance") << "maintenance"
                                 << QStringList{"常用信息库维护", "常用信息维护",
                                                "本单位信息维护", "|",
                                                "部门与人员管理", "部门与人员管理"};
}

// Each shipped set is loaded from its resource and every icon is checked. The bar is then written
// out with its pictures beside it, and the text and every PNG must match the resource byte for
// byte.
void TestStoredSet::programSetsLoadAndSaveBackIdentical() {
    QFETCH(QString, set);
    QFETCH(QStringList, captions);
    const QString resource = ":/ruravav/sets/" + set + ".txt";
    std::unique_ptr<KX_ruravav> bar(KX_ruravav::loadStoredSet(resource));
    QStringList loaded;
    QSet<QImage::Format> formats;
    for (int m = 1; m <= bar->menus().Count(); ++m) {
        const VMenu *menu = bar->menus().Item(m);
        // A "|" goes before every menu but the first, matching how the captions column is laid
        // out.
        loaded << (m > 1 ? QStringList{"|"} : QStringList{}) << menu->Caption;
        for (int i = 1; i <= menu->MenuItemCount(); ++i) {
            const QImage &icon = menu->MenuItemItem(i)->Button;
            QCOMPARE(icon.size(), QSize(32, 32));
            QVERIFY(icon.colorCount() > 0 && icon.colorCount() <= 17); // 16 colours + clear
            // An icon equal to MenuItemIcon0 is what an item keeps when its picture is refused, as
            // the tests below show, so each item here must have its own picture.
            QVERIFY(icon != bar->MenuItemIcon0());
            loaded << menu->MenuItemItem(i)->Caption;
        }
    }
    QCOMPARE(loaded, captions);
    QCOMPARE(bar->MenuCur(), 1);
    // The customers resource has no MenusMax line, yet it still loads one menu. Writing does not
    // add the line back, because the saved text must equal the resource.
    if (set == "customers")
        QVERIFY(!contents(resource).contains("MenusMax"));

    QTemporaryDir dir;
    PropertyStore store;
    bar->WriteProperties(store);
    const QString path = dir.filePath(set + ".txt");
    // Pictures::Beside writes each picture as a PNG file next to the text, and those files are
    // compared below with the resource's own.
    QVERIFY(storedsetfile::write(store, path, storedsetfile::Pictures::Beside));
    QCOMPARE(contents(path), contents(resource));
    for (const QString &png : QDir(dir.path()).entryList({"*.png"}))
        QCOMPARE(contents(dir.filePath(png)), contents(":/ruravav/sets/" + png));
    // One PNG per item over all menus; the customers set has one menu of three items, so three
    // files.
    QCOMPARE(QDir(dir.path()).entryList({"*.png"}).size(), bar->menus().TotalMenuItems());
}

void TestStoredSet::defaultsAreNotStored() {
    KX_ruravav bar;
    bar.InitProperties();
    bar.setMenuItemsMax(2);
    bar.setMenuItemCur(2);
    bar.setMenuItemKey("k");
    bar.setStoredEnabled(true);
    bar.setMousePointer(3);
    PropertyStore store;
    bar.WriteProperties(store);
    // The expected list fixes both which keys are written and their order. MenuCaption1 is written
    // because InitProperties names the menu Menu1, while reading an empty store gives Menu. Item 1
    // keeps its caption and key, so only item 2's are written.
    QCOMPARE(names(store),
             (QStringList{"Enabled", "MenuCaption1", "MenuItemsMax1", "MenuItemIcon11",
                          "MenuItemIcon12", "MenuItemCaption12", "MenuItemKey12", "MousePointer"}));
    QCOMPARE(store.read("MenuCaption1", QString()).toString(), QStringLiteral("Menu1"));
    QCOMPARE(store.read("MousePointer", 0).toInt(), 3);
}

// The bar built by shownBar is switched to menu 2 before it is written, yet the copy read back
// opens on menu 1 with that menu's caption and item count.
void TestStoredSet::startupMenuWinsOverStoredMenuCur() {
    auto bar = shownBar({113, 300}, {1, 2}, false);
    bar->setMenuCur(2);
    PropertyStore store;
    bar->WriteProperties(store);
    QCOMPARE(store.read("MenuCur", 1).toInt(), 2);
    KX_ruravav loaded;
    loaded.ReadProperties(store);
    QCOMPARE(loaded.MenuCur(), 1);
    QCOMPARE(loaded.MenuItemsMax(), 1);
    QCOMPARE(loaded.MenuCaption(), QStringLiteral("M1"));
    // The menu collection's own MenuCur field must agree with the bar's MenuCur after the read.
    QCOMPARE(loaded.menus().MenuCur, 1);
}

void TestStoredSet::hostWithoutParentStoresAddressesAndFetches() {
    auto bar = shownBar({113, 300}, {2, 1}, false);
    bar->setHostHasParent(false);
    // With no parent host, pictures are stored as addresses, not as MenuItemIcon entries.
    bar->InitProperties(); // the host is asked again at every initialise or load
    bar->setMenusMax(2);
    bar->setMenuItemsMax(2);
    bar->setMenuItemCur(2);
    bar->setPictureFetch([](const QString &, const QString &) { return false; });
    bar->setMenuItemPictureURL("pictures/b.png");
    PropertyStore store;
    bar->WriteProperties(store);
    // No MenuItemIcon key may appear for any item; only the address set on item 12 is kept.
    QVERIFY(!names(store).join(' ').contains("MenuItemIcon"));
    QCOMPARE(store.read("MenuItemPictureURL12", QString()).toString(),
             QStringLiteral("pictures/b.png"));

    KX_ruravav loaded;
    loaded.setHostHasParent(false);
    QStringList fetches;
    loaded.setPictureFetch([&](const QString &name, const QString &address) {
        fetches << name + "=" + address;
        return true;
    });
    loaded.ReadProperties(store);
    // There are three items in all, two in menu 1 and one in menu 2. Each is fetched once by its
    // menu and item digits, and items without an address are fetched with an empty one.
    QCOMPARE(fetches, (QStringList{"11=", "12=pictures/b.png", "21="}));
}

// There are three addresses: a file URL to a real icon, a plain path to a missing file, and a file
// URL to a valid PNG padded with 300 KB. Only the first is applied.
void TestStoredSet::fetchByFileAddressAppliesIcon() {
    QTemporaryDir dir;
    const QString png = dir.filePath("icon.png");
    QVERIFY(markedIcon(7).save(png));
    PropertyStore store;
    store.set("MenuItemPictureURL11", QUrl::fromLocalFile(png).toString());
    store.set("MenuItemPictureURL12", dir.filePath("missing.png"));
    // A valid picture followed by more bytes than an icon may take.
    QFile big(dir.filePath("big.png"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(contents(png) + QByteArray(300 * 1024, '\0'));
    big.close();
    store.set("MenuItemPictureURL13", QUrl::fromLocalFile(big.fileName()).toString());
    // MenuItemsMax1 is 3, so each of the three addresses belongs to an item that exists.
    store.set("MenuItemsMax1", 3);
    KX_ruravav bar;
    bar.setHostHasParent(false);
    bar.ReadProperties(store);
    const MenuItem *first = bar.menus().Item(1)->MenuItemItem(1);
    // The picture can arrive after ReadProperties has returned, so QTRY_COMPARE polls, converting
    // the item's picture to RGB32 each time before comparing.
    QTRY_COMPARE(first->Button.convertToFormat(QImage::Format_RGB32), markedIcon(7));
    QCOMPARE(bar.menus().Item(1)->MenuItemItem(2)->Button, bar.MenuItemIcon0());
    QCOMPARE(bar.menus().Item(1)->MenuItemItem(3)->Button, bar.MenuItemIcon0());
}

void TestStoredSet::namesIgnoreCaseAndPicturesEmbed() {
    QTemporaryDir dir;
    // The keys are in mixed case, and the quoted values use the escapes \" and \n, which must come
    // out as a quote mark and a line break.
    const QByteArray text = "menusmax int32 2\nmenucaption2 text \"旅游 \\\"二\\\"\"\n"
                            "MENUITEMCAPTION21 text \"a\\nb\"\nmenustartup int32 2\n";
    KX_ruravav bar;
    bar.ReadProperties(storedsetfile::parse(text, QDir(dir.path())));
    // menustartup 2 makes menu 2 current after loading, so MenuCaption and MenuItemCaption below
    // read menu 2 and its first item.
    QCOMPARE(bar.MenuCur(), 2);
    QCOMPARE(bar.MenuCaption(), QStringLiteral("旅游 \"二\""));
    QCOMPARE(bar.MenuItemCaption(), QStringLiteral("a\nb"));

    bar.setMenuItemIcon(markedIcon(3));
    PropertyStore store;
    bar.WriteProperties(store);
    const QString path = dir.filePath("embedded.txt");
    // Embedded mode writes pictures inside the text, so no PNG may appear beside it.
    QVERIFY(storedsetfile::write(store, path, storedsetfile::Pictures::Embedded));
    QCOMPARE(QDir(dir.path()).entryList({"*.png"}), QStringList());
    const PropertyStore back = storedsetfile::read(path);
    QCOMPARE(names(back), names(store));
    // The entries are compared pair by pair at the same index, which needs read to return them in
    // the written order. Pictures are compared after converting both to RGB32.
    for (int i = 0; i < store.entries().size(); ++i) {
        const QVariant &written = store.entries()[i].second;
        const QVariant &read = back.entries()[i].second;
        if (written.typeId() == QMetaType::QImage)
            QCOMPARE(read.value<QImage>().convertToFormat(QImage::Format_RGB32),
                     written.value<QImage>().convertToFormat(QImage::Format_RGB32));
        else
            QCOMPARE(read, written);
    }
}

// Each row gives the stored text, the exact messages it must report, and the number of menus and
// total items that result.
void TestStoredSet::badStoredCounts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("menus");
    QTest::addColumn<int>("items");
    // A MenusMax of 9 is refused with a message and leaves no menus at all.
    QTest::newRow("too many menus") << QByteArray("MenusMax int32 9\n")
                                    << QStringList{"MenusMax must be between 0 and 6"} << 0 << 0;
    // An item count of 12 is refused with a message, and menu 1 still ends with a single item.
    QTest::newRow("too many items")
        << QByteArray("MenuItemsMax1 int32 12\n")
        << QStringList{"MenuItemsMax must be between 0 and 10"} << 1 << 1;
    // An item count of 0 for the last menu is accepted without a message: menu 1 keeps its single
    // default item and menu 2 has none, so there are 2 menus and 1 item.
    QTest::newRow("last menu without items is no error")
        << QByteArray("MenusMax int32 2\nMenuItemsMax2 int32 0\n") << QStringList{} << 2 << 1;
}

void TestStoredSet::badStoredCounts() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, messages);
    QFETCH(int, menus);
    QFETCH(int, items);
    // Messages reported while the bar reads are collected in recorder.texts, which must equal the
    // row's list exactly.
    MessageRecorder recorder;
    KX_ruravav bar;
    bar.ReadProperties(storedsetfile::parse(text, QDir()));
    QCOMPARE(recorder.texts, messages);
    QCOMPARE(bar.menus().Count(), menus);
    QCOMPARE(bar.menus().TotalMenuItems(), items);
}

// Random damage to the customer set plus hand-picked hostile lines; every result must load,
// paint and take mouse input without breaking the bar.
void TestStoredSet::mangledSetsNeverBreakTheBar() {
    const QByteArray original = contents(":/ruravav/sets/customers.txt");
    // Each line pushes a value past a bound, gives a value of the wrong type, names a picture that
    // cannot be read, leaves a quote open, uses an unknown escape, or is not text at all.
    const QList<QByteArray> hostile{"MenuStartup int32 2147483647",
                                    "MenuCur int32 -2147483648",
                                    "MenusMax int32 6",
                                    "MenuItemsMax1 int32 10",
                                    "MenuItemsMax1 int32 -1",
                                    "MenuStartup int32 0",
                                    "MenuItemIcon11 png ***",
                                    "MenuItemIcon12 picture \"../nowhere.png\"",
                                    "MenuCaption1 text \"open",
                                    "MousePointer int16 99999",
                                    "MenusMax text \"3\"",
                                    "MenusMax int32 99999999999",
                                    "\xff\xfe\x00 garbage",
                                    "MenuCaption1 text \"\\q\""};
    MessageRecorder recorder;
    // A fixed seed makes every run apply the same 150 rounds of damage, so a failure can be
    // repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 150; ++round) {
        QByteArray text = original;
        // Each round applies one to four damages and stops early once the text is empty, since
        // bounded needs a size above zero.
        for (int damage = random.bounded(1, 5); damage > 0 && !text.isEmpty(); --damage) {
            const int at = random.bounded(int(text.size()));
            // The four damages are: overwrite a byte, cut 1 to 39 bytes, insert a hostile line on
            // a line of its own, or cut everything from that point on.
            switch (random.bounded(4)) {
            case 0:
                text[at] = char(random.bounded(256));
                break;
            case 1:
                text.remove(at, random.bounded(1, 40));
                break;
            case 2:
                text.insert(at, "\n" + hostile[random.bounded(int(hostile.size()))] + "\n");
                break;
            default:
                text.truncate(at);
            }
        }
        KX_ruravav bar;
        bar.resize(113, 250);
        // Pictures named by the damaged text are looked up in the resource folder of the shipped
        // sets.
        bar.ReadProperties(storedsetfile::parse(text, QDir(":/ruravav/sets")));
        verifyConsistent(bar);
        bar.show();
        bar.Refresh();
        // The clicks fall near the top and near the bottom of the 113 x 250 bar. Both, and the
        // write after them, must finish without upsetting the bar.
        QTest::mouseClick(bar.surface(), Qt::LeftButton, {}, QPoint(56, 40));
        QTest::mouseClick(bar.surface(), Qt::LeftButton, {}, QPoint(100, 230));
        PropertyStore saved;
        bar.WriteProperties(saved);
    }
}

// The set lives in set/, beside icon.png, a picture of 3000 x 3000 pixels (bomb.png), a
// picture with 300 KB of trailing bytes (big.png) and a named pipe (pipe.png); outside/ holds
// another icon.png. Each row adds its line before a caption line that must still be read.
void TestStoredSet::boundsRefuseWithAMessage_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("picture of too many pixels") << QByteArray("MenuItemIcon11 picture \"bomb.png\"")
                                                << "第 1 行：图片大于 256 × 256 像素，未读取";
    QTest::newRow("picture file of too many bytes")
        << QByteArray("MenuItemIcon11 picture \"big.png\"") << "第 1 行：图片超过 256 KB，未读取";
    QTest::newRow("embedded picture of too many bytes")
        << QByteArray("MenuItemIcon11 png BIG") << "第 1 行：图片超过 256 KB，未读取";
    // The digits of MenuItemIcon71 name menu 7, beyond the six menus verifyConsistent allows.
    QTest::newRow("picture under a key the bar never reads")
        << QByteArray("MenuItemIcon71 picture \"icon.png\"")
        << "第 1 行：MenuItemIcon71 不是列表栏读取的图片，未读取";
    QTest::newRow("picture path leaving the folder")
        << QByteArray("MenuItemIcon11 picture \"../outside/icon.png\"")
        << "第 1 行：图片 ../outside/icon.png 不在存储集所在的文件夹里，未读取";
    QTest::newRow("absolute picture path")
        << QByteArray("MenuItemIcon11 picture \"OUTSIDE/icon.png\"")
        << "第 1 行：图片 OUTSIDE/icon.png 不在存储集所在的文件夹里，未读取";
    QTest::newRow("picture that is a named pipe")
        << QByteArray("MenuItemIcon11 picture \"pipe.png\"")
        << "第 1 行：图片 pipe.png 不是普通文件，未读取";
    // The 40000 lines pass the 2000-line limit, so the caption line that follows them is never
    // read, and the test skips its caption check for this row.
    QTest::newRow("too many lines") << QByteArray("MenuItemKey11 text \"k\"\n").repeated(40000)
                                    << "第 2001 行起未读取：列表栏存储集最多 2000 行";
}

// Builds the folders, pictures and pipe described above, then writes the row's line followed by a
// caption line and loads the set. It expects exactly one message containing the row's text, item
// 11 left on MenuItemIcon0, and the caption read after the refused line.
void TestStoredSet::boundsRefuseWithAMessage() {
    QFETCH(QByteArray, line);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("set") && QDir(dir.path()).mkpath("outside"));
    const QString set = dir.filePath("set/");
    const QString outside = dir.filePath("outside");
    QVERIFY(markedIcon(1).save(set + "icon.png") && markedIcon(2).save(outside + "/icon.png"));
    // An all-zero 3000 x 3000 mono picture stays small on disk, so only the pixel bound can refuse
    // it.
    QImage bomb(3000, 3000, QImage::Format_Mono);
    bomb.fill(0);
    QVERIFY(bomb.save(set + "bomb.png"));
    QFile big(set + "big.png");
    QVERIFY(big.open(QIODevice::WriteOnly));
    const QByteArray bigBytes = contents(set + "icon.png") + QByteArray(300 * 1024, '\0');
    big.write(bigBytes);
    big.close();
    // mkfifo is a POSIX call, so this test needs a system with named pipes.
    QCOMPARE(mkfifo(QFile::encodeName(set + "pipe.png").constData(), 0600), 0);

    // The placeholders become the absolute path of outside/ and the base64 of the padded picture,
    // so the embedded row carries well over 256 KB.
    line.replace("OUTSIDE", outside.toUtf8()).replace("BIG", bigBytes.toBase64());
    message.replace("OUTSIDE", outside);
    QFile file(set + "bar.txt");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(line + "\nMenuCaption1 text \"after\"\n");
    file.close();

    MessageRecorder recorder;
    std::unique_ptr<KX_ruravav> bar(KX_ruravav::loadStoredSet(file.fileName()));
    QCOMPARE(recorder.texts.size(), 1);
    QVERIFY2(recorder.texts[0].contains(message), qPrintable(recorder.texts[0]));
    QCOMPARE(bar->menus().Item(1)->MenuItemItem(1)->Button, bar->MenuItemIcon0());
    if (!line.startsWith("MenuItemKey"))
        QCOMPARE(bar->menus().Item(1)->Caption, QStringLiteral("after"));
}

// The set file itself is either a named pipe or a plain file larger than MaxSetBytes.
void TestStoredSet::setOutOfBoundsIsRefused_data() {
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << true << "不是普通文件";
    QTest::newRow("too large") << false << "超过 16 MB";
}

void TestStoredSet::setOutOfBoundsIsRefused() {
    QFETCH(bool, pipe);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("bar.txt");
    if (pipe) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray line = "MenuCaption1 text \"big\"\n";
        // Lines of 24 bytes, written floor(MaxSetBytes / 24) + 1 times, always pass MaxSetBytes,
        // by at most one line.
        file.write(line.repeated(int(storedsetfile::MaxSetBytes / line.size()) + 1));
    }
    MessageRecorder recorder;
    std::unique_ptr<KX_ruravav> bar(KX_ruravav::loadStoredSet(path));
    // The whole file is refused with a single message that names the path and the reason twice
    // over, and the bar keeps the default caption Menu.
    QCOMPARE(
        recorder.texts,
        QStringList{QStringLiteral("列表栏存储集 %1 有未读取的内容：\n列表栏存储集 %1 %2，未读取")
                        .arg(path, reason)});
    QCOMPARE(bar->MenuCaption(), QStringLiteral("Menu"));
}

// The server answers with a picture that never ends; the bar must drop it on its own.
void TestStoredSet::downloadStopsAtThePictureLimit() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // After reading each request, the server sends a 200 header with no Content-Length and then 1
    // MB of filler, so the reply declares no end and runs well past 256 KB.
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n\r\n");
            socket->write(QByteArray(1024 * 1024, 'x'));
        });
    });
    KX_ruravav bar;
    bar.setHostHasParent(false);
    bar.InitProperties();
    bar.setMenuItemPictureURL(
        QStringLiteral("http://127.0.0.1:%1/icon.png").arg(server.serverPort()));
    // A QNetworkReply child exists while the download runs; it going away shows that the bar
    // dropped the download.
    QVERIFY(!bar.findChildren<QNetworkReply *>().isEmpty());
    QTRY_VERIFY(bar.findChildren<QNetworkReply *>().isEmpty());
    // The abandoned download leaves the icon on MenuItemIcon0.
    QCOMPARE(bar.MenuItemIcon(), bar.MenuItemIcon0());
}

QTEST_MAIN(TestStoredSet)
#include "tst_ruravav_storedset.moc"
