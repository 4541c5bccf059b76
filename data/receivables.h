#pragma once

#include "money.h"
#include "recordsource.h"

#include <QDate>
#include <QString>
#include <QVector>

// What the tourists of each group still owe (应收款一览): one row per group number with an
// outstanding amount, worked out from the amounts due and paid as they stand now. A cancelled
// registration holds no seat and owes never less than nothing (its refund is a bill).
namespace receivables {

// Groups departing from 'from' to 'to' (both days included; a null date leaves that end
// open) in 'state' (empty: any state).
struct Filter {
    QDate from;
    QDate to;
    QString state;
};

struct Group {
    QString number, line, departure;
    int people = 0;
    Money due, received, outstanding;
};

// The one aggregate the list is read with, and its bound values: most owed first.
QString aggregateSql(const Filter &filter, QVariantList *bind);

// Every group owing money under 'filter'; false on a database failure (reported).
bool read(const Filter &filter, QVector<Group> *groups);

// The sums of 'groups' under number "合计".
Group total(const QVector<Group> &groups);

// The registrations of one group with what each still owes, for the list under the groups.
RecordSource tourists(const QString &group);

} // namespace receivables
