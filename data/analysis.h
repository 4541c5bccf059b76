#pragma once

#include "schema.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// The agency's year in figures (经营分析): income, costs and profit by month, the routes most
// registered for, groups by state, and what is still owed by age. Every figure is worked out
// from one set-based read of the year's groups, so a bar and the groups listed behind it
// always agree. Amounts are in 1/10000 yuan; an empty amount paid is nothing paid.
namespace analysis {

// One group departing in the year; groups sharing a number are one, as in the finance tree.
struct Group {
    QString number, line, state;
    QDate departure, back; // back is null when none was entered
    int people = 0;        // registrations holding a seat (not cancelled)
    int owing = 0;         // registrations still owing
    qint64 due = 0, received = 0, costs = 0;
    // What its registrations still owe: a cancelled one's refund is a bill, not a debt less.
    qint64 owed = 0;

    qint64 margin() const { return received - costs; }
    qint64 outstanding() const { return owed; }
};

// A bar, a slice or a table row: its figures and the groups behind it.
struct Bucket {
    QString label;
    QVector<int> groups = {}; // indexes into Year::groups
    int people = 0, owing = 0;
    qint64 due = 0, received = 0, costs = 0, owed = 0;

    qint64 margin() const { return received - costs; }
    qint64 outstanding() const { return owed; }
    void add(const Group &group, int index);
};

// Groups of one state, by month of departure.
struct StateMonths {
    QString state;
    QVector<Bucket> months; // 12
    Bucket total;
};

struct Year {
    int year = 0;
    QDate today;                 // what receivables are aged against
    QVector<Group> groups;       // departing in the year, by departure
    QVector<Bucket> months;      // 12, by month of departure
    QVector<qint64> lastMargin;  // 12: the same months of the year before
    QVector<Bucket> routes;      // the ten most registered for, most first
    QVector<StateMonths> states; // 可报名, 已出团, 已回团 first, then others as found
    QVector<Bucket> ages; // 未回团, ≤30 天, 31–90 天, >90 天: groups still owed money

    bool isEmpty() const { return groups.isEmpty(); }
};

inline constexpr int kTopRoutes = 10;

// The one statement the figures are read with: a row per group departing from bind[0] up to
// bind[1] (excluded), with its registrations, amounts and bills summed.
QString groupsSql(schema::Dialect dialect);
QVariantList groupsBind(const QDate &from, const QDate &to);

// Reads 'year' and the year before; false on a database failure (reported).
bool read(int year, const QDate &today, Year *out);
// The figures of 'year' from groups read for it and the year before.
Year compose(int year, const QDate &today, const QVector<Group> &twoYears);

// The years from the first departure on to the last or this year, whichever is later; this
// year alone when no group has a departure date.
QVector<int> years(const QDate &today);

} // namespace analysis
