#pragma once

#include "recordeditor.h"

struct NamedColumns;

// Form23 "游客报名": one registration of a tourist into a group. New mode from the front
// desk, edit mode from tourist management. Re-reads no other window.
class RegistrationWindow : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form23");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit RegistrationWindow(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;

private:
    void chooseType(const QString &type);

    QWidget *m_due; // 应付款, set by the tourist type
};
