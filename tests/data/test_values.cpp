// Value conversions: what a typed text becomes in each kind of column, what is refused, and
// how stored values read back; finance sums rest on these.
#include "values.h"

#include <QtTest>

using schema::Kind;
// Registering Kind and Dialect lets them serve as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(schema::Kind)
Q_DECLARE_METATYPE(schema::Dialect)

class ValuesTest : public QObject {
    Q_OBJECT
private slots:
    void typedToStorage_data();
    void typedToStorage();
    void storedToScreen_data();
    void storedToScreen();
    void typedAsChineseUsersType_data();
    void typedAsChineseUsersType();
    void refusalQuotesTheScreenCaptionAndTheStart();
    void refusalNamesTheFieldButNoPassword();
    void dateFieldsTakeOnlyDates_data();
    void dateFieldsTakeOnlyDates();
};

// 'stored' is the stored value as text; "refused" when the column cannot hold the input.
void ValuesTest::typedToStorage_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("stored");

    // The marker is compared as text in typedToStorage and means an invalid result with a reason.
    const QString refused = QStringLiteral("refused");
    // The file keeps amounts as whole ten-thousandths of a yuan.
    QTest::newRow("currency plain") << Kind::Currency << QVariant("55") << "550000";
    QTest::newRow("currency yuan sign") << Kind::Currency << QVariant("￥55.5") << "555000";
    QTest::newRow("currency half-width sign") << Kind::Currency << QVariant("¥ 25") << "250000";
    // The sign and the thousands commas are dropped: 1234567.89 × 10000 gives 12345678900.
    QTest::newRow("currency thousands")
        << Kind::Currency << QVariant("￥1,234,567.89") << "12345678900";
    // 0.123456 × 10000 is 1234.56, which rounds to 1235.
    QTest::newRow("currency to 1/10000") << Kind::Currency << QVariant("0.123456") << "1235";
    QTest::newRow("currency negative") << Kind::Currency << QVariant("-30.1") << "-301000";
    // Commas are taken only as separators of three-digit groups before the point, so this and the
    // two rows after it are refused.
    QTest::newRow("currency comma inside a group") << Kind::Currency << QVariant("5,5") << refused;
    QTest::newRow("currency short group") << Kind::Currency << QVariant("1,23,456") << refused;
    QTest::newRow("currency comma after point") << Kind::Currency << QVariant("1.234,5") << refused;
    QTest::newRow("currency exponent") << Kind::Currency << QVariant("1e3") << refused;
    QTest::newRow("currency words") << Kind::Currency << QVariant("五十") << refused;
    QTest::newRow("currency empty is null") << Kind::Currency << QVariant("") << "null";
    // 1234567890123456700 is below 2^63−1, so this amount is kept exactly although a double could
    // not hold it.
    QTest::newRow("currency beyond 15 digits")
        << Kind::Currency << QVariant("123456789012345.67") << "1234567890123456700";
    QTest::newRow("currency of 18 digits with cents")
        << Kind::Currency << QVariant("899999999999999.99") << "8999999999999999900";
    QTest::newRow("currency largest")
        << Kind::Currency << QVariant("922337203685477.5807") << "9223372036854775807";
    QTest::newRow("currency lowest")
        << Kind::Currency << QVariant("-922337203685477.5807") << "-9223372036854775807";
    // One unit past 2^63−1 is refused; so is ...58075, which rounds to that same value, and so are
    // 20 digits.
    QTest::newRow("currency one step beyond")
        << Kind::Currency << QVariant("922337203685477.5808") << refused;
    QTest::newRow("currency rounded beyond")
        << Kind::Currency << QVariant("922337203685477.58075") << refused;
    QTest::newRow("currency beyond 64 bits")
        << Kind::Currency << QVariant("99999999999999999999") << refused;

    QTest::newRow("integer") << Kind::Integer << QVariant("40") << "40";
    QTest::newRow("integer thousands") << Kind::Integer << QVariant("1,000") << "1000";
    // The same comma rule holds for integers: 1,000 is taken, while 5,5 is not.
    QTest::newRow("integer comma inside a group") << Kind::Integer << QVariant("5,5") << refused;
    QTest::newRow("integer exponent") << Kind::Integer << QVariant("1e3") << refused;
    QTest::newRow("integer fraction") << Kind::Integer << QVariant("2.5") << refused;
    // Rounded to a currency's four places it would read as 1, and be stored so.
    QTest::newRow("integer fraction beyond four places")
        << Kind::Integer << QVariant("1.00004") << refused;
    QTest::newRow("integer full-width fraction")
        << Kind::Integer << QVariant("１．００００４") << refused;
    // Places that are all zeros are allowed, so 40.00 is stored as 40, while 2.5 is refused.
    QTest::newRow("integer with zero places") << Kind::Integer << QVariant("40.00") << "40";
    // Negative integers are refused, and zero is kept.
    QTest::newRow("integer below zero") << Kind::Integer << QVariant("-1") << refused;
    QTest::newRow("integer zero") << Kind::Integer << QVariant("0") << "0";
    // A non-text QVariant, as a spin box gives, is converted too.
    QTest::newRow("integer from a spinner") << Kind::Integer << QVariant(3) << "3";

    QTest::newRow("date dashes") << Kind::DateTime << QVariant("2026-1-31")
                                 << "2026-01-31 00:00:00";
    QTest::newRow("date slashes") << Kind::DateTime << QVariant("2026/01/31")
                                  << "2026-01-31 00:00:00";
    QTest::newRow("date dots") << Kind::DateTime << QVariant("2026.1.31") << "2026-01-31 00:00:00";
    QTest::newRow("date in Chinese")
        << Kind::DateTime << QVariant("2026年1月31日") << "2026-01-31 00:00:00";
    QTest::newRow("date digits") << Kind::DateTime << QVariant("20260131") << "2026-01-31 00:00:00";
    QTest::newRow("date and time")
        << Kind::DateTime << QVariant("2026-1-31 8:05") << "2026-01-31 08:05:00";
    // A time alone is stored on the day 1899-12-30.
    QTest::newRow("time of day") << Kind::DateTime << QVariant("8:05:30") << "1899-12-30 08:05:30";
    QTest::newRow("picked date") << Kind::DateTime << QVariant(QDate(2026, 2, 28))
                                 << "2026-02-28 00:00:00";
    // A day the calendar lacks is refused rather than rolled over.
    QTest::newRow("no such day") << Kind::DateTime << QVariant("2026-02-30") << refused;
    QTest::newRow("date empty is null") << Kind::DateTime << QVariant() << "null";

    // The limit counts characters: 255 CJK characters pass, while 256 ASCII ones are refused.
    QTest::newRow("text at the limit")
        << Kind::Text << QVariant(QString(255, QChar(u'字'))) << QString(255, QChar(u'字'));
    QTest::newRow("text over the limit")
        << Kind::Text << QVariant(QString(256, QChar('a'))) << refused;
    QTest::newRow("long text has no limit")
        << Kind::LongText << QVariant(QString(5000, QChar('a'))) << QString(5000, QChar('a'));
    QTest::newRow("text keeps its blanks") << Kind::Text << QVariant(" 北京 ") << " 北京 ";
    QTest::newRow("time refuses a date") << Kind::Time << QVariant("2026-01-31") << refused;
    QTest::newRow("time past midnight") << Kind::Time << QVariant("24:00") << refused;
    QTest::newRow("time in words only") << Kind::Time << QVariant("八点") << refused;
    // A time of blanks only becomes null, while a key of blanks only becomes an empty text.
    QTest::newRow("time empty is null") << Kind::Time << QVariant("　") << "null";
    QTest::newRow("key of blanks only is empty") << Kind::Key << QVariant("　 ") << "";

    QTest::newRow("yes") << Kind::YesNo << QVariant("是") << "1";
    QTest::newRow("no") << Kind::YesNo << QVariant("否") << "0";
    // "-1" counts as yes and is stored as 1.
    QTest::newRow("true as -1") << Kind::YesNo << QVariant("-1") << "1";
    QTest::newRow("ticked") << Kind::YesNo << QVariant(true) << "1";
    QTest::newRow("neither yes nor no") << Kind::YesNo << QVariant("也许") << refused;
    // An untyped column turns bools into 1 and 0 and keeps text as typed.
    QTest::newRow("ticked into an untyped column") << Kind::Any << QVariant(true) << "1";
    QTest::newRow("cleared into an untyped column") << Kind::Any << QVariant(false) << "0";
    QTest::newRow("text into an untyped column") << Kind::Any << QVariant("有") << "有";
}

