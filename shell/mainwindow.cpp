/*
 * The single main window: an MDI work area with a stretched background picture, a menu bar, a
 * toolbar whose buttons mirror menu items, and a status bar of six panels refreshed every second.
 * Menu items listed in kGatedAreas depend on an account right. applyRights enables or disables
 * them and closes workspaces and side windows the account may not use, and connectGated checks the
 * right again at each trigger. instance creates the window on first use and holds it in a
 * QPointer. Closing the window only opens the exit window, and closeAccountWindows clears the way
 * for a re-login.
 */
#include "mainwindow.h"

#include "analysiswindow.h"
#include "currentuser.h"
#include "desktopservices.h"
#include "exitwindow.h"
#include "loginwindow.h"
#include "oldimport.h"
#include "rights.h"
#include "unsavedtyping.h"
#include "utilities.h"
#include "windowidentity.h"
#include "workspaces.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>

namespace {
// The work area's picture is stretched over the whole area rather than tiled.
class PictureMdiArea : public QMdiArea {
public:
    PictureMdiArea(const QPixmap &picture, QWidget *parent)
        : QMdiArea(parent), m_picture(picture) {}

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(viewport());
        // Drawing into the viewport's rectangle scales the picture to the area's current size; the
        // whole viewport is repainted, so the event's region is not needed.
        painter.drawPixmap(viewport()->rect(), m_picture);
        Q_UNUSED(event);
    }

private:
    QPixmap m_picture;
};

QPointer<MainWindow> &theWindow() {
    // A QPointer becomes null when its window is deleted, so instance() after destroyInstance()
    // builds a fresh window.
    static QPointer<MainWindow> w;
    return w;
}

QAction *addItem(QMenu *menu, const QString &name, const QString &caption) {
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

QMenu *addMenu(QMenuBar *bar, const QString &name, const QString &caption) {
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(name);
    return m;
}

// Each toolbar button does what the menu item it names does.
struct ToolButton {
    QString caption;
    QString icon;
    QString menuItem;
};
// connectToolbar pairs the i-th toolbar action with entry i here, so this order is the toolbar's
// order. Each menuItem must be the object name of an action created in buildMenus.
const ToolButton kToolButtons[] = {
    {"前台处理", "tb_frontdesk", "qtcl"},
    {"线路管理", "tb_routes", "xlgl"},
    {"团队计调", "tb_groups", "tdjt"},
    {"客户关系", "tb_customers", "khgx"},
    {"财务管理", "tb_finance", "cwgl"},
    {"系统维护", "tb_maintenance", "xitongweihu"},
    {"资料录入", "tb_reference", "ziliao"},
    {"重新登陆", "tb_relogin", "cxdl"},
    {"修改密码", "tb_password", "xgmm"},
    {"帮助", "tb_help", "use"},
    {"退出", "tb_exit", "exit"},
    {"经营分析", "tb_analysis", "jyfx"},
};

// The menu items of each area, by the account column holding its right, and the windows
// beside the workspaces that its commands open.
struct GatedArea {
    QString right;
    QStringList menuItems;
    QStringList windows = {};
};
// Every item name here must exist in buildMenus, because applyRights looks each one up and uses it
// without a null check.
const GatedArea kGatedAreas[] = {
    {"qiantai", {"qtcl"}},
    {"xianlu", {"xlgl"}},
    {"jitiao", {"tdjt"}},
    {"kehugx", {"khgx"}},
    {"caiwu", {"cwgl", "jyfx"}, {AnalysisWindow::kName}},
    {"xtwh", {"xitongweihu"}},
    {"ziliao", {"ziliao"}},
    {"data", {"databegin", "databeifen", "datahuifu", "daoru"}},
};
// The right a menu item's command needs; empty when everybody may use it.
QString rightOf(const QString &menuItem) {
    // The first area listing the item wins, so "jyfx" needs "caiwu". An item in no area gets an
    // empty right and is always allowed.
    for (const GatedArea &area : kGatedAreas) {
        if (area.menuItems.contains(menuItem))
            return area.right;
    }
    return {};
}

// Runs 'command' when the logged-in account holds the item's right now: the right may have
// been taken away since the menu was last enabled.
void connectGated(QAction *item, QObject *context, const std::function<void()> &command) {
    QObject::connect(item, &QAction::triggered, context,
                     [right = rightOf(item->objectName()), command] {
                         // The right is looked up once when connecting, but it is checked at every
                         // trigger.
                         if (right.isEmpty() || rights::allowed(right))
                             command();
                     });
}

} // namespace

MainWindow *MainWindow::instance() {
    // Created on the first call; later calls return the same window until it is deleted.
    if (!theWindow())
        theWindow() = new MainWindow;
    return theWindow();
}

