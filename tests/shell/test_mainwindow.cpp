// Workspace switching, the toolbar, the status bar and leaving through the exit window.
#include "backup.h"
#include "currentuser.h"
#include "database.h"
#include "databasefile.h"
#include "frontdesk.h"
#include "groupworkspace.h"
#include "kx_ruravav.h"
#include "leftoverwindows.h"
#include "mainwindow.h"
#include "messagerecorder.h"
#include "popupmenuhost.h"
#include "programend.h"
#include "tempdatabase.h"
#include "userinput.h"
#include "utilities.h"
#include "windowhost.h"
#include "workspaces.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QWindow>
#include <QtTest>

// Each slot starts with a fresh database, an admin logged in and the main window shown.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menusCarryNamesAndCaptions();
    void toolbarDispatchesByPosition_data();
    void toolbarDispatchesByPosition();
    void switchClosesOthersAndPasswordWindow();
    void switchToOpenWorkspaceKeepsIt();
    void maintenancePanelsHiddenOnEverySwitch();
    void listBarMarksTheShownPanel_data();
    void listBarMarksTheShownPanel();
    void workspaceOpensWithTheFocusWhereWorkStarts_data();
    void workspaceOpensWithTheFocusWhereWorkStarts();
    void toolbarItemToggles();
    void toolbarOwnMenuSharesTheCheckMark();
    void screenShowsExactlyTheOpenWindows_data();
    void screenShowsExactlyTheOpenWindows();
    void oneWindowPerName();
    void workspaceOpensWhollyReachable();
    void smallChildWindowOpensInTheMiddle();
    void groupSearchCentredOnItsWorkspace();
    void statusPanels();
    void closeRequestShowsExitWindow();
    void backupBeforeExitKeepsSameDayCopy();
    void backupFailureKeepsProgramRunning();

private:
    QStringList openWindows() const;
    QStringList frames() const;
    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_messages = nullptr;
    bool m_ended = false;
    // The main window from MainWindow::instance, shown in init.
    MainWindow *m_main = nullptr;
};

void MainWindowTest::init() {
    m_db = std::make_unique<TempDatabase>();
    m_messages = MessageRecorder::install();
    m_ended = false;
    programend::setAction([this] { m_ended = true; });
    CurrentUser::set({"admin", "系统管理员"}); // the seeded account, holding every right
    m_main = MainWindow::instance();
    m_main->show();
}

// Undoes init in reverse: windows first, database last.
void MainWindowTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    programend::setAction({});
    m_db.reset();
}

// Names come out in this list's order, not in the order they opened, and a window not in the list
// is never reported.
QStringList MainWindowTest::openWindows() const {
    QStringList names;
    for (const char *n : {"Form3", "Form4", "Form5", "Form6", "Form7", "Form8", "Form9", "Form10",
                          "Form11", "Form27", "Form56"}) {
        if (windowhost::find(n))
            names << n;
    }
    return names;
}

// Every frame in the work area, by the name of the window it shows; "(empty)" for a frame
// whose window was closed.
QStringList MainWindowTest::frames() const {
    QStringList names;
    // subWindowList returns frames in creation order by default, so expected lists in tests are in
    // that order.
    for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) {
        QWidget *content = sub->widget();
        names << (content && content->isVisible() ? content->objectName() : "(empty)");
    }
    return names;
}

