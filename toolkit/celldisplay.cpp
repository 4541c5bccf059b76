#include "celldisplay.h"

#include <QLocale>
#include <QRegularExpression>

namespace celldisplay {
namespace {

// Rounded to the fen in whole numbers, so no amount gains or loses a cent in binary.
QString money(const QString &shown) {
    static const QRegularExpression number(QStringLiteral(R"(^(-?)(\d{1,14})(?:\.(\d+))?$)"));
    const QRegularExpressionMatch m = number.match(shown.trimmed());
    if (!m.hasMatch())
        return shown;
    const qint64 tenThousandths = m.captured(2).toLongLong() * 10000 +
                                  (m.captured(3) + QStringLiteral("0000")).left(4).toLongLong();
    const qint64 fen = (tenThousandths + 50) / 100;
    const QString sign = fen > 0 && !m.captured(1).isEmpty() ? QStringLiteral("-") : QString();
    return sign + QLocale(QLocale::Chinese, QLocale::China).toString(fen / 100) +
           QStringLiteral(".%1").arg(fen % 100, 2, 10, QLatin1Char('0'));
}

QString yesNo(const QString &shown) {
    const QString v = shown.trimmed().toLower();
    if (v == QLatin1String("0") || v == QLatin1String("false"))
        return QStringLiteral("否");
    if (v == QLatin1String("-1") || v == QLatin1String("1") || v == QLatin1String("true"))
        return QStringLiteral("是");
    return shown;
}

// Seconds are dropped: a timetable or a registration time is read to the minute.
QString dateTime(const QString &shown) {
    static const QRegularExpression withSeconds(
        QStringLiteral(R"(^((?:\d{4}-\d{2}-\d{2} )?\d{1,2}:\d{2}):\d{2}$)"));
    const QRegularExpressionMatch m = withSeconds.match(shown.trimmed());
    return m.hasMatch() ? m.captured(1) : shown;
}

} // namespace

QString text(schema::Kind kind, const QString &shown) {
    switch (kind) {
    case schema::Kind::Currency:
        return money(shown);
    case schema::Kind::YesNo:
        return yesNo(shown);
    case schema::Kind::DateTime:
        return dateTime(shown);
    default:
        return shown;
    }
}

Qt::Alignment alignment(schema::Kind kind) {
    const bool number = kind == schema::Kind::Currency || kind == schema::Kind::Integer;
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace celldisplay

CellDisplayDelegate::CellDisplayDelegate(KindOf kindOf, QObject *parent)
    : QStyledItemDelegate(parent), m_kindOf(std::move(kindOf)) {}

void CellDisplayDelegate::initStyleOption(QStyleOptionViewItem *option,
                                          const QModelIndex &index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const schema::Kind kind = m_kindOf(index.column());
    option->text = celldisplay::text(kind, option->text);
    option->displayAlignment = celldisplay::alignment(kind);
}
