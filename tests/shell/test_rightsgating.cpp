// Rights that gate: after a login the main window offers each area's commands only to an
// account holding that area's right, and a change saved for the logged-in account shows at
// once. The walk of a newcomer through system maintenance ends in a greyed "财务管理".
#include "billentry.h"
#include "companywindow.h"
#include "currentuser.h"
#include "departmentwindow.h"
#include "groupeditor.h"
#include "infowindows.h"
#include "kx_ruravav.h"
#include "leftoverwindows.h"
#include "loginwindow.h"
#include "maintenanceworkspace.h"
#include "mainwindow.h"
#include "messagerecorder.h"
#include "passwords.h"
#include "popupmenuhost.h"
#include "powergroupwindow.h"
#include "printing.h"
#include "recordeditor.h"
#include "registrationwindow.h"
#include "reportpreview.h"
#include "rightswindow.h"
#include "staffeditor.h"
#include "staffpanel.h"
#include "tempdatabase.h"
#include "userinput.h"
#include "utilities.h"
#include "windowidentity.h"
#include "workspaces.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

namespace {

// Every account's password is set to this hash in init, so the seeded "admin" account logs in with
// it throughout.
const QString kAdminPassword = QStringLiteral("geheim");
// The eight rights columns in the rights window's order.
const QStringList kRights = {"qiantai", "xianlu", "jitiao", "kehugx",
                             "caiwu",   "xtwh",   "ziliao", "data"};
// The gated menu items and their toolbar button (0: none).
const QList<QPair<QString, int>> kCommands = {
    {"qtcl", 1},       {"xlgl", 2},        {"tdjt", 3},   {"khgx", 4},
    {"cwgl", 5},       {"xitongweihu", 6}, {"ziliao", 7}, {"databegin", 0},
    {"databeifen", 0}, {"datahuifu", 0},   {"daoru", 0},  {"jyfx", 12}};

} // namespace

// Each test starts from a fresh temporary database with no one logged in. It drives the real login
// window, then reads the menu and toolbar enablement back through offered().
class RightsGatingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandsFollowTheRights_data();
    void commandsFollowTheRights();
    void beforeAnyLoginEverythingIsOffered();
    void savedRightsOfTheLoggedInAccountShowAtOnce();
    void newcomerLosesFinanceAtTheNextLogin();
    void reloginClosesTheEarlierAccountsWindows();
    void keptTypingKeepsTheEarlierAccount();
    void commandChecksTheRightWhenItRuns();
    void doorsOpenedEarlierCheckTheRightWhenTheyWrite_data();
    void doorsOpenedEarlierCheckTheRightWhenTheyWrite();

private:
    void logIn(const QString &account, const QString &password);
    void addClerk(); // "Li", password "pw", no rights
    // "1" for every enabled gated command, in kCommands order, toolbar buttons checked alike.
    QString offered() const;
    void clickRow(QAbstractItemView *grid, int row);
    // The window of a door as a user reaches it, with a record typed into it but for one field.
    QWidget *openDoor(const QString &door);
    // The button that writes: 确定, 保存, or 删除 (answered OK).
    void pressWrite(QWidget *window, const QString &door);

    // Created in init and reset last in cleanup, after the windows and the message recorder are
    // gone.
    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_messages = nullptr;
    MainWindow *m_main = nullptr;
};

void RightsGatingTest::init() {
    m_db = std::make_unique<TempDatabase>();
    // Past the first login: the first password would ask for a new one before anything else.
    m_db->query("UPDATE T_I_User_Infor SET strUser_Password = ?",
                {passwords::hash(kAdminPassword)});
    m_messages = MessageRecorder::install();
    // No account is logged in at the start, which is the state beforeAnyLoginEverythingIsOffered
    // relies on.
    CurrentUser::set({});
    m_main = MainWindow::instance();
    m_main->show();
}

// Teardown runs in the reverse order of init.
void RightsGatingTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    CurrentUser::set({});
    m_db.reset();
}

