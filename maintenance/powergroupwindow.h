#pragma once

#include "recordeditor.h"

// Form70 "权限组增加": the name of a new permission group.
class PowerGroupWindow : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form70");
    explicit PowerGroupWindow(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;
};
