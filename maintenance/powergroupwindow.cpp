#include "powergroupwindow.h"

#include "boundform.h"
#include "named.h"
#include "twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QVector<FieldSpec> kFields = {
    FieldSpec::line("权限组名称", "Text1", "strPowerGroupName").required("权限组名称不能为空"),
};
} // namespace

PowerGroupWindow::PowerGroupWindow(QWidget *parent)
    : RecordEditor(kName, QStringLiteral("T_I_PowerGroup"), parent) {
    setWindowTitle(QStringLiteral("权限组增加"));
    auto *fields = new QGridLayout;
    form()->build(fields, kFields, 1);
    auto *ok = named<QPushButton>(QStringLiteral("Command1"), QStringLiteral("确定"), this);
    auto *cancel = named<QPushButton>(QStringLiteral("Command2"), QStringLiteral("取消"), this);
    connect(ok, &QPushButton::clicked, this, &RecordEditor::confirm);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setFixedTwips(this, 4200, 1500);
}

QString PowerGroupWindow::savedMessage() const {
    return QStringLiteral("信息已添加！");
}
