#pragma once

#include "schema.h"

#include <QString>
#include <QVariant>

// An amount of money as a whole number of ten-thousandths of a yuan, the precision a currency
// column keeps. Read from text and handed to each engine in the form it keeps exactly: the
// file a whole number of ten-thousandths, a server its decimal text.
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
    // "24.9", "55", "-0.5": no trailing zeros.
    QString text() const;

    static constexpr qint64 kUnitsPerYuan = 10000;
    // The largest amount of either engine, in either direction.
    static Money largest();

private:
    explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

namespace money {
// A stored currency value of one engine as the other keeps it. Other values (NULL, a text
// that is no amount) unchanged.
QVariant converted(const QVariant &value, schema::Dialect from, schema::Dialect to);
} // namespace money
