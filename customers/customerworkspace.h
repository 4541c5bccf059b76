#pragma once

#include <QWidget>

class KX_ruravav;
class QStackedWidget;
class RegisterPanel;

// Form6 "客户关系管理": the peer agency, company and individual customer registers, one panel
// at a time, chosen with the list bar along the left edge.
class CustomerWorkspace : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form6");
    explicit CustomerWorkspace(QWidget *parent = nullptr);

    KX_ruravav *listBar() const { return m_bar; }
    RegisterPanel *agencies() const { return m_agencies; }
    RegisterPanel *companies() const { return m_companies; }
    RegisterPanel *individuals() const { return m_individuals; }
    // The panel on show.
    QWidget *shownPanel() const;

private:
    void fillCodeTableLists();
    void wireIdNumberHint();
    void showPanel(int menu, int item);

    KX_ruravav *m_bar;
    QStackedWidget *m_panels;
    RegisterPanel *m_agencies;
    RegisterPanel *m_companies;
    RegisterPanel *m_individuals;
};
