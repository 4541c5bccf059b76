#pragma once

#include "receivables.h"

#include <QWidget>

class ColumnSizer;
struct NamedColumns;

class DateRangeFilter;
class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class RecordList;

// "应收款一览": every group whose tourists still owe money, filtered by departure dates and
// group state, sortable by any column (most owed first), with a totals line, and the
// tourists of the chosen group below; printed and exported as a list.
class ReceivablesWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Receivables");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();

    explicit ReceivablesWindow(QWidget *parent = nullptr);

    // Reads the groups again under the filter shown.
    bool query();

private:
    QLayout *filterBar();
    receivables::Filter filter() const;
    void showGroups();
    void listTourists();
    void print();

    DateRangeFilter *m_dates;
    QComboBox *m_state;
    QStandardItemModel *m_model;
    QTableView *m_groupsView;
    ColumnSizer *m_sizer;
    QLabel *m_totals;
    RecordList *m_tourists = nullptr;
    QVector<receivables::Group> m_groups;
};
