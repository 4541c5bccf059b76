#pragma once

#include "recordeditor.h"

// Form11 "线路行程安排": one route with its itinerary and notes, new or edited.
class RouteEditor : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form11");
    explicit RouteEditor(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;
};