// Logs in the way a user does, through the combo, the password field and Command1. The closing
// check fails the test unless the current user has become 'account'.
void RightsGatingTest::logIn(const QString &account, const QString &password) {
    LoginWindow *login = LoginWindow::open(true);
    login->findChild<QComboBox *>("Text1")->setEditText(account);
    login->findChild<QLineEdit *>("Text2")->setText(password);
    login->findChild<QPushButton *>("Command1")->click();
    QCOMPARE(CurrentUser::get().account, account);
}

// Only the identity, the hashed password and the name are inserted. Tests that depend on Li's
// rights set the rights columns themselves.
void RightsGatingTest::addClerk() {
    m_db->query("INSERT INTO T_I_User_Infor (strUser_Identity, strUser_Password, strUser_Name) "
                "VALUES ('Li', ?, '李四')",
                {passwords::hash("pw")});
}

// One character per kCommands entry, twelve in all. For example, "all but finance" yields
// "111101111110". Where a toolbar button disagrees with its menu item, a sentence is returned
// instead, which never equals a twelve-digit expectation.
QString RightsGatingTest::offered() const {
    QString result;
    const QList<QAction *> buttons = m_main->toolbar()->actions();
    for (const auto &[name, button] : kCommands) {
        const bool enabled = m_main->menuBar()->findChild<QAction *>(name)->isEnabled();
        // 'button' counts from 1, so cwgl's 5 is toolbar action 4, the one checked again in
        // newcomerLosesFinanceAtTheNextLogin.
        if (button > 0 && buttons.at(button - 1)->isEnabled() != enabled)
            return QStringLiteral("toolbar button %1 differs from %2").arg(button).arg(name);
        result += enabled ? '1' : '0';
    }
    return result;
}

// Clicks the centre of the row's first cell, which selects that account in a grid.
void RightsGatingTest::clickRow(QAbstractItemView *grid, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 0)).center());
}

// In the expected strings, jyfx, the twelfth command, goes off with caiwu. The four data commands
// follow the one data right. So "00010011" gives khgx, ziliao and the four data items,
// "000100111110".
void RightsGatingTest::commandsFollowTheRights_data() {
    QTest::addColumn<QString>("rights"); // in kRights order; n: null; !: nobody else has xtwh
    QTest::addColumn<QString>("offered");
    QTest::newRow("all") << "11111111"
                         << "111111111111";
    QTest::newRow("none") << "00000000"
                          << "000000000000";
    // Rights stored as NULL count as not held, just like 0.
    QTest::newRow("never set") << "nnnnnnnn"
                               << "000000000000";
    QTest::newRow("front desk only") << "10000000"
                                     << "100000000000";
    // Only caiwu is 0, which turns off both cwgl (the fifth command) and jyfx (the twelfth).
    QTest::newRow("all but finance") << "11110111"
                                     << "111101111110";
    QTest::newRow("nobody keeps maintenance") << "10000000!"
                                              << "100000000000";
    QTest::newRow("customers, reference, data") << "00010011"
                                                << "000100111110";
}

// Li's rights are written straight into the table before the login, so the menus reflect what the
// login reads.
void RightsGatingTest::commandsFollowTheRights() {
    QFETCH(QString, rights);
    QFETCH(QString, offered);
    QStringList sets;
    for (int i = 0; i < kRights.size(); ++i)
        sets << kRights[i] + "=" + (rights[i] == 'n' ? QString("NULL") : QString(rights[i]));
    addClerk();
    m_db->query("UPDATE T_I_User_Infor SET " + sets.join(", ") + " WHERE strUser_Identity='Li'");
    // The update has no WHERE clause, so every account loses xtwh, Li included.
    if (rights.endsWith('!')) // the first account has lost its maintenance right as well
        m_db->query("UPDATE T_I_User_Infor SET xtwh=0");
    switchWorkspace("Form7"); // left open by an earlier login
    logIn("Li", "pw");
    QCOMPARE(this->offered(), offered);
    // A login owns its windows: the next one starts with none of them.
    QCOMPARE(windowhost::find("Form7"), nullptr);
    // The first account offers everything again, but what it lost: no account is handed the
    // maintenance right for want of another holding it.
    logIn("admin", kAdminPassword);
    // With xtwh taken from every account, only xitongweihu, the sixth command, stays off for
    // admin.
    QCOMPARE(this->offered(), QString(rights.endsWith('!') ? "111110111111" : "111111111111"));
}

