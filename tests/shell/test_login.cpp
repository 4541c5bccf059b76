// The login rules: lookups, messages, the attempt counter and the third-wrong-password end.
#include "changepasswordwindow.h"
#include "currentuser.h"
#include "helpwindow.h"
#include "leftoverwindows.h"
#include "loginwindow.h"
#include "mainwindow.h"
#include "messagerecorder.h"
#include "passwords.h"
#include "programend.h"
#include "splashwindow.h"
#include "tempdatabase.h"
#include "userinput.h"
#include "windowhost.h"
#include "windowidentity.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

namespace {
// Each constant is compared verbatim against the recorded message texts, so every character
// counts, including the two leading blanks of kWelcome; a change to a shown message has to be made
// here as well.
const QString kWrongAccount = QStringLiteral("用户名错误！");
const QString kWrongPassword = QStringLiteral("密码错误！");
const QString kThird = QStringLiteral("错误输入三次，请与系统管理员联系！");
const QString kWelcome = QStringLiteral("  欢迎 系统管理员 进入系统");
const QString kFirstPassword = QStringLiteral("您使用的是初始密码，请先设置新密码。");
} // namespace

// QtTest runs init before each private slot and cleanup after it, and a slot ending in _data fills
// the rows that its same-named slot reads with QFETCH, once per row.
class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void presses_data();
    void presses();
    void messagesCarryTheirTitles();
    void failedReloginKeepsUser();
    void leavingAtStartEndsButNotAtRelogin();
    void reloginIsAnsweredBeforeAnythingElse_data();
    void reloginIsAnsweredBeforeAnythingElse();
    void accountFocus_data();
    void accountFocus();
    void enterPressesLogin();
    void loginNamesTheFirstAccount_data();
    void loginNamesTheFirstAccount();
    void firstPasswordGoesOnOnlyWithANewOne_data();
    void firstPasswordGoesOnOnlyWithANewOne();
    void accountListGivesOnlyNames();
    void splashShrinksThenOpensLogin();
    void splashCentredAndItsCloseBoxEnds();

private:
    // Types account and password and presses "登陆"; returns the window if still open.
    void press(LoginWindow *login, const QString &account, const QString &password);

    // Created afresh in init and released last in cleanup, so each test starts from a newly seeded
    // database.
    std::unique_ptr<TempDatabase> m_db;
    // Pointer handed back by MessageRecorder::install in init; it is not deleted here and is only
    // used between init and cleanup.
    MessageRecorder *m_messages = nullptr;
    // Set only by the end action that init installs, so it reads true once the login code has
    // asked the program to end; tests that go on after an expected end reset it themselves.
    bool m_ended = false;
};

// Installs the end action before any window opens, so an end reached during the test only flips
// m_ended. CurrentUser is emptied so that a login from an earlier test cannot pass a user check
// here.
void LoginTest::init() {
    m_db = std::make_unique<TempDatabase>();
    m_messages = MessageRecorder::install();
    m_ended = false;
    programend::setAction([this] { m_ended = true; });
    CurrentUser::set({});
}

// Undoes init in reverse: windows are deleted before the recorder, the end action and the database
// go.
void LoginTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    programend::setAction({});
    m_db.reset();
}

// Fills the fields directly rather than by key events, then clicks the login button. The window
// must have children named Text1, Text2 and Command1; each findChild result is used without a
// check.
void LoginTest::press(LoginWindow *login, const QString &account, const QString &password) {
    login->findChild<QComboBox *>("Text1")->setEditText(account);
    login->findChild<QLineEdit *>("Text2")->setText(password);
    login->findChild<QPushButton *>("Command1")->click();
}

