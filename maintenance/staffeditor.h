#pragma once

#include "recordeditor.h"

struct NamedColumns;

class QPushButton;

// Form17 "本单位人员管理": one staff member, who is also a login account. "确定" saves and the
// window stays open; an account name that another staff member already uses (blanks and letter
// case aside) is refused, as the login would pick whichever of the two it meets first.
class StaffEditor : public RecordEditor {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form17");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    static constexpr windowhost::Placement kPlacement = windowhost::Placement::Child;
    static inline const QString kAccountTaken =
        QStringLiteral("该帐号已被其他人员使用，请换一个帐号！");

    explicit StaffEditor(QWidget *parent = nullptr);
    // The edit command's buttons: "修改" instead of "确定", no "添加".
    void showEditButtons();

public slots:
    bool save();
    // "添加": the record typed so far is saved as by "确定", then a blank one starts.
    void addNext();

protected:
    QString savedMessage() const override;

private:
    bool accountTaken() const;
    bool checkLogin() const;
    bool stillStored() const;

    QPushButton *m_add;
    QPushButton *m_save;
};
