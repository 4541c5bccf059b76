#include "amountinwords.h"

namespace amountinwords {
namespace {

const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kPlaces = QStringLiteral(" 拾佰仟"); // the units digit has no place word
const QChar kZero = kDigits.at(0);

// Whole yuan. Digits are read in groups of four under 万, 亿 and 万亿; a run of zeros between
// two digits reads as one 零, wherever it falls.
QString whole(qint64 yuan) {
    const QString digits = QString::number(yuan);
    QString words;
    bool skipped = false;  // zeros since the last digit written
    bool groupHas = false; // the current group of four has a digit
    for (int i = 0; i < digits.size(); ++i) {
        const int digit = digits.at(i).digitValue();
        const int fromRight = int(digits.size()) - 1 - i;
        const int place = fromRight % 4;
        if (digit == 0) {
            skipped = true;
        } else {
            if (skipped)
                words += kZero;
            skipped = false;
            groupHas = true;
            words += kDigits.at(digit);
            if (place > 0)
                words += kPlaces.at(place);
        }
        if (place != 0 || fromRight == 0)
            continue;
        // 壹万亿: the 亿 closes the digits above it even when its own group is all zeros.
        if (groupHas || (fromRight == 8 && !words.isEmpty()))
            words += fromRight == 8 ? QStringLiteral("亿") : QStringLiteral("万");
        groupHas = false;
    }
    return words;
}

} // namespace

QString write(qint64 tenThousandths) {
    if (tenThousandths > kLargest || tenThousandths < -kLargest)
        return {};
    const qint64 fen = (qAbs(tenThousandths) + 50) / 100;
    if (fen > kLargest / 100)
        return {};
    const qint64 yuan = fen / 100;
    const int jiao = int(fen / 10 % 10);
    const int cents = int(fen % 10);
    QString words = tenThousandths < 0 && fen > 0 ? QStringLiteral("负") : QString();
    if (yuan > 0)
        words += whole(yuan) + QStringLiteral("元");
    if (jiao == 0 && cents == 0)
        return words + (yuan == 0 ? QStringLiteral("零元整") : QStringLiteral("整"));
    if (jiao > 0)
        words += kDigits.at(jiao) + QStringLiteral("角");
    else if (yuan > 0)
        words += kZero;
    return words + (cents > 0 ? kDigits.at(cents) + QStringLiteral("分") : QStringLiteral("整"));
}

} // namespace amountinwords