// Each row opens a fresh login window at start-up and feeds it the presses in order. The messages
// are all texts recorded over every press, ended tells whether the end action ran, and user is the
// account left logged in, empty for none.
void LoginTest::presses_data() {
    QTest::addColumn<QString>("setup");       // its '?' is the hash of the password after '|'
    QTest::addColumn<QStringList>("presses"); // "account|password"
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("user");

    // The seeded account with its first password logs in, and the note about the first password
    // follows the welcome.
    QTest::newRow("success") << "" << QStringList{"admin|admin"}
                             << QStringList{kWelcome, kFirstPassword} << false << "admin";
    // Blanks around either field are dropped: "  admin  " and "  admin " log in, and the stored
    // account reads "admin".
    QTest::newRow("blanks around account and password")
        << "" << QStringList{"  admin  |  admin "} << QStringList{kWelcome, kFirstPassword} << false
        << "admin";
    // The setup binds the hash of "admin" followed by three blanks; the typed "admin" must still
    // be accepted.
    QTest::newRow("stored password with trailing blanks")
        << "UPDATE T_I_User_Infor SET strUser_Password=?|admin   " << QStringList{"admin|admin"}
        << QStringList{kWelcome, kFirstPassword} << false << "admin";
    // Password comparison keeps letter case, unlike the account lookup of the "account in other
    // letter case" row.
    QTest::newRow("password case differs")
        << "" << QStringList{"admin|ADMIN"} << QStringList{kWrongPassword} << false << "";
    // Two wrong accounts then a wrong password: the third press, a wrong password, shows its own
    // message and then the third-attempt message, and the program ends.
    QTest::newRow("two wrong accounts then wrong password ends")
        << "" << QStringList{"x|admin", "y|admin", "admin|bad"}
        << QStringList{kWrongAccount, kWrongAccount, kWrongPassword, kThird} << true << "";
    // The third press is a wrong account, which does not end, and the fourth press, a wrong
    // password, does not end either; the ending is tied to the third press being a wrong password.
    QTest::newRow("wrong account on third press does not end")
        << "" << QStringList{"admin|a", "admin|b", "x|c", "admin|d"}
        << QStringList{kWrongPassword, kWrongPassword, kWrongAccount, kWrongPassword} << false
        << "";
    // Two failures do not block a later correct password, and the user is set as in the plain
    // success row.
    QTest::newRow("success after two wrong passwords")
        << "" << QStringList{"admin|a", "admin|b", "admin|admin"}
        << QStringList{kWrongPassword, kWrongPassword, kWelcome, kFirstPassword} << false
        << "admin";
    // An apostrophe in the typed account is treated as an unknown account, with only the
    // wrong-account message and no other failure.
    QTest::newRow("apostrophe in account")
        << "" << QStringList{"ad'min|admin"} << QStringList{kWrongAccount} << false << "";
    // With the user table emptied every account is unknown, even the seeded one.
    QTest::newRow("no accounts at all")
        << "DELETE FROM T_I_User_Infor" << QStringList{"admin|admin"} << QStringList{kWrongAccount}
        << false << "";
    // A second row 'ADMIN' has the password "other"; typing admin|other is still refused, because
    // the lookup ignores case and only the first matching row, the seeded admin, is compared.
    QTest::newRow("first of two equal accounts is compared")
        << "INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, strUser_Name) "
           "VALUES ('ADMIN', ?, '第二个')|other"
        << QStringList{"admin|other"} << QStringList{kWrongPassword} << false << "";
    // The SQL literal 'o''brien' stores o'brien, which logs in; no first-password note follows,
    // since this account's password is "pw".
    QTest::newRow("account with apostrophe logs in")
        << "INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, strUser_Name) "
           "VALUES ('o''brien', ?, '系统管理员')|pw"
        << QStringList{"o'brien|pw"} << QStringList{kWelcome} << false << "o'brien";
    // The account is found regardless of case, and the current user holds the stored "admin", not
    // the typed "ADMIN".
    QTest::newRow("account in other letter case")
        << "" << QStringList{"ADMIN|admin"} << QStringList{kWelcome, kFirstPassword} << false
        << "admin";
    // A stored value that is the plain password, not its hash, is not accepted.
    QTest::newRow("stored password in clear is no password")
        << "UPDATE T_I_User_Infor SET strUser_Password='admin'" << QStringList{"admin|admin"}
        << QStringList{kWrongPassword} << false << "";
}

