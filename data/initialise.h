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
    QString accountLeft; // after emptying the staff table: the account one can log in with
    bool accountRecreated = false; // accountLeft is the first account of a new database
};

// Deletes every row of each table in one transaction. Emptying the staff and login table keeps
// the row of 'loggedInAccount' with every right, or, when there is none, adds the first account
// of a new database again: otherwise nobody could ever log in or hand rights out. When the
// database refuses any statement nothing is emptied.
Result emptyTables(const QStringList &tables, const QString &loggedInAccount);

} // namespace initialise
