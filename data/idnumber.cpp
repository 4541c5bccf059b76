/*
 * Reads a resident identity number by checking, in turn, its length, digits, region code, embedded
 * birth date and, for the 18-digit form, its check character. From a number that passes, it takes
 * the birth date and sex. hint() runs read() and then compares that result with a typed birth date
 * and sex.
 */
#include "idnumber.h"

#include <QStringList>
#include <utility>

namespace idnumber {

namespace {

const QString Male = QStringLiteral("男");
const QString Female = QStringLiteral("女");

// The first two digits: provinces, autonomous regions, municipalities, Taiwan, Hong Kong and
// Macao (the last two also for residence permits, with 83 for Taiwan's).
bool isProvince(int code) {
    static const std::pair<int, int> ranges[] = {{11, 15}, {21, 23}, {31, 37}, {41, 46},
                                                 {50, 54}, {61, 65}, {71, 71}, {81, 83}};
    for (const auto &[first, last] : ranges)
        if (code >= first && code <= last)
            return true;
    return false;
}

bool allDigits(QStringView text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// 'digits' must hold at least 17 characters, and only the first 17 are used.
QChar checkCharacter(QStringView digits) {
    int sum = 0;
    int weight = 1;
    // Weights are 2^(17 - i) mod 11, built from the last digit backwards.
    for (int i = 16; i >= 0; --i) {
        // The weight doubles modulo 11 before it is used, so digit 16 gets 2, digit 15 gets 4 and
        // digit 14 gets 8, while digit 13 gets 16 mod 11 = 5.
        weight = weight * 2 % 11;
        sum += digits[i].digitValue() * weight;
    }
    // For example, a sum with remainder 2 gives 10, written X; remainder 0 gives 1, and remainder
    // 1 gives 0.
    const int check = (12 - sum % 11) % 11;
    return check == 10 ? QChar(u'X') : QChar(u'0' + check);
}

Reading read(const QString &typed, const QDate &today) {
    // The number is uppercased so that a lowercase x as the check character is accepted.
    const QString number = typed.trimmed().toUpper();
    Reading reading;
    const bool newForm = number.size() == 18;
    if (!newForm && number.size() != 15) {
        reading.problem = QStringLiteral("身份证号应为18位（旧号15位）");
        return reading;
    }
    // For the 18-digit form the first 17 characters must all be digits, and for the old form all
    // 15.
    const QStringView body = QStringView(number).left(newForm ? 17 : 15);
    if (!allDigits(body) || (newForm && !allDigits(number.right(1)) && number.back() != u'X')) {
        reading.problem = QStringLiteral("身份证号只能是数字，末位可为X");
        return reading;
    }
    if (!isProvince(number.left(2).toInt())) {
        reading.problem = QStringLiteral("身份证号地区码不对");
        return reading;
    }
    // The new form holds the birth date as yyyyMMdd from the seventh character on. The old form
    // holds only yyMMdd there, which is read as a year in the 1900s.
    const QDate birth = newForm ? QDate::fromString(number.mid(6, 8), QStringLiteral("yyyyMMdd"))
                                : QDate::fromString("19" + number.mid(6, 6), "yyyyMMdd");
    if (!birth.isValid()) {
        reading.problem = QStringLiteral("身份证号中的出生日期不存在");
        return reading;
    }
    if (birth > today) {
        reading.problem = QStringLiteral("身份证号中的出生日期晚于今天");
        return reading;
    }
    if (newForm && checkCharacter(body) != number.back()) {
        reading.problem = QStringLiteral("身份证号校验位不对");
        return reading;
    }
    reading.birthDate = birth;
    // The sequence digit decides the sex, and it is the 17th character of the new form or the 15th
    // of the old. An odd digit means 男 and an even one 女.
    reading.sex = number.at(newForm ? 16 : 14).digitValue() % 2 == 1 ? Male : Female;
    return reading;
}

QString hint(const QString &number, const QDate &birthDate, const QString &sex,
             const QDate &today) {
    const Reading reading = read(number, today);
    if (!reading.problem.isEmpty())
        return reading.problem;
    QStringList disagreements;
    if (birthDate.isValid() && birthDate != reading.birthDate)
        disagreements << QStringLiteral("出生日期与身份证号不符");
    if ((sex == Male || sex == Female) && sex != reading.sex)
        disagreements << QStringLiteral("性别与身份证号不符");
    // The disagreements are joined with "；", so an empty list gives an empty hint.
    return disagreements.join(QStringLiteral("；"));
}

} // namespace idnumber
