#pragma once

#include "recordeditor.h"

struct NamedColumns;

// Form70 "权限组增加": the name of a new permission group.
class PowerGroupWindow : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form70");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit PowerGroupWindow(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;
};
