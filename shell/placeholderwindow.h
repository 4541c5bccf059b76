#pragma once

#include <QWidget>

// Stands in for a workspace that comes in a later version: right name and caption, a notice.
class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    PlaceholderWindow(const QString &name, const QString &caption, QWidget *parent = nullptr);
    // A framed panel of the coming window, so that switching behaviour can be seen.
    void addPanel(const QString &name, const QString &caption);
    void hidePanels();
};

// Opens showing only its list bar: both panels start hidden on every switch to it.
class MaintenanceWorkspace : public PlaceholderWindow {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form9");
    MaintenanceWorkspace();
};
