/*
 * Makes a caption, two date pickers, a separator label and a check box as children of the parent
 * widget. The pickers start disabled and follow the box's tick. addTo puts all five in a bar in
 * that order, and from and to read the pickers only while the box is ticked.
 */
#include "daterangefilter.h"

#include "named.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>

DateRangeFilter::DateRangeFilter(const QString &caption, QWidget *parent)
    : QObject(parent), m_caption(named<QLabel>("Label1", caption, parent)),
      m_from(named<QDateEdit>("DTPicker1", QDate::currentDate(), parent)),
      m_until(named<QLabel>("Label4", QStringLiteral("--至--"), parent)),
      m_to(named<QDateEdit>("DTPicker2", QDate::currentDate(), parent)),
      m_use(named<QCheckBox>("Check1", QStringLiteral("启用时间"), parent)) {
    m_caption->setBuddy(m_from);
    for (QDateEdit *date : {m_from, m_to}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setEnabled(false);
        date->setMinimumWidth(date->sizeHint().width()); // the whole date stays readable
        // Each toggle enables or disables both pickers, so they can be edited only while the range
        // counts.
        connect(m_use, &QCheckBox::toggled, date, &QWidget::setEnabled);
    }
}

void DateRangeFilter::addTo(QBoxLayout *bar) const {
    for (QWidget *w : std::initializer_list<QWidget *>{m_caption, m_from, m_until, m_to, m_use})
        bar->addWidget(w);
}

QDate DateRangeFilter::from() const {
    return m_use->isChecked() ? m_from->date() : QDate();
}

QDate DateRangeFilter::to() const {
    return m_use->isChecked() ? m_to->date() : QDate();
}
