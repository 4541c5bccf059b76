#pragma once

#include "recordeditor.h"

struct NamedColumns;

// Form26 "新建单据": enters new bills of a group, one after another with "添加"; "确定"
// saves the last one and closes. Opened on a bill, it corrects that bill. A bill it enters is
// never audited: auditing is the finance workspace's "审核单据".
class BillEntry : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form26");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();

    explicit BillEntry(QWidget *parent = nullptr);

    // New bills start on this group, the one clicked in the finance workspace.
    void startOnGroup(const QString &group);

protected:
    QString savedMessage() const override;
    void presetNewRecord() override;

private:
    bool groupExists();
    bool amountNotNegative();

    QString m_group; // the group new bills start on
};
