#include "coachcosts.h"

#include "boundform.h"
#include "commandbuttons.h"
#include "named.h"
#include "namedcolumns.h"
#include "twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("T_I_AntoCost");

using F = FieldSpec;

const QVector<FieldSpec> kFields = {
    F::combo("旅游车等级：", "Combo1", "strAutoDegree").codeList("T_B_TravelAuto_Degrea"),
    F::line("所在城市：", "Text2", "strcityname"),
    F::line("目的地：", "Text3", "strTarget"),
    F::line("总成本：", "Text1", "curAutoCost"),
};

} // namespace

CoachCosts::CoachCosts(QWidget *parent) : RecordEditor(kName, kTable, parent) {
    setWindowTitle(QStringLiteral("旅游车成本维护"));
    setFixedTwips(this, 5475, 2490);

    auto *frame = new QGroupBox(this);
    form()->build(new QGridLayout(frame), kFields, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(confirmCancelButtons(this, [this] { confirm(); }));
}

QString CoachCosts::savedMessage() const {
    return QStringLiteral("信息已添加！");
}

QVector<NamedColumns> CoachCosts::namedColumns() {
    return namedcolumns::ofForm(kName, kTable, kFields);
}
