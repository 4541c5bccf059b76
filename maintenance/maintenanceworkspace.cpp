#include "maintenanceworkspace.h"

#include "codetablepanel.h"
#include "companywindow.h"
#include "kx_ruravav.h"
#include "messages.h"
#include "staffpanel.h"
#include "twips.h"
#include "windowidentity.h"

#include <QCloseEvent>
#include <QGridLayout>

MaintenanceWorkspace::MaintenanceWorkspace(QWidget *parent)
    : QWidget(parent),
      m_bar(KX_ruravav::loadStoredSet(QStringLiteral(":/ruravav/sets/maintenance.txt"), this)),
      m_codeTables(new CodeTablePanel(this)), m_staff(new StaffPanel(this)) {
    setObjectName(kName);
    windowhost::markExclusive(this);
    setWindowTitle(QStringLiteral("系统维护"));
    m_bar->setObjectName(QStringLiteral("KX_ruravav1"));
    m_bar->setFixedWidth(twips(1815));

    // Both panels lie at the same place; the list bar shows one at a time.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 4, 4);
    layout->addWidget(m_bar, 0, 0);
    layout->addWidget(m_codeTables, 0, 1);
    layout->addWidget(m_staff, 0, 1);
    layout->setColumnStretch(1, 1);
    setFixedTwips(this, 13545, 6915);

    connect(m_bar, &KX_ruravav::itemClicked, this, &MaintenanceWorkspace::itemClicked);
}

void MaintenanceWorkspace::hidePanels() {
    m_codeTables->hide();
    m_staff->hide();
}

void MaintenanceWorkspace::itemClicked(int menu, int item) {
    if (menu == 1 && item == 1) {
        windows::close<CompanyWindow>();
        m_staff->hide();
        m_codeTables->show();
    } else if (menu == 1 && item == 2) {
        hidePanels();
        windows::open<CompanyWindow>(windows::Placement::Separate);
    } else if (menu == 2 && item == 1) {
        windows::close<CompanyWindow>();
        m_codeTables->hide();
        m_staff->show();
    }
}

void MaintenanceWorkspace::closeEvent(QCloseEvent *event) {
    // A code typed into a grid is kept as leaving its row would; one refused is dropped only
    // when the user agrees.
    if (!m_codeTables->commitRow() && !messages::askDropTyping(windowTitle())) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
