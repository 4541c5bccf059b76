#include "billentry.h"

#include "auditlock.h"
#include "bounddatasource.h"
#include "boundform.h"
#include "currentuser.h"
#include "namedcolumns.h"
#include "twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("T_Auditing_Bill");

using F = FieldSpec;

// In this order "确定" checks the required fields.
const QVector<FieldSpec> kFields = {
    F::combo("团队编号：", "Combo1", "strGroupID")
        .codeList("T_Group_BaseInfor")
        .required("团队编号不能为空"),
    F::line("审核科目：", "Text2", "strAuditingType").whiteBox().required("审核科目不能为空"),
    F::line("单据号：", "Text3", "strBillInfactID").whiteBox().required("单据号不能为空"),
    F::line("核算对象：", "Text4", "strEnterpriseName").whiteBox().required("核算对象不能为空"),
    F::line("金额：", "Text5", "curInfactCost").whiteBox().required("金额不能为空"),
    F::line("审核人：", "Text6", "strConfirmPerson").whiteBox().required("请填写审核人"),
    F::combo("收付：", "Combo2", "bitDirection").listing({"支", "付"}),
    F::combo("审核否：", "Combo3", "bitConfirm")
        .listing({auditlock::kNotAudited, auditlock::kAudited}),
    F::memo("补充说明：", "Text7", "strothermsg").whiteBox(),
};

} // namespace

BillEntry::BillEntry(QWidget *parent) : RecordEditor(kName, kTable, parent) {
    setWindowTitle(QStringLiteral("新建单据"));
    setFixedTwips(this, 7800, 5400);

    auto *grid = new QGridLayout;
    form()->build(grid, kFields, 2);
    offerAuditByRight();
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(addAndConfirmButtons());
}

// Only an account holding the audit right enters a bill as audited: others get "未审核"
// alone, and cannot type another state.
void BillEntry::offerAuditByRight() {
    if (CurrentUser::holds(CurrentUser::kAuditRight))
        return;
    auto *state = form()->controlAs<QComboBox>(QStringLiteral("Combo3"));
    state->removeItem(state->findText(auditlock::kAudited));
    state->setEditable(false);
    // A list that cannot be typed into shows what the record holds: nothing until picked.
    const auto showStored = [this, state] {
        state->setCurrentIndex(state->findText(source()->fieldText(QStringLiteral("bitConfirm"))));
    };
    connect(source(), &BoundDataSource::currentRowChanged, state, showStored);
    showStored();
}

QString BillEntry::savedMessage() const {
    return QStringLiteral("信息已添加！");
}

QVector<NamedColumns> BillEntry::namedColumns() {
    return namedcolumns::ofForm(kName, kTable, kFields);
}
