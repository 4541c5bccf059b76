#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Login accounts (rows of T_I_User_Infor) by one identity rule: an account name counts
// without the blanks around it and whatever its letter case, at the login, in every
// duplicate check, in the rights and in the last-maintainer rule alike.
namespace accounts {

// The eight rights of an account: yes/no columns of its row, one per area of the program, in
// the order of the rights window's boxes.
struct Right {
    QString caption; // the box in the rights window
    QString column;
};
const QVector<Right> &rights();

inline const QString kTable = QStringLiteral("T_I_User_Infor");
// The right to hand rights out (系统维护权): accounts and rights change only by one who holds it.
inline const QString kMaintenanceRight = QStringLiteral("xtwh");
// The right to initialise, back up and restore the database (数据维护权).
inline const QString kDatabaseRight = QStringLiteral("data");
// The right of the finance area, auditing bills included (财务审核权).
inline const QString kAuditRight = QStringLiteral("caiwu");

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
// Whether the account 'name' holds the right of 'column' (one of rights()) now, read afresh
// from the row it logs in with. False for an unknown account or an unreadable table. The one
// reading of a right: windows ask it through the kit's rights.h.
bool holds(const QString &name, const QString &column);
// What an account lacking the right of 'column' is told when it tries what needs it.
QString withoutRight(const QString &column);
// Whether a row other than lngid 'exceptId' already holds the account 'name'. An unreadable
// table counts as taken, so that nothing is written on a guess.
bool taken(const QString &name, const QString &exceptId);

} // namespace accounts
