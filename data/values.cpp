/*
 * Converts between what windows type or pick, what each engine stores and what lists show, all
 * keyed by a column's schema::Kind. toStorage normalises input (full-width forms, blanks, yuan
 * sign, grouped digits). It returns either the value to store or an invalid QVariant plus a
 * reason. fromStorage and displayText go the other way, and storedRefusal checks a value already
 * in a table by the same rules. Dates and times are stored as text in one fixed format, with times
 * of day on 1899-12-30. That lets the fast paths work on the text itself.
 */
#include "values.h"

#include "money.h"
#include "typedtext.h"

#include <QDateTime>
#include <QRegularExpression>

#include <limits>

namespace values {
namespace {

// Counted in UTF-16 units by QString::size(). It applies to Text and Key; LongText is exempt.
constexpr int kTextLimit = 255;
// A refusal quotes no more of what was typed than this.
constexpr int kQuotedLimit = 20;
// Every stored date and time is written in this form. isStoredForm, shownDateTime and fromStorage
// all rely on its fixed positions.
const QString kStoredFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Jet keeps a time of day on this date.
const QDate kTimeOnlyDate(1899, 12, 30);
const QString kTimeOnlyPrefix = QStringLiteral("1899-12-30 ");
const QString kAskForDate = QStringLiteral("请输入日期，例如 2026-01-31");

// The digits at text[from, from + count) as a number, or -1.
int digitsAt(const QString &text, int from, int count) {
    // The caller guarantees the range lies inside text. Example: digitsAt("2026-01-31 …", 0, 4)
    // gives 2026, and any non-digit gives -1.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd HH:mm:ss" naming a real date and time. Checked by hand: a list shows thousands
// of them, and the general parser costs microseconds each.
bool isStoredForm(const QString &text) {
    // Separator positions are checked first, which also rejects every string that is not exactly
    // 19 long. Example: "2026-02-30 10:00:00" has the right shape, but QDate::isValid refuses it.
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' ' ||
        text.at(13) != u':' || text.at(16) != u':')
        return false;
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    return year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0 &&
           QDate::isValid(year, month, day) && QTime::isValid(hour, minute, second);
}

// A stored date and time as shown: a time of day alone, a date alone at midnight.
QString shownDateTime(schema::Kind kind, const QString &stored) {
    // Position 11 is where the time begins. A Time shows "08:30" (5 chars), while a DateTime on
    // the Jet date keeps seconds, "08:30:00".
    if (stored.startsWith(kTimeOnlyPrefix))
        return stored.mid(11, kind == schema::Kind::Time ? 5 : 8);
    if (stored.endsWith(QLatin1String(" 00:00:00")))
        return stored.left(10);
    return stored;
}

// What a number, an amount, a date or a time was typed as, in ASCII without outer blanks.
QString plain(const QVariant &input) {
    // halfWidth runs first so that full-width digits and U+3000 become ASCII before the blanks are
    // trimmed.
    return typedtext::trimmed(typedtext::halfWidth(input.toString()));
}

// Plain decimal numbers, commas only between groups of three digits before the point, an
// optional yuan sign in front: "5,5" is no number and "1e3" not a thousand. Returns the digits
// without separators, or an empty string.
QString decimalDigits(QString text) {
    // The first branch allows either properly grouped commas or plain digits, with an optional
    // fraction that may be empty ("12."). The second branch allows a bare fraction (".5").
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?([0-9]{1,3}(,[0-9]{3})+|[0-9]+)(\.[0-9]*)?$|^[+-]?\.[0-9]+$)"));
    // halfWidth does not map U+FFE5, so both yuan signs are checked here. Blanks between the sign
    // and the digits are trimmed. Example: "￥ 1,234.5" becomes "1234.5".
    if (text.startsWith(QChar(0xFFE5)) || text.startsWith(QChar(0xA5)))
        text = typedtext::trimmed(text.mid(1));
    if (!number.match(text).hasMatch())
        return {};
    return text.remove(QLatin1Char(','));
}

// The digits of a typed or picked number, as decimalDigits() gives them.
QString numberDigits(const QVariant &input) {
    switch (input.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Whole numbers handed over as integers skip the text rules.
        return QString::number(input.toLongLong());
    default:
        return decimalDigits(plain(input));
    }
}

bool parseAmount(const QVariant &input, Money *out) {
    return Money::parse(numberDigits(input), out);
}

QDate parseDate(const QString &text) {
    // Formats are tried in order and the first valid date wins; "20260131" matches only the last
    // format.
    static const QStringList dateFormats = {
        QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy.M.d"),
        QStringLiteral("yyyy年M月d日"), QStringLiteral("yyyyMMdd")};
    for (const QString &f : dateFormats) {
        const QDate d = QDate::fromString(text, f);
        if (d.isValid())
            return d;
    }
    return {};
}

QDateTime parseDateTime(const QString &text) {
    static const QStringList dateTimeFormats = {
        QStringLiteral("yyyy-M-d H:m:s"), QStringLiteral("yyyy-M-d H:m"),
        QStringLiteral("yyyy/M/d H:m:s"), QStringLiteral("yyyy/M/d H:m"),
        QStringLiteral("yyyy-M-dTH:m:s"), QStringLiteral("yyyy-M-dTH:m:s.z")};
    for (const QString &f : dateTimeFormats) {
        const QDateTime dt = QDateTime::fromString(text, f);
        if (dt.isValid())
            return dt;
    }
    // A date alone is accepted and read as midnight of that day.
    const QDate date = parseDate(text);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// "8:30", "08:30", "8:30:00", "8点30", "8点30分", "8点": a time of day, never a date.
QTime parseTime(const QString &text) {
    static const QRegularExpression time(QStringLiteral(
        R"(^([0-9]{1,2})(?::([0-9]{1,2})(?::([0-9]{1,2}))?|[点时](?:([0-9]{1,2})分?)?)$)"));
    const QRegularExpressionMatch m = time.match(text);
    if (!m.hasMatch())
        return {};
    // Minutes come from the colon form (group 2) or the 点/时 form (group 4). Missing captures are
    // empty and toInt gives 0. Example: "8点30分" becomes 08:30:00, and "25:00" builds an invalid
    // QTime.
    const QString minutes = m.captured(2).isEmpty() ? m.captured(4) : m.captured(2);
    return QTime(m.captured(1).toInt(), minutes.toInt(), m.captured(3).toInt());
}

QDateTime typedDateTime(schema::Kind kind, const QVariant &input) {
    switch (input.typeId()) {
    case QMetaType::QDate:
        return QDateTime(input.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return input.toDateTime();
    case QMetaType::QTime:
        return QDateTime(kTimeOnlyDate, input.toTime());
    default:
        break;
    }
    const QString text = plain(input);
    // Text is tried as a time first, so "8:30" is never read as a date. A Time column accepts
    // nothing else.
    const QTime time = parseTime(text);
    if (time.isValid())
        return QDateTime(kTimeOnlyDate, time);
    return kind == schema::Kind::Time ? QDateTime() : parseDateTime(text);
}

bool isEmptyInput(const QVariant &input) {
    // Only null values and strings that are blank after plain() count as empty. A Bool false or a
    // number 0 does not.
    return input.isNull() || (input.typeId() == QMetaType::QString && plain(input).isEmpty());
}

// The invalid QVariant is the refusal mark that callers test with isValid().
QVariant refuse(QString *reason, const QString &why) {
    *reason = why;
    return {};
}

QVariant textToStorage(schema::Kind kind, const QVariant &input, QString *reason) {
    // A null text is stored as an empty string, not as NULL. Only Key text is trimmed, by
    // typedtext's rule.
    if (input.isNull())
        return QString();
    const QString text =
        kind == schema::Kind::Key ? typedtext::trimmed(input.toString()) : input.toString();
    if (kind != schema::Kind::LongText && text.size() > kTextLimit)
        return refuse(reason, QStringLiteral("文字不能超过%1个字").arg(kTextLimit));
    return text;
}

// "1.00004" is no whole number, however near one it lies.
bool hasFraction(const QVariant &input) {
    // Example: "1.00004" has a nonzero fraction digit and is refused. "1.000" has none and goes on
    // to parse as 1.
    const QString typed = plain(input);
    const qsizetype point = typed.indexOf(u'.');
    return point >= 0 && typed.mid(point + 1).contains(QRegularExpression(QStringLiteral("[1-9]")));
}

QVariant integerToStorage(const QVariant &input, QString *reason) {
    if (input.typeId() == QMetaType::QString && hasFraction(input))
        return refuse(reason, QStringLiteral("请输入整数，不能带小数"));
    Money whole;
    // Parsing as Money reuses the decimal-text rules. A whole number is then any amount with no
    // units below one yuan.
    const bool number = parseAmount(input, &whole);
    // Whole-number columns hold counts, days and distances: never below zero.
    if (!number || whole.units() % Money::kUnitsPerYuan != 0 || whole.units() < 0 ||
        whole.units() / Money::kUnitsPerYuan > std::numeric_limits<qint32>::max())
        return refuse(reason, QStringLiteral("请输入不小于0的整数"));
    return qlonglong(whole.units() / Money::kUnitsPerYuan);
}

QVariant yesNoToStorage(const QVariant &input, QString *reason) {
    if (input.typeId() == QMetaType::Bool)
        return input.toBool() ? 1 : 0;
    const QString t = plain(input).toLower();
    // -1 is accepted as yes because fromStorage shows a stored yes as -1.
    if (t == QLatin1String("-1") || t == QLatin1String("1") || t == QLatin1String("true") ||
        t == QStringLiteral("是"))
        return 1;
    if (t == QLatin1String("0") || t == QLatin1String("false") || t == QStringLiteral("否"))
        return 0;
    return refuse(reason, QStringLiteral("请输入“是”或“否”"));
}

} // namespace

QString storedDateTime(const QDateTime &dt) {
    return dt.toString(kStoredFormat);
}

QVariant toStorage(schema::Kind kind, const QVariant &input, QString *reason,
                   schema::Dialect dialect) {
    using schema::Kind;
    // Text kinds return before the empty check, so blank text is stored as "" rather than NULL.
    if (kind == Kind::Text || kind == Kind::LongText || kind == Kind::Key)
        return textToStorage(kind, input, reason);
    if (kind == Kind::Any) {
        if (input.isNull())
            return QString();
        // A ticked box in an untyped column is stored as the file always kept it, 1 or 0,
        // whichever engine: a server would otherwise keep the words "true" and "false".
        return input.typeId() == QMetaType::Bool ? QVariant(input.toBool() ? 1 : 0) : input;
    }
    // This QVariant is null but valid, unlike a refusal, so storedRefusal accepts an empty input.
    if (isEmptyInput(input))
        return QVariant(QMetaType::fromType<QString>()); // NULL
    switch (kind) {
    case Kind::Integer:
    case Kind::AutoNumber:
        return integerToStorage(input, reason);
    case Kind::Currency: {
        // An amount already carried as Money is stored as it is. Otherwise the reason is chosen by
        // why parsing failed: no digits at all means "not a number", while digits that
        // Money::parse refuses mean "over the largest amount".
        if (const std::optional<Money> carried = money::held(input))
            return carried->stored(dialect);
        Money amount;
        if (parseAmount(input, &amount))
            return amount.stored(dialect);
        if (numberDigits(input).isEmpty())
            return refuse(reason, QStringLiteral("请输入金额数字，例如 1234.56"));
        return refuse(reason, QStringLiteral("金额不能超过%1").arg(Money::largest().text()));
    }
    case Kind::DateTime:
    case Kind::Time: {
        const QDateTime dt = typedDateTime(kind, input);
        if (dt.isValid())
            return storedDateTime(dt);
        return refuse(reason,
                      kind == Kind::Time ? QStringLiteral("请输入时间，例如 08:30") : kAskForDate);
    }
    case Kind::YesNo:
        return yesNoToStorage(input, reason);
    default:
        // Any other kind stores the input unchanged.
        return input;
    }
}

QString storedRefusal(const schema::Column &column, const QVariant &stored,
                      schema::Dialect dialect) {
    using schema::Kind;
    // NULL is always acceptable. Binary data is refused in every column except Any ones.
    if (stored.isNull())
        return {};
    if (stored.typeId() == QMetaType::QByteArray && column.kind != Kind::Any)
        return QStringLiteral("二进制数据");
    switch (column.kind) {
    // Accepted when Money::fromStored can read the value in this dialect's stored form.
    case Kind::Currency: { // a real number in a file older than whole units too
        Money amount;
        return Money::fromStored(stored, dialect, &amount) ? QString()
                                                           : QStringLiteral("不是金额数字");
    }
    case Kind::DateTime:
    case Kind::Time:
        // Kept as the writer keeps them: a time of day is a date and time on 1899-12-30.
        if (stored.typeId() == QMetaType::QString && isStoredForm(stored.toString()))
            return {};
        break;
    case Kind::Integer:
    case Kind::AutoNumber:
        if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int)
            return {};
        break;
    default:
        break;
    }
    QString reason;
    // Anything not taken by a fast path is run through toStorage. A refusal yields its reason, and
    // an accepted value yields an empty string.
    return toStorage(column.kind, stored, &reason, dialect).isValid() ? QString() : reason;
}

QVariant fromStorage(schema::Kind kind, const QVariant &stored, schema::Dialect dialect) {
    using schema::Kind;
    if (stored.isNull())
        return {};
    switch (kind) {
    case Kind::Integer:
    case Kind::AutoNumber:
        return stored.toLongLong();
    case Kind::Currency: {
        Money amount;
        // Unreadable amounts, dates and times are handed back as stored rather than dropped.
        return Money::fromStored(stored, dialect, &amount) ? QVariant::fromValue(amount) : stored;
    }
    case Kind::DateTime:
    case Kind::Time: {
        const QDateTime dt = QDateTime::fromString(stored.toString(), kStoredFormat);
        return dt.isValid() ? QVariant(dt) : stored;
    }
    case Kind::YesNo:
        // Yes is shown as -1, which yesNoToStorage accepts back as yes.
        return stored.toInt() != 0 ? -1 : 0;
    case Kind::Text:
    case Kind::LongText:
    case Kind::Key:
        return stored.toString();
    default:
        return stored;
    }
}

QString displayText(schema::Kind kind, const QVariant &stored, schema::Dialect dialect) {
    const bool dated = kind == schema::Kind::DateTime || kind == schema::Kind::Time;
    // Text already in the stored form is shortened directly, without building a QDateTime.
    if (dated && stored.typeId() == QMetaType::QString && isStoredForm(stored.toString()))
        return shownDateTime(kind, stored.toString());
    const QVariant v = fromStorage(kind, stored, dialect);
    if (const std::optional<Money> amount = money::held(v))
        return amount->text();
    if (v.typeId() != QMetaType::QDateTime)
        return v.toString();
    // Converting back to the stored form lets shownDateTime apply the same shortening rules.
    return shownDateTime(kind, v.toDateTime().toString(kStoredFormat));
}

bool readsAsYes(const QVariant &stored) {
    static const QStringList yes = {QStringLiteral("是"), QStringLiteral("有"),
                                    QStringLiteral("true"), QStringLiteral("yes")};
    const QString text = plain(stored);
    bool isNumber = false;
    // Any number reads as yes unless it is zero; "0.0" is no. Other text must be one of the words
    // above, in any case.
    const double number = text.toDouble(&isNumber);
    return isNumber ? number != 0 : yes.contains(text, Qt::CaseInsensitive);
}

QVariantList storedRow(const QString &table, const QStringList &columns, const QVariantList &row,
                       schema::Dialect dialect) {
    const schema::Table *found = schema::findTable(table);
    QVariantList stored = row;
    // Only Currency columns are converted; other values, and every value of an unknown table, pass
    // through unchanged.
    for (int i = 0; i < columns.size() && found; ++i) {
        const schema::Column *column = schema::findColumn(*found, columns.at(i));
        QString ignored;
        if (column && column->kind == schema::Kind::Currency)
            stored[i] = toStorage(column->kind, row.value(i), &ignored, dialect);
    }
    return stored;
}

QString refusedMessage(const schema::Column &column, const QString &caption, const QString &typed,
                       const QString &reason) {
    const QString field = caption.isEmpty() ? column.label : caption;
    // Typed passwords are never quoted back, only the reason.
    if (column.name.contains(QLatin1String("password"), Qt::CaseInsensitive))
        return QStringLiteral("“%1”不能保存：%2。").arg(field, reason);
    const QString quoted =
        typed.size() > kQuotedLimit ? typed.left(kQuotedLimit) + QStringLiteral("…") : typed;
    return QStringLiteral("“%1”不能保存“%2”：%3。").arg(field, quoted, reason);
}

QDate typedDate(const QString &text) {
    // Typed text goes through the same full-width and blank rules as the other values before the
    // date formats are tried.
    return parseDate(plain(text));
}

QString refusedDate(const QString &caption, const QString &typed) {
    // A default Column has an empty name, so the password branch is never taken here.
    return refusedMessage(schema::Column{}, caption, typed, kAskForDate);
}

} // namespace values
