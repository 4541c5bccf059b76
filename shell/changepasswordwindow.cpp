/*
 * Lets the logged-in user change the password of that account through a bound form over the user
 * table. The constructor builds four fields, fills in the user name from CurrentUser, disables
 * that field and focuses the old password. change reopens the account's row on each attempt and
 * checks the old password against the stored value. It then requires the two new entries to match
 * and not be blank, stores passwords::hash of the new text and saves. The window is handed to
 * saveRecord as the one to close. Any failed check goes through rejectInput, which clears all
 * three password boxes.
 */
#include "changepasswordwindow.h"

#include "accounts.h"
#include "bounddatasource.h"
#include "boundform.h"
#include "commandbuttons.h"
#include "currentuser.h"
#include "defaultbutton.h"
#include "messages.h"
#include "passwords.h"
#include "saverecord.h"
#include "twips.h"
#include "windowhost.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QVector<FieldSpec> kFields = {
    FieldSpec::line(QStringLiteral("用户名："), QStringLiteral("user"), {}),
    FieldSpec::line(QStringLiteral("旧密码："), QStringLiteral("oldpass"), {}).password(),
    FieldSpec::line(QStringLiteral("新密码："), QStringLiteral("newpass"), {}).password(),
    FieldSpec::line(QStringLiteral("确认新密码："), QStringLiteral("newpass2"), {}).password(),
};
// The boxes rejectInput clears; the user name is left as it is.
const QStringList kPasswordBoxes = {QStringLiteral("oldpass"), QStringLiteral("newpass"),
                                    QStringLiteral("newpass2")};
} // namespace

ChangePasswordWindow::ChangePasswordWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(kName);
    windowhost::markExclusive(this);
    setWindowTitle(QStringLiteral("修改密码"));
    setFixedTwips(this, 3975, 3150);

    m_adodc1 = new BoundDataSource(this);
    m_adodc1->setObjectName(QStringLiteral("Adodc1"));
    m_adodc1->setRight(QString()); // every account changes its own password, and only that

    auto *layout = new QGridLayout(this);
    m_form = new BoundForm(this, nullptr);
    m_form->build(layout, kFields, 1);
    auto *user = m_form->controlAs<QLineEdit>(QStringLiteral("user"));
    user->setText(CurrentUser::get().account);
    user->setEnabled(false);

    // The buttons go in the row below the last field and span both columns.
    layout->addLayout(confirmCancelButtons(
                          this, [this] { change(); }, ButtonLine::Across),
                      layout->rowCount(), 0, 1, 2);
    setDefaultButton(findChild<QPushButton *>(QStringLiteral("Command1")), this);
    m_form->control(QStringLiteral("oldpass"))->setFocus();
}

void ChangePasswordWindow::change() {
    const QString account = CurrentUser::get().account;
    // The account's row as it is now: another counter may have changed the password since.
    m_adodc1->setRecordSource(RecordSource::table(QStringLiteral("T_I_User_Infor"),
                                                  Match::id(accounts::loginRow(account))));
    if (!m_adodc1->open())
        return; // the data source has shown why
    // With no row for the account's id, nothing is changed.
    if (m_adodc1->eof()) {
        messages::show(QStringLiteral("找不到用户“%1”的记录，密码没有修改。").arg(account));
        return;
    }
    // newpass2 is the value that gets stored; newpass only has to match it.
    const QString newPassword = m_form->text(QStringLiteral("newpass2"));
    const QString oldPassword = m_form->text(QStringLiteral("oldpass"));
    // Compared as typed: no stored password has blanks around it.
    if (oldPassword != oldPassword.trimmed() ||
        !passwords::verify(oldPassword, m_adodc1->fieldText(QStringLiteral("strUser_Password"))) ||
        newPassword != m_form->text(QStringLiteral("newpass"))) {
        // One message covers a wrong old password, blanks around it and mismatched new entries, so
        // it does not tell which check failed.
        rejectInput();
        return;
    }
    // An empty password would let anyone in under this account.
    if (newPassword.trimmed().isEmpty()) {
        // Blank new passwords, such as three spaces typed in both boxes, pass the match check
        // above and are caught here. Only the confirmation is cleared, and focus goes back to the
        // first new box.
        messages::show(QStringLiteral("新密码不能为空，请输入新密码。"));
        m_form->controlAs<QLineEdit>(QStringLiteral("newpass2"))->clear();
        m_form->control(QStringLiteral("newpass"))->setFocus();
        return;
    }
    // The stored value is passwords::hash of the new text, which verify checks against on the next
    // change.
    m_adodc1->setFieldValue(QStringLiteral("strUser_Password"), passwords::hash(newPassword));
    // A refusal by the data source has shown why.
    SaveSteps steps{QStringLiteral("修改密码成功！")};
    // This window is given to saveRecord as the one to close.
    steps.closing = this;
    saveRecord([this] { return m_adodc1->update(); }, steps);
}

// Clears the old, new and confirmation boxes and puts the focus back on the old password.
void ChangePasswordWindow::rejectInput() {
    messages::show(QStringLiteral("输入有误，请检查！"));
    for (const QString &name : kPasswordBoxes)
        m_form->controlAs<QLineEdit>(name)->clear();
    m_form->control(QStringLiteral("oldpass"))->setFocus();
}
