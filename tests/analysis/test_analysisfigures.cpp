// The figures of 经营分析 against the rows they come from: a month without groups, a group with
// bills and no registrations, an empty amount paid, a group across the year end, on the file
// and on a server.
#include "analysis.h"
#include "analysisfixture.h"
#include "tempdatabase.h"

#include <QtTest>

using fixture::Expected;

class AnalysisFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void monthsAddUpTheirGroups_data();
    void monthsAddUpTheirGroups();
    void routesRankedByRegistrations();
    void onlyTheTenMostRegisteredRoutesAreRanked();
    void groupsByStateAndMonth();
    void whatIsOwedByAge();
    void yearsFromTheFirstDeparture();
    void aYearWithoutGroupsIsEmpty();

private:
    // Reads one year's figures as of the fixture's today.
    analysis::Year read(int year = fixture::kYear);

    std::unique_ptr<TempDatabase> m_db;
};

void AnalysisFiguresTest::init() {
    // Each test gets a fresh database holding the fixture rows. Cleanup then requires that the
    // database recorded no errors.
    m_db = std::make_unique<TempDatabase>();
    fixture::write(*m_db);
}

void AnalysisFiguresTest::cleanup() {
    QVERIFY2(m_db->errors().isEmpty(), qPrintable(m_db->errors().join('\n')));
    m_db.reset();
}

analysis::Year AnalysisFiguresTest::read(int year) {
    analysis::Year figures;
    // QVERIFY returns from the enclosing function, which must be void. Inside the lambda, a failed
    // read marks the test failed and read returns empty figures.
    [&] { QVERIFY(analysis::read(year, fixture::kToday, &figures)); }();
    return figures;
}

void AnalysisFiguresTest::monthsAddUpTheirGroups_data() {
    QTest::addColumn<int>("month");
    for (int month = 1; month <= 12; ++month)
        QTest::newRow(qPrintable(QStringLiteral("%1月").arg(month))) << month;
}

// Each month holds that year's groups departing in it, in listed order. January, for example, is
// only A01: 3 people, due 135, received 85, costs 120.5, margin -35.5, in units of 10000.
// lastMargin sums the same month of the year before, so only March, with G01, has one.
void AnalysisFiguresTest::monthsAddUpTheirGroups() {
    QFETCH(int, month);
    const analysis::Year figures = read();
    const analysis::Bucket &got = figures.months.at(month - 1);
    int people = 0;
    qint64 due = 0, received = 0, costs = 0, lastMargin = 0;
    QStringList numbers;
    for (const Expected &e : fixture::expectedOf(fixture::kYear, month)) {
        numbers << e.group.number;
        people += e.people;
        due += e.due;
        received += e.received;
        costs += e.costs;
    }
    for (const Expected &e : fixture::expectedOf(fixture::kYear - 1, month))
        lastMargin += e.margin();
    QStringList listed;
    // Bucket groups are indexes into figures.groups, turned back into numbers to compare with the
    // fixture's order.
    for (const int i : got.groups)
        listed << figures.groups.at(i).number;
    QCOMPARE(listed, numbers);
    QCOMPARE(got.people, people);
    QCOMPARE(got.due, due);
    QCOMPARE(got.received, received);
    QCOMPARE(got.costs, costs);
    QCOMPARE(got.margin(), received - costs);
    QCOMPARE(figures.lastMargin.at(month - 1), lastMargin);
}

// The year's routes rank as 江南五日游 with 5 people (A01 3, B01 2), 海南双飞 with 3 (K01 1, E01 2, since
// the cancelled one holds no seat), then 桂林山水 with 2. The counts differ, so the unstable sort
// gives a single order.
void AnalysisFiguresTest::routesRankedByRegistrations() {
    const analysis::Year figures = read();
    QMap<QString, int> people;
    QMap<QString, qint64> due, margin;
    for (const Expected &e : fixture::expectedOf(fixture::kYear)) {
        people[e.group.line] += e.people;
        due[e.group.line] += e.due;
        margin[e.group.line] += e.margin();
    }
    QStringList ranked = people.keys();
    std::sort(ranked.begin(), ranked.end(),
              [&](const QString &a, const QString &b) { return people[a] > people[b]; });
    QStringList got;
    for (const analysis::Bucket &route : figures.routes) {
        got << route.label;
        QCOMPARE(route.people, people[route.label]);
        QCOMPARE(route.due, due[route.label]);
        QCOMPARE(route.margin(), margin[route.label]);
    }
    QCOMPARE(got, ranked);
}