// Top-level menu captions in order, twenty named menu items, F1 on "use", and twelve toolbar items
// each with a tooltip equal to its text.
void MainWindowTest::menusCarryNamesAndCaptions() {
    const QStringList expected = {"文件", "显示", "系统功能", "附加功能", "数据库操作", "帮助"};
    QStringList captions;
    for (QAction *a : m_main->menuBar()->actions())
        captions << a->text();
    QCOMPARE(captions, expected);
    const QStringList items = {"cxdl",   "xgmm",  "exit",      "toolbar",    "qtcl",
                               "xlgl",   "tdjt",  "cwgl",      "khgx",       "xitongweihu",
                               "ziliao", "jsq",   "databegin", "databeifen", "datahuifu",
                               "use",    "about", "zhichi",    "Internet",   "jyfx"};
    for (const QString &name : items)
        QVERIFY2(m_main->findChild<QAction *>(name), qPrintable(name));
    QCOMPARE(m_main->findChild<QAction *>("use")->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(m_main->findChild<QAction *>("khgx")->text(), QStringLiteral("客户关系"));
    QCOMPARE(m_main->toolbar()->actions().size(), 12);
    for (QAction *a : m_main->toolbar()->actions())
        QCOMPARE(a->toolTip(), a->text());
}

// Positions are 1-based; rows 10 and 12 are not checked.
void MainWindowTest::toolbarDispatchesByPosition_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1") << 1 << "Form4"
                       << "前台处理";
    QTest::newRow("2") << 2 << "Form3"
                       << "线路管理";
    QTest::newRow("3") << 3 << "Form5"
                       << "团队计调";
    QTest::newRow("4") << 4 << "Form6"
                       << "客户关系管理";
    QTest::newRow("5") << 5 << "Form7"
                       << "财务管理";
    QTest::newRow("6") << 6 << "Form9"
                       << "系统维护";
    QTest::newRow("7") << 7 << "Form8"
                       << "资料录入";
    QTest::newRow("8") << 8 << "Form1"
                       << "旅行社管理系统[login]";
    QTest::newRow("9") << 9 << "Form10"
                       << "修改密码";
    QTest::newRow("11") << 11 << "Form12"
                        << "退出本系统";
}

void MainWindowTest::toolbarDispatchesByPosition() {
    QFETCH(int, position);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    // The action is triggered directly, not clicked, so only the dispatch by position is tested.
    m_main->toolbar()->actions().at(position - 1)->trigger();
    QWidget *w = windowhost::find(window);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
}

// A switch closes the previous workspace and the change-password window, while the calculator,
// Form27, stays open.
void MainWindowTest::switchClosesOthersAndPasswordWindow() {
    switchWorkspace("Form3");
    utilities::openChangePassword();
    utilities::openCalculator();
    QCOMPARE(openWindows(), (QStringList{"Form3", "Form10", "Form27"}));
    m_main->findChild<QAction *>("qtcl")->trigger();
    QTRY_COMPARE(openWindows(), (QStringList{"Form4", "Form27"}));
    // 前台处理 opens beside the main window, owned by it: a click on the main window leaves it
    // in front.
    QWidget *desk = windowhost::find("Form4");
    QVERIFY(desk->isWindow());
    QCOMPARE(desk->parentWidget(), static_cast<QWidget *>(m_main));
    QCOMPARE(desk->windowHandle()->transientParent(), m_main->windowHandle());
    m_main->findChild<QAction *>("tdjt")->trigger();
    QTRY_COMPARE(openWindows(), (QStringList{"Form5", "Form27"}));
}

// Switching to the workspace already open returns the same widget, so its state (the marker)
// survives, and no second frame is made.
void MainWindowTest::switchToOpenWorkspaceKeepsIt() {
    QWidget *first = switchWorkspace("Form7");
    first->setProperty("marker", 42);
    QCOMPARE(switchWorkspace("Form7"), first);
    QCOMPARE(first->property("marker").toInt(), 42);
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
}

// Frame1 and Frame2 start hidden, and a switch to the already open Form9 hides a panel shown
// since.
void MainWindowTest::maintenancePanelsHiddenOnEverySwitch() {
    QWidget *form9 = switchWorkspace("Form9");
    for (const char *frame : {"Frame1", "Frame2"})
        QVERIFY(!form9->findChild<QGroupBox *>(frame)->isVisible());
    form9->findChild<QGroupBox *>("Frame1")->show();
    QCOMPARE(switchWorkspace("Form9"), form9);
    QVERIFY(!form9->findChild<QGroupBox *>("Frame1")->isVisible());
}

