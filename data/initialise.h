#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

// Emptying chosen tables of the database, all or nothing.
namespace initialise {

struct Choice {
    QString caption;
    QString table;
};

// The tables a user may empty, in the order they are offered. "报名人员信息" empties
// T_tourist_data2; the registrations themselves are rows of T_tourist_data ("个人客户").
const QVector<Choice> &choices();

struct Result {
    bool ok = true;
    QString error;       // why nothing was emptied
    QString safetyCopy;  // where the data before was kept
    QString accountLeft; // after emptying the staff table: the account one can log in with
};

// Keeps the database as a safety copy, then deletes every row of each table in one
// transaction, which also adds a line naming the operation to the change log. Emptying the
// staff and login table needs 'loggedInAccount' to hold the maintenance right now, and keeps
// that account's row as it is, rights included. When the database refuses any statement
// nothing is emptied.
Result emptyTables(const QStringList &tables, const QString &loggedInAccount);

} // namespace initialise
