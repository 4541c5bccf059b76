#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// A date box: takes a date typed in any form the values rule reads ("2027-1-6", "2027/1/6",
// "2027年1月7日", "20270106", full-width digits too) or picked from the calendar that its
// button, Alt+Down or F4 opens; a date is shown as yyyy-MM-dd once the box is left. Other
// text stays as typed, for the form's check to name; the box is plain text, so select-all,
// Backspace and typing work as in any text box.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);

    // The date the box holds; invalid while it is empty or holds no date.
    QDate date() const;
    // Shows 'date', or nothing for an invalid one.
    void setDate(const QDate &date);
    // Empty, or a date.
    bool holdsDate() const;
    void openCalendar();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QCalendarWidget *m_calendar = nullptr;
};
