/*
 * Drives the designer window as a user would. Before each test, init writes a two-menu stored set
 * into a fresh temporary directory. openDesigner opens the window on that file and keeps a raw
 * pointer for typeInto and clickButton, and savedSet reads the file back. The cases check three
 * things: edit pages follow the menu chosen on the bar, Save takes edits that were typed but not
 * applied, and closing with changes asks a question. That question is stubbed through
 * setSaveQuestion, and its answer decides what gets saved and whether the window closes.
 */
#include "designerwindow.h"
#include "kx_ruravav.h"
#include "storedsetfile.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace ruravav;

// The designer program as a user drives it: pages, the bar beside them, saving and quitting.
// It reaches the bar through the shared library, as every host does.
class TestDesigner : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pagesFollowTheMenuChosenOnTheBar();
    void saveTakesEditsNotYetApplied();
    void quittingWithChangesAsks_data();
    void quittingWithChangesAsks();

private:
    std::unique_ptr<DesignerWindow> openDesigner();
    void typeInto(const QString &box, const QString &text);
    void clickButton(QDialogButtonBox::StandardButton which);
    PropertyStore savedSet() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // Non-owning. openDesigner sets it, and it is only usable while the window that call returned
    // is alive.
    DesignerWindow *m_window = nullptr;
};

// Two menus: the first with three items, the second with one.
void TestDesigner::init() {
    // init runs before every test function, so each test gets a new directory. Replacing the
    // unique_ptr destroys the previous QTemporaryDir and its file.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath("bar.txt");
    PropertyStore store;
    store.set("MenusMax", 2);
    // Only two keys are written; the checks below expect menu 2 to read back as 1 item captioned
    // "Menu".
    store.set("MenuItemsMax1", 3);
    QVERIFY(storedsetfile::write(store, m_path, storedsetfile::Pictures::Beside));
}

std::unique_ptr<DesignerWindow> TestDesigner::openDesigner() {
    auto window = std::make_unique<DesignerWindow>(m_path);
    m_window = window.get();
    window->show();
    window->bar()->Refresh();
    return window;
}

// The edit's direct parent must be a page of the tab widget, because that page is shown before
// typing. Selecting all first makes the typed text replace the old value.
void TestDesigner::typeInto(const QString &box, const QString &text) {
    auto *edit = m_window->findChild<QLineEdit *>(box);
    auto *tabs = m_window->findChild<QTabWidget *>();
    tabs->setCurrentWidget(edit->parentWidget());
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void TestDesigner::clickButton(QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(m_window->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

PropertyStore TestDesigner::savedSet() const {
    return storedsetfile::read(m_path);
}

void TestDesigner::pagesFollowTheMenuChosenOnTheBar() {
    const auto window = openDesigner();
    KX_ruravav *bar = window->bar();
    // An edit for menu 1, not yet applied, then a click on menu 2's button at the bottom.
    typeInto("txtMenuItemsMax", "2");
    // This point is 9 pixels above the bar's bottom, on menu 2's button; the "2" typed for menu 1
    // has not been applied yet.
    QTest::mouseClick(bar->surface(), Qt::LeftButton, {}, QPoint(20, bar->height() - 9));
    QCOMPARE(bar->MenuCur(), 2);
    // The page now shows menu 2's values, so the pending edit did not carry over to menu 2.
    QCOMPARE(window->findChild<QLineEdit *>("txtMenuItemsMax")->text(), QStringLiteral("1"));
    QCOMPARE(window->findChild<QLineEdit *>("txtMenuCaption")->text(), QStringLiteral("Menu"));

    // After Apply, menu 2 still has 1 item and menu 1 has 2, so the edit typed before the switch
    // reaches menu 1 only.
    clickButton(QDialogButtonBox::Apply);
    QCOMPARE(bar->MenuItemsMax(), 1);
    bar->setMenuCur(1);
    QCOMPARE(bar->MenuItemsMax(), 2);
}

// Save writes the typed caption without a prior Apply, and it leaves the window unmodified.
void TestDesigner::saveTakesEditsNotYetApplied() {
    const auto window = openDesigner();
    typeInto("txtMenuCaption", "Tours");
    clickButton(QDialogButtonBox::Save);
    QCOMPARE(savedSet().read("MenuCaption1", QString()).toString(), QStringLiteral("Tours"));
    QVERIFY(!window->isModified());
}

// Columns: which edit is made, the answer the stubbed question returns, whether it must be asked,
// whether close succeeds, and the caption found in the file. In the first row the Cancel answer is
// never used, because nothing asks.
void TestDesigner::quittingWithChangesAsks_data() {
    QTest::addColumn<QString>("edit"); // "", "applied" or "typed"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("savedCaption");
    QTest::newRow("nothing changed") << "" << int(QMessageBox::Cancel) << false << true << "Menu";
    QTest::newRow("applied, save")
        << "applied" << int(QMessageBox::Save) << true << true << "Tours";
    QTest::newRow("applied, discard")
        << "applied" << int(QMessageBox::Discard) << true << true << "Menu";
    QTest::newRow("applied, cancel")
        << "applied" << int(QMessageBox::Cancel) << true << false << "Menu";
    QTest::newRow("typed only, save")
        << "typed" << int(QMessageBox::Save) << true << true << "Tours";
}

void TestDesigner::quittingWithChangesAsks() {
    QFETCH(QString, edit);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(QString, savedCaption);
    const auto window = openDesigner();
    bool wasAsked = false;
    // Stands in for the message box: it records that it was asked and returns the row's answer,
    // ignoring the parent widget.
    window->setSaveQuestion([&](QWidget *) {
        wasAsked = true;
        return QMessageBox::StandardButton(answer);
    });
    if (!edit.isEmpty())
        typeInto("txtMenuCaption", "Tours");
    if (edit == "applied")
        clickButton(QDialogButtonBox::Apply);
    QCOMPARE(window->close(), closed);
    QCOMPARE(wasAsked, asked);
    // "Menu" is the value read back when the key is missing, so rows that save nothing still
    // compare equal to it.
    QCOMPARE(savedSet().read("MenuCaption1", QStringLiteral("Menu")).toString(), savedCaption);
}

QTEST_MAIN(TestDesigner)
#include "tst_ruravav_designer.moc"
