#pragma once

#include <QWidget>

// Stands in for a workspace that comes in a later version: right name and caption, a notice.
class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    PlaceholderWindow(const QString &name, const QString &caption, QWidget *parent = nullptr);
};

class CustomerWorkspace : public PlaceholderWindow {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form6");
    CustomerWorkspace() : PlaceholderWindow(kName, QStringLiteral("客户关系管理")) {}
};

class ReferenceWorkspace : public PlaceholderWindow {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form8");
    ReferenceWorkspace() : PlaceholderWindow(kName, QStringLiteral("资料录入")) {}
};