void ValuesTest::typedToStorage() {
    QFETCH(Kind, kind);
    QFETCH(QVariant, input);
    QFETCH(QString, stored);
    QString reason;
    // A refusal is an invalid QVariant with the reason filled in; empty input gives a valid but
    // null QVariant, which is why the two checks below differ.
    const QVariant v = values::toStorage(kind, input, &reason);
    if (stored == QLatin1String("refused")) {
        QVERIFY2(!v.isValid(), qPrintable(v.toString()));
        QVERIFY(!reason.isEmpty());
        return;
    }
    QVERIFY2(v.isValid(), qPrintable(reason));
    if (stored == QLatin1String("null"))
        QVERIFY(v.isNull());
    else
        QCOMPARE(v.toString(), stored);
}

void ValuesTest::storedToScreen_data() {
    using schema::Dialect;
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Dialect>("dialect");
    // The file's integer units lose their trailing zeros: 249000 shows as 24.9, and -5 shows as
    // -0.0005.
    QTest::newRow("currency of the file")
        << Kind::Currency << QVariant(249000LL) << "24.9" << Dialect::Sqlite;
    QTest::newRow("currency of the file, whole")
        << Kind::Currency << QVariant(550000LL) << "55" << Dialect::Sqlite;
    QTest::newRow("currency of the file, negative")
        << Kind::Currency << QVariant(-5LL) << "-0.0005" << Dialect::Sqlite;
    QTest::newRow("currency of the file, largest")
        << Kind::Currency << QVariant(9223372036854775807LL) << "922337203685477.5807"
        << Dialect::Sqlite;
    // A server's decimal text loses its trailing zeros in the same way.
    QTest::newRow("currency of a server's decimal")
        << Kind::Currency << QVariant("123456789012345.6700") << "123456789012345.67"
        << Dialect::Postgres;
    // 55 − 30.1 as a double is not exactly 24.9, yet it is shown as 24.9.
    QTest::newRow("currency difference is exact")
        << Kind::Currency << QVariant(55 - 30.1) << "24.9" << Dialect::Postgres;
    QTest::newRow("currency of a server's whole number")
        << Kind::Currency << QVariant(55LL) << "55" << Dialect::Postgres;
    // A Time column drops the day and the seconds. A DateTime column shows only the date at
    // midnight, only the time on 1899-12-30, and both otherwise.
    QTest::newRow("time without seconds")
        << Kind::Time << QVariant("1899-12-30 08:30:00") << "08:30" << Dialect::Sqlite;
    QTest::newRow("date alone") << Kind::DateTime << QVariant("2026-01-31 00:00:00") << "2026-01-31"
                                << Dialect::Sqlite;
    QTest::newRow("date and time") << Kind::DateTime << QVariant("2026-01-31 08:05:00")
                                   << "2026-01-31 08:05:00" << Dialect::Sqlite;
    QTest::newRow("time alone") << Kind::DateTime << QVariant("1899-12-30 08:05:00") << "08:05:00"
                                << Dialect::Sqlite;
    // A stored day the calendar lacks is shown unchanged.
    QTest::newRow("no such day is shown as stored")
        << Kind::DateTime << QVariant("2026-02-30 00:00:00") << "2026-02-30 00:00:00"
        << Dialect::Sqlite;
    QTest::newRow("a server's timestamp")
        << Kind::DateTime << QVariant(QDateTime(QDate(2026, 1, 31), QTime(0, 0))) << "2026-01-31"
        << Dialect::Postgres;
    // A stored 1 reads as -1 on screen.
    QTest::newRow("yes reads -1") << Kind::YesNo << QVariant(1) << "-1" << Dialect::Sqlite;
    QTest::newRow("no reads 0") << Kind::YesNo << QVariant(0) << "0" << Dialect::Sqlite;
    QTest::newRow("null shows nothing") << Kind::Currency << QVariant() << "" << Dialect::Sqlite;
}

