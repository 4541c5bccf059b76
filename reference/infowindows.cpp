/*
 * Builds the separate reference-data windows. InfoWindow names, captions and sizes itself in
 * twips, then fills a margin-free layout with one tab control that recordPanelTabs makes from the
 * descriptions, and guards unsaved typing. The two subclasses only pass their own name, caption,
 * tab control name, descriptions and size.
 */
#include "infowindows.h"

#include "defaultbutton.h"
#include "recordpanel.h"
#include "twips.h"
#include "unsavedtyping.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

InfoWindow::InfoWindow(const QString &name, const QString &caption, const QString &tabs,
                       const QVector<RecordPanelDescription> &descriptions, int widthTwips,
                       int heightTwips, QWidget *parent)
    : QWidget(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedTwips(this, widthTwips, heightTwips);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(recordPanelTabs(tabs, descriptions, this));
    guardUnsavedTyping(this);
}

LocalInformation::LocalInformation(QWidget *parent)
    : InfoWindow(kName, QStringLiteral("各地信息"), QStringLiteral("SSTab2"), infotabs::local(),
                 11415, 8250, parent) {}

OtherSuppliers::OtherSuppliers(QWidget *parent)
    : InfoWindow(kName, QStringLiteral("其他信息"), QStringLiteral("SSTab3"), infotabs::suppliers(),
                 10980, 8190, parent) {
    // The lookup runs after InfoWindow's constructor has built the panels, so a button made by one
    // of them can be found here by name.
    setDefaultButton(findChild<QPushButton *>(QStringLiteral("Command12")), this);
}
