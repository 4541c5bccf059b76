/*
 * Edits one row of T_I_User_Infor, which is both a staff member and their login, through a
 * RecordEditor form of two groups built from kLogin and kPerson. save() runs the maintenance-right
 * check, checkLogin() and stillStored() in that order. It then writes the normalised account name
 * and, only when one was typed, the hashed password, before saveRecord() stores the row and
 * announces it. addNext() puts any unsaved typing through save() before addRecord() starts a blank
 * record, and showEditButtons() relabels the buttons for an existing record.
 */
#include "staffeditor.h"

#include "accounts.h"
#include "bounddatasource.h"
#include "boundform.h"
#include "commandbuttons.h"
#include "messages.h"
#include "named.h"
#include "namedcolumns.h"
#include "passwords.h"
#include "rights.h"
#include "saverecord.h"
#include "twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("T_I_User_Infor");

using F = FieldSpec;
// Shared by two yes/no combos, Combo5 and Combo1.
const QStringList kYesNo = {QStringLiteral("是"), QStringLiteral("否")};

const QString kAccount = QStringLiteral("Text1");
const QString kPassword = QStringLiteral("Text2");

// "确定" checks the account and the password first (save()), then the required fields of the
// person. The password box is bound to nothing: it never shows the stored hash, and left empty
// while editing it keeps the password.
const QVector<FieldSpec> kLogin = {
    F::line("个人帐号：", kAccount, "strUser_Identity"),
    F::line("密码：", kPassword, {}).password(),
};
const QVector<FieldSpec> kPerson = {
    F::line("姓名：", "Text3", "strUser_Name").untrimmed().required("姓名不能为空"),
    F::combo("性别：", "Combo2", "bitUser_Sex").listing({"男", "女"}),
    F::date("出生日期：", "Text8", "datUser_Birthday").undated(),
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

StaffEditor::StaffEditor(QWidget *parent) : RecordEditor(kName, kTable, parent) {
    setWindowTitle(QStringLiteral("本单位人员管理"));

    auto *login = new QGroupBox(QStringLiteral("登录信息"), this);
    form()->build(new QGridLayout(login), kLogin, 2);
    auto *person = new QGroupBox(QStringLiteral("个人信息"), this);
    form()->build(new QGridLayout(person), kPerson, 2);

    QBoxLayout *buttons = commandButtons(
        this, {{QStringLiteral("Command1"), QStringLiteral("添加"), [this] { addNext(); }},
               {QStringLiteral("Command2"), QStringLiteral("确定"), [this] { save(); }}});
    // These look-ups rely on commandButtons() giving the buttons the object names Command1 and
    // Command2; showEditButtons() needs both pointers.
    m_add = findChild<QPushButton *>(QStringLiteral("Command1"));
    m_save = findChild<QPushButton *>(QStringLiteral("Command2"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(login);
    layout->addWidget(person, 1);
    layout->addLayout(buttons);
    setFixedTwips(this, 8955, 4725);
}

void StaffEditor::showEditButtons() {
    m_save->setEnabled(true);
    m_save->setText(QStringLiteral("修改"));
    m_add->setEnabled(false);
}

bool StaffEditor::accountTaken() const {
    // Passes the typed name with this row's lngid, which is empty for a row not yet stored.
    return accounts::taken(form()->text(kAccount), source()->fieldText(QStringLiteral("lngid")));
}

// The first failing check shows its message and takes the focus: false.
bool StaffEditor::checkLogin() const {
    const auto refuse = [this](const QString &message, const QString &field) {
        messages::show(message);
        form()->control(field)->setFocus();
        return false;
    };
    // The name is checked in the form accounts::identity() gives it, which is the form save()
    // stores.
    if (accounts::identity(form()->text(kAccount)).isEmpty())
        return refuse(QStringLiteral("请填写帐号！"), kAccount);
    // Only a row not stored yet has no password to keep.
    const bool stored = !source()->fieldText(QStringLiteral("lngid")).isEmpty();
    if (!stored && form()->text(kPassword).trimmed().isEmpty())
        return refuse(QStringLiteral("请填写密码密码！"), kPassword);
    // The person's required fields are checked after the login fields and before the account
    // name's uniqueness.
    if (!form()->checkRequired())
        return false;
    if (accountTaken())
        return refuse(kAccountTaken, kAccount);
    return true;
}

// A row another counter deleted meanwhile is not written again, nor reported as saved.
bool StaffEditor::stillStored() const {
    // A new row has nothing stored that could be gone, so it passes.
    if (source()->fieldText(QStringLiteral("lngid")).isEmpty())
        return true;
    BoundDataSource row;
    row.setRecordSource(
        RecordSource::table(kTable, Match::id(source()->fieldText(QStringLiteral("lngid")))));
    // A failed open refuses the save, with no message here.
    if (!row.open())
        return false;
    if (row.eof())
        messages::show(kRecordGone);
    return !row.eof();
}

bool StaffEditor::save() {
    if (!rights::allowed(accounts::kMaintenanceRight) || !checkLogin() || !stillStored())
        return false;
    // The account is stored normalised by accounts::identity(), the same form that checkLogin()
    // tested.
    source()->setFieldValue(QStringLiteral("strUser_Identity"),
                            accounts::identity(form()->text(kAccount)));
    const QString password = form()->text(kPassword);
    // A password box that is blank or holds only spaces keeps the stored password; otherwise only
    // the hash is written, never the typed text.
    if (!password.trimmed().isEmpty())
        source()->setFieldValue(QStringLiteral("strUser_Password"), passwords::hash(password));
    SaveSteps steps{savedMessage()};
    // After a successful save this emits the editor's saved signal, which lists connect to
    // re-read, and accountsChanged, which the rights window listens to.
    steps.announce = [this] {
        emit saved();
        emit rights::notifier()->accountsChanged();
    };
    return saveRecord(
        [this] {
            if (!savePending())
                return false;
            // The box is emptied once the row is stored, so pressing "确定" again with the box
            // untouched keeps the password just hashed.
            form()->controlAs<QLineEdit>(kPassword)->clear();
            return true;
        },
        steps);
}

void StaffEditor::addNext() {
    // What was typed goes through the checks of "确定"; a refused record is never stored.
    if (hasUnsavedChanges() && !save())
        return;
    // Reached when nothing was unsaved, or after a successful save.
    addRecord();
}

QString StaffEditor::savedMessage() const {
    return QStringLiteral("信息已添加！");
}

QVector<NamedColumns> StaffEditor::namedColumns() {
    // Both groups, including the password spec, which has no column.
    return namedcolumns::ofForm(kName, kTable, kLogin + kPerson);
}