void ValuesTest::storedToScreen() {
    QFETCH(Kind, kind);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(schema::Dialect, dialect);
    QCOMPARE(values::displayText(kind, stored, dialect), shown);
}

// Every kind as typed in ASCII, in full-width forms and between blanks (U+3000 included).
void ValuesTest::typedAsChineseUsersType_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("stored");
    // Every spelling in a row must give the same stored text, including "1，200.5" with a
    // full-width comma.
    QTest::newRow("currency") << Kind::Currency
                              << QStringList{"1200.5", "１２００．５", "1，200.5", " 1,200.5　"}
                              << "12005000";
    QTest::newRow("negative currency")
        << Kind::Currency << QStringList{"-30.1", "－３０．１", "　-30.1 "} << "-301000";
    QTest::newRow("integer") << Kind::Integer << QStringList{"40", "４０", "　40　"} << "40";
    QTest::newRow("date") << Kind::DateTime
                          << QStringList{"2026-01-31", "２０２６－０１－３１", "２０２６／１／３１",
                                         "　2026-1-31 "}
                          << "2026-01-31 00:00:00";
    // Hours with or without a minute marker, full-width colons and digits, and surrounding blanks
    // all give the same time.
    QTest::newRow("time") << Kind::Time << QStringList{"8:30",    "08:30",   "8:30:00",  "8点30",
                                                       "8点30分", "８:３０", "８：３０", "　8:30　"}
                          << "1899-12-30 08:30:00";
    QTest::newRow("time on the hour")
        << Kind::Time << QStringList{"8点", "８点", "08:00"} << "1899-12-30 08:00:00";
    // Keys also lose a tab and a no-break space, not only full-width blanks.
    QTest::newRow("key") << Kind::Key << QStringList{"FW-1", "FW-1　", "　FW-1 ", "\tFW-1\u00a0"}
                         << "FW-1";
    // A full-width 1 counts as yes.
    QTest::newRow("yes") << Kind::YesNo << QStringList{"是", "　是 ", "１"} << "1";
}

