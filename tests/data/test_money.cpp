// Money as one type: the one way an amount is shown, its arithmetic, and the value models carry
// in place of display text, on both engines' stored forms.
#include "money.h"
#include "schema.h"
#include "values.h"

#include <QtTest>

Q_DECLARE_METATYPE(schema::Dialect)

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    void shown_data();
    void shown();
    void arithmeticIsExact();
    void carriedAsAValue_data();
    void carriedAsAValue();
};

// 'typed' is read exactly (rounded to 1/10000 yuan); an empty one is an empty amount.
void MoneyTest::shown_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("zero") << "0"
                          << "0.00";
    QTest::newRow("empty amount") << ""
                                  << "";
    QTest::newRow("fen") << "0.01"
                         << "0.01";
    QTest::newRow("half a fen rounds away from zero") << "0.005"
                                                      << "0.01";
    QTest::newRow("just under half a fen") << "0.0049"
                                           << "0.00";
    QTest::newRow("negative half a fen") << "-0.005"
                                         << "-0.01";
    QTest::newRow("negative rounding to nothing has no sign") << "-0.0049"
                                                              << "0.00";
    QTest::newRow("negative") << "-1000.5"
                              << "-1,000.50";
    QTest::newRow("negative under a yuan") << "-0.3"
                                           << "-0.30";
    QTest::newRow("ten-thousandths") << "24.8999"
                                     << "24.90";
    QTest::newRow("rounded up across the yuan") << "123456.785"
                                                << "123,456.79";
    QTest::newRow("groups of three") << "1234567.8"
                                     << "1,234,567.80";
    QTest::newRow("large") << "9999999999999.99"
                           << "9,999,999,999,999.99";
    QTest::newRow("largest a column holds") << "922337203685477.5807"
                                            << "922,337,203,685,477.58";
    QTest::newRow("most negative") << "-922337203685477.5807"
                                   << "-922,337,203,685,477.58";
}

void MoneyTest::shown() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // Through the path a grid takes: stored by the writer's rule, read back as a Money.
    for (const schema::Dialect dialect : {schema::Dialect::Sqlite, schema::Dialect::Postgres}) {
        QString reason;
        const QVariant stored = values::toStorage(schema::Kind::Currency, typed, &reason, dialect);
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        const QVariant value = values::fromStorage(schema::Kind::Currency, stored, dialect);
        const std::optional<Money> amount = money::held(value);
        QCOMPARE(amount ? amount->shown() : QString(), shown);
        QCOMPARE(amount.has_value(), !typed.isEmpty());
    }
}

// 55 − 30.1 is 24.9, and ten ten-thousandths beside an amount at the edge of a double's whole
// numbers are not lost.
void MoneyTest::arithmeticIsExact() {
    const auto money = [](const char *text) {
        Money m;
        [&] { QVERIFY(Money::parse(QString::fromLatin1(text), &m)); }();
        return m;
    };
    QCOMPARE((money("55") - money("30.1")).text(), "24.9");
    Money sum = money("900719925474.0992");
    for (int i = 0; i < 10; ++i)
        sum += money("0.0001");
    QCOMPARE(sum.text(), "900719925474.1002");
    QCOMPARE(sum - sum, Money());
    QVERIFY(money("-0.01") < Money());
    QVERIFY(money("0.1") + money("0.2") == money("0.3"));
}

// What a model hands a grid, a printed list or an export is the amount itself; asked for as
// text it is its exact decimal, and written back it stores as typed.
void MoneyTest::carriedAsAValue_data() {
    QTest::addColumn<schema::Dialect>("dialect");
    QTest::newRow("file") << schema::Dialect::Sqlite;
    QTest::newRow("server") << schema::Dialect::Postgres;
}

void MoneyTest::carriedAsAValue() {
    QFETCH(schema::Dialect, dialect);
    Money amount;
    QVERIFY(Money::parse("1234.5", &amount));
    const QVariant carried =
        values::fromStorage(schema::Kind::Currency, amount.stored(dialect), dialect);
    QCOMPARE(money::held(carried).value_or(Money()), amount);
    QCOMPARE(carried.toString(), "1234.5");
    QCOMPARE(values::displayText(schema::Kind::Currency, amount.stored(dialect), dialect),
             "1234.5");
    QString reason;
    QCOMPARE(values::toStorage(schema::Kind::Currency, carried, &reason, dialect),
             amount.stored(dialect));
    // Already a Money, it stays one.
    QCOMPARE(money::held(values::fromStorage(schema::Kind::Currency, carried, dialect))
                 .value_or(Money()),
             amount);
    QVERIFY(!money::held(QVariant(QStringLiteral("1234.5"))));
}

QTEST_APPLESS_MAIN(MoneyTest)
#include "test_money.moc"
