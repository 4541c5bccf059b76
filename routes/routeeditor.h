#pragma once

#include "recordeditor.h"

struct NamedColumns;

// Form11 "线路行程安排": one route with its itinerary and notes, new or edited.
class RouteEditor : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form11");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit RouteEditor(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;
};
