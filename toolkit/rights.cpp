/*
 * Each question asks accounts::holds about the current user at the moment of the call, so nothing
 * is cached, and allowed only adds the message; notifier hands every caller the same
 * function-local instance.
 */
#include "rights.h"

#include "accounts.h"
#include "currentuser.h"
#include "messages.h"

#include <algorithm>

namespace rights {

bool held(const QString &column) {
    return accounts::holds(CurrentUser::get().account, column);
}

bool allowed(const QString &column) {
    if (held(column))
        return true;
    messages::show(accounts::withoutRight(column));
    return false;
}

int maintainersBesides(const QString &exceptId) {
    bool ok = false;
    const QVector<accounts::Account> logins = accounts::loginRows(&ok);
    if (!ok)
        return -1;
    // The failed read has already returned -1, so 0 here means no other maintainer, not an error.
    return int(std::count_if(logins.cbegin(), logins.cend(), [&](const accounts::Account &a) {
        return a.id != exceptId && accounts::holds(a.identity, accounts::kMaintenanceRight);
    }));
}

bool isLoggedIn(const QString &account) {
    const QString current = CurrentUser::get().account;
    // With no one logged in the answer is false whatever 'account' holds, without asking
    // accounts::same.
    return !current.isEmpty() && accounts::same(account, current);
}

Notifier *notifier() {
    static Notifier instance;
    return &instance;
}

} // namespace rights
