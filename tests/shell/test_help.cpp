// The guide inside the program: F1 in a window opens it at that window's section, and it names
// the folder the program really keeps its data in.
#include "currentuser.h"
#include "helpwindow.h"
#include "leftoverwindows.h"
#include "loginwindow.h"
#include "mainwindow.h"
#include "messagerecorder.h"
#include "programend.h"
#include "tempdatabase.h"
#include "urlcatcher.h"
#include "windowhost.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void f1OpensTheWindowsSection_data();
    void f1OpensTheWindowsSection();
    void f1AtTheLogin();
    void menuOpensTheGuideAtItsBeginning();

private:
    QTextBrowser *guide() const;
    // Whether the heading starting with 'heading' shows in the guide's window.
    void verifyShown(const QString &heading) const;

    std::unique_ptr<TempDatabase> m_db;
    // Installed again in init for each test and removed in cleanup.
    MessageRecorder *m_messages = nullptr;
    MainWindow *m_main = nullptr;
    // Receives every file, http or https address the program tries to open on the desktop; cleanup
    // fails if any arrived.
    UrlCatcher m_desktop;
};

// The help key and the URL handlers are set once, for the whole test case.
void HelpTest::initTestCase() {
    HelpWindow::installKey(); // as the program does at start
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(scheme, &m_desktop, "open");
}

// Each test starts with a fresh database, a message recorder, an end-of-program action that does
// nothing, and the main window shown with the user's rights applied.
void HelpTest::init() {
    m_db = std::make_unique<TempDatabase>();
    m_messages = MessageRecorder::install();
    programend::setAction([] {});
    CurrentUser::set({"admin", "系统管理员"}); // holding every right
    m_main = MainWindow::instance();
    m_main->show();
    m_main->applyRights();
}

// Top-level windows are deleted before the database is reset, and any address sent to the desktop
// fails the test.
void HelpTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    programend::setAction({});
    m_db.reset();
    QVERIFY(m_desktop.urls.isEmpty());
}

// Null when the help window is missing or hidden, so callers can check with QVERIFY whether the
// guide is open.
QTextBrowser *HelpTest::guide() const {
    QWidget *help = windowhost::find(HelpWindow::kName);
    if (!help || !help->isVisible())
        return nullptr;
    return help->findChild<QTextBrowser *>("TextBrowser1");
}

// Finds the first block whose text starts with the heading and subtracts the scroll value from its
// layout top to get its place in the viewport. The whole block must fit within the viewport.
void HelpTest::verifyShown(const QString &heading) const {
    QTextBrowser *browser = guide();
    QVERIFY(browser);
    QTextBlock block = browser->document()->begin();
    while (block.isValid() && !block.text().startsWith(heading))
        block = block.next();
    QVERIFY2(block.isValid(), qPrintable(heading));
    const QRectF place = browser->document()->documentLayout()->blockBoundingRect(block);
    const int top = int(place.top()) - browser->verticalScrollBar()->value();
    QVERIFY2(top >= 0 && top + place.height() <= browser->viewport()->height(),
             qPrintable(QStringLiteral("%1 at %2").arg(heading).arg(top)));
    // At the top of the window unless the guide ends before.
    if (browser->verticalScrollBar()->value() < browser->verticalScrollBar()->maximum())
        QVERIFY2(top < 20, qPrintable(QStringLiteral("%1 at %2").arg(heading).arg(top)));
}

// Each row names the menu action to trigger, the window it opens and the heading that F1 in that
// window must show.
void HelpTest::f1OpensTheWindowsSection_data() {
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("heading");
    QTest::newRow("前台处理") << "qtcl"
                              << "Form4"
                              << "3. 前台处理";
    QTest::newRow("线路管理") << "xlgl"
                              << "Form3"
                              << "4. 线路管理";
    QTest::newRow("团队计调") << "tdjt"
                              << "Form5"
                              << "5. 团队计调";
    QTest::newRow("财务管理") << "cwgl"
                              << "Form7"
                              << "6. 财务管理";
    QTest::newRow("客户关系") << "khgx"
                              << "Form6"
                              << "7. 客户关系";
    QTest::newRow("资料录入") << "ziliao"
                              << "Form8"
                              << "8. 资料录入";
    QTest::newRow("系统维护") << "xitongweihu"
                              << "Form9"
                              << "9. 系统维护";
    QTest::newRow("数据备份") << "databeifen"
                              << "Form67"
                              << "10. 数据库操作";
    // Changing the password leads to the first-use section, not to a section of its own.
    QTest::newRow("修改密码") << "xgmm"
                              << "Form10"
                              << "1. 第一次使用";
    QTest::newRow("计算器") << "jsq"
                            << "Form27"
                            << "12. 计算器";
}

void HelpTest::f1OpensTheWindowsSection() {
    QFETCH(QString, menuItem);
    QFETCH(QString, window);
    QFETCH(QString, heading);
    m_main->findChild<QAction *>(menuItem)->trigger();
    QWidget *opened = windowhost::find(window);
    QVERIFY(opened);
    // Pressed where the user works: the control holding the focus, or the window itself.
    QWidget *focus = opened->focusWidget() ? opened->focusWidget() : opened;
    QTest::keyClick(focus, Qt::Key_F1);
    verifyShown(heading);

    // F1 in the main window itself, with the guide open: the beginning.
    QTest::keyClick(m_main, Qt::Key_F1);
    verifyShown(QStringLiteral("旅行社管理系统 使用说明"));
}

// F1 in the login window's Text2 field opens the first-use section, and the login window stays
// visible beside the guide.
void HelpTest::f1AtTheLogin() {
    LoginWindow *login = LoginWindow::open(false);
    QTest::keyClick(login->findChild<QWidget *>("Text2"), Qt::Key_F1);
    verifyShown(QStringLiteral("1. 第一次使用"));
    QVERIFY(login->isVisible());
}

void HelpTest::menuOpensTheGuideAtItsBeginning() {
    m_main->toolbar()->actions().at(9)->trigger(); // toolbar 10 "帮助"
    QTextBrowser *browser = guide();
    QVERIFY(browser);
    // The guide shows as a window of its own, scrolled to the very top.
    QVERIFY(browser->window()->isWindow());
    QCOMPARE(browser->verticalScrollBar()->value(), 0);
    // Where the data and its backups really are.
    const QString text = browser->toPlainText();
    // The guide must show the database folder's absolute path with native separators and the
    // database file name, and the literal @DATA must not remain.
    QVERIFY2(text.contains(QDir::toNativeSeparators(QDir(m_db->dir()).absolutePath())),
             qPrintable(text.left(300)));
    QVERIFY(text.contains(QStringLiteral("TravelDB.mdb")));
    QVERIFY(!text.contains("@DATA"));
    // Opening the guide must not report any message.
    QVERIFY(m_messages->texts().isEmpty());
}

QTEST_MAIN(HelpTest)
#include "test_help.moc"
