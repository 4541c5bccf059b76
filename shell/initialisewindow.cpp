#include "initialisewindow.h"

#include "commandbuttons.h"
#include "currentuser.h"
#include "dataerrors.h"
#include "initialise.h"
#include "messages.h"
#include "rights.h"
#include "twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

InitialiseWindow::InitialiseWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("初始化数据"));
    setFixedTwips(this, 7380, 2775);

    auto *label1 = new QLabel(QStringLiteral("提示：初始化，将清空所选表数据或全部数据。"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setStyleSheet(QStringLiteral("color: #800000;"));

    m_frame1 = new QGroupBox(QStringLiteral("基础数据"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setEnabled(false);
    auto *grid = new QGridLayout(m_frame1);
    const auto &choices = initialise::choices();
    for (int i = 0; i < choices.size(); ++i) {
        auto *check = new QCheckBox(choices.at(i).caption, m_frame1);
        check->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        grid->addWidget(check, i / 4, i % 4);
        m_checks << check;
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(m_frame1, 1);
    layout->addLayout(commandButtons(
        this, {{QStringLiteral("Command1"), QStringLiteral("开始"),
                [this] { m_frame1->setEnabled(true); }},
               {QStringLiteral("Comstart"), QStringLiteral("初始化"), [this] { run(); }},
               {QStringLiteral("Comend"), QStringLiteral("退出"), [this] { close(); }}}));
}

void InitialiseWindow::run() {
    if (!rights::allowed(rights::kDatabase))
        return;
    QStringList tables;
    for (int i = 0; i < m_checks.size(); ++i) {
        if (m_checks.at(i)->isChecked())
            tables << initialise::choices().at(i).table;
    }
    const initialise::Result result = initialise::emptyTables(tables, CurrentUser::get().account);
    if (!result.ok) {
        messages::show(QStringLiteral("初始化没有完成，所有表的数据都保持原样。\n原因：%1")
                           .arg(dataerrors::explained(result.error)));
    } else if (result.accountRecreated) {
        messages::show(QStringLiteral("部门人员信息已清空。为了仍能登录，重新建立了初始账号“%1”"
                                      "（密码 admin），请登录后立即修改密码。")
                           .arg(result.accountLeft));
    } else if (!result.accountLeft.isEmpty()) {
        messages::show(QStringLiteral("部门人员信息已清空，只保留了当前登录的账号“%1”，"
                                      "以后仍用它登录。")
                           .arg(result.accountLeft));
    }
}