// An empty marked value means no item may be checked.
void MainWindowTest::listBarMarksTheShownPanel_data() {
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<QString>("marked");
    QTest::newRow("客户关系: individuals first") << "Form6"
                                                 << "个人客户";
    QTest::newRow("资料录入: the transport tabs") << "Form8"
                                                  << "交通信息维护";
    QTest::newRow("系统维护: no panel yet") << "Form9"
                                            << "";
}

// Before any click the bar shows which of its items the workspace has on show.
void MainWindowTest::listBarMarksTheShownPanel() {
    QFETCH(QString, workspace);
    QFETCH(QString, marked);
    auto *bar = switchWorkspace(workspace)->findChild<KX_ruravav *>("KX_ruravav1");
    QVERIFY(bar);
    QStringList checked;
    QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(bar);
    for (int i = 0; i < barInterface->childCount(); ++i) {
        if (barInterface->child(i)->state().checked)
            checked << barInterface->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(checked, marked.isEmpty() ? QStringList() : QStringList{marked});
    QTRY_COMPARE(bar->surface()->activeMark().isEmpty(), marked.isEmpty()); // once painted
}

// focus is the objectName of the widget that should hold the focus after the menu item opens its
// workspace.
void MainWindowTest::workspaceOpensWithTheFocusWhereWorkStarts_data() {
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("focus");
    QTest::newRow("客户关系: the individuals' list") << "khgx"
                                                     << "DataGrid3";
    QTest::newRow("资料录入: the train timetable") << "ziliao"
                                                   << "DataGrid1";
    QTest::newRow("系统维护: the bar is all there is") << "xitongweihu"
                                                       << "KX_ruravav1";
}

void MainWindowTest::workspaceOpensWithTheFocusWhereWorkStarts() {
    QFETCH(QString, menuItem);
    QFETCH(QString, focus);
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    m_main->findChild<QAction *>(menuItem)->trigger();
    // Waits until some widget has the focus, then checks which one.
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// The "toolbar" item starts checked, and each trigger flips both its check mark and the toolbar's
// visibility.
void MainWindowTest::toolbarItemToggles() {
    QAction *item = m_main->findChild<QAction *>("toolbar");
    QVERIFY(item->isChecked());
    QVERIFY(m_main->toolbar()->isVisible());
    item->trigger();
    QVERIFY(!item->isChecked());
    QVERIFY(!m_main->toolbar()->isVisible());
    item->trigger();
    QVERIFY(m_main->toolbar()->isVisible());
}

// createPopupMenu hands ownership of the menu to the caller, hence the unique_ptr. Its 工具栏 entry
// and the "toolbar" item must keep the same check state in both directions.
void MainWindowTest::toolbarOwnMenuSharesTheCheckMark() {
    QAction *item = m_main->findChild<QAction *>("toolbar");
    std::unique_ptr<QMenu> ownMenu(m_main->createPopupMenu());
    QVERIFY(ownMenu);
    QAction *fromOwnMenu = nullptr;
    for (QAction *a : ownMenu->actions()) {
        if (a->text() == QStringLiteral("工具栏"))
            fromOwnMenu = a;
    }
    QVERIFY(fromOwnMenu);
    fromOwnMenu->trigger();
    QVERIFY(!m_main->toolbar()->isVisible());
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(m_main->toolbar()->isVisible());
    QVERIFY(fromOwnMenu->isChecked());
}

// Each step is a named action, or "window:button" to click a button in an open window; expected is
// the frames() result afterwards.
void MainWindowTest::screenShowsExactlyTheOpenWindows_data() {
    QTest::addColumn<QStringList>("steps"); // a menu item or toolbar button, or "window:button"
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("线路管理 → 团队计调 → 客户关系")
        << QStringList{"Button2", "Button3", "Button4"} << QStringList{"Form6"};
    QTest::newRow("every workspace in turn")
        << QStringList{"xlgl", "tdjt", "khgx", "cwgl", "xitongweihu", "ziliao"}
        << QStringList{"Form8"};
    QTest::newRow("a switch closes change password")
        << QStringList{"Button9", "Button2"} << QStringList{"Form3"};
    QTest::newRow("the calculator stays across switches")
        << QStringList{"jsq", "Button2", "Button3"} << QStringList{"Form27", "Form5"};
    // An empty expected list means closing the dialog leaves no frame at all, not even an
    // "(empty)" one.
    QTest::newRow("about box 确定") << QStringList{"about", "Form56:Command2"} << QStringList{};
    QTest::newRow("exit window 取消退出")
        << QStringList{"exit", "Form12:Command3"} << QStringList{};
    QTest::newRow("change password 取消")
        << QStringList{"xgmm", "Form10:Command2"} << QStringList{};
    QTest::newRow("initialise 退出") << QStringList{"databegin", "Form69:Comend"} << QStringList{};
}

void MainWindowTest::screenShowsExactlyTheOpenWindows() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    for (const QString &step : steps) {
        const QStringList parts = step.split(':');
        if (parts.size() == 2)
            ui::click(windowhost::find(parts.at(0)), parts.at(1));
        else
            m_main->findChild<QAction *>(step)->trigger();
    }
    // Polled, since windows may close only after events run; every remaining frame must also be
    // visible.
    QTRY_COMPARE(frames(), expected);
    for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList())
        QVERIFY(sub->isVisible());
}

