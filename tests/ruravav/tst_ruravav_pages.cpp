/*
 * Tests the three property pages and the about dialog as widgets. It checks their object names,
 * titles and geometry in twips, converted at 15 twips per pixel, and the order in which applying a
 * page writes properties to a bar. It also checks the item page's picture chooser and that no
 * caption is clipped or overlapped. Each page is bound to a bar with setControl, edited by typing
 * into its named line edits and written back with applyChanges. The tests then read the bar's
 * properties and the order of its PropertyChanged notifications.
 */
#include "barfixture.h"
#include "dlgabout.h"
#include "propertypages.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The three property pages and the about box.
using namespace ruravav;

class TestPages : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void applyOrder_data();
    void applyOrder();
    void newImage();
    void aboutBoxIsModeless();
    void textsAreNotCutOff_data();
    void textsAreNotCutOff();
};

namespace {

// Any name other than "Menu" or "MenuProperties" yields the item page, so data rows must spell
// those two names exactly.
std::unique_ptr<PropertyPage> makePage(const QString &name) {
    if (name == "Menu")
        return std::make_unique<MenuPage>();
    if (name == "MenuProperties")
        return std::make_unique<MenuPropertiesPage>();
    return std::make_unique<ItemPropertiesPage>();
}

// Finds a line edit by object name and yields null when the page has no such child, which layout
// reports through QVERIFY2 with the missing name.
QLineEdit *box(QWidget &page, const QString &name) {
    return page.findChild<QLineEdit *>(name);
}

} // namespace

// Positions are given in twips and divided by 15 in the test. A box at 360 twips lands on pixel
// row 24, and a width of 3930 twips gives 262 pixels.
void TestPages::layout_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("rows"); // "label|box|label y|box y|box width" in twips
    QTest::newRow("Menu") << "Menu"
                          << "Menues"
                          << QStringList{"Current Menu:|txtMenuCur|120|360|3930",
                                         "Max. Menues in Ruravav:|txtMenusMax|840|1080|3930",
                                         "Menu showed on startup:|txtMenuStartup|1620|1920|3930"};
    QTest::newRow("MenuProperties")
        << "MenuProperties"
        << "MenuObjects"
        << QStringList{"Current Menu Caption:|txtMenuCaption|120|360|4215",
                       "Current Menu Items Max.:|txtMenuItemsMax|960|1200|4170",
                       "Current Menu Item:|txtMenuItemCur|1800|2040|4170"};
    QTest::newRow("ItemProperties")
        << "ItemProperties"
        << "MenuItemObjects"
        << QStringList{"Current Item Caption:|txtMenuItemCaption|120|360|4215",
                       "Current Item Key:|txtMenuItemKey|840|1080|4215",
                       "Current Item Tag:|txtMenuItemTag|1560|1800|4215"};
}

// Every page measures 5925 by 3495 twips, which is 395 by 233 pixels. Each box sits at x 104 with
// height 22, and its caption is found as the label whose buddy is that box.
void TestPages::layout() {
    QFETCH(QString, page);
    QFETCH(QString, caption);
    QFETCH(QStringList, rows);
    const auto widget = makePage(page);
    QCOMPARE(widget->objectName(), page);
    QCOMPARE(widget->windowTitle(), caption);
    QCOMPARE(widget->size(), QSize(5925 / 15, 3495 / 15));
    for (const QString &row : rows) {
        const QStringList f = row.split('|');
        QLineEdit *edit = box(*widget, f[1]);
        QVERIFY2(edit, qPrintable(f[1]));
        QCOMPARE(edit->geometry(), QRect(104, f[3].toInt() / 15, f[4].toInt() / 15, 22));
        const auto labels = widget->findChildren<QLabel *>();
        const auto label = std::find_if(labels.begin(), labels.end(),
                                        [&](QLabel *l) { return l->buddy() == edit; });
        QVERIFY(label != labels.end());
        QCOMPARE((*label)->text(), f[0]);
        QCOMPARE((*label)->y(), f[2].toInt() / 15);
    }
}