// applyRights with no current user leaves all twelve commands enabled.
void RightsGatingTest::beforeAnyLoginEverythingIsOffered() {
    m_main->applyRights();
    QCOMPARE(offered(), QString("111111111111"));
}

// The saved rights must take effect without a new login.
void RightsGatingTest::savedRightsOfTheLoggedInAccountShowAtOnce() {
    logIn("admin", kAdminPassword);
    m_main->menuBar()->findChild<QAction *>("jyfx")->trigger();
    QCOMPARE(windowsOnScreen("Analysis"), 1);
    auto *rights = windows::open<RightsWindow>(windows::Placement::Child);
    // Row 0 is admin's, as the resulting offered() shows.
    clickRow(rights->findChild<QAbstractItemView *>("DataGrid1"), 0);
    // Check1(4) toggles the fifth right, caiwu, which is why cwgl and jyfx go off at once.
    rights->findChild<QCheckBox *>("Check1(4)")->click();
    ui::click(rights, "Command4");
    QCOMPARE(offered(), QString("111101111110"));
    QCOMPARE(windowsOnScreen("Analysis"), 0); // its figures are the right's too
}

// Walks the maintenance screens as a newcomer would, adding a department and then a person in it.
// Those screens create the account "qian", whose rights are set there and later reduced by admin.
void RightsGatingTest::newcomerLosesFinanceAtTheNextLogin() {
    logIn("admin", kAdminPassword);
    auto *workspace = qobject_cast<MaintenanceWorkspace *>(switchWorkspace("Form9"));
    QVERIFY(workspace);

    // A department, then a staff member in it.
    workspace->listBar()->setMenuCur(2);
    workspace->listBar()->clickItem(1);
    StaffPanel *staff = workspace->staff();
    staff->departmentMenu()->item("addmen")->trigger();
    auto *department = windows::find<DepartmentWindow>();
    ui::type(department, "Text1", "财务部");
    ui::click(department, "Command2");
    staff->staffMenu()->item("addpeople")->trigger();
    auto *editor = windows::find<StaffEditor>();
    ui::type(editor, "Text1", "qian");
    ui::type(editor, "Text2", "pw");
    ui::type(editor, "Text3", "钱八");
    ui::type(editor, "Combo6", "财务部");
    ui::click(editor, "Command2");
    editor->close();

    // Rights for the newcomer: everything but maintenance and data.
    ui::click(staff, "Command3");
    auto *rights = windows::find<RightsWindow>();
    auto *accounts = rights->findChild<QAbstractItemView *>("DataGrid1");
    // Row 1 is the new account, below admin.
    clickRow(accounts, 1);
    ui::click(rights, "Command2");
    rights->findChild<QCheckBox *>("Check1(5)")->click();
    rights->findChild<QCheckBox *>("Check1(7)")->click();
    ui::click(rights, "Command4");

    logIn("qian", "pw");
    // The expected string shows the clicks on Check1(5) and Check1(7) left xtwh and data unset,
    // while everything else, jyfx included, is offered.
    QCOMPARE(offered(), QString("111110100001"));

    // The administrator takes the finance right away; the newcomer's next login shows it.
    logIn("admin", kAdminPassword);
    rights = windows::open<RightsWindow>(windows::Placement::Child);
    clickRow(rights->findChild<QAbstractItemView *>("DataGrid1"), 1);
    // Toggling caiwu for qian, which leaves "111100100000" at qian's next login.
    rights->findChild<QCheckBox *>("Check1(4)")->click();
    ui::click(rights, "Command4");
    QCOMPARE(offered(), QString("111111111111")); // the administrator's own stay
    logIn("qian", "pw");
    QCOMPARE(offered(), QString("111100100000"));
    QVERIFY(!m_main->menuBar()->findChild<QAction *>("cwgl")->isEnabled());
    // Toolbar action 4 is cwgl's button.
    QVERIFY(!m_main->toolbar()->actions().at(4)->isEnabled());
    // One welcome per login, plus the confirmations of the department, the person and the two
    // rights saves, in the order they happened.
    QCOMPARE(m_messages->texts(),
             (QStringList{"  欢迎 系统管理员 进入系统", "部门添加成功！", "信息已添加！",
                          "信息已保存！", "  欢迎 钱八 进入系统", "  欢迎 系统管理员 进入系统",
                          "信息已保存！", "  欢迎 钱八 进入系统"}));
}

