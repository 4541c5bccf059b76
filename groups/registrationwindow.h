#pragma once

#include "recordeditor.h"

// Form23 "游客报名": one registration of a tourist into a group. New mode from the front
// desk, edit mode from tourist management. Re-reads no other window.
class RegistrationWindow : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form23");
    explicit RegistrationWindow(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;

private:
    void chooseType(const QString &type);

    QWidget *m_due; // 应付款, set by the tourist type
};
