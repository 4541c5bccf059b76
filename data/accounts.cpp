/*
 * Implements account lookup over T_I_User_Infor. Names are trimmed for storage and compared
 * ignoring case, and the first row in table order holding a name is the one that logs in. holds()
 * reads rights afresh from that row on every call, and duplicate checks also read the table each
 * time.
 */
#include "accounts.h"

#include "sharedconnection.h"
#include "typedtext.h"

#include <QSqlRecord>

#include <algorithm>

namespace accounts {
namespace {

// Every row's key and name in table order; the table is the agency's staff, a few rows.
QVector<Account> readRows(bool *ok) {
    QVector<Account> rows;
    const int read = TreeLoaderConnection::load(
        QStringLiteral("SELECT lngid, strUser_Identity FROM T_I_User_Infor ORDER BY rowid"),
        [&rows](const QSqlRecord &row) {
            // Names are trimmed here, so every caller compares stored names in their trimmed form.
            rows.append({row.value(0).toString(), identity(row.value(1).toString())});
        });
    if (ok)
        *ok = read >= 0;
    return rows;
}

} // namespace

const QVector<Right> &rights() {
    static const QVector<Right> list = {
        {QStringLiteral("前台处理权"), QStringLiteral("qiantai")},
        {QStringLiteral("线路维护权"), QStringLiteral("xianlu")},
        {QStringLiteral("团队计调权"), QStringLiteral("jitiao")},
        {QStringLiteral("客户信息维护"), QStringLiteral("kehugx")},
        {QStringLiteral("财务审核权"), kAuditRight},
        {QStringLiteral("系统维护权"), kMaintenanceRight},
        {QStringLiteral("资料录入权"), QStringLiteral("ziliao")},
        {QStringLiteral("数据维护权"), kDatabaseRight},
    };
    return list;
}

QString identity(const QString &name) {
    return typedtext::trimmed(name);
}

bool same(const QString &a, const QString &b) {
    return identity(a).compare(identity(b), Qt::CaseInsensitive) == 0;
}

QVector<Account> loginRows(bool *ok) {
    QVector<Account> found;
    for (const Account &row : readRows(ok)) {
        // Earlier rows win. With rows "Ann" then "ann ", only the first is kept, because both trim
        // to the same name ignoring case.
        const bool shadowed = std::any_of(found.cbegin(), found.cend(), [&row](const Account &r) {
            return same(r.identity, row.identity);
        });
        if (!row.identity.isEmpty() && !shadowed)
            found.append({row.id, row.identity});
    }
    return found;
}

QString loginRow(const QString &name) {
    // A blank name matches no account, and the table is not read.
    if (identity(name).isEmpty())
        return {};
    for (const Account &row : loginRows()) {
        if (same(row.identity, name))
            return row.id;
    }
    return {};
}

bool holds(const QString &name, const QString &column) {
    const QString row = loginRow(name);
    const bool known = std::any_of(rights().cbegin(), rights().cend(),
                                   [&column](const Right &r) { return r.column == column; });
    // The column text is placed into the query itself, so only the eight columns listed in
    // rights() may reach it. Any other column returns false without a query, as does an unknown
    // account.
    if (row.isEmpty() || !known)
        return false;
    bool held = false;
    TreeLoaderConnection::load(
        QStringLiteral("SELECT %1 FROM T_I_User_Infor WHERE lngid = ?").arg(column),
        [&held](const QSqlRecord &r) { held = r.value(0).toInt() != 0; }, {row.toLongLong()});
    return held;
}

QString withoutRight(const QString &column) {
    const auto right = std::find_if(rights().cbegin(), rights().cend(),
                                    [&column](const Right &r) { return r.column == column; });
    return QStringLiteral("当前登录的帐号没有“%1”，不能进行此操作。")
        .arg(right == rights().cend() ? column : right->caption);
}

bool taken(const QString &name, const QString &exceptId) {
    bool ok = false;
    const QVector<Account> rows = readRows(&ok);
    // A failed read counts as taken. The row with lngid exceptId is skipped, so an account can
    // keep its own name when edited.
    return !ok || std::any_of(rows.cbegin(), rows.cend(), [&](const Account &row) {
        return row.id != exceptId && same(row.identity, name);
    });
}

} // namespace accounts