// Triggering find twice leaves one Form16. Opening ykgl twice from the front desk leaves one
// Form77 and no Form4 on screen.
void MainWindowTest::oneWindowPerName() {
    auto *groups = qobject_cast<GroupWorkspace *>(switchWorkspace("Form5"));
    groups->popup()->item("find")->trigger();
    groups->popup()->item("find")->trigger();
    QCOMPARE(windowsOnScreen("Form16"), 1);
    for (int i = 0; i < 2; ++i) {
        auto *desk = qobject_cast<FrontDesk *>(switchWorkspace("Form4"));
        desk->popup()->item("ykgl")->trigger();
    }
    QCOMPARE(windowsOnScreen("Form77"), 1);
    QCOMPARE(windowsOnScreen("Form4"), 0);
}

// The workspace is a child window of the main window; the search is a window of its own.
// On a main window smaller than the workspace, its left edge with the list bar stays in view
// and the rest is reached by scrolling.
void MainWindowTest::workspaceOpensWhollyReachable() {
    // At 640 by 480 each workspace frame is placed at 0,0 and the work area gains a horizontal
    // scroll bar.
    m_main->showNormal();
    m_main->resize(640, 480);
    for (const char *name : {"Form6", "Form8", "Form9"}) {
        QWidget *workspace = switchWorkspace(name);
        auto *frame = qobject_cast<QMdiSubWindow *>(workspace->parentWidget());
        QVERIFY(frame);
        QCOMPARE(frame->pos(), QPoint(0, 0));
        QTRY_VERIFY(m_main->mdiArea()->horizontalScrollBar()->isVisible());
    }
}

// A child window smaller than the work area, such as the calculator or the staff editor, leaves
// the workspace's list bar at the left edge uncovered.
void MainWindowTest::smallChildWindowOpensInTheMiddle() {
    // At 1200 by 900 the workspace fills from 0,0, and the calculator frame is centred in the
    // viewport within 2 pixels in all.
    m_main->showNormal();
    m_main->resize(1200, 900);
    QWidget *workspace = switchWorkspace("Form9");
    QCOMPARE(workspace->parentWidget()->pos(), QPoint(0, 0));
    auto *frame = qobject_cast<QMdiSubWindow *>(utilities::openCalculator()->parentWidget());
    QVERIFY(frame);
    const QPoint middle = m_main->mdiArea()->viewport()->rect().center();
    QVERIFY2((frame->geometry().center() - middle).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(frame->x()).arg(frame->y())));
}

