#pragma once

#include "match.h"
#include "money.h"
#include "schema.h"

#include <QString>
#include <QVariant>

#include <optional>

// 退团: a registration cancelled is kept, marked in strJoinState, and owes what the agency
// keeps; what was paid beyond that goes back to the tourist as an unaudited bill of the group.
// A cancelled registration holds no seat: head counts and the capacity pass it by.
namespace cancellations {

inline const QString kCancelled = QStringLiteral("已退团");

// SQL, the same on both engines: the registration under 'alias' (none for an empty one) is
// cancelled, or is not. The first is spelt as the index of cancelled rows is, so it serves.
QString cancelled(const QString &alias);
QString notCancelled(const QString &alias);
// SQL summing the seats of a table's registrations (no alias) that meet 'condition' (empty:
// all of them): a cancelled registration holds none.
QString seats(const QString &condition = {});

// The cancelled registrations among those 'match' takes; -1 when the read failed (reported).
// Read through the index of cancelled rows, so a list's seats are its count less this.
int cancelledAmong(const Match &match);
// Its statement, 'match''s values to be bound; empty for a column the table does not have.
QString cancelledAmongSql(const Match &match);

struct Registration {
    qint64 rowid = 0;
    QString name, group; // trimmed
    Money due, paid;     // an empty amount is 0
    bool cancelled = false;
    QVariant storedDue, storedPaid, storedState; // as read, so that a change since is not lost
};

// The registration in row 'rowid'; empty when there is none or the read failed (reported).
std::optional<Registration> read(qint64 rowid);
// What goes back to the tourist when the agency keeps 'kept': the paid beyond it, or 0.
Money refund(const Registration &registration, Money kept);
// Marks the registration cancelled with 'kept' as its amount due and books the refund as a bill
// of its group, all in one write. False when refused or failed (reported); a registration
// changed since it was read is refused whole.
bool cancel(const Registration &registration, Money kept);

// Why a write changing 'changed' (column names) of row 'rowid' of 'table' is refused: a
// cancelled registration keeps the group, route, type, amounts and mark it was cancelled with.
// Its particulars may still be corrected, and a row not yet cancelled may be. Read on the
// writer connection inside the write's transaction; empty when it may go.
QString writeRefusal(const schema::Table &table, qint64 rowid, const QStringList &changed);

// Why deleting row 'rowid' of 'table' is refused: a registration with money paid on it is
// cancelled, never deleted. Read on the writer connection inside the delete's transaction;
// empty when it may go.
QString deleteRefusal(const schema::Table &table, qint64 rowid);

} // namespace cancellations