void MainWindow::destroyInstance() {
    delete theWindow();
}

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("澄岚软件系列[旅游管理系统]"));
    setWindowIcon(QIcon(QStringLiteral(":/shell/app.png")));
    m_area = new PictureMdiArea(QPixmap(QStringLiteral(":/shell/background.png")), this);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    // Filling the screen before it is maximised: without a window manager (a bare X server)
    // maximising does nothing, and the workspaces need the room.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    // Order matters here: buildMenus uses m_toolbar1's view action, so the toolbar comes first.
    // connectToolbar finds menu actions by name, so it runs after both.
    windowhost::setMdiArea(m_area);
    buildToolbar();
    buildMenus();
    connectToolbar();
    buildStatusBar();

    auto *timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("Timer1"));
    connect(timer1, &QTimer::timeout, this, &MainWindow::tick);
    // The first tick comes after one second; until then the date and time panels show only their
    // labels.
    timer1->start(1000);

    // Any change of rights re-runs applyRights, which does nothing before a login.
    connect(rights::notifier(), &rights::Notifier::changed, this, &MainWindow::applyRights);
}

void MainWindow::buildMenus() {
    QMenuBar *bar = menuBar();
    QMenu *file = addMenu(bar, "file", "文件");
    connect(addItem(file, "cxdl", "重新登陆"), &QAction::triggered, this,
            [] { LoginWindow::open(true); });
    connect(addItem(file, "xgmm", "修改密码"), &QAction::triggered, this,
            [] { utilities::openChangePassword(); });
    file->addSeparator()->setObjectName(QStringLiteral("gang"));
    connect(addItem(file, "exit", "退出系统"), &QAction::triggered, this,
            &MainWindow::showExitWindow);

    // The toolbar's own show/hide action, so that its right-click menu and this item share
    // one state and one check mark.
    QMenu *see = addMenu(bar, "see", "显示");
    QAction *toolbarItem = m_toolbar1->toggleViewAction();
    toolbarItem->setObjectName(QStringLiteral("toolbar"));
    see->addAction(toolbarItem);

    QMenu *xtgn = addMenu(bar, "xtgn", "系统功能");
    // Menu order follows this array, not workspaces(); a workspace whose action is not listed gets
    // no menu item.
    static const char *const order[] = {"qtcl", "xlgl",        "tdjt",  "cwgl",
                                        "khgx", "xitongweihu", "ziliao"};
    for (const char *action : order) {
        for (const WorkspaceEntry &w : workspaces()) {
            if (w.action == QLatin1String(action))
                connectGated(addItem(xtgn, w.action, w.caption), this,
                             [name = w.name] { switchWorkspace(name); });
        }
    }
    // Not a workspace: it stays open beside whichever one is chosen.
    connectGated(addItem(xtgn, "jyfx", "经营分析"), this, [] { utilities::openAnalysis(); });

    QMenu *fujia = addMenu(bar, "fujia", "附加功能");
    connect(addItem(fujia, "jsq", "[1]计算器"), &QAction::triggered, this,
            [] { utilities::openCalculator(); });

    QMenu *database = addMenu(bar, "database", "数据库操作");
    connectGated(addItem(database, "databegin", "初始化"), this,
                 [] { utilities::openInitialise(); });
    connectGated(addItem(database, "databeifen", "数据备份"), this,
                 [] { utilities::openBackup(); });
    connectGated(addItem(database, "datahuifu", "数据恢复"), this,
                 [] { utilities::openRestore(); });
    connectGated(addItem(database, "daoru", "导入旧数据"), this, [this] { oldimport::run(this); });

    QMenu *help = addMenu(bar, "help", "帮助");
    QAction *use = addItem(help, "use", "[1]如何使用");
    // F1 itself opens the guide at the section of the window it is pressed in (HelpWindow);
    // the menu shows the key.
    use->setShortcut(QKeySequence(Qt::Key_F1));
    // As a widget shortcut it fires only when its own widget has focus, so F1 elsewhere is left to
    // HelpWindow's application-wide filter.
    use->setShortcutContext(Qt::WidgetShortcut);
    connect(use, &QAction::triggered, this, [] { utilities::openHelp(); });
    connect(addItem(help, "about", "[2]关于系统"), &QAction::triggered, this,
            [] { utilities::openAbout(); });
    connect(addItem(help, "zhichi", "[3]技术支持"), &QAction::triggered, this,
            [] { utilities::openSupportMail(); });
    connect(addItem(help, "Internet", "[4]公司网站"), &QAction::triggered, this,
            [] { utilities::openWebSite(); });
}

