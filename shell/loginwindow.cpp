#include "loginwindow.h"

#include "accounts.h"
#include "bounddatasource.h"
#include "commandbuttons.h"
#include "currentuser.h"
#include "datacombo.h"
#include "defaultbutton.h"
#include "firstlogin.h"
#include "mainwindow.h"
#include "messages.h"
#include "passwords.h"
#include "programend.h"
#include "twips.h"
#include "windowidentity.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LoginWindow::LoginWindow(bool relogin, QWidget *parent) : QWidget(parent), m_relogin(relogin) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("旅行社管理系统[login]"));
    setFixedTwips(this, 6435, 2670);

    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/shell/login.png")));
    picture->setAlignment(Qt::AlignCenter);

    auto *frame = new QGroupBox(QStringLiteral("用户登陆"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_text1 = new DataCombo(frame);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // Only the names: nothing else of an account may be read before its password is given.
    for (const accounts::Account &account : accounts::loginRows())
        m_text1->addItem(account.identity);
    m_text1->setCurrentIndex(-1);
    m_text2 = new QLineEdit(frame);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setEchoMode(QLineEdit::Password);
    auto *label1 = new QLabel(QStringLiteral("用户名："), frame);
    auto *label2 = new QLabel(QStringLiteral("密  码："), frame);
    label1->setBuddy(m_text1);
    label2->setBuddy(m_text2);

    auto *grid = new QGridLayout(frame);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_text1, 0, 1, 1, 2);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(m_text2, 1, 1, 1, 2);
    grid->addLayout(
        commandButtons(frame,
                       {{QStringLiteral("Command1"), QStringLiteral("登陆"), [this] { logIn(); }},
                        {QStringLiteral("Command2"), QStringLiteral("退出"), [this] { leave(); }}},
                       ButtonLine::Across),
        2, 1, 1, 2);
    m_command1 = frame->findChild<QPushButton *>(QStringLiteral("Command1"));
    setDefaultButton(m_command1, this);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(frame, 1);
    const QString hint = firstlogin::hint();
    if (!hint.isEmpty()) {
        auto *label3 = new QLabel(hint, frame);
        label3->setObjectName(QStringLiteral("Label3"));
        label3->setWordWrap(true);
        grid->addWidget(label3, 3, 0, 1, 3);
    }

    // An account chosen from the list leads on to the password; one being typed keeps its
    // letters, which would otherwise end up hidden in the password box. The password box holds
    // the connection: the list may still emit while the window's children are being deleted.
    connect(m_text1, &QComboBox::activated, m_text2,
            [password = m_text2] { password->setFocus(); });
    // A re-login is answered before anything else is used: no window of the earlier account
    // works behind it.
    if (relogin)
        setWindowModality(Qt::ApplicationModal);
    m_text1->setFocus();
}

LoginWindow *LoginWindow::open(bool relogin) {
    QWidget *owner = relogin ? MainWindow::instance() : nullptr;
    return windows::open<LoginWindow>(
        windows::Placement::Separate, [relogin, owner] { return new LoginWindow(relogin, owner); },
        owner);
}

void LoginWindow::retry(QWidget *focus) {
    m_text1->setEditText(QString());
    m_text2->clear();
    focus->setFocus();
}

void LoginWindow::logIn() {
    const QString typed = m_text1->currentText();
    MainWindow::instance()->setAccountPanel(typed);
    BoundDataSource row;
    row.setRecordSource(RecordSource::table(QStringLiteral("T_I_User_Infor"),
                                            Match::id(accounts::loginRow(typed))));
    if (!row.open() || row.eof()) {
        messages::show(QStringLiteral("用户名错误！"), QStringLiteral("警告"));
        retry(m_text2);
    } else if (!passwords::verify(m_text2->text(),
                                  row.fieldText(QStringLiteral("strUser_Password")))) {
        messages::show(QStringLiteral("密码错误！"), QStringLiteral("警告"));
        if (m_attempts == 3) {
            messages::show(QStringLiteral("错误输入三次，请与系统管理员联系！"),
                           QStringLiteral("警告！"));
            ++m_attempts;
            programend::end();
            return;
        }
        retry(m_text1);
    } else {
        const bool firstPassword = firstlogin::isFirstPassword(m_text2->text());
        if (logInAs({accounts::identity(row.fieldText(QStringLiteral("strUser_Identity"))),
                     row.fieldText(QStringLiteral("strUser_Name")).trimmed()}) &&
            firstPassword)
            firstlogin::requireNewPassword();
        return;
    }
    ++m_attempts;
}

bool LoginWindow::logInAs(const CurrentUser::User &user) {
    ++m_attempts;
    // The earlier account's windows go first; kept typing keeps the earlier account.
    if (m_relogin && !MainWindow::instance()->closeAccountWindows(this)) {
        close();
        return false;
    }
    CurrentUser::set(user);
    MainWindow::instance()->showIdentity();
    MainWindow::instance()->applyRights();
    m_done = true;
    close();
    messages::show(QStringLiteral("  欢迎 ") + user.name + QStringLiteral(" 进入系统"));
    MainWindow::instance()->showMaximized();
    return true;
}

void LoginWindow::leave() {
    close();
}

void LoginWindow::keyPressEvent(QKeyEvent *event) {
    // Esc answers as "退出" does, as in any dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        leave();
    else
        QWidget::keyPressEvent(event);
}

void LoginWindow::closeEvent(QCloseEvent *event) {
    event->accept();
    // At start-up there is nothing behind the login window: leaving it ends the program.
    if (!m_done && !m_relogin)
        programend::end();
}
