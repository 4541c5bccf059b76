/*
 * Builds the customer relations window: a list bar on the left and a stack of three record panels,
 * one per customer register, shown one at a time. Each panel is made from a registers::
 * description plus a context menu on its grid offering print preview and the register's search.
 * Clicks on the bar reach showPanel, which switches the stack.
 */
#include "customerworkspace.h"

#include "boundform.h"
#include "datagrid.h"
#include "idnumberhint.h"
#include "kx_ruravav.h"
#include "popupmenuhost.h"
#include "printing.h"
#include "recordlist.h"
#include "recordpanel.h"
#include "registers.h"
#include "twips.h"
#include "unsavedtyping.h"
#include "windowidentity.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>

namespace {
constexpr int kIndividualsItem = 3; // 个人客户
}

// The panels are made in the initialiser list with m_panels as their parent. This works only
// because the header declares m_panels before the three panel members, and members initialise in
// declaration order.
CustomerWorkspace::CustomerWorkspace(QWidget *parent)
    : QWidget(parent),
      m_bar(KX_ruravav::loadStoredSet(QStringLiteral(":/ruravav/sets/customers.txt"), this)),
      m_panels(new QStackedWidget(this)), m_agencies(registerPanel(registers::kAgencies)),
      m_companies(registerPanel(registers::kCompanies)),
      m_individuals(registerPanel(registers::kIndividuals)) {
    setObjectName(kName);
    windowhost::markExclusive(this);
    setWindowTitle(QStringLiteral("客户关系管理"));
    setFixedTwips(this, 13275, 7875);

    m_bar->setObjectName(QStringLiteral("KX_ruravav1"));
    m_bar->setFixedWidth(twips(1695));
    // The stack's order differs from showPanel's item order. That is harmless because showPanel
    // selects a panel by pointer, not by index.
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

    wireIdNumberHint();
    for (RecordPanel *panel : {m_agencies, m_companies, m_individuals})
        panel->open();
    connect(m_bar, &KX_ruravav::itemClicked, this, &CustomerWorkspace::showPanel);
    guardUnsavedTyping(this);
}

// A register's panel with its grid's context menu: print the register, open its search.
RecordPanel *CustomerWorkspace::registerPanel(const CustomerRegister &customerRegister) {
    auto *panel = new RecordPanel(customerRegister.panel, m_panels);
    auto *popup = new PopupMenuHost(customerRegister.popupHost, panel);
    popup->setWindowTitle(customerRegister.popupCaption);
    // The lambdas hold a reference to the register. It is one of the registers:: constants with
    // static lifetime, so it outlives this menu, which is parented to the panel.
    popup->addItem(QStringLiteral("dayin"), customerRegister.printCaption, panel,
                   [&customerRegister] { printing::showPreview(customerRegister.report); });
    // Added after the print item, so the separator falls between the two items.
    if (customerRegister.separatorBeforeSearch)
        popup->menu()->addSeparator();
    popup->addItem(customerRegister.searchItem, customerRegister.searchCaption, panel,
                   [&customerRegister] { customerRegister.openSearch(); });
    panel->list()->attachPopup(popup);
    return panel;
}

void CustomerWorkspace::wireIdNumberHint() {
    BoundForm *form = m_individuals->form();
    // These control names must match the kIndividuals field list in registers.cpp. Renaming a
    // field there needs the same change here.
    auto *hint = new IdNumberHint(form->controlAs<QLineEdit>(QStringLiteral("Text34")),
                                  form->controlAs<QComboBox>(QStringLiteral("Combo4")),
                                  form->note(QStringLiteral("Label34")));
    hint->setBirthDateField(form->controlAs<QLineEdit>(QStringLiteral("Text40")));
    hint->setSexField(form->controlAs<QComboBox>(QStringLiteral("Combo5")));
}

QWidget *CustomerWorkspace::shownPanel() const {
    return m_panels->currentWidget();
}

// Only menu 1 carries registers, and items are 1-based. Item 3 gives byItem.at(2), the individuals
// panel. Items outside 1..3 change nothing.
void CustomerWorkspace::showPanel(int menu, int item) {
    if (menu != 1)
        return;
    const QVector<RecordPanel *> byItem = {m_agencies, m_companies, m_individuals};
    if (item >= 1 && item <= byItem.size())
        m_panels->setCurrentWidget(byItem.at(item - 1));
}
