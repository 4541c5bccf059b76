#include "customerworkspace.h"

#include "boundform.h"
#include "codelists.h"
#include "datagrid.h"
#include "idnumberhint.h"
#include "kx_ruravav.h"
#include "lists.h"
#include "registerpanel.h"
#include "registers.h"
#include "twips.h"
#include "unsavedtyping.h"
#include "windowidentity.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>

namespace {
constexpr int kIndividualsItem = 3; // 个人客户
}

CustomerWorkspace::CustomerWorkspace(QWidget *parent)
    : QWidget(parent),
      m_bar(KX_ruravav::loadStoredSet(QStringLiteral(":/ruravav/sets/customers.txt"), this)),
      m_panels(new QStackedWidget(this)),
      m_agencies(new RegisterPanel(registers::kAgencies, m_panels)),
      m_companies(new RegisterPanel(registers::kCompanies, m_panels)),
      m_individuals(new RegisterPanel(registers::kIndividuals, m_panels)) {
    setObjectName(kName);
    windowhost::markExclusive(this);
    setWindowTitle(QStringLiteral("客户关系管理"));
    setFixedTwips(this, 13275, 7875);

    m_bar->setObjectName(QStringLiteral("KX_ruravav1"));
    m_bar->setFixedWidth(twips(1695));
    for (QWidget *panel : {m_companies, m_agencies, m_individuals})
        m_panels->addWidget(panel);
    // The individual customers are seen first, and the bar says so.
    showPanel(1, kIndividualsItem);
    m_bar->markActiveItem(1, kIndividualsItem);
    // Work starts in the register's list, not on the bar.
    m_individuals->findChild<DataGrid *>()->setFocus();
    m_panels->setFixedSize(twipsSize(11415, 7815));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(m_panels, 0, Qt::AlignCenter);

    fillCodeTableLists();
    wireIdNumberHint();
    for (RegisterPanel *panel : {m_agencies, m_companies, m_individuals}) {
        panel->open();
        connect(panel, &RegisterPanel::cancelled, this,
                [] { windows::close<CustomerWorkspace>(); });
    }
    connect(m_bar, &KX_ruravav::itemClicked, this, &CustomerWorkspace::showPanel);
    guardUnsavedTyping(this);
}

// Before the tables are read, so that the first entries shown fall on no record.
void CustomerWorkspace::fillCodeTableLists() {
    for (const registers::CodeTableList &list : registers::kCodeTableLists)
        lists::fill(findChild<QComboBox *>(list.control),
                    codelists::read(codelists::codeList(list.table)));
}

void CustomerWorkspace::wireIdNumberHint() {
    BoundForm *form = m_individuals->form();
    auto *hint = new IdNumberHint(form->controlAs<QLineEdit>(QStringLiteral("Text34")),
                                  form->controlAs<QComboBox>(QStringLiteral("Combo4")),
                                  form->note(QStringLiteral("Label34")));
    hint->setBirthDateField(form->controlAs<QLineEdit>(QStringLiteral("Text40")));
    hint->setSexField(form->controlAs<QComboBox>(QStringLiteral("Combo5")));
}

QWidget *CustomerWorkspace::shownPanel() const {
    return m_panels->currentWidget();
}

void CustomerWorkspace::showPanel(int menu, int item) {
    if (menu != 1)
        return;
    const QVector<RegisterPanel *> byItem = {m_agencies, m_companies, m_individuals};
    if (item >= 1 && item <= byItem.size())
        m_panels->setCurrentWidget(byItem.at(item - 1));
}
