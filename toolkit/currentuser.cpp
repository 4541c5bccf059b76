/*
 * Keeps one process-wide User in a function-local static; set() also hands the account to
 * changelog.
 */
#include "currentuser.h"

#include "changelog.h"

namespace CurrentUser {
namespace {
User &value() {
    static User user;
    return user;
}
} // namespace

const User &get() {
    return value();
}
void set(const User &user) {
    value() = user;
    changelog::setAccount(user.account);
}

QString signature() {
    return get().name.trimmed().isEmpty() ? get().account.trimmed() : get().name.trimmed();
}

} // namespace CurrentUser
