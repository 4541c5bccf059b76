#pragma once

#include "changelog.h"

#include <QWidget>

struct NamedColumns;

class DateRangeFilter;
class QLineEdit;
class RecordList;

// "修改记录": the log of changes to money and rights, newest first, filtered by date, account
// and group; printed and exported as a list. Opened for accounts holding the audit right.
class ChangeLogWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("ChangeLog");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();

    explicit ChangeLogWindow(QWidget *parent = nullptr);

    void query();

private:
    QLayout *filterBar();
    changelog::Filter filter() const;
    void print();

    DateRangeFilter *m_dates;
    QLineEdit *m_account;
    QLineEdit *m_group;
    RecordList *m_list = nullptr;
};