void RightsGatingTest::reloginClosesTheEarlierAccountsWindows() {
    addClerk();
    logIn("admin", kAdminPassword);
    QStringList names = {switchWorkspace("Form9")->objectName()};
    // One window of each kind a login can leave open, so that every one of them must be closed by
    // the next login.
    const QList<QWidget *> opened = {
        windows::open<RightsWindow>(windows::Placement::Child),
        editors::open<PowerGroupWindow>(),
        editors::open<StaffEditor>(m_db->query("SELECT lngid FROM T_I_User_Infor").value(0)),
        editors::open<DepartmentWindow>("1"), // "修改部门" on the first department
        windows::open<CompanyWindow>(windows::Placement::Separate),
        static_cast<QWidget *>(printing::showPreview(ReportId::Staff)),
        utilities::openChangePassword(),
        utilities::openInitialise(),
        utilities::openBackup(),
        utilities::openRestore(),
    };
    for (QWidget *window : opened) {
        QVERIFY(window);
        names << window->objectName();
    }
    for (const QString &name : names)
        QCOMPARE(windowsOnScreen(name), 1);

    // The clerk logs in while "导入旧数据" waits for its file to be chosen.
    bool importWaited = false;
    // trigger() below does not return while the import file dialog is open. This zero-delay timer
    // therefore runs inside the dialog's own event loop, logging in the clerk while the dialog
    // still waits.
    QTimer::singleShot(0, this, [this, &importWaited] {
        importWaited = windowsOnScreen("ImportFileDialog") == 1;
        logIn("Li", "pw");
    });
    m_main->menuBar()->findChild<QAction *>("daoru")->trigger();
    // Proves the dialog was on screen when the login ran, so that closing it counts.
    QVERIFY(importWaited);
    QCOMPARE(CurrentUser::get().account, QStringLiteral("Li"));
    for (const QString &name : names + QStringList{"ImportFileDialog"})
        QVERIFY2(windowsOnScreen(name) == 0, qPrintable(name + " outlived its login"));
    QVERIFY(m_messages->texts().endsWith("  欢迎 李四 进入系统"));
}

// A window with unsaved typing asks before a new login. Declining the question must leave the
// earlier account and every one of its windows in place.
void RightsGatingTest::keptTypingKeepsTheEarlierAccount() {
    addClerk();
    logIn("admin", kAdminPassword);
    switchWorkspace("Form9");
    auto *editor = editors::open<StaffEditor>();
    ui::type(editor, "Text3", "钱八");
    // Declines the first question shown.
    m_messages->answers = {false};

    LoginWindow *login = LoginWindow::open(true);
    login->findChild<QComboBox *>("Text1")->setEditText("Li");
    login->findChild<QLineEdit *>("Text2")->setText("pw");
    login->findChild<QPushButton *>("Command1")->click();
    QCOMPARE(m_messages->texts().last(),
             QStringLiteral("“本单位人员管理”中有尚未保存的内容，放弃这些内容吗？"));
    QCOMPARE(CurrentUser::get().account, QStringLiteral("admin"));
    QCOMPARE(windowsOnScreen(StaffEditor::kName), 1);
    QCOMPARE(windowsOnScreen("Form9"), 1); // nothing went before the question was answered
    QCOMPARE(offered(), QString("111111111111"));

    logIn("Li", "pw"); // answered OK this time
    QCOMPARE(windowsOnScreen(StaffEditor::kName), 0);
}

