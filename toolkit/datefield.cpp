/*
 * A line edit that reads dates through values::typedDate and adds a calendar popup, opened by its
 * trailing arrow action, F4 or Alt+Down. The popup is built on first opening and kept through
 * m_calendar. A pick there hides the popup and writes the date back through setDate. On leaving
 * the field, text that reads as a date is rewritten as yyyy-MM-dd, while other text stays as
 * typed.
 */
#include "datefield.h"

#include "values.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

const QString kShownFormat = QStringLiteral("yyyy-MM-dd");

// A small drop-down arrow for the calendar button, drawn in the text colour.
QIcon arrowIcon(const QPalette &palette) {
    QPixmap arrow(12, 12);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Text));
    painter.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)}));
    return QIcon(arrow);
}

} // namespace

DateField::DateField(QWidget *parent) : QLineEdit(parent) {
    QAction *open = addAction(arrowIcon(palette()), QLineEdit::TrailingPosition);
    open->setText(QStringLiteral("日历"));
    connect(open, &QAction::triggered, this, &DateField::openCalendar);
    // The widest date text plus 40 pixels, which leaves room beside the text for the trailing
    // arrow action.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 40;
    setMinimumWidth(width);
}

QDate DateField::date() const {
    return values::typedDate(text());
}

void DateField::setDate(const QDate &date) {
    const QString shown = date.isValid() ? date.toString(kShownFormat) : QString();
    // Comparing first leaves the text and cursor alone when the date is already shown this way.
    if (text() != shown)
        setText(shown);
}

bool DateField::holdsDate() const {
    // Blank or whitespace-only text counts as holding no date and passes; text that typedDate
    // cannot read gives false.
    return text().trimmed().isEmpty() || date().isValid();
}

void DateField::openCalendar() {
    // A disabled or read-only field never opens the calendar.
    if (!isEnabled() || isReadOnly())
        return;
    // The popup is a Qt::Popup child of the field, so it closes on a click outside and is deleted
    // with the field.
    if (!m_calendar) {
        auto *popup = new QWidget(this, Qt::Popup);
        m_calendar = new QCalendarWidget(popup);
        m_calendar->setObjectName(objectName() + QStringLiteral("Calendar"));
        auto *layout = new QVBoxLayout(popup);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::activated, this, [this, popup](QDate picked) {
            popup->hide();
            setDate(picked);
            setFocus();
        });
        // A single click picks the date, just as activation by Enter or a double click does.
        connect(m_calendar, &QCalendarWidget::clicked, m_calendar, &QCalendarWidget::activated);
    }
    m_calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    QWidget *popup = m_calendar->parentWidget();
    popup->adjustSize();
    // The popup is a top-level window, so it is placed in global coordinates, just under the
    // field's left edge.
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    m_calendar->setFocus();
}

void DateField::keyPressEvent(QKeyEvent *event) {
    const bool opens = event->key() == Qt::Key_F4 ||
                       (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier);
    if (opens) {
        openCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A date typed in another form is shown as every other date is.
void DateField::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    if (const QDate typed = date(); typed.isValid())
        setDate(typed);
}
