#pragma once

#include "datagrid.h"

#include <QWidget>

struct NamedColumns;

class BoundDataSource;
class RecordList;
class KeyedTree;
class PopupMenuHost;
class QBoxLayout;
class QLineEdit;

// One of the two account tabs: a framed list under its heading and a print button.
struct AccountList {
    QString frame;
    QString heading;
    QString grid;
    QVector<GridColumn> columns;
    QString button;
    QString caption;
};

// Form7 "财务管理": the bills of the group clicked in the group tree, with the popup of Form57
// to add, correct and delete bills, and two lists of what each group took in, spent and
// earned.
class FinanceWorkspace : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form7");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();

    explicit FinanceWorkspace(QWidget *parent = nullptr);

    PopupMenuHost *popup() const { return m_popup; }

private:
    QWidget *settlementTab();
    QWidget *accountTab(const AccountList &list, BoundDataSource *source);
    void listBills(const QString &groupNumber);
    void addBill();
    void editBill();
    void deleteBill();
    QBoxLayout *accountantButtons(QWidget *page);
    void printStatement();
    void addAuditItems();
    void setAudit(bool audited);

    BoundDataSource *m_bills;
    BoundDataSource *m_income;
    BoundDataSource *m_ledger;
    RecordList *m_billList = nullptr;
    KeyedTree *m_groups = nullptr;
    QLineEdit *m_lastNode;
    QString m_clickedGroup; // the group clicked in the tree, empty for none or the root
    PopupMenuHost *m_popup;
};
