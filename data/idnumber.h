#pragma once

#include <QDate>
#include <QString>

// Chinese resident identity numbers (身份证号): 18 digits, the last a check digit that may be
// X, or the old 15-digit form without one.
namespace idnumber {

struct Reading {
    QString problem; // a short Chinese hint; empty when the number is sound
    QDate birthDate; // valid only for a sound number
    QString sex;     // "男" or "女", only for a sound number
};

// What the number says, or what is wrong with it. A birth date after 'today' is wrong.
Reading read(const QString &number, const QDate &today = QDate::currentDate());

// The hint to show for a number typed with the given birth date and sex: the number's own
// problem, else where the typed values disagree with it; empty when nothing is wrong. An
// invalid date or a sex other than "男"/"女" is not compared.
QString hint(const QString &number, const QDate &birthDate, const QString &sex,
             const QDate &today = QDate::currentDate());

// The ISO 7064 MOD 11-2 check character of an 18-digit number's first 17 digits.
QChar checkCharacter(QStringView digits);

} // namespace idnumber