// compose is fed groups directly. 线路0, with no registrations, drops out, and of the other twelve
// only 线路12 down to 线路3 are kept.
void AnalysisFiguresTest::onlyTheTenMostRegisteredRoutesAreRanked() {
    // Route n has n registrations; route 0 has none and is not ranked.
    QVector<analysis::Group> groups;
    for (int n = 0; n <= 12; ++n)
        groups << analysis::Group{QStringLiteral("T%1").arg(n),
                                  QStringLiteral("线路%1").arg(n),
                                  QStringLiteral("可报名"),
                                  QDate(2025, 5, 1),
                                  QDate(),
                                  n};
    const analysis::Year figures = analysis::compose(2025, fixture::kToday, groups);
    QStringList got;
    for (const analysis::Bucket &route : figures.routes)
        got << route.label;
    QStringList ten;
    for (int n = 12; n > 2; --n)
        ten << QStringLiteral("线路%1").arg(n);
    QCOMPARE(got, ten);
}

// Each non-empty cell becomes "state month count", for example 已出团 12 2 for K01 and E01. wanted
// takes the states in the order 可报名, 已出团, 已回团, so figures.states must come in that order too.
void AnalysisFiguresTest::groupsByStateAndMonth() {
    const analysis::Year figures = read();
    QStringList got, wanted;
    for (const analysis::StateMonths &s : figures.states) {
        for (int m = 0; m < 12; ++m) {
            if (!s.months.at(m).groups.isEmpty())
                got << QStringLiteral("%1 %2 %3")
                           .arg(s.state)
                           .arg(m + 1)
                           .arg(s.months.at(m).groups.size());
        }
    }
    QMap<QPair<QString, int>, int> counts;
    for (const Expected &e : fixture::expectedOf(fixture::kYear))
        ++counts[{e.group.state, e.month()}];
    for (const QString &state : QStringList{"可报名", "已出团", "已回团"}) {
        for (int m = 1; m <= 12; ++m) {
            if (counts.value({state, m}))
                wanted
                    << QStringLiteral("%1 %2 %3").arg(state).arg(m).arg(counts.value({state, m}));
        }
    }
    QCOMPARE(got, wanted);
}

// Only groups still owed something are aged. K01, with no return date, falls in age 0. E01, back
// 16 days before today, falls in age 1 with 100 owed by 2 people, since the cancelled
// registration's 80 overpaid counts as 0. C01, back 51 days, falls in age 2. A01 falls in age 3.
// B01 is overpaid by 0.5 and is left out.
void AnalysisFiguresTest::whatIsOwedByAge() {
    const analysis::Year figures = read();
    QVector<QStringList> groups(4);
    QVector<int> owing(4, 0);
    QVector<qint64> outstanding(4, 0);
    for (const Expected &e : fixture::expectedOf(fixture::kYear)) {
        if (e.outstanding() <= 0)
            continue;
        const QDate back = QDate::fromString(e.group.end.left(10), Qt::ISODate);
        // A missing return date gives -1, which counts as age 0 alongside groups not yet back.
        const qint64 days = back.isValid() ? back.daysTo(fixture::kToday) : -1;
        const int age = days < 0 ? 0 : days <= 30 ? 1 : days <= 90 ? 2 : 3;
        groups[age] << e.group.number;
        owing[age] += e.owing;
        outstanding[age] += e.outstanding();
    }
    QCOMPARE(figures.ages.size(), 4);
    for (int age = 0; age < 4; ++age) {
        const analysis::Bucket &got = figures.ages.at(age);
        QStringList listed;
        for (const int i : got.groups)
            listed << figures.groups.at(i).number;
        QCOMPARE(listed, groups.at(age));
        QCOMPARE(got.owing, owing.at(age));
        QCOMPARE(got.outstanding(), outstanding.at(age));
    }
    // Each age holds something: the fixture reaches every bucket.
    for (const QStringList &g : groups)
        QVERIFY(!g.isEmpty());
}

void AnalysisFiguresTest::yearsFromTheFirstDeparture() {
    // The list starts at 2024, the year of G01, the fixture's earliest departure, and runs to the
    // year of the given day.
    QCOMPARE(analysis::years(QDate(2026, 12, 1)), (QVector<int>{2024, 2025, 2026}));
    QCOMPARE(analysis::years(QDate(2028, 3, 1)), (QVector<int>{2024, 2025, 2026, 2027, 2028}));
}

void AnalysisFiguresTest::aYearWithoutGroupsIsEmpty() {
    const analysis::Year figures = read(2023);
    // 2023 comes before every group, so every month's due reads zero and no route is ranked.
    QVERIFY(figures.isEmpty());
    QVERIFY(figures.routes.isEmpty());
    for (const analysis::Bucket &month : figures.months)
        QCOMPARE(month.due, 0);
    // 2024's only group is the year before 2025, never 2025's own.
    QCOMPARE(read(2024).groups.size(), 1);
}

QTEST_GUILESS_MAIN(AnalysisFiguresTest)
#include "test_analysisfigures.moc"
