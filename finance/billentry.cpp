#include "billentry.h"

#include "boundform.h"
#include "lists.h"
#include "twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using C = FieldSpec::Control;

// In this order "确定" checks the required fields.
const QVector<FieldSpec> kFields = {
    {"团队编号：", "Combo1", "strGroupID", C::Combo, "团队编号不能为空"},
    {"审核科目：", "Text2", "strAuditingType", C::Line, "审核科目不能为空"},
    {"单据号：", "Text3", "strBillInfactID", C::Line, "单据号不能为空"},
    {"核算对象：", "Text4", "strEnterpriseName", C::Line, "核算对象不能为空"},
    {"金额：", "Text5", "curInfactCost", C::Line, "金额不能为空"},
    {"审核人：", "Text6", "strConfirmPerson", C::Line, "请填写审核人"},
    {"收付：", "Combo2", "bitDirection", C::Combo},
    {"审核否：", "Combo3", "bitConfirm", C::Combo},
    {"补充说明：", "Text7", "strothermsg", C::Memo},
};

QPushButton *button(const QString &name, const QString &caption, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

BillEntry::BillEntry(QWidget *parent)
    : RecordEditor(kName, QStringLiteral("T_Auditing_Bill"), parent) {
    setWindowTitle(QStringLiteral("新建单据"));
    setFixedTwips(this, 7800, 5400);

    auto *grid = new QGridLayout;
    form()->build(grid, kFields, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *add = button(QStringLiteral("Command1"), QStringLiteral("添加"), this);
    auto *ok = button(QStringLiteral("Command2"), QStringLiteral("确定"), this);
    connect(add, &QPushButton::clicked, this, &RecordEditor::addRecord);
    connect(ok, &QPushButton::clicked, this, &RecordEditor::confirm);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
}

void BillEntry::addFixedEntries() {
    form()->controlAs<QComboBox>("Combo2")->addItems({"支", "付"});
    form()->controlAs<QComboBox>("Combo3")->addItems({"未审核", "已审核"});
}

void BillEntry::fillLists() {
    lists::fillFromSlot(form()->controlAs<QComboBox>("Combo1"), 1,
                        "select strGroupID from T_Group_BaseInfor", "strGroupID");
}

QString BillEntry::savedMessage() const {
    return QStringLiteral("信息已添加！");
}

void BillEntry::afterSave() {
    emit saved();
}
