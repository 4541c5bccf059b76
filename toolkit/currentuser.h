#pragma once

#include <QString>

// The logged-in user, set by each successful login and kept until the program ends.
namespace CurrentUser {
// No password: the program keeps none in clear, not even the logged-in user's.
struct User {
    QString account;
    QString name;
};
const User &get();
void set(const User &user);
// The name the user signs with: the name, or the account where the name is empty.
QString signature();
} // namespace CurrentUser
