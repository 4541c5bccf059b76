#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

class BoundForm;

// The eight rights of a login account: yes/no columns of its row in T_I_User_Infor, one per
// area of the program, in the order of the rights window's boxes.
namespace rights {

struct Right {
    QString caption; // the box in the rights window
    QString column;
};
const QVector<Right> &all();

// The column of the right that opens system maintenance; at least one account keeps it.
inline const QString kMaintenance = QStringLiteral("xtwh");
// The column of the right to initialise, back up and restore the database.
inline const QString kDatabase = QStringLiteral("data");
// The columns of the rights the account holds, read afresh from the row it logs in with.
// None for an unknown account.
QStringList heldBy(const QString &account);
// Whether the logged-in account holds the right of 'column' now. When it does not (the right
// was taken away since a window opened), says so and returns false.
bool allowed(const QString &column);
// Makes every save of 'form' ask allowed(column) when it runs, before any other check: the one
// check of a right at a save, whatever window opened the form and whenever.
void guardSaves(BoundForm *form, const QString &column);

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
