#pragma once

#include "recordeditor.h"

struct NamedColumns;

// Form72 "添加部门": a department's name and note; "修改部门" opens it on a stored department.
class DepartmentWindow : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form72");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    static constexpr windowhost::Placement kPlacement = windowhost::Placement::Child;
    static inline const QString kNameTaken =
        QStringLiteral("已有名为“%1”的部门，请换一个部门名称。");
    static inline const QString kHasStaff =
        QStringLiteral("部门“%1”还有人员，不能改名。请先在本单位人员管理中把他们调到别的部门。");
    explicit DepartmentWindow(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;

private:
    bool nameIsFree() const;
    bool renameKeepsStaff() const;
};
