#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Login accounts (rows of T_I_User_Infor) by one identity rule: an account name counts
// without the blanks around it and whatever its letter case, at the login, in every
// duplicate check, in the rights and in the last-maintainer rule alike.
namespace accounts {

// The yes/no columns of an account's eight rights.
inline const QStringList kRightColumns = {"qiantai", "xianlu", "jitiao", "kehugx",
                                          "caiwu",   "xtwh",   "ziliao", "data"};

inline const QString kTable = QStringLiteral("T_I_User_Infor");
// The right to hand rights out (系统维护权): accounts and rights change only by one who holds it.
inline const QString kMaintenanceRight = QStringLiteral("xtwh");

// An account name as it is stored and compared.
QString identity(const QString &name);
// Whether two names are the same account.
bool same(const QString &a, const QString &b);

struct Account {
    QString id; // lngid
    QString identity;
};
// The rows accounts log in with, in table order: the first row of each account name (an older
// file may hold the same name twice); rows with an empty name are left out. *ok false when the
// table could not be read (the error is reported).
QVector<Account> loginRows(bool *ok = nullptr);
// The lngid of the row 'name' logs in with; empty when no account has that name.
QString loginRow(const QString &name);
// Whether the account 'name' holds the right of 'column' (one of kRightColumns) now, read afresh
// from the row it logs in with. False for an unknown account or an unreadable table.
bool holds(const QString &name, const QString &column);
// Whether a row other than lngid 'exceptId' already holds the account 'name'. An unreadable
// table counts as taken, so that nothing is written on a guess.
bool taken(const QString &name, const QString &exceptId);

} // namespace accounts
