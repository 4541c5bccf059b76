#pragma once

#include <QDate>
#include <QObject>

class QBoxLayout;
class QCheckBox;
class QDateEdit;
class QLabel;

// The date range of a filter bar: caption, two date pickers (DTPicker1, DTPicker2) and the box
// "启用时间" (Check1); the dates count only while it is ticked.
class DateRangeFilter : public QObject {
    Q_OBJECT
public:
    DateRangeFilter(const QString &caption, QWidget *parent);
    void addTo(QBoxLayout *bar) const;
    // Both ends, or null dates while the range is not in use.
    QDate from() const;
    QDate to() const;

private:
    QLabel *m_caption;
    QDateEdit *m_from;
    QLabel *m_until;
    QDateEdit *m_to;
    QCheckBox *m_use;
};
