#pragma once

#include <QWidget>

struct CustomerRegister;
class KX_ruravav;
class QStackedWidget;
class RecordPanel;

// Form6 "客户关系管理": the peer agency, company and individual customer registers, one panel
// at a time, chosen with the list bar along the left edge.
class CustomerWorkspace : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form6");
    explicit CustomerWorkspace(QWidget *parent = nullptr);

    KX_ruravav *listBar() const { return m_bar; }
    RecordPanel *agencies() const { return m_agencies; }
    RecordPanel *companies() const { return m_companies; }
    RecordPanel *individuals() const { return m_individuals; }
    // The panel on show.
    QWidget *shownPanel() const;

private:
    RecordPanel *registerPanel(const CustomerRegister &customerRegister);
    void wireIdNumberHint();
    void showPanel(int menu, int item);

    KX_ruravav *m_bar;
    QStackedWidget *m_panels;
    RecordPanel *m_agencies;
    RecordPanel *m_companies;
    RecordPanel *m_individuals;
};
