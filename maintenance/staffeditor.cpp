#include "staffeditor.h"

#include "bounddatasource.h"
#include "boundform.h"
#include "messages.h"
#include "named.h"
#include "rights.h"
#include "twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using F = FieldSpec;
const QStringList kYesNo = {QStringLiteral("是"), QStringLiteral("否")};

// "确定" checks the required fields in the order of both tables.
const QVector<FieldSpec> kLogin = {
    F::line("个人帐号：", "Text1", "strUser_Identity").untrimmed().required("请填写帐号！"),
    F::line("密码：", "Text2", "strUser_Password").untrimmed().required("请填写密码密码！"),
};
const QVector<FieldSpec> kPerson = {
    F::line("姓名：", "Text3", "strUser_Name").untrimmed().required("姓名不能为空"),
    F::combo("性别：", "Combo2", "bitUser_Sex").listing({"男", "女"}),
    F::line("出生日期：", "Text8", "datUser_Birthday"),
    F::combo("学历：", "Combo3", "strEducationDegree").codeList("T_B_Education_Degree"),
    F::combo("是否在职：", "Combo5", "bitFullTime").listing(kYesNo),
    F::combo("婚姻状况：", "Combo4", "bitUser_Marry").listing({"已婚", "未婚"}),
    F::line("办公电话：", "Text4", "strUser_Phone"),
    F::line("住宅电话：", "Text5", "strUser_HomePhone"),
    F::combo("所属部门：", "Combo6", "strDepartment_Name")
        .codeList("T_I_Department_Infor1")
        .required("请选择所属部门"),
    F::line("家庭住址：", "Text6", "StrUser_Address"),
    F::combo("是否导游：", "Combo1", "bitCicerone").listing(kYesNo),
    F::line("电子邮件：", "Text7", "strUser_Mail"),
};

} // namespace

StaffEditor::StaffEditor(QWidget *parent)
    : RecordEditor(kName, QStringLiteral("T_I_User_Infor"), parent),
      m_add(named<QPushButton>(QStringLiteral("Command1"), QStringLiteral("添加"), this)),
      m_save(named<QPushButton>(QStringLiteral("Command2"), QStringLiteral("确定"), this)) {
    setWindowTitle(QStringLiteral("本单位人员管理"));

    auto *login = new QGroupBox(QStringLiteral("登录信息"), this);
    form()->build(new QGridLayout(login), kLogin, 2);
    auto *person = new QGroupBox(QStringLiteral("个人信息"), this);
    form()->build(new QGridLayout(person), kPerson, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(login);
    layout->addWidget(person, 1);
    layout->addLayout(buttons);
    setFixedTwips(this, 8955, 4725);

    connect(m_add, &QPushButton::clicked, this, &RecordEditor::addRecord);
    connect(m_save, &QPushButton::clicked, this, &StaffEditor::save);
}

void StaffEditor::showEditButtons() {
    m_save->setEnabled(true);
    m_save->setText(QStringLiteral("修改"));
    m_add->setEnabled(false);
}

bool StaffEditor::accountTaken() const {
    const QString own = source()->fieldText(QStringLiteral("lngid"));
    // An unreadable table counts as taken: its error was shown and nothing is written.
    return rights::countAccounts(rights::kSameAccount + QStringLiteral(" and lngid<>?"),
                                 {form()->text(QStringLiteral("Text1")).trimmed(),
                                  own.isEmpty() ? QVariant(-1) : QVariant(own)}) != 0;
}

bool StaffEditor::save() {
    if (!form()->checkRequired())
        return false;
    if (accountTaken()) {
        messages::show(kAccountTaken);
        form()->control(QStringLiteral("Text1"))->setFocus();
        return false;
    }
    if (!savePending())
        return false;
    messages::show(savedMessage());
    emit saved();
    return true;
}

QString StaffEditor::savedMessage() const {
    return QStringLiteral("信息已添加！");
}