// Runs one row of presses_data, then checks messages, ending, user and which windows are left.
void LoginTest::presses() {
    QFETCH(QString, setup);
    QFETCH(QStringList, presses);
    QFETCH(QStringList, messages);
    QFETCH(bool, ended);
    QFETCH(QString, user);
    if (!setup.isEmpty()) {
        // Text before the first '|' is SQL and text after it, if any, is hashed and bound to the
        // '?'; so neither the SQL nor a setup password may contain '|'.
        const QStringList parts = setup.split('|');
        m_db->query(parts.at(0),
                    parts.size() > 1 ? QVariantList{passwords::hash(parts.at(1))} : QVariantList{});
    }

    // A QPointer turns null when the window is deleted, so the checks below can tell a deleted
    // window from a hidden one.
    QPointer<LoginWindow> login = LoginWindow::open(false);
    for (const QString &p : presses) {
        // Fails the row if the window is gone before all its presses are used.
        QVERIFY(login);
        const QStringList parts = p.split('|');
        press(login, parts.at(0), parts.at(1));
        // Panel 3 shows what was typed, whatever the outcome.
        QCOMPARE(MainWindow::instance()->panel(3)->text(), parts.at(0));
    }
    // One list over all presses, so order and count of messages are checked together.
    QCOMPARE(m_messages->texts(), messages);
    QCOMPARE(m_ended, ended);
    QCOMPARE(CurrentUser::get().account, user);
    // After a login the window is hidden or deleted and the main window shows; after failures
    // without an end the window stays with both fields emptied for the next try.
    if (!user.isEmpty()) {
        QVERIFY(!login || !login->isVisible());
        QVERIFY(MainWindow::instance()->isVisible());
    } else if (!ended) {
        QVERIFY(login && login->isVisible());
        QVERIFY(login->findChild<QLineEdit *>("Text2")->text().isEmpty());
        QVERIFY(login->findChild<QComboBox *>("Text1")->currentText().isEmpty());
    }
}

// Three wrong passwords give four messages: three wrong-password warnings, then the third-attempt
// message. The first carries the title 警告, the last 警告！ with only an Ok button.
void LoginTest::messagesCarryTheirTitles() {
    LoginWindow *login = LoginWindow::open(false);
    for (int i = 0; i < 2; ++i)
        press(login, "admin", "bad");
    press(login, "admin", "bad");
    QCOMPARE(m_messages->shown.size(), 4);
    QCOMPARE(m_messages->shown.at(0).title, QStringLiteral("警告"));
    QCOMPARE(m_messages->shown.at(3).title, QStringLiteral("警告！"));
    QVERIFY(m_messages->shown.at(3).buttons == MessageRequest::Buttons::Ok);
}

// A failed re-login, opened with true, leaves the earlier admin logged in; panel 3 still takes the
// typed account, while panel 4 keeps the earlier user's identity.
void LoginTest::failedReloginKeepsUser() {
    press(LoginWindow::open(false), "admin", "admin");
    QCOMPARE(CurrentUser::get().name, QStringLiteral("系统管理员"));
    LoginWindow *again = LoginWindow::open(true);
    press(again, "somebody", "x");
    QCOMPARE(CurrentUser::get().account, QStringLiteral("admin"));
    QCOMPARE(MainWindow::instance()->panel(3)->text(), QStringLiteral("somebody"));
    QCOMPARE(MainWindow::instance()->panel(4)->text(), QStringLiteral("身份：系统管理员"));
}

// Command2 on the start-up login ends the program; on a re-login it only closes the window.
// QTRY_VERIFY keeps running events until the check holds or times out, so a window that goes away
// after the click's events also passes.
void LoginTest::leavingAtStartEndsButNotAtRelogin() {
    LoginWindow::open(false)->findChild<QPushButton *>("Command2")->click();
    QVERIFY(m_ended);
    m_ended = false;
    QPointer<LoginWindow> relogin = LoginWindow::open(true);
    relogin->findChild<QPushButton *>("Command2")->click();
    QVERIFY(!m_ended);
    QTRY_VERIFY(!relogin || !relogin->isVisible());
}

