#include "initialise.h"

#include "accounts.h"
#include "connectionpool.h"
#include "database.h"
#include "seed.h"

#include <QSqlError>
#include <QSqlQuery>

namespace initialise {
namespace {

const QString kAccounts = QStringLiteral("T_I_User_Infor");

bool failed(const QSqlQuery &q, Result *result) {
    result->error = QStringLiteral("%1：%2").arg(kAccounts, q.lastError().text());
    return false;
}

// Empties the account table but for the row 'account' logs in with, which keeps every right:
// the one who empties it must still be able to hand rights out. Fills in 'result' with who can
// log in.
bool emptyAccounts(QSqlDatabase &db, const QString &account, Result *result) {
    const QString kept = accounts::loginRow(account);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM T_I_User_Infor WHERE lngid<>?"));
    q.addBindValue(kept.isEmpty() ? QVariant(-1) : QVariant(kept));
    if (!q.exec())
        return failed(q, result);
    if (!kept.isEmpty()) {
        q.prepare(QStringLiteral("UPDATE T_I_User_Infor SET %1=1 WHERE lngid=?")
                      .arg(accounts::kRightColumns.join(QStringLiteral("=1, "))));
        q.addBindValue(kept);
        if (!q.exec())
            return failed(q, result);
        result->accountLeft = accounts::identity(account);
        return true;
    }
    result->accountLeft = schema::seedFirstAccount(db);
    result->accountRecreated = true;
    if (result->accountLeft.isEmpty())
        result->error = QStringLiteral("%1：%2").arg(kAccounts, db.lastError().text());
    return !result->accountLeft.isEmpty();
}

} // namespace

const QVector<Choice> &choices() {
    static const QVector<Choice> list = {
        {QStringLiteral("团队信息"), QStringLiteral("T_Group_BaseInfor")},
        {QStringLiteral("报名人员信息"), QStringLiteral("T_tourist_data2")},
        {QStringLiteral("本单位信息"), QStringLiteral("T_I_Company_Infor")},
        {QStringLiteral("线路信息"), QStringLiteral("T_Line_BaseInfor")},
        {QStringLiteral("部门人员信息"), kAccounts},
        {QStringLiteral("个人客户"), QStringLiteral("T_tourist_data")},
        {QStringLiteral("单位客户"), QStringLiteral("T_company_data")},
        {QStringLiteral("同行旅行社"), QStringLiteral("T_I_Travel_Infor")},
    };
    return list;
}

Result emptyTables(const QStringList &tables, const QString &loggedInAccount) {
    database::Connection connection;
    if (!connection.isOpen())
        return {false, connection.error(), {}, false};
    QSqlDatabase &db = connection.db();
    Result result;
    if (tables.isEmpty())
        return result;
    if (!db.transaction()) {
        result.ok = false;
        result.error = db.lastError().text();
        return result;
    }
    for (const QString &table : tables) {
        if (table == kAccounts) {
            result.ok = emptyAccounts(db, loggedInAccount, &result);
        } else {
            // Table names come from choices(), never from user input.
            QSqlQuery q(db);
            result.ok = q.exec(QStringLiteral("DELETE FROM ") + table);
            if (!result.ok)
                result.error = QStringLiteral("%1：%2").arg(table, q.lastError().text());
        }
        if (!result.ok)
            break;
    }
    if (result.ok && !db.commit()) {
        result.ok = false;
        result.error = db.lastError().text();
    }
    if (!result.ok) {
        db.rollback();
        result.accountLeft.clear();
        result.accountRecreated = false;
    }
    return result;
}

} // namespace initialise
