#pragma once

#include "recordeditor.h"

struct NamedColumns;

// Form66 "旅游车成本维护": enters one new coach cost; "确定" adds it, "取消" leaves.
class CoachCosts : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form66");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit CoachCosts(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;
};