// The same check is run once by mouse and once by keyboard.
void LoginTest::reloginIsAnsweredBeforeAnythingElse_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("keyboard") << true;
}

// While the re-login waits, the main window takes neither clicks nor keys; "退出" (or Esc) keeps
// the earlier account logged in, and the main window works again.
void LoginTest::reloginIsAnsweredBeforeAnythingElse() {
    QFETCH(bool, byKeyboard);
    HelpWindow::installKey(); // F1, as the program has it from its start
    // Past the first login, which asks for a new password at once.
    m_db->query("UPDATE T_I_User_Infor SET strUser_Password=? WHERE strUser_Identity='admin'",
                {passwords::hash("secret")});
    // Logs in so that a main window and a current user exist before the re-login is opened.
    press(LoginWindow::open(false), "admin", "secret");
    // Drops the welcome so that only messages from the re-login would be recorded.
    m_messages->clear();
    MainWindow *main = MainWindow::instance();
    // Synthetic events are sent to the native window, so it has to be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QToolBar *bar = main->toolbar();
    // The button is picked by position, 8 in the actions list; the next line checks that this
    // position carries 修改密码.
    QWidget *changePassword = bar->widgetForAction(bar->actions().at(8));
    QCOMPARE(bar->actions().at(8)->text(), QStringLiteral("修改密码"));
    // Through the window system, as a user's click and keys arrive.
    const auto useMainWindow = [&] {
        main->activateWindow(); // tried, as a click on it would
        if (byKeyboard)
            QTest::keyClick(main->windowHandle(), Qt::Key_F1);
        else
            QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {},
                              changePassword->mapTo(main, changePassword->rect().center()));
    };
    // True only if the main window answered, that is if the help window or Form10 now exists.
    const auto mainWindowAnswered = [&] {
        return byKeyboard ? windowhost::find(HelpWindow::kName) != nullptr
                          : windowhost::find("Form10") != nullptr;
    };

    QPointer<LoginWindow> again = LoginWindow::open(true);
    QVERIFY(QTest::qWaitForWindowExposed(again));
    // The re-login must be the application's modal widget, the reason the main window is expected
    // to ignore input.
    QCOMPARE(QApplication::activeModalWidget(), again.data());
    useMainWindow();
    QVERIFY(!mainWindowAnswered());
    QVERIFY(again && again->isVisible());

    // The re-login is made active first so that Esc reaches it.
    again->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(again));
    if (byKeyboard)
        QTest::keyClick(again->windowHandle(), Qt::Key_Escape);
    else
        QTest::mouseClick(
            again->windowHandle(), Qt::LeftButton, {},
            again->findChild<QPushButton *>("Command2")
                ->mapTo(again, again->findChild<QPushButton *>("Command2")->rect().center()));
    // Leaving the re-login must neither end the program nor change the user, and it must leave no
    // modal widget behind.
    QTRY_VERIFY(!again || !again->isVisible());
    QVERIFY(!m_ended);
    QCOMPARE(CurrentUser::get().account, QStringLiteral("admin"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    // The same input as before must now open the help window or Form10.
    useMainWindow();
    QVERIFY(mainWindowAnswered());
}

// Typing leaves the focus in the account box, Text1; picking from the list by arrow or click moves
// it to the password field, Text2.
void LoginTest::accountFocus_data() {
    QTest::addColumn<QString>("how"); // "type" the account, pick it by "arrow" or by "click"
    QTest::addColumn<QString>("focus");
    QTest::newRow("typed account keeps every letter") << "type"
                                                      << "Text1";
    QTest::newRow("arrow key picks from the list") << "arrow"
                                                   << "Text2";
    QTest::newRow("click in the list") << "click"
                                       << "Text2";
}

// The window is activated and the combo focused so that keys and clicks reach it as a user's
// would.
void LoginTest::accountFocus() {
    QFETCH(QString, how);
    QFETCH(QString, focus);
    LoginWindow *login = LoginWindow::open(false);
    login->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(login));
    auto *account = login->findChild<QComboBox *>("Text1");
    account->setFocus();
    if (how == "type") {
        // Typing keeps the focus in the box, so each of the five letters lands there.
        QTest::keyClicks(account, "admin");
    } else if (how == "arrow") {
        // Down arrow picks the first entry, "admin".
        QTest::keyClick(account, Qt::Key_Down);
    } else {
        // Opens the list, waits for its popup to show, then clicks the centre of row 0.
        account->showPopup();
        QAbstractItemView *list = account->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
    }
    // All three ways end with "admin" chosen and the password still empty; only the focus differs.
    QCOMPARE(account->currentText(), QStringLiteral("admin"));
    QCOMPARE(login->findChild<QLineEdit *>("Text2")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), login->findChild<QWidget *>(focus));
}