void MainWindow::buildToolbar() {
    m_toolbar1 = addToolBar(QStringLiteral("工具栏"));
    m_toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar1->setMovable(false);
    m_toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar1->setIconSize(QSize(32, 32));
    int position = 1;
    for (const ToolButton &b : kToolButtons) {
        QAction *a =
            m_toolbar1->addAction(QIcon(QStringLiteral(":/shell/%1.png").arg(b.icon)), b.caption);
        a->setToolTip(b.caption);
        // Toolbar actions are named from 1, so the first is Button1.
        a->setObjectName(QStringLiteral("Button%1").arg(position++));
    }
}

void MainWindow::connectToolbar() {
    const QList<QAction *> buttons = m_toolbar1->actions();
    for (int i = 0; i < buttons.size(); ++i) {
        // The i-th toolbar action matches kToolButtons[i] because buildToolbar added them in the
        // array's order.
        auto *item = menuBar()->findChild<QAction *>(kToolButtons[i].menuItem);
        // Pressing a button triggers the menu item, so the item's right check applies to it too.
        // Later enabled changes on the item are copied to the button.
        connect(buttons.at(i), &QAction::triggered, item, &QAction::trigger);
        connect(item, &QAction::enabledChanged, buttons.at(i), &QAction::setEnabled);
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // The widths are divided by 15 to get pixel minimums, so 3000 becomes 200 pixels and 1020
    // becomes 68.
    static const int widths[] = {1020, 3000, 2000, 2000, 2000, 2000};
    const QStringList texts = {
        vendor::kDeveloper, "网址：" + QUrl(vendor::kWebSite).host(), "", "身份：", "当前日期：",
        "当前时间："};
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(texts.at(i), bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setMinimumWidth(widths[i] / 15);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // Only the second panel stretches, so it takes all the spare width of the status bar.
        bar->addWidget(label, i == 1 ? 1 : 0);
        m_panels << label;
    }
}

QLabel *MainWindow::panel(int number) const {
    // Panels are numbered from 1, so panel(3) is m_panels[2]; a number out of range gives null.
    return m_panels.value(number - 1);
}

void MainWindow::setAccountPanel(const QString &text) {
    // Set to the typed account name as soon as a login is attempted, before the account is
    // checked.
    panel(3)->setText(text);
}

void MainWindow::showIdentity() {
    panel(4)->setText(QStringLiteral("身份：") + CurrentUser::signature());
}

void MainWindow::tick() {
    const QDateTime now = QDateTime::currentDateTime();
    panel(5)->setText(QStringLiteral("当前日期:") + now.toString(QStringLiteral("yyyy-MM-dd")));
    panel(6)->setText(QStringLiteral("当前时间:") + now.toString(QStringLiteral("HH:mm:ss")));
}

void MainWindow::showExitWindow() {
    windows::open<ExitWindow>(windows::Placement::Child);
}

void MainWindow::applyRights() {
    if (CurrentUser::get().account.isEmpty())
        return; // nobody has logged in yet
    for (const GatedArea &area : kGatedAreas) {
        // The same decision covers an area's menu items, its workspaces and its side windows.
        const bool allowed = rights::held(area.right);
        for (const QString &name : area.menuItems)
            menuBar()->findChild<QAction *>(name)->setEnabled(allowed);
        // A workspace left open by an earlier login is not the new account's to use.
        for (const WorkspaceEntry &w : workspaces()) {
            // A workspace belongs to an area when its menu action is one of the area's items;
            // those of a refused area are closed by name.
            if (!allowed && area.menuItems.contains(w.action))
                windowhost::close(w.name);
        }
        for (const QString &name : area.windows) {
            if (!allowed)
                windowhost::close(name);
        }
    }
}

bool MainWindow::closeAccountWindows(const QWidget *keep) {
    // Held as QPointers: closing one window may delete others, so each is checked again before
    // use.
    QList<QPointer<QWidget>> open;
    for (QMdiSubWindow *sub : m_area->subWindowList()) {
        if (sub->widget())
            open << sub->widget();
    }
    // Besides work-area windows, every visible top-level window counts, except this one and
    // 'keep', the login window asking.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w != keep && w->isVisible())
            open << w;
    }
    // Each window holding typing asks before it goes; one kept open keeps this login, so those
    // ask before any other window is closed.
    std::stable_partition(open.begin(), open.end(),
                          [](const QPointer<QWidget> &w) { return w && holdsUnsavedTyping(w); });
    for (const QPointer<QWidget> &w : open) {
        // The first refusal stops the loop: that window is raised and false returned, and windows
        // already closed stay closed.
        if (w && !w->close()) {
            windowhost::raise(w);
            return false;
        }
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event) {
    // Ignored so the main window stays; only the exit window ends the program.
    event->ignore();
    showExitWindow();
}
