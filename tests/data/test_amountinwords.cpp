// Amounts written out as banks require them on statements: every unit a digit skips, every
// zero rule and both ends of the range.
#include "amountinwords.h"

#include <QtTest>

class AmountInWordsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives an amount as typed text and the exact words expected for it.
    void written_data();
    void written();
};

// 'yuan' is the amount as typed; it is turned into 1/10000 yuan exactly.
void AmountInWordsTest::written_data() {
    QTest::addColumn<QString>("yuan");
    QTest::addColumn<QString>("words");

    const auto row = [](const char *yuan, const char *words) {
        QTest::newRow(yuan) << QString::fromUtf8(yuan) << QString::fromUtf8(words);
    };
    row("0", "零元整");
    row("0.01", "壹分");
    row("0.1", "壹角整");
    row("0.15", "壹角伍分");
    row("1", "壹元整");
    row("10", "壹拾元整");
    row("10.5", "壹拾元伍角整");
    row("15", "壹拾伍元整");
    row("100.05", "壹佰元零伍分");
    row("101", "壹佰零壹元整");
    row("110", "壹佰壹拾元整");
    row("1005", "壹仟零伍元整");
    row("1010", "壹仟零壹拾元整");
    row("1680.32", "壹仟陆佰捌拾元叁角贰分");
    row("10005", "壹万零伍元整");
    row("10050", "壹万零伍拾元整");
    row("15000", "壹万伍仟元整");
    row("12345.67", "壹万贰仟叁佰肆拾伍元陆角柒分");
    row("100000", "壹拾万元整");
    row("100000.01", "壹拾万元零壹分");
    row("100500", "壹拾万零伍佰元整");
    row("1001000", "壹佰万零壹仟元整");
    row("1000000000", "壹拾亿元整");
    row("100000005", "壹亿零伍元整");
    row("100001000", "壹亿零壹仟元整");
    row("105000000", "壹亿零伍佰万元整");
    row("1000000000000", "壹万亿元整");
    row("1000500000000", "壹万零伍亿元整");
    row("1000000050000", "壹万亿零伍万元整");
    row("9999999999999.99", "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
    row("-55", "负伍拾伍元整");
    row("-0.3", "负叁角整");
    row("30.1000", "叁拾元壹角整");
    // These rows expect rounding to the fen at half: 49/10000 yuan rounds down to zero, and
    // 50/10000 rounds up to 壹分.
    row("0.0049", "零元整");
    row("0.005", "壹分");
    row("-0.0049", "零元整");
    // From 10^13 yuan upward, and for 9999999999999.995, which rounds up to that limit, the
    // expected result is an empty string.
    row("10000000000000", "");
    row("-10000000000000", "");
    row("9999999999999.995", "");
}

void AmountInWordsTest::written() {
    QFETCH(QString, yuan);
    QFETCH(QString, words);
    const bool negative = yuan.startsWith(QLatin1Char('-'));
    // The sign is taken off before splitting; otherwise "-0.3" would give a whole part of 0 and
    // lose its sign.
    const QStringList parts = yuan.mid(negative ? 1 : 0).split(QLatin1Char('.'));
    const qint64 whole = parts.at(0).toLongLong();
    // Padding on the right scales the fraction to 1/10000. For "10.5", "5" becomes "5000", so the
    // amount is 10*10000 + 5000 = 105000.
    const qint64 fraction = parts.value(1).leftJustified(4, QLatin1Char('0')).toLongLong();
    const qint64 amount = (whole * 10000 + fraction) * (negative ? -1 : 1);
    QCOMPARE(amountinwords::write(amount), words);
}

QTEST_APPLESS_MAIN(AmountInWordsTest)
#include "test_amountinwords.moc"