// Return in the password field logs in as the login button does: the same two messages and user as
// the success row.
void LoginTest::enterPressesLogin() {
    LoginWindow *login = LoginWindow::open(false);
    login->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(login));
    login->findChild<QComboBox *>("Text1")->setEditText("admin");
    auto *password = login->findChild<QLineEdit *>("Text2");
    password->setFocus();
    QTest::keyClicks(password, "admin");
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(m_messages->texts(), (QStringList{kWelcome, kFirstPassword}));
    QCOMPARE(CurrentUser::get().account, QStringLiteral("admin"));
}

// Each setup binds the hash of "secret"; named tells whether the first-login hint label exists.
void LoginTest::loginNamesTheFirstAccount_data() {
    QTest::addColumn<QString>("setup"); // its '?' is the hash of "secret"
    QTest::addColumn<bool>("named");
    QTest::newRow("new database") << "" << true;
    // Without a WHERE this changes every stored password.
    QTest::newRow("first password changed")
        << "UPDATE T_I_User_Infor SET strUser_Password = ?" << false;
    QTest::newRow("staff added")
        << "INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, strUser_Name) "
           "VALUES ('zhang', ?, '张三')"
        << false;
}

void LoginTest::loginNamesTheFirstAccount() {
    QFETCH(QString, setup);
    QFETCH(bool, named);
    if (!setup.isEmpty())
        m_db->query(setup, {passwords::hash("secret")});
    LoginWindow *login = LoginWindow::open(false);
    auto *hint = login->findChild<QLabel *>("Label3");
    // With no hint, Label3 is not created at all, rather than created and hidden.
    QCOMPARE(hint != nullptr, named);
    if (named) {
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(),
                 QStringLiteral("第一次使用请用用户名 admin、密码 admin 登录，然后设置新密码。"));
    }
}

// An empty newPassword means the change-password window is left by Command2 instead of being
// filled in.
void LoginTest::firstPasswordGoesOnOnlyWithANewOne_data() {
    QTest::addColumn<QString>("newPassword"); // empty: "取消" instead
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("new password") << "Xin-2026" << true;
    QTest::newRow("the first password again") << "admin" << false;
    QTest::newRow("cancelled") << "" << false;
}

// After the first login the change-password window is open and the menu bar and toolbar are
// disabled. A real new password enables them; reusing "admin" or cancelling ends the program with
// a notice.
void LoginTest::firstPasswordGoesOnOnlyWithANewOne() {
    QFETCH(QString, newPassword);
    QFETCH(bool, goesOn);
    LoginWindow *login = LoginWindow::open(false);
    ui::type(login, "Text1", "admin");
    ui::type(login, "Text2", "admin");
    ui::click(login, "Command1");
    QCOMPARE(m_messages->texts(), (QStringList{kWelcome, kFirstPassword}));
    MainWindow *main = MainWindow::instance();
    QVERIFY(main->isVisible());
    auto *change = windows::find<ChangePasswordWindow>();
    QVERIFY(change && change->isVisible());
    QVERIFY(!main->menuBar()->isEnabled());
    QVERIFY(!main->toolbar()->isEnabled());

    m_messages->clear();
    // Kept as a QPointer so the wait below can see the window deleted.
    QPointer<QWidget> window = change;
    if (newPassword.isEmpty()) {
        ui::click(change, "Command2");
    } else {
        ui::type(change, "oldpass", "admin");
        ui::type(change, "newpass", newPassword);
        ui::type(change, "newpass2", newPassword);
        ui::click(change, "Command1");
    }
    QTRY_VERIFY(!window);
    QCOMPARE(m_ended, !goesOn);
    QCOMPARE(main->menuBar()->isEnabled(), goesOn);
    QCOMPARE(main->toolbar()->isEnabled(), goesOn);
    // Only checked when the program ends; the notice is the last message recorded.
    if (!goesOn)
        QCOMPARE(m_messages->texts().last(),
                 QStringLiteral("没有设置新的密码（仍是初始密码），程序将退出。"));
}

