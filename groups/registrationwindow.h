#pragma once

#include "recordeditor.h"

class QLabel;
struct NamedColumns;

// Form23 "游客报名": one registration of a tourist into a group. New mode from the front
// desk, edit mode from tourist management. The route and the amount due follow the group and
// the tourist type; "添加" keeps the group, route, type, document type and sex for the next
// tourist. Enter takes the next tourist ("添加"), Esc closes the window.
class RegistrationWindow : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form23");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit RegistrationWindow(QWidget *parent = nullptr);

    // A new registration starts in the group with that number, on its route.
    void startInGroup(const QString &group);

public slots:
    void addRecord() override;

protected:
    QString savedMessage() const override;
    // The group's route and price; after "添加" what the tourist before kept.
    void presetNewRecord() override;

private:
    // A cancelled registration keeps its group, route, type and amounts: they are locked and
    // the window says so, whatever record it shows.
    void showJoinState();
    bool shownCancelled() const;
    // The route and the amount due follow the group picked or typed.
    void followGroup();
    // The amount due: the group's route's price for the tourist type.
    void priceByType();
    bool joinsGroup() const;
    // The checks after the required fields, in this order; each shows its own message.
    bool groupTakesRegistrations() const;
    bool nameNotBlank() const;
    bool documentSound() const;
    bool paidSound() const;
    bool dueChangedByRight() const;
    bool seatLeftOrConfirmed() const;

    QWidget *m_due;          // 应付款, set by the tourist type
    QLabel *m_cancelledNote; // shown on a cancelled registration
    bool m_dueTyped = false; // typed over since the window last priced it
    QStringList m_kept;      // during "添加": the values the next tourist keeps
    QString m_startGroup;    // the group a new registration starts in, when one was given
};
