// Reading resident identity numbers: what a sound number says and what a wrong one is told.
#include "idnumber.h"

#include <QtTest>

// Data-driven tests of idnumber::read and idnumber::hint. Each _data slot fills the table that its
// partner slot then fetches, one row at a time.
class IdNumberTest : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void comparesWithTypedValues_data();
    void comparesWithTypedValues();
};

namespace {
// read and hint are given a fixed day as "today", so the born-today and future-date rows hold
// whatever the clock says. The born-today number carries this same day in its date digits.
const QDate Today(2026, 12, 11);
const QString Male = QStringLiteral("男");
const QString Female = QStringLiteral("女");
} // namespace

void IdNumberTest::reads_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QDate>("birthDate");
    QTest::addColumn<QString>("sex");

    const QString wrongLength = "身份证号应为18位（旧号15位）";
    const QString notDigits = "身份证号只能是数字，末位可为X";
    const QString wrongCheck = "身份证号校验位不对";
    const QString noSuchDate = "身份证号中的出生日期不存在";
    const QString region = "身份证号地区码不对";
    // When a row leaves them out, the problem is empty and the birth date and sex are an invalid
    // QDate and an empty string. A refused number must report exactly that.
    auto row = [](const char *name, const QString &number, const QString &problem, QDate birth = {},
                  const QString &sex = {}) {
        QTest::newRow(name) << number << problem << birth << sex;
    };
    // Digits seven to fourteen hold the birth date: 20001229 here gives the expected date. The row
    // name ties the odd sequence digit to male.
    row("valid, odd sequence", "510108200012290416", {}, {2000, 12, 29}, Male);
    row("X check digit, even sequence", "11010519491231002X", {}, {1949, 12, 31}, Female);
    row("x in lower case", "11010519491231002x", {}, {1949, 12, 31}, Female);
    row("blanks around", " 510108200012290416 ", {}, {2000, 12, 29}, Male);
    row("born today", "310115202612110015", {}, Today, Male);
    row("wrong check digit", "510108200012290417", wrongCheck);
    row("X for a digit check", "51010820001229041X", wrongCheck);
    row("date that does not exist", "440304199002301232", noSuchDate);
    // The date exists but is one day after Today, so it gets its own message rather than
    // noSuchDate.
    row("future date", "310115202612120010", "身份证号中的出生日期晚于今天");
    row("unknown province", "990304199003071237", region);
    row("region 00", "000304199003071238", region);
    // Old numbers carry a two-digit year: the six digits 900307 come back as the expected 1990
    // birth date, and even sequence digit 4 gives female.
    row("15-digit old number", "440304900307124", {}, {1990, 3, 7}, Female);
    row("15-digit, bad date", "440304900230123", noSuchDate);
    // A 15-digit number with X is refused as non-digits, not as a wrong check digit.
    row("15-digit with X", "44030490030712X", notDigits);
    row("16 digits", "5101082000122904", wrongLength);
    // Empty input is measured first and gets the length message.
    row("empty", "", wrongLength);
    row("letter inside", "5101082000A2290416", notDigits);
    row("X inside", "51010820001229X416", notDigits);
}

void IdNumberTest::reads() {
    QFETCH(QString, number);
    QFETCH(QString, problem);
    QFETCH(QDate, birthDate);
    QFETCH(QString, sex);

    const idnumber::Reading reading = idnumber::read(number, Today);
    QCOMPARE(reading.problem, problem);
    QCOMPARE(reading.birthDate, birthDate);
    QCOMPARE(reading.sex, sex);
}

void IdNumberTest::comparesWithTypedValues_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QDate>("birthDate");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("hint");

    const QString number = "510108200012290416";
    const QDate birth(2000, 12, 29);
    // An invalid date and an empty sex are not compared, so no hint results.
    QTest::newRow("all agree") << number << birth << Male << "";
    QTest::newRow("nothing typed") << number << QDate() << ""
                                   << "";
    QTest::newRow("other birth date")
        << number << QDate(2000, 12, 28) << Male << "出生日期与身份证号不符";
    QTest::newRow("other sex") << number << birth << Female << "性别与身份证号不符";
    // Both mismatches are joined with a full-width semicolon, date before sex.
    QTest::newRow("both differ") << number << QDate(1999, 1, 1) << Female
                                 << "出生日期与身份证号不符；性别与身份证号不符";
    // A sex other than the two strings read reports is left out of the comparison.
    QTest::newRow("sex that is no sex is not compared") << number << birth << "未知"
                                                        << "";
    // A problem with the number itself comes back alone and hides the date and sex mismatches.
    QTest::newRow("the number's own fault comes first")
        << "510108200012290417" << QDate(1999, 1, 1) << Female << "身份证号校验位不对";
}

void IdNumberTest::comparesWithTypedValues() {
    QFETCH(QString, number);
    QFETCH(QDate, birthDate);
    QFETCH(QString, sex);
    QFETCH(QString, hint);

    QCOMPARE(idnumber::hint(number, birthDate, sex, Today), hint);
}

QTEST_GUILESS_MAIN(IdNumberTest)
#include "test_idnumber.moc"
