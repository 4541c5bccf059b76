#pragma once

// The rows 经营分析 is tested on, written straight into the test database, and the figures
// they give, worked out here from the rows themselves, without SQL.
#include "tempdatabase.h"

#include <QDate>
#include <QMap>
#include <QVariant>
#include <QVector>
#include <algorithm>

namespace fixture {

struct GroupRow {
    QString number, line, state, begin, end; // dates as stored; an empty end is none
};
struct Registration {
    QString group;
    double due;
    QVariant paid;          // null: left empty, nothing paid
    bool cancelled = false; // 退团: due is the fee kept, what was paid beyond it a bill
};
struct Bill {
    QString group;
    double amount;
};

inline constexpr int kYear = 2025;
// Receivables are aged against this day.
inline const QDate kToday(2026, 1, 20);

// No group departs in February, April, May or from July to October. D01 has bills and no
// registrations; E01 leaves in December and comes back in January; K01 has no return date;
// G01 is of the year before, F01 of the year after; a registration of B01 carries a blank;
// one of E01 was cancelled keeping 20 of the 100 it paid, the 80 back a bill of E01.
// Each year's groups stand in order of departure, as they are listed.
inline const QVector<GroupRow> kGroups = {
    {"A01", "江南五日游", "已回团", "2025-01-10 00:00:00", "2025-01-15 00:00:00"},
    {"B01", "江南五日游", "已回团", "2025-03-05 00:00:00", "2025-03-09 00:00:00"},
    {"C01", "桂林山水", "已回团", "2025-11-25 00:00:00", "2025-11-30 00:00:00"},
    {"D01", "桂林山水", "可报名", "2025-06-01 00:00:00", "2025-06-06 00:00:00"},
    {"K01", "海南双飞", "已出团", "2025-12-20 00:00:00", ""},
    {"E01", "海南双飞", "已出团", "2025-12-28 00:00:00", "2026-01-04 00:00:00"},
    {"G01", "江南五日游", "已回团", "2024-03-15 00:00:00", "2024-03-20 00:00:00"},
    {"F01", "桂林山水", "可报名", "2026-01-02 00:00:00", "2026-01-08 00:00:00"},
};

inline const QVector<Registration> kRegistrations = {
    {"A01", 55, 55}, {"A01", 55, 30}, {"A01", 25, QVariant()}, {"B01", 55, 55}, {"B01 ", 55, 55.5},
    {"C01", 55, 40}, {"C01", 25, 25}, {"E01", 55, QVariant()}, {"E01", 55, 10}, {"K01", 1234.5, 0},
    {"G01", 55, 55}, {"F01", 55, 55}, {"E01", 20, 100, true},
};

inline const QVector<Bill> kBills = {
    {"A01", 100}, {"A01", 20.5}, {"D01", 300}, {"E01", 45.25},
    {"G01", 10},  {"F01", 99},   {"E01", 80},
};

inline qint64 units(double yuan) {
    return qRound64(yuan * 10000);
}

inline void write(const TempDatabase &db) {
    QVector<QVariantList> groups;
    for (const GroupRow &g : kGroups)
        groups << QVariantList{g.number, g.line, g.state, g.begin,
                               g.end.isEmpty() ? QVariant() : QVariant(g.end)};
    db.insert("T_Group_BaseInfor",
              {"strGroupID", "strLineName", "intGroupState", "dtBeginTime", "dtEndTime"}, groups);
    QVector<QVariantList> registrations;
    for (const Registration &r : kRegistrations)
        registrations << QVariantList{r.group, "成人", r.due, r.paid,
                                      r.cancelled ? QVariant("已退团") : QVariant()};
    db.insert("T_tourist_data",
              {"strgroupid", "str_type", "shouldpay", "infactpay", "strJoinState"}, registrations);
    QVector<QVariantList> bills;
    for (const Bill &b : kBills)
        bills << QVariantList{b.group, b.amount};
    db.insert("T_Auditing_Bill", {"strGroupID", "curInfactCost"}, bills);
}

// What the rows say about one group.
struct Expected {
    GroupRow group;
    int people = 0, owing = 0;
    qint64 due = 0, received = 0, costs = 0, owed = 0;
    int month() const { return group.begin.mid(5, 2).toInt(); }
    int year() const { return group.begin.left(4).toInt(); }
    qint64 margin() const { return received - costs; }
    qint64 outstanding() const { return owed; }
};

inline QVector<Expected> expected() {
    QVector<Expected> all;
    for (const GroupRow &g : kGroups) {
        Expected e{g};
        for (const Registration &r : kRegistrations) {
            if (r.group.trimmed() != g.number)
                continue;
            e.people += r.cancelled ? 0 : 1; // a cancelled registration holds no seat
            e.due += units(r.due);
            e.received += units(r.paid.toDouble()); // empty: nothing paid
            const qint64 owes = units(r.due) - units(r.paid.toDouble());
            e.owed += r.cancelled ? std::max<qint64>(owes, 0) : owes;
            if (owes > 0)
                ++e.owing;
        }
        for (const Bill &b : kBills) {
            if (b.group == g.number)
                e.costs += units(b.amount);
        }
        all << e;
    }
    return all;
}

// The groups of 'year', optionally only those departing in 'month'.
inline QVector<Expected> expectedOf(int year, int month = 0) {
    QVector<Expected> some;
    for (const Expected &e : expected()) {
        if (e.year() == year && (month == 0 || e.month() == month))
            some << e;
    }
    return some;
}

} // namespace fixture
