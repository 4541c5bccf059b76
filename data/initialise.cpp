/*
 * Empties the tables a user picks, all in one transaction on a pooled connection, after saving a
 * snapshot of the database file as a safety copy. The tables are emptied in the order given. The
 * staff table keeps the caller's login row, and emptying it needs the maintenance right checked at
 * call time. The change-log line is written in the same transaction, so any failure rolls back the
 * deletions and the log line together, and the safety copy is then deleted.
 */
#include "initialise.h"

#include "accounts.h"
#include "backup.h"
#include "changelog.h"
#include "connectionpool.h"
#include "database.h"
#include "dataerrors.h"
#include "restore.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace initialise {
namespace {

Result failure(const QString &error) {
    Result result;
    result.ok = false;
    result.error = error;
    return result;
}

QString caption(const QString &table) {
    for (const Choice &choice : choices()) {
        if (choice.table == table)
            return choice.caption;
    }
    // A table that is not among choices() is named by itself.
    return table;
}

// Empties the account table but for the row 'account' logs in with, which keeps its rights as
// they are: the one who empties it still logs in, and is given nothing by doing so.
bool emptyAccounts(QSqlDatabase &db, const QString &account, Result *result) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM T_I_User_Infor WHERE lngid<>?"));
    // Every row is deleted except the one the account logs in with.
    q.addBindValue(accounts::loginRow(account).toLongLong());
    if (!q.exec()) {
        result->error =
            QStringLiteral("%1：%2").arg(accounts::kTable, dataerrors::technical(q.lastError()));
        return false;
    }
    result->accountLeft = accounts::identity(account);
    return true;
}

} // namespace

const QVector<Choice> &choices() {
    static const QVector<Choice> list = {
        {QStringLiteral("团队信息"), QStringLiteral("T_Group_BaseInfor")},
        {QStringLiteral("报名人员信息"), QStringLiteral("T_tourist_data2")},
        {QStringLiteral("本单位信息"), QStringLiteral("T_I_Company_Infor")},
        {QStringLiteral("线路信息"), QStringLiteral("T_Line_BaseInfor")},
        {QStringLiteral("部门人员信息"), accounts::kTable},
        {QStringLiteral("个人客户"), QStringLiteral("T_tourist_data")},
        {QStringLiteral("单位客户"), QStringLiteral("T_company_data")},
        {QStringLiteral("同行旅行社"), QStringLiteral("T_I_Travel_Infor")},
    };
    return list;
}

Result emptyTables(const QStringList &tables, const QString &loggedInAccount) {
    // An empty list returns a default Result: ok, with no safety copy and nothing deleted.
    if (tables.isEmpty())
        return {};
    // Checked as the operation runs: the right may have been withdrawn since the window opened.
    if (tables.contains(accounts::kTable) &&
        !accounts::holds(loggedInAccount, accounts::kMaintenanceRight))
        return failure(QStringLiteral("清空“部门人员信息”需要“系统维护权”，"
                                      "当前登录的帐号没有这项权限。"));
    Result result;
    result.safetyCopy =
        restore::safetyCopyName(database::filePath(), QStringLiteral("TravelDB初始化前备份"));
    QString error;
    // The snapshot is taken before the transaction starts, so it holds the data as it stood before
    // any deletion.
    if (!backup::snapshot(database::filePath(), result.safetyCopy, &error))
        return failure(QStringLiteral("无法保存当前数据库的安全副本（%1）").arg(error));

    database::Connection connection;
    if (!connection.isOpen())
        return failure(connection.error());
    QSqlDatabase &db = connection.db();
    if (!db.transaction())
        return failure(dataerrors::technical(db.lastError()));
    QStringList emptied;
    for (const QString &table : tables) {
        if (table == accounts::kTable) {
            result.ok = emptyAccounts(db, loggedInAccount, &result);
        } else {
            // Table names come from choices(), never from user input.
            QSqlQuery q(db);
            result.ok = q.exec(QStringLiteral("DELETE FROM ") + table);
            if (!result.ok)
                result.error =
                    QStringLiteral("%1：%2").arg(table, dataerrors::technical(q.lastError()));
        }
        // result.ok is overwritten for each table, so the loop stops at the first refusal and no
        // later table is touched.
        if (!result.ok)
            break;
        // Each table is listed as its name and caption, for example T_Line_BaseInfor（线路信息）, for
        // the change-log line.
        emptied << QStringLiteral("%1（%2）").arg(table, caption(table));
    }
    // The log entry is written inside the transaction, so it is committed only together with the
    // deletions.
    result.ok = result.ok &&
                changelog::recordOperation(
                    db, {QStringLiteral("初始化"), result.safetyCopy, {}, emptied}, &result.error);
    if (result.ok && !db.commit()) {
        result.ok = false;
        result.error = dataerrors::technical(db.lastError());
    }
    if (!result.ok) {
        db.rollback();
        // Nothing changed, so the copy would only be clutter.
        QFile::remove(result.safetyCopy);
        result.safetyCopy.clear();
        // After a rollback no account rows were deleted, so no remaining login account is
        // reported.
        result.accountLeft.clear();
    }
    return result;
}

} // namespace initialise
