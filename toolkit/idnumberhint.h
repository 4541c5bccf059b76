#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;

// Tells the user, in a label beside the document number, what is wrong with a resident
// identity number while the document type reads "身份证", and where the typed birth date or
// sex disagree with it; the label shows only while it has a hint. It only informs: saving goes
// on and no value is ever changed. The label floats just under the number, over the window,
// so that showing it never moves another control; a click passes through it, and it steps
// aside while the field under it has the focus.
class IdNumberHint : public QObject {
    Q_OBJECT
public:
    IdNumberHint(QLineEdit *number, QComboBox *documentType, QLabel *label);

    // Optional fields compared with the number; a birth date that cannot be read is not.
    void setBirthDateField(QLineEdit *birthDate);
    void setSexField(QComboBox *sex);

public slots:
    void recheck();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void floatOverWindow();
    void place();
    bool coversFocusedField() const;

    QPointer<QLineEdit> m_number;
    QPointer<QComboBox> m_documentType;
    QPointer<QLabel> m_label;
    QPointer<QLineEdit> m_birthDate;
    QPointer<QComboBox> m_sex;
};
