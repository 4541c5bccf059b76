#pragma once

#include "namedcolumns.h"
#include "searchwindow.h"

// Form16 "团队查询": groups whose number contains a text; independent of the workspace.
class GroupSearch : public SearchWindow {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form16");
    explicit GroupSearch(QWidget *parent = nullptr);
    static QVector<NamedColumns> namedColumns();
};
