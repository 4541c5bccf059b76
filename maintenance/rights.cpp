/*
 * Reads and counts the rights held by login accounts in T_I_User_Infor. Each query opens its own
 * BoundDataSource afresh. heldBy matches the account row the way the login does and keeps the
 * columns whose value is non-zero. countAccounts and maintainersBesides report -1 when the table
 * cannot be opened.
 */
#include "rights.h"

#include "bounddatasource.h"
#include "currentuser.h"

namespace rights {

namespace {
const QString kAccounts = QStringLiteral("T_I_User_Infor");
}

const QVector<Right> &all() {
    static const QVector<Right> list = {
        {QStringLiteral("前台处理权"), QStringLiteral("qiantai")},
        {QStringLiteral("线路维护权"), QStringLiteral("xianlu")},
        {QStringLiteral("团队计调权"), QStringLiteral("jitiao")},
        {QStringLiteral("客户信息维护"), QStringLiteral("kehugx")},
        {QStringLiteral("财务审核权"), QStringLiteral("caiwu")},
        {QStringLiteral("系统维护权"), kMaintenance},
        {QStringLiteral("资料录入权"), QStringLiteral("ziliao")},
        {QStringLiteral("数据维护权"), QStringLiteral("data")},
    };
    return list;
}

QStringList heldBy(const QString &account) {
    BoundDataSource row;
    // The name is trimmed here, and kSameAccount lowers both sides in the query, so " Admin" finds
    // the row of "admin".
    row.setRecordSource(RecordSource::table(kAccounts, kSameAccount, {account.trimmed()}));
    QStringList held;
    // An unreadable table and an unknown account both give an empty list.
    if (!row.open() || row.eof())
        return held;
    for (const Right &right : all()) {
        // Any non-zero value counts as held; a null value reads as 0 through toInt().
        if (row.fieldValue(right.column).toInt() != 0)
            held << right.column;
    }
    return held;
}

int countAccounts(const QString &condition, const QVariantList &values) {
    BoundDataSource rows;
    rows.setRecordSource(RecordSource::table(kAccounts, condition, values));
    return rows.open() ? rows.recordCount() : -1;
}

int maintainersBesides(const QString &exceptId) {
    // The condition is built from the column name, as "xtwh<>0 and lngid<>?", and the id is bound
    // as a value; an empty id is bound as -1.
    return countAccounts(kMaintenance + QStringLiteral("<>0 and lngid<>?"),
                         {exceptId.isEmpty() ? QVariant(-1) : QVariant(exceptId)});
}

bool isLoggedIn(const QString &account) {
    const QString current = CurrentUser::get().account;
    // False while nobody is logged in, so an empty current account never matches an empty name.
    return !current.isEmpty() &&
           account.trimmed().compare(current.trimmed(), Qt::CaseInsensitive) == 0;
}

Notifier *notifier() {
    // There is one Notifier for the whole program, made at the first call, so every sender and
    // every listener reach the same object.
    static Notifier instance;
    return &instance;
}

} // namespace rights
