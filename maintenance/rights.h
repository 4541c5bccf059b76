#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVector>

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
// The account row of a login name bound after it: blanks and letter case do not count, as
// at the login. Written so that the file and the server read it alike.
inline const QString kSameAccount = QStringLiteral("lower(trim(strUser_Identity))=lower(?)");

// The columns of the rights the account holds, read from the first row of that account name
// (blanks and case aside), as the login finds it. None for an unknown account.
QStringList heldBy(const QString &account);

// Accounts whose rows meet 'condition' ('?' bound to 'values'; empty: every account), read
// afresh; -1 when the table cannot be read (reported).
int countAccounts(const QString &condition = QString(), const QVariantList &values = {});
// Accounts holding the maintenance right, not counting the row with lngid 'exceptId'.
int maintainersBesides(const QString &exceptId);

// Whether 'account' names the logged-in user (blanks and case aside).
bool isLoggedIn(const QString &account);

// Announces saved rights, so that the main window offers what the logged-in user may do.
class Notifier : public QObject {
    Q_OBJECT
signals:
    void changed();
};
Notifier *notifier();

} // namespace rights