void TestPages::applyOrder_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("entries"); // box=text
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("outcome"); // MenusMax,MenuCur,MenuStartup,MenuItemsMax,MenuItemCur
    // MenuCur 3 is only in range once MenusMax is 3, so the page must write MenusMax before
    // MenuCur.
    QTest::newRow("Menu: more menus, then pick the last")
        << "Menu" << QStringList{"txtMenusMax=3", "txtMenuCur=3", "txtMenuStartup=2"}
        << QStringList{"MenuStartup", "MenusMax", "MenuCur"} << "3,3,2,1,1";
    // A box holding text that is not a number writes nothing, so MenusMax stays 1 and sends no
    // notification.
    QTest::newRow("Menu: a text that is not a number is not taken")
        << "Menu" << QStringList{"txtMenusMax=three", "txtMenuCur=1"}
        << QStringList{"MenuStartup", "MenuCur"} << "1,1,1,1,1";
    // MenuItemsMax comes before MenuItemCur, so item 4 is in range by the time the cursor is
    // written.
    QTest::newRow("MenuProperties: more items, then pick a new one")
        << "MenuProperties"
        << QStringList{"txtMenuItemCur=4", "txtMenuItemsMax=4", "txtMenuCaption=Tours"}
        << QStringList{"MenuItemsMax", "MenuItemCur", "MenuCaption"} << "1,1,1,4,4";
    // The item page also writes its icon, between caption and key, even when no new picture was
    // chosen.
    QTest::newRow("ItemProperties")
        << "ItemProperties"
        << QStringList{"txtMenuItemCaption=Hotels", "txtMenuItemKey=k", "txtMenuItemTag=t"}
        << QStringList{"MenuItemCaption", "MenuItemIcon", "MenuItemKey", "MenuItemTag"}
        << "1,1,1,1,1";
}

// Each box's text is selected and replaced by typing, which must mark the page changed and emit
// changed. During applying, only names from the expected order are recorded, plus MenusMax. A row
// that expects MenusMax untouched therefore fails if the page writes it anyway.
void TestPages::applyOrder() {
    QFETCH(QString, page);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, order);
    QFETCH(QString, outcome);
    KX_ruravav bar;
    bar.InitProperties();
    MessageRecorder recorder;
    const auto widget = makePage(page);
    widget->setControl(&bar);
    QSignalSpy changed(widget.get(), &PropertyPage::changed);
    for (const QString &entry : entries) {
        QLineEdit *edit = box(*widget, entry.section('=', 0, 0));
        edit->selectAll();
        QTest::keyClicks(edit, entry.section('=', 1));
    }
    QVERIFY(widget->isChanged());
    QVERIFY(changed.count() > 0);
    QStringList applied;
    connect(&bar, &KX_ruravav::PropertyChanged, [&](const QString &name) {
        if (order.contains(name) || name == "MenusMax")
            applied << name;
    });
    widget->applyChanges();
    // removeDuplicates keeps the first occurrence of each name, so a property notified twice
    // counts at its first position.
    applied.removeDuplicates();
    QCOMPARE(applied, order);
    // Applying in this order must raise no range message and must clear the page's changed state.
    QVERIFY(recorder.texts.isEmpty());
    QVERIFY(!widget->isChanged());
    const QString state = QStringLiteral("%1,%2,%3,%4,%5")
                              .arg(bar.MenusMax())
                              .arg(bar.MenuCur())
                              .arg(bar.MenuStartup())
                              .arg(bar.MenuItemsMax())
                              .arg(bar.MenuItemCur());
    QCOMPARE(state, outcome);
    if (page == "ItemProperties")
        QCOMPARE(bar.MenuItemCaption() + bar.MenuItemKey() + bar.MenuItemTag(),
                 QStringLiteral("Hotelskt"));
    if (page == "MenuProperties")
        QCOMPARE(bar.menus().Item(1)->Caption, QStringLiteral("Tours"));
}

// The picture dialog comes from a static factory, so its title, filter and default suffix can be
// checked without a page or a bar.
void TestPages::newImage() {
    const auto dialog = ItemPropertiesPage::createPictureDialog(nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Open Picture (bmp)"));
    QCOMPARE(dialog->nameFilters(), QStringList{"IconFiles(*.ico)"});
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("bmp"));

    QTemporaryDir dir;
    const QString ico = dir.filePath("tour.ico");
    QVERIFY(markedIcon(5).save(ico, "ICO"));
    KX_ruravav bar;
    bar.InitProperties();
    ItemPropertiesPage page;
    page.setControl(&bar);
    QString chosen = dir.filePath("broken.ico");
    // The runner stands in for running the dialog. It selects whatever path chosen holds when the
    // button is clicked and reports acceptance, so no window opens.
    page.setDialogRunner([&](QFileDialog &d) {
        d.selectFile(chosen);
        return true;
    });
    auto *browse = page.findChild<QPushButton *>("cmdBrowse");
    QCOMPARE(browse->text(), QStringLiteral("New Image..."));
    QTest::mouseClick(browse, Qt::LeftButton);
    // broken.ico was never written, so reading it fails. The page keeps MenuItemIcon0 as its
    // picture yet still counts as changed.
    QCOMPARE(page.picture(), bar.MenuItemIcon0()); // unreadable file: picture kept
    QVERIFY(page.isChanged());
    // The second click picks the saved ICO, and applying writes it to the bar's current item. It
    // is compared as RGB32 so the decoded pixel format does not matter.
    chosen = ico;
    QTest::mouseClick(browse, Qt::LeftButton);
    page.applyChanges();
    QCOMPARE(bar.MenuItemIcon().convertToFormat(QImage::Format_RGB32), markedIcon(5));
}

