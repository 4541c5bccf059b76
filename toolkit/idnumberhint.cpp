/*
 * Shows a red hint label for an identity number while the document type reads "身份证", built from
 * idnumber::hint, the number and the optional birth date and sex fields. The label is taken out of
 * its layout and reparented onto the number's window, so it floats under the number without moving
 * other controls. recheck runs on each change of the watched fields and on every focus change,
 * then sets the text, places the label and shows it only when there is a hint and it covers no
 * focused field. Event filters on the number and its window place the label again on move, resize,
 * show and layout.
 */
#include "idnumberhint.h"

#include "idnumber.h"
#include "values.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

IdNumberHint::IdNumberHint(QLineEdit *number, QComboBox *documentType, QLabel *label)
    : QObject(label), m_number(number), m_documentType(documentType), m_label(label) {
    // Room for the 18 characters of a resident identity number.
    const QMargins margins = number->textMargins() + number->contentsMargins();
    // Nineteen X widths, one more than the 18 characters, plus the text and contents margins and 8
    // pixels.
    number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QString(19, QLatin1Char('X'))) +
                            margins.left() + margins.right() + 8);
    floatOverWindow();
    connect(number, &QLineEdit::textChanged, this, &IdNumberHint::recheck);
    // Focus changes matter because the hint steps aside over a focused field.
    connect(qApp, &QApplication::focusChanged, this, &IdNumberHint::recheck);
    connect(documentType, &QComboBox::currentTextChanged, this, &IdNumberHint::recheck);
    recheck();
}

void IdNumberHint::setBirthDateField(QLineEdit *birthDate) {
    m_birthDate = birthDate;
    connect(birthDate, &QLineEdit::textChanged, this, &IdNumberHint::recheck);
    recheck();
}

void IdNumberHint::setSexField(QComboBox *sex) {
    m_sex = sex;
    connect(sex, &QComboBox::currentTextChanged, this, &IdNumberHint::recheck);
    recheck();
}

void IdNumberHint::recheck() {
    // The members are QPointers, so a destroyed widget turns to null and recheck does nothing.
    if (!m_label || !m_number || !m_documentType)
        return;
    // An empty number is the required-field check's business, not this hint's.
    const bool checked = m_documentType->currentText().trimmed() == QStringLiteral("身份证") &&
                         !m_number->text().trimmed().isEmpty();
    const QString hint =
        checked ? idnumber::hint(m_number->text(),
                                 m_birthDate ? values::typedDate(m_birthDate->text()) : QDate(),
                                 m_sex ? m_sex->currentText().trimmed() : QString())
                : QString();
    m_label->setText(hint);
    place();
    // The hint is placed before the test, so the overlap check uses its current geometry.
    m_label->setVisible(!hint.isEmpty() && !coversFocusedField());
}

// The user who goes to a field under the hint sees that field; the hint returns afterwards.
bool IdNumberHint::coversFocusedField() const {
    const QWidget *focused = QApplication::focusWidget();
    QWidget *window = m_label->parentWidget();
    // Focus on the number itself, or on a widget outside the label's window, never hides the hint.
    if (!focused || focused == m_number || !window->isAncestorOf(focused))
        return false;
    // The focused widget's rectangle is mapped into the window's coordinates, the same ones as the
    // label's geometry.
    return QRect(focused->mapTo(window, QPoint()), focused->size()).intersects(m_label->geometry());
}

void IdNumberHint::floatOverWindow() {
    // The label leaves its layout first, so the layout stops placing it.
    if (QWidget *holder = m_label->parentWidget(); holder && holder->layout())
        holder->layout()->removeWidget(m_label);
    m_label->setParent(m_number->window());
    // Clicks pass through the label to the controls beneath it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setWordWrap(true);
    m_label->setAutoFillBackground(true);
    m_label->setFrameShape(QFrame::Box);
    m_label->setMargin(2);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    m_label->setPalette(palette);
    m_label->hide();
    // The number's place in the window changes as the window is laid out and shown.
    m_number->installEventFilter(this);
    // The window is watched too, because a move or resize of the window can shift the number
    // without an event on the number.
    m_number->window()->installEventFilter(this);
}

bool IdNumberHint::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
        type == QEvent::LayoutRequest)
        place();
    // Events are only observed, never consumed.
    return QObject::eventFilter(watched, event);
}

void IdNumberHint::place() {
    if (!m_label || !m_number)
        return;
    QWidget *window = m_label->parentWidget();
    // At least twelve line heights wide, so a hint under a narrow field still wraps to readable
    // lines.
    m_label->setFixedWidth(std::max(m_number->width(), 12 * m_number->fontMetrics().height()));
    m_label->adjustSize();
    m_label->move(m_number->mapTo(window, QPoint(0, m_number->height())));
    // Raised so it stays above sibling controls created after it.
    m_label->raise();
}
