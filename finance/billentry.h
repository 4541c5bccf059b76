#pragma once

#include "recordeditor.h"

struct NamedColumns;

// Form26 "新建单据": enters new bills of a group, one after another with "添加"; "确定"
// saves the last one and closes.
class BillEntry : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form26");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();

    explicit BillEntry(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;

private:
    void offerAuditByRight();
};
