#pragma once

#include "recordeditor.h"

struct NamedColumns;

// Form72 "添加部门": a department's name and note.
class DepartmentWindow : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form72");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    static constexpr windowhost::Placement kPlacement = windowhost::Placement::Child;
    explicit DepartmentWindow(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;
};
