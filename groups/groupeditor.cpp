/*
 * Edits one row of the group table. A RecordEditor form is built from the field list below, with
 * the group description in its own frame underneath. A further check refuses a return day before
 * the departure day. The title and the saved message follow whether a new record is being added.
 * GroupStateEditor is the same editor, requiring a right and locking everything except the state
 * and the two dates.
 */
#include "groupeditor.h"

#include "boundform.h"
#include "messages.h"
#include "namedcolumns.h"
#include "twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("T_Group_BaseInfor");

using F = FieldSpec;

// "确定" checks the required fields in the order of their numbers.
const QVector<FieldSpec> kFields = {
    F::combo("线路名称：", "Combo5", "strLineName")
        .codeList("T_Line_BaseInfor")
        .required("请填写线路名称", 1),
    F::combo("线路区域：", "Combo4", "strLineAreaName")
        .codeList("T_B_Line_Type")
        .required("线路区域不能为空", 3),
    F::date("出团时间：", "DTPicker1", "dtBeginTime"),
    F::combo("用餐标准：", "Combo2", "strFoodDegree").codeList("T_B_EatGrade"),
    F::line("团队编号：", "Text6", "strGroupID").whiteBox().required("团队编号不能为空", 2),
    F::combo("团队等级：", "Combo1", "strGroupDegree").codeList("T_B_Team_Grade"),
    F::date("回团时间：", "DTPicker2", "dtEndTime"),
    F::combo("团队状态：", "Combo6", "intGroupState")
        .listing({"可报名", "已出团", "已回团"})
        .startingWith("可报名"),
    F::line("业务员：", "Text10", "strWork").whiteBox().required("请填写业务员", 4),
    F::spin("导游人数：", "Text11", "intCiceroneNum", "UpDown1"),
    F::combo("导游等级：", "Combo3", "strCiceCroneDegree").codeList("T_B_Cicerone_Degree"),
    F::line("报名最大人数：", "Text13", "intMaxNum").required("请填写报名最大人数", 5),
};
const FieldSpec kDescription = F::memo("团队说明", "Text1", "strGroupDesc");

} // namespace

GroupEditor::GroupEditor(QWidget *parent) : RecordEditor(kName, kTable, parent) {
    setWindowTitle(QStringLiteral("修改团队")); // until a new record is started
    auto *info = new QGroupBox(QStringLiteral("团队信息"), this);
    auto *fields = new QGridLayout(info);
    form()->build(fields, kFields, 3);
    QGroupBox *description = form()->framed(kDescription);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(description, 1);
    layout->addLayout(addAndConfirmButtons());
    setFixedTwips(this, 10200, 6600);
    // Added to the form's checks, so a save whose return day is before its departure day is
    // refused.
    form()->addCheck([this] { return returnsAfterLeaving(); });
}

// Dates are shown as yyyy-MM-dd, so their texts compare as the days do.
bool GroupEditor::returnsAfterLeaving() const {
    const QString leaves = form()->text(QStringLiteral("DTPicker1"));
    const QString returns = form()->text(QStringLiteral("DTPicker2"));
    // A missing date on either side passes, and so does returning on the day of departure.
    if (leaves.isEmpty() || returns.isEmpty() || returns >= leaves)
        return true;
    messages::show(QStringLiteral("回团时间不能早于出团时间！"));
    form()->control(QStringLiteral("DTPicker2"))->setFocus();
    return false;
}

void GroupEditor::lockForStateChange() {
    // Only the state and the two dates stay editable.
    form()->lockAllBut({"intGroupState", "dtBeginTime", "dtEndTime"});
    // Command1 was added by addAndConfirmButtons in the base constructor, so it exists by the time
    // this runs.
    findChild<QPushButton *>(QStringLiteral("Command1"))->setEnabled(false); // 添加
}

GroupStateEditor::GroupStateEditor(QWidget *parent) : GroupEditor(parent) {
    requireRight(QStringLiteral("qiantai")); // opened from the front desk
    lockForStateChange();
}

void GroupEditor::presetNewRecord() {
    setWindowTitle(QStringLiteral("新建团队"));
}

QString GroupEditor::savedMessage() const {
    // The message depends on whether the record being saved was new or an existing one.
    return isNewMode() ? QStringLiteral("信息已添加！") : QStringLiteral("修改成功！");
}

QVector<NamedColumns> GroupEditor::namedColumns() {
    return namedcolumns::ofForm(kName, kTable, kFields);
}
