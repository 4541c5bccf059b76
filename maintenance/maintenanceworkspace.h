#pragma once

#include <QWidget>

class CodeTablePanel;
class KX_ruravav;
class StaffPanel;

// Form9 "系统维护": the list bar switches between the code tables (Frame1), the departments
// and staff (Frame2) and the own-company window Form60.
class MaintenanceWorkspace : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form9");
    explicit MaintenanceWorkspace(QWidget *parent = nullptr);

    // Every switch to the workspace shows only its list bar.
    void hidePanels();

    KX_ruravav *listBar() const { return m_bar; }
    CodeTablePanel *codeTables() const { return m_codeTables; }
    StaffPanel *staff() const { return m_staff; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void itemClicked(int menu, int item);

    KX_ruravav *m_bar;
    CodeTablePanel *m_codeTables;
    StaffPanel *m_staff;
};
