#include "initialise.h"

#include "connectionpool.h"
#include "database.h"
#include "seed.h"

#include <QSqlError>
#include <QSqlQuery>

namespace initialise {
namespace {

const QString kAccounts = QStringLiteral("T_I_User_Infor");

// Empties the account table but for 'account'; fills in 'result' with who can log in.
bool emptyAccounts(QSqlDatabase &db, const QString &account, Result *result) {
    QSqlQuery q(db);
    const bool server = database::dialectOf(db) == schema::Dialect::Postgres;
    q.prepare(QStringLiteral("DELETE FROM T_I_User_Infor WHERE trim(strUser_Identity) %1 ?")
                  .arg(server ? QStringLiteral("IS DISTINCT FROM") : QStringLiteral("IS NOT")));
    q.addBindValue(account.trimmed());
    if (!q.exec()) {
        result->error = QStringLiteral("%1：%2").arg(kAccounts, q.lastError().text());
        return false;
    }
    if (q.exec(QStringLiteral("SELECT count(*) FROM T_I_User_Infor")) && q.next() &&
        q.value(0).toInt() > 0) {
        result->accountLeft = account.trimmed();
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
        return {false, connection.error()};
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