// The rights are taken away in the table after the login set the menus. Every command must
// therefore check again when it runs.
void RightsGatingTest::commandChecksTheRightWhenItRuns() {
    logIn("admin", kAdminPassword);
    // Taken away at another counter after this one's menus were set.
    m_db->query("UPDATE T_I_User_Infor SET caiwu=0, data=0");
    // Still enabled, so the refusal that follows comes from the run-time check, not from the menu.
    QVERIFY(m_main->menuBar()->findChild<QAction *>("cwgl")->isEnabled());
    m_main->menuBar()->findChild<QAction *>("cwgl")->trigger();
    m_main->menuBar()->findChild<QAction *>("databegin")->trigger();
    // Toolbar action 11 is jyfx's button, twelfth in kCommands.
    m_main->toolbar()->actions().at(11)->trigger(); // 经营分析
    QCOMPARE(windowsOnScreen("Form7"), 0);
    QCOMPARE(windowsOnScreen("Form69"), 0);
    QCOMPARE(windowsOnScreen("Analysis"), 0);
    // mid(1) skips the welcome. jyfx needs caiwu, hence the two finance refusals around the data
    // one.
    QCOMPARE(m_messages->texts().mid(1),
             (QStringList{"当前登录的帐号没有“财务审核权”，不能进行此操作。",
                          "当前登录的帐号没有“数据维护权”，不能进行此操作。",
                          "当前登录的帐号没有“财务审核权”，不能进行此操作。"}));
}

void RightsGatingTest::doorsOpenedEarlierCheckTheRightWhenTheyWrite_data() {
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("right");
    // A door with an empty field deletes a stored row instead of typing a new one.
    QTest::addColumn<QString>("field"); // typed into; empty: a stored row is deleted
    // Used with the rights restored. 0 ends the test after the refusal, 1 means the press added
    // one row, and -1 means it deleted one.
    QTest::addColumn<int>("again");     // rows gained by pressing once more, the rights back
    QTest::newRow("a registration") << "registration"
                                    << "T_tourist_data"
                                    << "前台处理权"
                                    << "Text1" << 0;
    QTest::newRow("a group") << "group"
                             << "T_Group_BaseInfor"
                             << "团队计调权"
                             << "Text6" << 0;
    QTest::newRow("a bill") << "bill"
                            << "T_Auditing_Bill"
                            << "财务审核权"
                            << "Text4" << 1;
    QTest::newRow("an individual customer's panel") << "customer"
                                                    << "T_tourist_data"
                                                    << "客户信息维护"
                                                    << "Text35" << 1;
    QTest::newRow("an agency kept as reference data") << "agency"
                                                      << "T_I_Travel_Infor"
                                                      << "资料录入权"
                                                      << "Text62" << 1;
    QTest::newRow("a train deleted") << "train"
                                     << "T_I_TrainLine_Infor"
                                     << "资料录入权"
                                     << "" << -1;
}

