/*
 * Recognises a new database's first account and its first password, and forces that password to be
 * replaced after such a login. hasFirstPassword reads the account's T_I_User_Infor row and checks
 * its stored password against the first password. hint uses that check only when the first account
 * is the sole login row. requireNewPassword locks the main window's menus and toolbar while the
 * change-password window is open. When that window is destroyed, it checks the account again and
 * either unlocks them or ends the program.
 */
#include "firstlogin.h"

#include "accounts.h"
#include "bounddatasource.h"
#include "currentuser.h"
#include "mainwindow.h"
#include "messages.h"
#include "passwords.h"
#include "programend.h"
#include "seed.h"
#include "utilities.h"

#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace firstlogin {
namespace {

// Whether 'account' still logs in with the first password.
bool hasFirstPassword(const QString &account) {
    // A row that cannot be opened, or an account with no matching row, counts as not having the
    // first password.
    BoundDataSource row;
    row.setRecordSource(RecordSource::table(QStringLiteral("T_I_User_Infor"),
                                            Match::id(accounts::loginRow(account))));
    return row.open() && !row.eof() &&
           passwords::verify(schema::kFirstPassword,
                             row.fieldText(QStringLiteral("strUser_Password")));
}

void lockMainWindow(bool locked) {
    MainWindow *main = MainWindow::instance();
    main->menuBar()->setEnabled(!locked);
    main->toolbar()->setEnabled(!locked);
}

} // namespace

QString hint() {
    const QVector<accounts::Account> rows = accounts::loginRows();
    // The size check comes first, so rows.first() is never reached on an empty list or when there
    // are two or more accounts.
    if (rows.size() != 1 || !accounts::same(rows.first().identity, schema::kFirstAccount) ||
        !hasFirstPassword(schema::kFirstAccount))
        return {};
    return QStringLiteral("第一次使用请用用户名 %1、密码 %2 登录，然后设置新密码。")
        .arg(schema::kFirstAccount, schema::kFirstPassword);
}

bool isFirstPassword(const QString &typed) {
    // Spaces typed around the password still count as the first password.
    return typed.trimmed() == schema::kFirstPassword;
}

void requireNewPassword() {
    QWidget *window = utilities::openChangePassword();
    // With no window opened, nothing is locked and no watch is set.
    if (!window)
        return;
    lockMainWindow(true);
    messages::show(QStringLiteral("您使用的是初始密码，请先设置新密码。"));
    // The main window itself closes every window when it goes: that is no refusal. (Held as a
    // widget: while it goes, it is no longer a MainWindow.)
    QObject::connect(window, &QObject::destroyed, MainWindow::instance(),
                     [main = QPointer<QWidget>(MainWindow::instance())] {
                         if (!main || !main->isVisible())
                             return;
                         // Reads the stored password again; once it differs from the first
                         // password, the menus and toolbar are unlocked.
                         if (!hasFirstPassword(CurrentUser::get().account)) {
                             lockMainWindow(false);
                             return;
                         }
                         messages::show(
                             QStringLiteral("没有设置新的密码（仍是初始密码），程序将退出。"));
                         // The window closed while the first password is still stored, so the
                         // program ends instead of unlocking.
                         programend::end();
                     });
}

} // namespace firstlogin