// AboutRuravav returns an invalid QVariant and shows the dialog as a visible, non-modal child of
// the bar named dlgAbout. Its size is fixed, with minimum equal to maximum, and at least 3240 by
// 2235 twips, which is 216 by 149 pixels. Clicking OK hides it.
void TestPages::aboutBoxIsModeless() {
    KX_ruravav bar;
    QVERIFY(!bar.AboutRuravav().isValid());
    auto *about = bar.findChild<DlgAbout *>("dlgAbout");
    QVERIFY(about && about->isVisible() && !about->isModal());
    QCOMPARE(about->windowTitle(), QStringLiteral("About the KX-Ruravav"));
    QVERIFY(about->width() >= 3240 / 15 && about->height() >= 2235 / 15);
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QCOMPARE(about->findChild<QLabel *>("lblTitle")->text(), QStringLiteral("Lumora Ruravav"));
    QCOMPARE(about->findChild<QLabel *>("lblPowered")->text(),
             QStringLiteral("The KX_Ruravav is powered by Lumora Diveziruru: ") +
                 DlgAbout::WebAddress);
    auto *ok = about->findChild<QPushButton *>("cmdOK");
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!about->isVisible());
}

// One row per page plus the about dialog, each built on its own in the test.
void TestPages::textsAreNotCutOff_data() {
    QTest::addColumn<QString>("window");
    for (const char *window : {"Menu", "MenuProperties", "ItemProperties", "dlgAbout"})
        QTest::newRow(window) << window;
}

// Every caption gets the room its text needs, inside its window, overlapping no other one.
void TestPages::textsAreNotCutOff() {
    QFETCH(QString, window);
    KX_ruravav bar;
    std::unique_ptr<QWidget> widget;
    if (window == "dlgAbout")
        widget = std::make_unique<DlgAbout>();
    else
        widget = makePage(window);
    widget->show();
    QList<QWidget *> captions;
    // Non-empty labels and every push button count as captions. At least three must exist, so the
    // check cannot pass on an empty window.
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        auto *label = qobject_cast<QLabel *>(child);
        if ((label && !label->text().isEmpty()) || qobject_cast<QPushButton *>(child))
            captions << child;
    }
    QVERIFY(captions.size() >= 3);
    for (QWidget *caption : captions) {
        const QString name = caption->property("text").toString();
        const auto *label = qobject_cast<QLabel *>(caption);
        // A word-wrapped label needs the height heightForWidth gives at its current width and may
        // be narrower than its one-line hint. Every other caption must reach its size hint in both
        // height and width.
        const int needed = label && label->wordWrap() ? label->heightForWidth(caption->width())
                                                      : caption->sizeHint().height();
        QVERIFY2(caption->height() >= needed, qPrintable(name));
        if (!(label && label->wordWrap()))
            QVERIFY2(caption->width() >= caption->sizeHint().width(), qPrintable(name));
        // The caption's rectangle is mapped into window coordinates and must lie wholly inside the
        // window.
        const QRect place(caption->mapTo(widget.get(), QPoint(0, 0)), caption->size());
        QVERIFY2(widget->rect().contains(place), qPrintable(name));
        // Only widgets with the same parent are compared, since their geometries share one
        // coordinate system. Widgets nested in or around the caption are skipped.
        for (QWidget *other : widget->findChildren<QWidget *>()) {
            if (other == caption || other->parentWidget() != caption->parentWidget() ||
                other->isAncestorOf(caption) || caption->isAncestorOf(other))
                continue;
            QVERIFY2(!other->geometry().intersects(caption->geometry()),
                     qPrintable(name + " / " + other->objectName()));
        }
    }
}

QTEST_MAIN(TestPages)
#include "tst_ruravav_pages.moc"
