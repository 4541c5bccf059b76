#include "registrationwindow.h"

#include "boundform.h"
#include "idnumberhint.h"
#include "named.h"
#include "namedcolumns.h"
#include "twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("T_tourist_data");

using F = FieldSpec;

const QString kAdult = QStringLiteral("成人");
const QString kChild = QStringLiteral("儿童");

// In this order "保存" checks the required fields.
const QVector<FieldSpec> kFields = {
    F::combo("   团队：", "Combo3", "strgroupid")
        .codeList("T_Group_BaseInfor")
        .required("请选择所属团队！")
        .keepsFocus(),
    F::combo("线路：", "Combo5", "strLineName")
        .codeList("T_Line_BaseInfor")
        .required("参团线路不能为空！"),
    F::line("姓名：", "Text1", "strName").whiteBox().required("请填写姓名！").keepsFocus(),
    F::combo("性别：", "Combo1", "strsex").listing({"男", "女"}).startingWith("男"),
    F::combo("证件：", "Combo2", "strver").codeList("T_B_Paper_Type").startingWith("身份证"),
    F::line("证件号码：", "Text2", "strver_num")
        .whiteBox()
        .required("证件号码不可为空！")
        .withNote("Label2"),
    F::line("电话：", "Text5", "strtel1"),
    F::line("工作单位：", "Text6", "str_company"),
    F::line("生日：", "Text10", "datbirth"),
    F::line("住址：", "Text8", "str_addr").untrimmed(),
    F::combo("类型：", "Combo4", "str_type").listing({kAdult, kChild}),
    F::line("应付款：", "Text3", "shouldpay").withUnit("元"),
    F::line("实付款：", "Text4", "infactpay").withUnit("元"),
    F::line("业务员：", "Text9", "strwork").untrimmed(),
    F::line("邮编：", "Text7", "str_zip").untrimmed(),
};

} // namespace

RegistrationWindow::RegistrationWindow(QWidget *parent) : RecordEditor(kName, kTable, parent) {
    setWindowTitle(QStringLiteral("游客报名"));
    requireRight(QStringLiteral("qiantai"));
    auto *fields = new QGridLayout;
    form()->build(fields, kFields, 2);
    m_due = form()->controlFor("shouldpay");
    m_due->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(addAndConfirmButtons(QStringLiteral("保存")));
    setFixedTwips(this, 9000, 5400);

    auto *hint = new IdNumberHint(form()->controlAs<QLineEdit>("Text2"),
                                  form()->controlAs<QComboBox>("Combo2"), form()->note("Label2"));
    hint->setBirthDateField(form()->controlAs<QLineEdit>("Text10"));
    hint->setSexField(form()->controlAs<QComboBox>("Combo1"));

    fieldwidgets::onListPick(form()->controlFor("str_type"), this,
                             [this](const QString &type) { chooseType(type); });
}

QString RegistrationWindow::savedMessage() const {
    return QStringLiteral("添加成功！");
}

// Only a pick from the list sets the amount due; a typed type leaves it as it was.
void RegistrationWindow::chooseType(const QString &type) {
    const QString due = type == kAdult   ? QStringLiteral("55")
                        : type == kChild ? QStringLiteral("25")
                                         : QString();
    if (!due.isEmpty())
        fieldwidgets::show(m_due, due, due);
}

QVector<NamedColumns> RegistrationWindow::namedColumns() {
    return namedcolumns::ofForm(kName, kTable, kFields);
}
