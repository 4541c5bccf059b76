/*
 * Bill entry form on T_Auditing_Bill, built from the kFields list and saved by RecordEditor. The
 * constructor lays the fields out in a grid, locks the audit state, and adds two checks beyond the
 * required fields. startOnGroup and presetNewRecord work together: the group set by startOnGroup
 * is shown on each new record that presetNewRecord fills, and presetAgain applies it to the record
 * already shown. The amount check reads the typed amount through values::toStorage, the conversion
 * a stored currency value goes through, so it judges the amount as it would be stored.
 */
#include "billentry.h"

#include "auditlock.h"
#include "bounddatasource.h"
#include "boundform.h"
#include "codelists.h"
#include "fieldwidgets.h"
#include "messages.h"
#include "money.h"
#include "namedcolumns.h"
#include "twips.h"
#include "typedtext.h"
#include "values.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("T_Auditing_Bill");
// The group code list behind the group combo and the groupExists check.
const QString kGroups = QStringLiteral("T_Group_BaseInfor");

using F = FieldSpec;

// In this order "确定" checks the required fields.
const QVector<FieldSpec> kFields = {
    F::combo("团队编号：", "Combo1", "strGroupID").codeList(kGroups).required("团队编号不能为空"),
    F::line("审核科目：", "Text2", "strAuditingType").whiteBox().required("审核科目不能为空"),
    F::line("单据号：", "Text3", "strBillInfactID").whiteBox().required("单据号不能为空"),
    F::line("核算对象：", "Text4", "strEnterpriseName").whiteBox().required("核算对象不能为空"),
    F::line("金额：", "Text5", "curInfactCost").whiteBox().required("金额不能为空"),
    F::line("审核人：", "Text6", "strConfirmPerson").whiteBox().required("请填写审核人"),
    F::combo("收付：", "Combo2", "bitDirection").listing({"支", "付"}),
    F::combo("审核否：", "Combo3", "bitConfirm").listing({auditlock::kNotAudited}),
    F::memo("补充说明：", "Text7", "strothermsg").whiteBox(),
};

} // namespace

BillEntry::BillEntry(QWidget *parent) : RecordEditor(kName, kTable, parent) {
    setWindowTitle(QStringLiteral("新建单据"));
    setFixedTwips(this, 7800, 5400);

    auto *grid = new QGridLayout;
    // The fields go into the grid as two label/field pairs per row, which is why columns 1 and 3,
    // the field columns, take the spare width below.
    form()->build(grid, kFields, 2);
    // A new bill waits for its audit; the audit state is not typed here.
    form()->control(QStringLiteral("Combo3"))->setEnabled(false);
    // Checks the form runs besides the required ones in kFields: an unknown group, then a negative
    // amount.
    form()->addCheck([this] { return groupExists(); });
    form()->addCheck([this] { return amountNotNegative(); });
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(addAndConfirmButtons());
}

void BillEntry::startOnGroup(const QString &group) {
    m_group = group;
    // Re-presets the record already shown, so a group given after the editor opened still appears
    // on it.
    presetAgain();
}

void BillEntry::presetNewRecord() {
    const auto show = [this](const QString &control, const QString &text) {
        fieldwidgets::show(form()->control(control), text, text);
    };
    // Shows the not-audited state in the locked combo, so a new bill is stored as waiting for its
    // audit.
    show(QStringLiteral("Combo3"), auditlock::kNotAudited);
    if (!m_group.isEmpty())
        show(QStringLiteral("Combo1"), m_group);
}

// A bill of a group nobody entered would show under no group of the workspace.
bool BillEntry::groupExists() {
    QWidget *box = form()->control(QStringLiteral("Combo1"));
    const QString typed = typedtext::trimmed(fieldwidgets::text(box));
    // An empty group passes here, since the required check in kFields reports it. The comparison
    // uses the trimmed text, so " G01 " passes when "G01" is in the list.
    if (typed.isEmpty() || codelists::read(codelists::codeList(kGroups)).contains(typed))
        return true;
    messages::show(QStringLiteral("没有团队编号为“%1”的团队，请从列表中选择团队编号！").arg(typed));
    box->setFocus();
    return false;
}

// A payment is booked with its direction; its amount is never below zero.
bool BillEntry::amountNotNegative() {
    QWidget *box = form()->control(QStringLiteral("Text5"));
    QString reason;
    const QVariant stored =
        values::toStorage(schema::Kind::Currency, fieldwidgets::text(box), &reason);
    Money amount;
    // Returns true when the conversion fails or the amount is zero or more. For example, "-5"
    // converts to negative units and is refused here, while "abc" passes on to the write.
    if (!Money::fromStored(stored, database::dialect(), &amount) || amount.units() >= 0)
        return true; // an amount that is no number is refused by the write, naming the field
    messages::show(QStringLiteral("金额不能为负数！"));
    box->setFocus();
    return false;
}

QString BillEntry::savedMessage() const {
    // Says "added" for a new bill and "changed" when correcting one.
    return isNewMode() ? QStringLiteral("信息已添加！") : QStringLiteral("单据已修改！");
}

QVector<NamedColumns> BillEntry::namedColumns() {
    return namedcolumns::ofForm(kName, kTable, kFields);
}
