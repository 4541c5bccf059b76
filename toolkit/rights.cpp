#include "rights.h"

#include "accounts.h"
#include "bounddatasource.h"
#include "boundform.h"
#include "currentuser.h"
#include "messages.h"

#include <algorithm>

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

namespace {
// 'row' standing on the account row of lngid 'id'; nullptr when there is none.
BoundDataSource *readRow(BoundDataSource *row, const QString &id) {
    row->setRecordSource(RecordSource::table(kAccounts, Match::id(id)));
    return row->open() && !row->eof() ? row : nullptr;
}
} // namespace

QStringList heldBy(const QString &account) {
    BoundDataSource row;
    QStringList held;
    if (!readRow(&row, accounts::loginRow(account)))
        return held;
    for (const Right &right : all()) {
        if (row.fieldValue(right.column).toInt() != 0)
            held << right.column;
    }
    return held;
}

bool allowed(const QString &column) {
    if (heldBy(CurrentUser::get().account).contains(column))
        return true;
    const auto right = std::find_if(all().cbegin(), all().cend(),
                                    [&column](const Right &r) { return r.column == column; });
    messages::show(QStringLiteral("当前登录的帐号没有“%1”，不能进行此操作。")
                       .arg(right == all().cend() ? column : right->caption));
    return false;
}

void guardSaves(BoundForm *form, const QString &column) {
    form->addGate([column] { return allowed(column); });
}

int maintainersBesides(const QString &exceptId) {
    bool ok = false;
    const QVector<accounts::Account> logins = accounts::loginRows(&ok);
    if (!ok)
        return -1;
    int count = 0;
    for (const accounts::Account &account : logins) {
        BoundDataSource row;
        if (account.id != exceptId && readRow(&row, account.id) &&
            row.fieldValue(kMaintenance).toInt() != 0)
            ++count;
    }
    return count;
}

bool isLoggedIn(const QString &account) {
    const QString current = CurrentUser::get().account;
    return !current.isEmpty() && accounts::same(account, current);
}

Notifier *notifier() {
    static Notifier instance;
    return &instance;
}

} // namespace rights