// Returns the window whose write button pressWrite presses, already filled in except for 'field'.
// Any door name not matched above falls through to the train case at the end.
QWidget *RightsGatingTest::openDoor(const QString &door) {
    if (door == "registration")
        return editors::open<RegistrationWindow>();
    if (door == "group")
        return editors::open<GroupEditor>();
    if (door == "bill") {
        // Gives the bill a group T1 to pick in Combo1.
        m_db->query("INSERT INTO T_Group_BaseInfor(strGroupID) VALUES ('T1')");
        QWidget *entry = editors::open<BillEntry>();
        for (const auto &[control, text] : {std::pair{"Combo1", "T1"},
                                            {"Text2", "门票"},
                                            {"Text3", "NO-1"},
                                            {"Text5", "10"},
                                            {"Text6", "出纳"}})
            ui::type(entry, control, text);
        return entry;
    }
    if (door == "customer") {
        QWidget *workspace = switchWorkspace("Form6");
        ui::click(workspace, "Command11"); // 增加
        return workspace;
    }
    if (door == "agency") {
        QWidget *window = windows::open<LocalInformation>(windows::Placement::Separate,
                                                          switchWorkspace("Form8")->window());
        auto *tabs = window->findChild<QTabWidget *>("SSTab2");
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        // A null result here fails the QVERIFY(window) in the test.
        if (tabs->tabText(tabs->currentIndex()) != "旅行社信息")
            return nullptr;
        ui::click(window, "Command38"); // 增加
        ui::type(window, "Text68", "杭州");
        ui::type(window, "Text63", "王五");
        return window;
    }
    // The stored row the train case deletes, selected as row 0 of the grid.
    m_db->query("INSERT INTO T_I_TrainLine_Infor(strTrainLine_Code) VALUES ('T31')");
    QWidget *workspace = switchWorkspace("Form8");
    clickRow(workspace->findChild<QAbstractItemView *>("DataGrid1"), 0);
    return workspace;
}

// Command2 unless the door is listed below. For example, "train" presses Command4 and "bill"
// presses Command2.
void RightsGatingTest::pressWrite(QWidget *window, const QString &door) {
    const QHash<QString, QString> buttons = {
        {"customer", "Command14"}, {"agency", "Command41"}, {"train", "Command4"}};
    ui::click(window, buttons.value(door, "Command2"));
}

// Opened while the account held every right; the rights are all withdrawn at another counter
// before "保存"/"确定"/"删除": nothing is written, the typing stays, and once the rights are back
// the same press writes.
void RightsGatingTest::doorsOpenedEarlierCheckTheRightWhenTheyWrite() {
    QFETCH(QString, door);
    QFETCH(QString, table);
    QFETCH(QString, right);
    QFETCH(QString, field);
    QFETCH(int, again);
    logIn("admin", kAdminPassword);
    // A QPointer becomes null if the window is deleted, so the visibility check below cannot touch
    // a freed widget.
    QPointer<QWidget> window = openDoor(door);
    QVERIFY(window);
    if (!field.isEmpty())
        ui::type(window, field, "张三");
    // Counted after openDoor, so rows the door inserted, like train T31, are included.
    const int before = m_db->count(table);
    const QStringList stored = m_db->query("SELECT * FROM " + table);
    // Builds "qiantai=0, xianlu=0, …, data=0" without a WHERE clause, withdrawing every right from
    // every account.
    m_db->query("UPDATE T_I_User_Infor SET " + kRights.join("=0, ") + "=0");
    // Only messages caused by the press are compared below.
    m_messages->clear();
    pressWrite(window, door);
    const QString refusal = "当前登录的帐号没有“" + right + "”，不能进行此操作。";
    // A deletion asks first and is refused only after the answer. A typed record is refused at
    // once.
    QCOMPARE(m_messages->texts(),
             (field.isEmpty() ? QStringList{"确定删除记录吗?", refusal} : QStringList{refusal}));
    QCOMPARE(m_db->query("SELECT * FROM " + table), stored);
    QVERIFY(window && window->isVisible());
    if (!field.isEmpty())
        QCOMPARE(window->findChild<QLineEdit *>(field)->text(), "张三");

    if (again == 0)
        return;
    m_db->query("UPDATE T_I_User_Infor SET " + kRights.join("=1, ") + "=1");
    pressWrite(window, door);
    // For example, the train case deletes T31 and leaves one row fewer than before.
    QCOMPARE(m_db->count(table), before + again);
}

QTEST_MAIN(RightsGatingTest)
#include "test_rightsgating.moc"