void ValuesTest::typedAsChineseUsersType() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, typed);
    QFETCH(QString, stored);
    // Each spelling is checked on its own, and a failure prints the text and its reason.
    for (const QString &text : typed) {
        QString reason;
        const QVariant v = values::toStorage(kind, text, &reason);
        QVERIFY2(v.isValid(), qPrintable(text + ": " + reason));
        QCOMPARE(v.toString(), stored);
    }
}

void ValuesTest::refusalQuotesTheScreenCaptionAndTheStart() {
    const schema::Column leaving{"timLeave_Time", Kind::Time, "起飞时间"};
    QString reason;
    // The reason comes from a real refusal, so the check below also fixes the wording toStorage
    // gives for a time.
    QVERIFY(!values::toStorage(Kind::Time, "2026-01-31", &reason).isValid());
    // The screen caption passed in, 离站时间, is used in place of the column's own caption, and the
    // reason is closed with a full stop.
    QCOMPARE(values::refusedMessage(leaving, "离站时间", "2026-01-31", reason),
             "“离站时间”不能保存“2026-01-31”：请输入时间，例如 08:30。");
    const schema::Column amount{"curInfactCost", Kind::Currency, "金额"};
    // With an empty screen caption the column's caption is used, and a 300-character value is cut
    // to its first 20 characters plus an ellipsis.
    const QString refusal = values::refusedMessage(amount, "", QString(300, QChar(u'元')), "x");
    QCOMPARE(refusal, "“金额”不能保存“" + QString(20, QChar(u'元')) + "…”：x。");
}

void ValuesTest::refusalNamesTheFieldButNoPassword() {
    const schema::Column capacity{"intMaxNum", Kind::Integer, "报名最大人数"};
    // A reason passed in is quoted in the message together with the caption and the value.
    const QString refusal = values::refusedMessage(capacity, "", "-5", "请输入不小于0的整数");
    QVERIFY(refusal.contains("报名最大人数"));
    QVERIFY(refusal.contains("-5"));
    QString reason;
    QVERIFY(!values::toStorage(Kind::Integer, "1.00004", &reason).isValid());
    // An integer typed with a fifth decimal place gets a reason saying decimals are not allowed.
    QCOMPARE(values::refusedMessage(capacity, "", "1.00004", reason),
             "“报名最大人数”不能保存“1.00004”：请输入整数，不能带小数。");

    const schema::Column password{"strUser_Password", Kind::Text, "密码"};
    const QString secret = "s3cret-" + QString(300, QChar('x'));
    // For this column the message names the field but leaves out the typed value.
    const QString hidden = values::refusedMessage(password, "", secret, "文字不能超过255个字");
    QVERIFY(hidden.contains("密码"));
    QVERIFY(!hidden.contains("s3cret"));
}

void ValuesTest::dateFieldsTakeOnlyDates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date"); // invalid: refused
    const QDate day(2027, 1, 6);
    // Dates are taken in dashes, slashes, dots, Chinese markers, eight digits and full-width
    // forms, with blanks around them.
    QTest::newRow("dashes") << "2027-01-06" << day;
    QTest::newRow("short dashes") << "2027-1-6" << day;
    QTest::newRow("slashes") << "2027/1/6" << day;
    QTest::newRow("dots") << "2027.1.6" << day;
    QTest::newRow("Chinese") << "2027年1月6日" << day;
    QTest::newRow("digits") << "20270106" << day;
    QTest::newRow("full-width") << "２０２７－０１－０６" << day;
    QTest::newRow("blanks around") << "\u30002027/1/6 " << day;
    // Anything carrying a time, a day the calendar lacks, words or empty text gives an invalid
    // QDate.
    QTest::newRow("a time in Chinese") << "8点30" << QDate();
    QTest::newRow("a time") << "08:30" << QDate();
    QTest::newRow("a date and time") << "2027-01-06 08:30" << QDate();
    QTest::newRow("no such day") << "2027-02-30" << QDate();
    QTest::newRow("words") << "明年春天" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

// What a date field takes, and the message when it takes nothing.
void ValuesTest::dateFieldsTakeOnlyDates() {
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QCOMPARE(values::typedDate(typed), date);
    // The message does not depend on the row: it quotes the caption and the text and gives an
    // example date.
    QCOMPARE(values::refusedDate("出生日期", "8点30"),
             "“出生日期”不能保存“8点30”：请输入日期，例如 2026-01-31。");
}

QTEST_GUILESS_MAIN(ValuesTest)
#include "test_values.moc"
