/*
 * Turns a cell's value into the text and alignment a grid shows for its column's kind, and a
 * delegate applies both when it draws or measures a cell. The index overload picks the value to
 * format, and the value overload formats it by kind. The delegate asks its column-to-kind function
 * for each cell. Its tooltip check reuses initStyleOption, so a tip shows exactly the drawn text.
 */
#include "celldisplay.h"

#include "money.h"
#include "values.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QToolTip>

namespace celldisplay {
namespace {

// Case and outer spaces are ignored; text other than the five listed, an empty one included, comes
// back untouched.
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
    // Static, so the pattern is built once; "8:05:30" becomes "8:05", and an optional leading date
    // is kept.
    static const QRegularExpression withSeconds(
        QStringLiteral(R"(^((?:\d{4}-\d{2}-\d{2} )?\d{1,2}:\d{2}):\d{2}$)"));
    const QRegularExpressionMatch m = withSeconds.match(shown.trimmed());
    return m.hasMatch() ? m.captured(1) : shown;
}

} // namespace

QString text(schema::Kind kind, const QVariant &value) {
    // A Money is shown the same under every kind, so the kind is looked at only after this.
    if (const std::optional<Money> amount = money::held(value))
        return amount->shown();
    const QString shown = value.toString();
    switch (kind) {
    case schema::Kind::YesNo:
        return yesNo(shown);
    case schema::Kind::DateTime:
        return dateTime(shown);
    default:
        return shown;
    }
}

QString text(schema::Kind kind, const QModelIndex &index) {
    const QVariant value = index.data(values::kValueRole);
    // The value role is used only when it carries a Money; otherwise the display role's text is
    // formatted.
    return text(kind, money::held(value) ? value : index.data(Qt::DisplayRole));
}

Qt::Alignment alignment(schema::Kind kind) {
    // Currency and Integer sit right so their digits line up; all other kinds sit left.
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
    option->text = celldisplay::text(kind, index);
    option->displayAlignment = celldisplay::alignment(kind);
}

// A long route or name is read whole without widening its column past the others.
bool CellDisplayDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                    const QStyleOptionViewItem &option, const QModelIndex &index) {
    // A cell with its own ToolTipRole text, or any other help event, keeps the base behaviour.
    if (event->type() != QEvent::ToolTip || !index.isValid() ||
        index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    const QRect room = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &shown, view);
    // The tip shows only when the drawn text is wider than its text rectangle; otherwise an open
    // tip is hidden, and the event counts as handled either way.
    if (shown.fontMetrics.horizontalAdvance(shown.text) > room.width())
        QToolTip::showText(event->globalPos(), shown.text, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}
