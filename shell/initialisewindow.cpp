/*
 * Offers one checkbox for each entry of initialise::choices() inside a frame that starts disabled.
 * "开始" enables the frame, "初始化" calls run(), and "退出" closes the window. run collects the ticked
 * tables and captions by index, checks the database right, and asks for confirmation. It then
 * calls initialise::emptyTables for the logged-in account and reports either the explained error
 * or what was emptied, any account kept, and the safety copy's path.
 */
#include "initialisewindow.h"

#include "accounts.h"
#include "commandbuttons.h"
#include "currentuser.h"
#include "dataerrors.h"
#include "initialise.h"
#include "messages.h"
#include "rights.h"
#include "twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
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
    // Disabled until "开始", so no box can be ticked before the user asks to begin.
    m_frame1->setEnabled(false);
    auto *grid = new QGridLayout(m_frame1);
    const auto &choices = initialise::choices();
    for (int i = 0; i < choices.size(); ++i) {
        auto *check = new QCheckBox(choices.at(i).caption, m_frame1);
        // Boxes are named from 1, so choice 0 becomes Check1.
        check->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        // Four boxes per row: choice index 5 goes to row 1, column 1.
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
    QStringList tables, captions;
    // m_checks was filled in the same order as choices(), so index i names the same table in both.
    for (int i = 0; i < m_checks.size(); ++i) {
        if (m_checks.at(i)->isChecked()) {
            tables << initialise::choices().at(i).table;
            captions << initialise::choices().at(i).caption;
        }
    }
    // With nothing ticked or without the database right, run returns without any message.
    if (tables.isEmpty() || !rights::allowed(accounts::kDatabaseRight))
        return;
    const QString named = captions.join(QStringLiteral("、"));
    if (!messages::ask(QStringLiteral("初始化将清空以下数据：%1。\n清空前，当前数据库先另存一份"
                                      "安全副本。是否初始化？")
                           .arg(named),
                       windowTitle()))
        return;
    // The wait cursor is restored before any message box is shown, whatever the result.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const initialise::Result result = initialise::emptyTables(tables, CurrentUser::get().account);
    QApplication::restoreOverrideCursor();
    // On failure the explained error is shown, and the return skips the success report.
    if (!result.ok) {
        messages::show(QStringLiteral("初始化没有完成，所有表的数据都保持原样。\n原因：%1")
                           .arg(dataerrors::explained(result.error)));
        return;
    }
    QString done = QStringLiteral("初始化完毕，已清空：%1。").arg(named);
    // The kept-account line appears only when emptyTables reports an account that was left in
    // place.
    if (!result.accountLeft.isEmpty())
        done += QStringLiteral("\n部门人员信息只保留了当前登录的账号“%1”，权限不变。")
                    .arg(result.accountLeft);
    messages::show(done + QStringLiteral("\n原有数据的安全副本：%1")
                              .arg(QDir::toNativeSeparators(result.safetyCopy)));
}