// Adds a second account so the list holds two names and both can be checked.
void LoginTest::accountListGivesOnlyNames() {
    m_db->query("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, strUser_Name) "
                "VALUES ('zhang', ?, '张三')",
                {passwords::hash("secret")});
    LoginWindow *login = LoginWindow::open(false);
    auto *account = login->findChild<QComboBox *>("Text1");
    // The list model holds a single column, with the account names in table order, admin then
    // zhang.
    QCOMPARE(account->model()->columnCount(), 1);
    QStringList listed;
    for (int row = 0; row < account->model()->rowCount(); ++row)
        listed << account->model()->index(row, 0).data().toString();
    QCOMPARE(listed, (QStringList{"admin", "zhang"}));

    // What a screen reader or any desktop client reads of the open list.
    account->showPopup();
    // The open list is read through its accessibility interface, taking Name, Value and
    // Description of each row.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(account->view());
    QVERIFY(list);
    QStringList exposed;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *child = list->child(i);
        for (auto role : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
            exposed << child->text(role);
    }
    account->hidePopup();
    const QString all = exposed.join('|');
    // The account name has to be readable, while neither account's password, the display names of
    // the two accounts nor the text "$argon2" may appear anywhere in it.
    QVERIFY2(all.contains("zhang"), qPrintable(all));
    for (const char *secret : {"secret", "张三", "系统管理员", "$argon2"})
        QVERIFY2(!all.contains(secret), qPrintable(all));
}

// The splash opens with a fixed title and size, 384 by 243, and a 3000 ms timer running.
void LoginTest::splashShrinksThenOpensLogin() {
    QPointer<SplashWindow> splash = SplashWindow::start();
    QCOMPARE(splash->windowTitle(), QStringLiteral("澄岚软件系列[旅行社管理系统]"));
    QCOMPARE(splash->size(), QSize(384, 243));
    QVERIFY(splash->findChild<QLabel *>("Label1")->isVisible());
    QCOMPARE(splash->timer()->interval(), 3000);
    QVERIFY(splash->timer()->isActive());
    int narrowest = splash->width();
    const int centre = splash->geometry().center().x();
    // The width is read at the moment finished is emitted, which has to be 1.
    connect(splash, &SplashWindow::finished, this, [&] { narrowest = splash->width(); });
    splash->finish(); // what the timer does after 3000 ms
    QCOMPARE(narrowest, 1);
    // From 384 down to 1 the centre moves at most 1 pixel sideways, so the splash narrows around
    // its centre.
    QVERIFY(qAbs(splash->geometry().center().x() - centre) <= 1);
    // The splash is deleted, the login window opens, and the program goes on.
    QTRY_VERIFY(!splash);
    QVERIFY(windows::find<LoginWindow>());
    QVERIFY(!m_ended);
}

// The splash frame is centred on the primary screen's available area, within 1 pixel in all.
void LoginTest::splashCentredAndItsCloseBoxEnds() {
    QPointer<SplashWindow> splash = SplashWindow::start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY((splash->frameGeometry().center() - screen.center()).manhattanLength() <= 1);
    splash->close();
    // Closing the splash ends the program, and no login window opens.
    QVERIFY(m_ended);
    QVERIFY(!windows::find<LoginWindow>());
}

QTEST_MAIN(LoginTest)
#include "test_login.moc"
