#pragma once

#include <QObject>
#include <QString>

// What the logged-in account may do, asked of the one reading of a right (accounts::holds) at
// the moment it matters: a right taken away since a window opened counts at once. Saves ask
// their data source (BoundDataSource::setRight); windows ask here before other steps.
namespace rights {

// Whether the logged-in account holds the right of 'column' (accounts::rights()) now.
bool held(const QString &column);
// The same; when it does not, says so and returns false.
bool allowed(const QString &column);

// Accounts that log in and hold the maintenance right, not counting the row with lngid
// 'exceptId'; -1 when the table cannot be read (reported).
int maintainersBesides(const QString &exceptId);

// Whether 'account' names the logged-in user (blanks and case aside).
bool isLoggedIn(const QString &account);

// Announces saved rights, so that the main window offers what the logged-in user may do, and
// accounts added or deleted, so that the rights window lists them.
class Notifier : public QObject {
    Q_OBJECT
signals:
    void changed();
    void accountsChanged();
};
Notifier *notifier();

} // namespace rights
