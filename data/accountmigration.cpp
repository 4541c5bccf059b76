/*
 * Rewrites every row of the account table once. Names are trimmed and clear passwords are replaced
 * by hashes. When, after trimming, no account that logs in would hold the maintenance right, that
 * right is granted to the accounts that could log in under the older rule. All rows are read
 * first, then updated one by one through a single prepared statement.
 */
#include "accountmigration.h"

#include "accounts.h"
#include "passwords.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

#include <algorithm>

namespace accountmigration {
namespace {

struct StoredAccount {
    QVariant id;
    QString name;
    QString password;
    bool maintains = false;
    bool couldLogIn = false; // under the older login, which matched the name as stored
};

bool fail(const QSqlQuery &q, QString *error) {
    *error = q.lastError().text();
    return false;
}

bool read(QSqlDatabase &db, QVector<StoredAccount> *rows, QString *error) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT lngid, strUser_Identity, strUser_Password, xtwh "
                               "FROM T_I_User_Infor ORDER BY rowid")))
        return fail(q, error);
    while (q.next()) {
        StoredAccount row{q.value(0), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toInt() != 0};
        // A row could log in under the older rule only if its stored name is non-empty, already
        // trimmed and not claimed by an earlier such row. Take rows " ann" then "Ann": the first
        // fails the trim test, so the second is not shadowed and can log in.
        const bool shadowed = std::any_of(rows->cbegin(), rows->cend(), [&row](const auto &r) {
            return r.couldLogIn && accounts::same(r.name, row.name);
        });
        row.couldLogIn =
            !row.name.isEmpty() && row.name == accounts::identity(row.name) && !shadowed;
        rows->append(row);
    }
    return true;
}

// Whether an account that logs in once the names are trimmed holds the maintenance right.
bool anyMaintainerLogsIn(const QVector<StoredAccount> &rows) {
    QStringList seen;
    for (const StoredAccount &row : rows) {
        const QString name = accounts::identity(row.name);
        const bool first = std::none_of(seen.cbegin(), seen.cend(), [&name](const QString &s) {
            return accounts::same(s, name);
        });
        // Only the first row of each trimmed name counts, ignoring case, as at today's login. For
        // example, "Bob" without the right followed by " bob" with it gives false.
        if (!name.isEmpty() && first && row.maintains)
            return true;
        seen << name;
    }
    return false;
}

} // namespace

bool run(QSqlDatabase &db, QString *error) {
    QVector<StoredAccount> rows;
    if (!read(db, &rows, error))
        return false;
    const bool grant = !anyMaintainerLogsIn(rows);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE T_I_User_Infor SET strUser_Identity=?, strUser_Password=?, "
                             "xtwh=? WHERE lngid=?"));
    for (const StoredAccount &row : rows) {
        const QString hashed =
            passwords::isHash(row.password) ? row.password : passwords::hash(row.password);
        if (hashed.isEmpty()) {
            *error = QStringLiteral("无法为帐号“%1”的密码生成摘要（内存不足）。").arg(row.name);
            return false;
        }
        q.addBindValue(accounts::identity(row.name));
        q.addBindValue(hashed);
        // When grant holds, a row keeps xtwh if it already had it and gains it if it could log in
        // before.
        q.addBindValue(row.maintains || (grant && row.couldLogIn) ? 1 : 0);
        q.addBindValue(row.id);
        if (!q.exec())
            return fail(q, error);
    }
    return true;
}

} // namespace accountmigration
