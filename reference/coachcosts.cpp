#include "coachcosts.h"

#include "boundform.h"
#include "named.h"
#include "namedcolumns.h"
#include "twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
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

    auto *ok = named<QPushButton>("Command1", QStringLiteral("确定"), this);
    auto *cancel = named<QPushButton>("Command2", QStringLiteral("取消"), this);
    connect(ok, &QPushButton::clicked, this, &RecordEditor::confirm);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

QString CoachCosts::savedMessage() const {
    return QStringLiteral("信息已添加！");
}

QVector<NamedColumns> CoachCosts::namedColumns() {
    return namedcolumns::ofForm(kName, kTable, kFields);
}
