#include "idnumberhint.h"

#include "idnumber.h"
#include "values.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>

namespace {

// A birth date as the form's date fields accept it; invalid when it cannot be read.
QDate typedDate(const QString &text) {
    QString reason;
    const QVariant stored = values::toStorage(schema::Kind::DateTime, text, &reason);
    return values::fromStorage(schema::Kind::DateTime, stored).toDateTime().date();
}

} // namespace

IdNumberHint::IdNumberHint(QLineEdit *number, QComboBox *documentType, QLabel *label)
    : QObject(label), m_number(number), m_documentType(documentType), m_label(label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    connect(number, &QLineEdit::textChanged, this, &IdNumberHint::recheck);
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
    if (!m_label || !m_number || !m_documentType)
        return;
    // An empty number is the required-field check's business, not this hint's.
    const bool checked = m_documentType->currentText().trimmed() == QStringLiteral("身份证") &&
                         !m_number->text().trimmed().isEmpty();
    const QString hint =
        checked ? idnumber::hint(m_number->text(),
                                 m_birthDate ? typedDate(m_birthDate->text()) : QDate(),
                                 m_sex ? m_sex->currentText().trimmed() : QString())
                : QString();
    m_label->setText(hint);
    m_label->setVisible(!hint.isEmpty());
}
