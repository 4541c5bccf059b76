/*
 * Keeps an amount as a signed count of ten-thousandths of a yuan and converts it to and from text,
 * stored engine values and on-screen strings. Parsing adds digits into an unsigned count checked
 * against the qint64 limit at each step. fromStored picks its route by engine and by the variant's
 * type. text() and shown() both work on the magnitude and add the sign last.
 */
#include "money.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

constexpr int kPlaces = 4;

// Wherever a carried amount is asked for as text, it reads as its exact decimal.
[[maybe_unused]] const bool kReadsAsText =
    QMetaType::registerConverter<Money, QString>(&Money::text);

// units * 10 + digit, false on overflow.
bool appendDigit(quint64 *units, int digit) {
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max());
    // units * 10 + digit stays within the limit exactly when units <= (limit - digit) / 10 in
    // integer division.
    if (*units > (limit - digit) / 10)
        return false;
    *units = *units * 10 + digit;
    return true;
}

} // namespace

bool Money::parse(const QString &text, Money *out) {
    static const QRegularExpression decimal(QStringLiteral(R"(^([+-]?)([0-9]*)(?:\.([0-9]*))?$)"));
    const QRegularExpressionMatch m = decimal.match(text);
    // A lone "." or "-" passes the pattern but has no digits, so it is refused here.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return false;
    const QString fraction = m.captured(3);
    quint64 units = 0;
    // Integer digits are followed by exactly four fraction digits, cut or padded: "30.1" reads
    // 301000, and "0.12345" reads 1234 before its fifth digit rounds it to 1235.
    for (const QChar c : m.captured(2) + fraction.left(kPlaces).leftJustified(kPlaces, u'0')) {
        if (!appendDigit(&units, c.digitValue()))
            return false;
    }
    // Half away from zero, as the amount would be written by hand.
    if (fraction.size() > kPlaces && fraction.at(kPlaces).digitValue() >= 5)
        ++units;
    // Rounding up can carry a count that was at the limit past it.
    if (units > quint64(std::numeric_limits<qint64>::max()))
        return false;
    const qint64 value = qint64(units);
    *out = Money(m.captured(1) == QLatin1String("-") ? -value : value);
    return true;
}

bool Money::fromStored(const QVariant &stored, schema::Dialect dialect, Money *out) {
    const bool file = dialect == schema::Dialect::Sqlite;
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        if (file) {
            *out = Money(stored.toLongLong());
            return true;
        }
        // On a server a whole number is yuan: 55 becomes "55", which is 550000 units.
        return parse(QString::number(stored.toLongLong()), out);
    case QMetaType::Double: { // a real number stands for the decimal it was made from
        const double value = stored.toDouble();
        if (!file)
            return parse(QString::number(value, 'f', kPlaces), out);
        // Keeps llround within qint64; a NaN fails the comparison too.
        if (!(std::abs(value) < 9.2e18))
            return false;
        *out = Money(std::llround(value));
        return true;
    }
    case QMetaType::QString:
        return !file && parse(stored.toString(), out);
    default:
        return false;
    }
}

QVariant Money::stored(schema::Dialect dialect) const {
    return dialect == schema::Dialect::Sqlite ? QVariant(qlonglong(m_units)) : QVariant(text());
}

Money Money::largest() {
    return Money(std::numeric_limits<qint64>::max());
}

QString Money::text() const {
    // Subtracting in unsigned arithmetic gives the magnitude even of the most negative count.
    const quint64 magnitude = m_units < 0 ? 0 - quint64(m_units) : quint64(m_units);
    QString result = QString::number(magnitude / kUnitsPerYuan);
    QString fraction = QString::number(magnitude % kUnitsPerYuan).rightJustified(kPlaces, u'0');
    // For example, 249000 splits into 24 and "9000", which is trimmed to "24.9"; for 550000 the
    // fraction empties and the result is "55".
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        result += u'.' + fraction;
    return m_units < 0 ? u'-' + result : result;
}

QString Money::shown() const {
    const quint64 magnitude = m_units < 0 ? 0 - quint64(m_units) : quint64(m_units);
    // For example, 12345 units is 123 fen with a remainder of 45, so it shows as "1.23".
    const quint64 fen = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    QString yuan = QString::number(fen / 100);
    for (qsizetype at = yuan.size() - 3; at > 0; at -= 3)
        yuan.insert(at, u',');
    return QStringLiteral("%1%2.%3")
        .arg(m_units < 0 && fen > 0 ? QStringLiteral("-") : QString(), yuan)
        .arg(fen % 100, 2, 10, QLatin1Char('0'));
}

namespace money {

std::optional<Money> held(const QVariant &value) {
    if (value.metaType() != QMetaType::fromType<Money>())
        return std::nullopt;
    return value.value<Money>();
}

QVariant converted(const QVariant &value, schema::Dialect from, schema::Dialect to) {
    Money amount;
    // On failure the value passes through unchanged, for example a NULL.
    return Money::fromStored(value, from, &amount) ? amount.stored(to) : value;
}

} // namespace money
