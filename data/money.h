#pragma once

#include <QString>
#include <QVariant>

// An amount of money as a whole number of ten-thousandths of a yuan, the precision a currency
// column keeps. Read from text and handed to either engine as text, so that what is typed is
// what is stored and shown; the file's numeric column then holds it exactly as long as it has
// no more than kDigits significant digits.
class Money {
public:
    Money() = default;
    static Money fromUnits(qint64 units) { return Money(units); }

    // "1234.5", "-30.1", "0.12345" (rounded half away from zero to 1/10000). ASCII only: the
    // caller folds full-width forms and removes group separators. False when the text is no
    // plain decimal or the amount lies beyond what a currency column holds.
    static bool parse(const QString &text, Money *out);
    // A stored value of either engine: the file's integer or real, the server's decimal text.
    static bool fromStored(const QVariant &stored, Money *out);
    // Whether every engine keeps the amount exactly, the file's real numbers included.
    bool isExactlyStorable() const;

    qint64 units() const { return m_units; }
    // "24.9", "55", "-0.5": no trailing zeros.
    QString text() const;

    static constexpr qint64 kUnitsPerYuan = 10000;
    // Significant digits a real number of the file gives back exactly.
    static constexpr int kDigits = 15;

private:
    explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

namespace money {
// A stored or typed currency value as a statement binds it on either engine: its exact decimal
// text. Other values (NULL, a text that is no amount) unchanged.
QVariant bound(const QVariant &value);
} // namespace money