// With the main window at 100,80 and the workspace frame moved to 300,200, the search must centre
// on the workspace's global centre within 2 pixels.
void MainWindowTest::groupSearchCentredOnItsWorkspace() {
    m_main->setGeometry(100, 80, 1200, 800);
    auto *groups = qobject_cast<GroupWorkspace *>(switchWorkspace("Form5"));
    m_main->mdiArea()->activeSubWindow()->move(300, 200);
    groups->popup()->item("find")->trigger();
    QWidget *search = windowhost::find("Form16");
    QVERIFY(search);
    const QPoint workspaceCentre = groups->mapToGlobal(groups->rect().center());
    QVERIFY2((search->frameGeometry().center() - workspaceCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("search centre %1,%2; workspace centre %3,%4")
                            .arg(search->frameGeometry().center().x())
                            .arg(search->frameGeometry().center().y())
                            .arg(workspaceCentre.x())
                            .arg(workspaceCentre.y())));
}

// Before the first tick the panels hold only their labels. After tick the date and time use an
// ASCII colon, not the full-width one of the labels, and the time is exactly hh:mm:ss.
void MainWindowTest::statusPanels() {
    QCOMPARE(m_main->panel(3)->text(), QString());
    QCOMPARE(m_main->panel(4)->text(), QStringLiteral("身份："));
    QCOMPARE(m_main->panel(5)->text(), QStringLiteral("当前日期："));
    QCOMPARE(m_main->panel(6)->text(), QStringLiteral("当前时间："));
    m_main->tick();
    QVERIFY(m_main->panel(5)->text().startsWith(QStringLiteral("当前日期:2")));
    QVERIFY(
        m_main->panel(6)->text().contains(QRegularExpression("^当前时间:\\d\\d:\\d\\d:\\d\\d$")));
}

// close() is refused and the exit window opens instead; Command3 closes it with no end, Command2
// ends with no message shown.
void MainWindowTest::closeRequestShowsExitWindow() {
    QVERIFY(!m_main->close());
    QVERIFY(m_main->isVisible());
    QWidget *exit = windowhost::find("Form12");
    QVERIFY(exit);
    QVERIFY(exit->findChild<QLabel *>("Label1")->text().startsWith(
        QStringLiteral("    建议选择[备份后退出]")));
    exit->findChild<QPushButton *>("Command3")->click();
    QTRY_VERIFY(!windowhost::find("Form12"));
    QVERIFY(!m_ended);
    m_main->showExitWindow();
    windowhost::find("Form12")->findChild<QPushButton *>("Command2")->click();
    QVERIFY(m_ended);
    QVERIFY(m_messages->shown.isEmpty());
}

// A file is put at the first dated name, so the second call returns a name ending in "-2.mdb".
// Backing up writes a SQLite copy there, reports its native path, ends the program and leaves the
// earlier file untouched.
void MainWindowTest::backupBeforeExitKeepsSameDayCopy() {
    const QString earlier = backup::datedName(database::directory(), "TravelDB");
    QFile stale(earlier);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("an older copy of today");
    stale.close();
    const QString target = backup::datedName(database::directory(), "TravelDB");
    QVERIFY(target.endsWith("-2.mdb"));
    m_main->showExitWindow();
    windowhost::find("Form12")->findChild<QPushButton *>("Command1")->click();
    QCOMPARE(m_messages->texts(),
             QStringList{"数据已备份完毕。\n备份文件：" + QDir::toNativeSeparators(target)});
    QVERIFY(m_ended);
    QVERIFY(database::isSqliteFile(target));
    QCOMPARE(databasefile::content(earlier), QByteArray("an older copy of today"));
}

// The backup fails with one message, the program keeps running, and the exit window still closes.
void MainWindowTest::backupFailureKeepsProgramRunning() {
    // A directory standing where the copy is first written makes the backup fail.
    const QString target = backup::datedName(database::directory(), "TravelDB");
    QVERIFY(QDir().mkpath(target + ".part/blocked"));
    m_main->showExitWindow();
    windowhost::find("Form12")->findChild<QPushButton *>("Command1")->click();
    QCOMPARE(m_messages->texts(), QStringList{"数据库正在使用!"});
    QVERIFY(!m_ended);
    QTRY_VERIFY(!windowhost::find("Form12"));
}

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
