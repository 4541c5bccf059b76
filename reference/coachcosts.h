#pragma once

#include "recordeditor.h"

class RecordList;
struct NamedColumns;

// Form66 "旅游车成本维护": lists the coach costs stored; its fields take a new cost, or the
// listed one 修改 took up for correction; "确定" saves it, "删除" deletes the listed one after
// asking, "取消" leaves.
class CoachCosts : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form66");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit CoachCosts(QWidget *parent = nullptr);

protected:
    QString savedMessage() const override;

private:
    void correctListed();
    void deleteListed();

    RecordList *m_list;
};
