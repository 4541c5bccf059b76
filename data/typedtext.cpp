#include "typedtext.h"

namespace typedtext {
namespace {

// Unicode's White_Space property, the code points SQL is told to trim.
const char16_t kBlanks[] = u"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005"
                           u"\u2006\u2007\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000";

} // namespace

bool isBlank(QChar c) {
    return QStringView(kBlanks).contains(c);
}

QString trimmed(const QString &text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isBlank(text.at(first)))
        ++first;
    while (end > first && isBlank(text.at(end - 1)))
        --end;
    return text.mid(first, end - first);
}

QString halfWidth(const QString &text) {
    QString result = text;
    for (QChar &c : result) {
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        else if (c.unicode() == 0x3000)
            c = QLatin1Char(' ');
    }
    return result;
}

QString trimSql(const QString &expression) {
    // Our own constant: no quote among the blanks.
    return QStringLiteral("trim(%1, '%2')").arg(expression, QString::fromUtf16(kBlanks));
}

} // namespace typedtext
