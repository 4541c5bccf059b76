#include "currentuser.h"

#include "bounddatasource.h"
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

bool holds(const QString &right) {
    BoundDataSource row;
    // The account's row as the login finds it: blanks and letter case do not count.
    row.setRecordSource(RecordSource::table(
        QStringLiteral("T_I_User_Infor"),
        Match::sameName(QStringLiteral("strUser_Identity"), get().account.trimmed())));
    return !get().account.trimmed().isEmpty() && row.open() && !row.eof() &&
           row.fieldValue(right).toInt() != 0;
}
} // namespace CurrentUser
