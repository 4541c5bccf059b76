#pragma once

#include "schema.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

// An amount of money as a whole number of ten-thousandths of a yuan, the precision a currency
// column keeps. Read from text and handed to each engine in the form it keeps exactly: the
// file a whole number of ten-thousandths, a server its decimal text. Models, printed lists and
// exports carry it as a value (QVariant::fromValue); as text it reads as text().
class Money {
public:
    Money() = default;
    static Money fromUnits(qint64 units) { return Money(units); }

    // "1234.5", "-30.1", "0.12345" (rounded half away from zero to 1/10000). ASCII only: the
    // caller folds full-width forms and removes group separators. False when the text is no
    // plain decimal or the amount lies beyond what a currency column holds.
    static bool parse(const QString &text, Money *out);
    // A value as the engine stores it: the file's whole number of ten-thousandths, the
    // server's decimal text.
    static bool fromStored(const QVariant &stored, schema::Dialect dialect, Money *out);
    // The value a currency column of the engine keeps for this amount.
    QVariant stored(schema::Dialect dialect) const;

    qint64 units() const { return m_units; }
    // "24.9", "55", "-0.5": no trailing zeros; what an editor starts from.
    QString text() const;
    // How an amount is shown on screen, on paper and in totals: to the fen (half away from
    // zero), thousands grouped: "1,234.50", "-0.30", "0.00".
    QString shown() const;

    Money &operator+=(Money other) {
        m_units += other.m_units;
        return *this;
    }
    Money &operator-=(Money other) {
        m_units -= other.m_units;
        return *this;
    }
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    friend bool operator==(Money a, Money b) = default;
    friend auto operator<=>(Money a, Money b) = default;

    static constexpr qint64 kUnitsPerYuan = 10000;
    // The largest amount of either engine, in either direction.
    static Money largest();

private:
    explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

Q_DECLARE_METATYPE(Money)

namespace money {
// A stored currency value of one engine as the other keeps it. Other values (NULL, a text
// that is no amount) unchanged.
QVariant converted(const QVariant &value, schema::Dialect from, schema::Dialect to);
// The amount a model or a list row holds: a Money carried as a value.
std::optional<Money> held(const QVariant &value);
} // namespace money
