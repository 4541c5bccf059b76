#pragma once

#include "recordeditor.h"

struct NamedColumns;

class QPushButton;

// Form73 "新建团队" ("修改团队" while editing): one travel group, new or edited, and the place
// where its state is advanced.
class GroupEditor : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form73");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit GroupEditor(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;
    // A new group: the window says so in its title.
    void presetNewRecord() override;
    // Leaves only the state, the two dates and "确定" usable.
    void lockForStateChange();

private:
    bool returnsAfterLeaving() const;
};

// The group editor as the front desk opens it: only the state, the two dates and "确定" are
// usable.
class GroupStateEditor : public GroupEditor {
    Q_OBJECT
public:
    explicit GroupStateEditor(QWidget *parent = nullptr);
};
