#include "referenceworkspace.h"

#include "coachcosts.h"
#include "datagrid.h"
#include "infowindows.h"
#include "kx_ruravav.h"
#include "recordpanel.h"
#include "twips.h"
#include "unsavedtyping.h"
#include "windowidentity.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

ReferenceWorkspace::ReferenceWorkspace(QWidget *parent) : QWidget(parent) {
    setObjectName(kName);
    windowhost::markExclusive(this);
    setWindowTitle(QStringLiteral("资料录入"));
    setFixedTwips(this, 13365, 8235);

    m_bar = KX_ruravav::loadStoredSet(QStringLiteral(":/ruravav/sets/reference.txt"), this);
    m_bar->setObjectName(QStringLiteral("KX_ruravav1"));
    m_bar->setFixedWidth(twips(1815));
    connect(m_bar, &KX_ruravav::itemClicked, this, &ReferenceWorkspace::onItemClicked);
    markShown(1);

    m_tabs = recordPanelTabs(QStringLiteral("SSTab1"), infotabs::transport(), this);
    m_tabs->setFixedSize(twipsSize(11415, 8175));
    // Work starts in the first timetable, not on the bar.
    m_tabs->currentWidget()->findChild<DataGrid *>()->setFocus();

    // What a coach costs is kept beside the coach timetable.
    auto *coachTab = qobject_cast<RecordPanel *>(m_tabs->widget(1));
    connect(coachTab->addCommand(QStringLiteral("Command25"), QStringLiteral("旅游车成本")),
            &QPushButton::clicked, this, [] { editors::open<CoachCosts>(); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_bar);
    layout->addWidget(m_tabs);
    layout->addStretch();
    guardUnsavedTyping(this);
}

void ReferenceWorkspace::onItemClicked(int menu, int item) {
    if (menu != 1)
        return;
    // A window whose unsaved typing the user keeps stays, and so does the view with its mark.
    switch (item) {
    case 1:
        if (!windows::close<LocalInformation>() || !windows::close<OtherSuppliers>())
            return markShown(m_shownItem);
        m_tabs->show();
        break;
    case 2:
        if (!windows::close<OtherSuppliers>())
            return markShown(m_shownItem);
        showInstead(windows::open<LocalInformation>(windows::Placement::Separate, window()));
        break;
    case 3:
        if (!windows::close<LocalInformation>())
            return markShown(m_shownItem);
        showInstead(windows::open<OtherSuppliers>(windows::Placement::Separate, window()));
        break;
    default:
        return;
    }
    markShown(item);
}

void ReferenceWorkspace::markShown(int item) {
    m_shownItem = item;
    m_bar->markActiveItem(1, item);
}

// The tabs give way to a separate window and come back when it closes, by its own button too.
void ReferenceWorkspace::showInstead(QWidget *separate) {
    m_tabs->hide();
    if (!separate)
        return;
    connect(separate, &QObject::destroyed, this, [this] {
        if (!windows::find<LocalInformation>() && !windows::find<OtherSuppliers>()) {
            m_tabs->show();
            markShown(1);
        }
    });
}
