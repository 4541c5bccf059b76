#pragma once

#include <QString>

// A new database's first account has a password everybody knows: the login names it while
// it is the only account and still has it, and logging in with it leads straight to a new
// password.
namespace firstlogin {

// What the login window says to a newcomer; empty once the first account is not the only one
// or its password has been changed.
QString hint();
// Whether the password typed at the login is the first password.
bool isFirstPassword(const QString &typed);
// Opens 修改密码 over the main window, whose menus and toolbar wait for it. Closed without a
// new password, it ends the program.
void requireNewPassword();

} // namespace firstlogin
